/*
 * Reads a sweep of angles from text and lists its angles. ParseSweepRange refuses a zero step,
 * which Angles would otherwise divide by, and too many frames, which it would otherwise allocate.
 */
#include "tools/AngleSweep.h"

#include "settings/WholeNumber.h"

namespace {

// Through long long, so that no sum or difference of ints overflows.
long long FrameCount(long long from, long long to, long long step)
{
    // The division drops the remainder: 0 to 100 by 30 gives 3 + 1 = 4 angles, the last being 90.
    return (to - from) / step + 1;
}

} // namespace

std::vector<int> AngleSweep::Angles() const
{
    std::vector<int> angles;
    const long long count = FrameCount(from, to, step);
    angles.reserve(static_cast<std::size_t>(count));
    for (long long i = 0; i < count; ++i)
        angles.push_back(static_cast<int>(from + i * step));
    return angles;
}

bool ParseSweptAngle(const std::string& text, SweptAngle& angle)
{
    if (text == "rotation")
        angle = SweptAngle::Rotation;
    else if (text == "inclination")
        angle = SweptAngle::Inclination;
    else
        return false;
    return true;
}

SweepFault ParseSweepRange(const std::string& text, AngleSweep& sweep, long long& frames)
{
    const std::size_t first = text.find(':');
    const std::size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    if (second == std::string::npos)
        return SweepFault::Malformed;
    const std::string_view all(text);
    int from = 0;
    int to = 0;
    int step = 0;
    if (!ParseWholeNumber(all.substr(0, first), from) || !ParseWholeNumber(all.substr(first + 1, second - first - 1), to)
        || !ParseWholeNumber(all.substr(second + 1), step))
        return SweepFault::Malformed;
    if (step == 0)
        return SweepFault::ZeroStep;
    // Equal ends pass with either sign of step and give one frame.
    if ((to > from && step < 0) || (to < from && step > 0))
        return SweepFault::WrongDirection;
    frames = FrameCount(from, to, step);
    // frames is already set here, so the caller can report the number refused.
    if (frames > kMaxSweepFrames)
        return SweepFault::TooManyFrames;
    // Reached only when nothing is wrong, so a refused text leaves sweep as it was.
    sweep.from = from;
    sweep.to = to;
    sweep.step = step;
    return SweepFault::None;
}
