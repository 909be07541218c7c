#pragma once
// Reading the start of a file. Paths are bytes, used exactly as given.

#include <cstddef>
#include <string>

#include "io/WriteTarget.h"

struct ReadError
{
    int systemError = 0; // errno; 0 when the name was refused for not being a regular file
    TargetKind kind = TargetKind::Regular; // what the refused name is
};

// What to show after the caller's own message, as in "No se puede abrir el archivo %1: %2": the
// system's text (in the locale's language) or, in Spanish, what the name is instead of a file.
std::string ReadErrorReason(const ReadError& error);

// At most maxBytes from the start of the file, fewer when it is shorter. Only a regular file, or a
// link to one, is read: anything else is refused at once, never opened in a way that waits (a FIFO
// with no writer) or does something (a device), except that a folder fails with the system's
// EISDIR. false with error filled when the file is refused or cannot be opened or read.
bool ReadFileStart(const std::string& path, std::size_t maxBytes, std::string& bytes, ReadError& error);
