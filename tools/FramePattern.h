#pragma once
// The names of a sweep's pictures: an -o name with one printf-style integer conversion where the
// angle goes, as in "giro%03d.png". Names are bytes; only the conversion and "%%" are read.

#include <string>

class FramePattern
{
public:
    // false unless pattern holds exactly one conversion "%d", "%Nd" or "%0Nd" (N of one or two
    // digits) and no other '%' but in "%%".
    bool Parse(const std::string& pattern);

    // The name of the picture at angle, as printf would write it.
    std::string NameFor(int angle) const;

private:
    std::string m_before; // with each "%%" already made '%'
    std::string m_after;
    int m_width = 0;
    bool m_zeroPadded = false;
};
