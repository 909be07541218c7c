#pragma once
// Writing into a FIFO or a character device, which cannot be replaced by a new file.

#include "io/FileWrite.h"
#include "io/WriteTarget.h"

// target is a Fifo or a CharDevice. Fills error.failure and error.systemError on failure.
bool WriteIntoNode(const WriteTarget& target, const ContentPieces& pieces, WriteError& error);
