#include "tools/ProgressLine.h"

#include <cstdio>

namespace {

bool g_open = false;     // a line is shown and not ended
std::size_t g_bytes = 0; // of the text on it

} // namespace

void ShowProgressLine(const std::string& text)
{
    // Blanks rub out the end of a longer text before it.
    std::string line = '\r' + text;
    if (text.size() < g_bytes)
        line.append(g_bytes - text.size(), ' ');
    std::fputs(line.c_str(), stderr);
    g_open = true;
    g_bytes = text.size();
}

void EndProgressLine()
{
    if (!g_open)
        return;
    std::fputc('\n', stderr);
    g_open = false;
    g_bytes = 0;
}
