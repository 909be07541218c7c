#pragma once
// Writing a whole buffer to a file descriptor.

#include <csignal>
#include <string_view>

#include "io/FileWrite.h"

// The signals a write holds back on its own thread so that it fails cleanly instead of ending the
// program: SIGPIPE, when the reader of a FIFO goes away, and SIGXFSZ, when the file passes the size
// limit (ulimit -f).
inline constexpr int kWriteHeldSignals[] = {SIGPIPE, SIGXFSZ};

// Retries after signals and short writes; a reader gone or the size limit passed fail with EPIPE or
// EFBIG rather than end the program. false with errno in systemError on the first failure;
// some bytes may have been written by then.
bool WriteAll(int fd, std::string_view bytes, int& systemError);

// Every piece in turn with WriteAll: false with errno in systemError at the first failure.
bool WriteAllPieces(int fd, const ContentPieces& pieces, int& systemError);
