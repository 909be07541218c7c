/*
 * Splits a file name pattern around its single %d conversion and puts an angle in that place.
 * Parse must succeed before NameFor gives useful names.
 */
#include "tools/FramePattern.h"

#include <cstdio>
#include <utility>

bool FramePattern::Parse(const std::string& pattern)
{
    std::string before;
    std::string after;
    bool converted = false;
    int width = 0;
    bool zeroPadded = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        std::string& text = converted ? after : before;
        if (pattern[i] != '%') {
            text += pattern[i];
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '%') {
            text += '%';
            ++i;
            continue;
        }
        // A second conversion is refused, since there is only one angle to fill in.
        if (converted)
            return false;
        std::size_t j = i + 1;
        const bool zero = j < pattern.size() && pattern[j] == '0';
        if (zero)
            ++j;
        int digits = 0;
        int w = 0;
        // At most two digits, so the width stays below 100 and the number fits the buffer in
        // NameFor; in "%123d" the 3 is then no 'd' and the pattern fails.
        while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && digits < 2) {
            w = w * 10 + (pattern[j] - '0');
            ++digits;
            ++j;
        }
        if (j >= pattern.size() || pattern[j] != 'd')
            return false;
        converted = true;
        width = w;
        zeroPadded = zero;
        i = j;
    }
    if (!converted)
        return false;
    // Stored only now, so a refused pattern leaves the earlier one in place.
    m_before = std::move(before);
    m_after = std::move(after);
    m_width = width;
    m_zeroPadded = zeroPadded;
    return true;
}

std::string FramePattern::NameFor(int angle) const
{
    // The widest: a width of two digits, or a sign and ten digits.
    char number[100];
    std::snprintf(number, sizeof number, m_zeroPadded ? "%0*d" : "%*d", m_width, angle);
    return m_before + number + m_after;
}
