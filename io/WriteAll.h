#pragma once
// Writing a whole buffer to a file descriptor.

#include <string_view>

// Retries after signals and short writes; a reader gone or the size limit passed fail with EPIPE or
// EFBIG rather than end the program. false with errno in systemError on the first failure;
// some bytes may have been written by then.
bool WriteAll(int fd, std::string_view bytes, int& systemError);
