#pragma once
// Reading the start of a file. Paths are bytes, used exactly as given.

#include <cstddef>
#include <string>

// At most maxBytes from the start of the file, fewer when it is shorter. false with errno in
// systemError when the file cannot be opened or read (a folder fails with EISDIR).
bool ReadFileStart(const std::string& path, std::size_t maxBytes, std::string& bytes, int& systemError);
