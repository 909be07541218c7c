#pragma once
// A file of the source tree, for the core tests that hold hand-written texts (the manual pages) to
// the code. QUELT_TEST_DATA is tests/data.

#include <fstream>
#include <sstream>
#include <string>

inline std::string ReadSourceText(const std::string& path)
{
    std::ifstream in(std::string(QUELT_TEST_DATA) + "/../../" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The section of a manual page that starts at ".SH heading", up to the next one; empty without it.
inline std::string ManualSection(const std::string& page, const std::string& heading)
{
    const std::size_t start = page.find("\n.SH " + heading + "\n");
    if (start == std::string::npos)
        return std::string();
    const std::size_t end = page.find("\n.SH ", start + 1);
    return page.substr(start, end == std::string::npos ? std::string::npos : end - start);
}
