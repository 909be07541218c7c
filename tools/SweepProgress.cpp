/*
 * Turns counts and elapsed time into the progress line: SweepProgressText chooses among three
 * texts and passes its time through DurationText.
 */
#include "tools/SweepProgress.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "res/RenderTexts.h"
#include "res/TextFormat.h"

namespace {

std::string TwoDigits(long long value)
{
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", value);
    return text;
}

} // namespace

std::string DurationText(double seconds)
{
    // A clock that stepped back, or a pace beyond counting, still gives a time to show.
    const long long whole = static_cast<long long>(seconds > 0 ? std::min(std::ceil(seconds), 1e12) : 0.0);
    // The unit is chosen after rounding up, so 59.2 seconds counts as 60 and shows as 1 minute 00.
    if (whole < 60)
        return FormatText(RenderTexts::kSeconds, {std::to_string(whole)});
    if (whole < 3600)
        return FormatText(RenderTexts::kMinutes, {std::to_string(whole / 60), TwoDigits(whole % 60)});
    // Leftover seconds are dropped here: 3725 gives 1 and 02.
    return FormatText(RenderTexts::kHours, {std::to_string(whole / 3600), TwoDigits(whole / 60 % 60)});
}

std::string SweepProgressText(std::size_t done, std::size_t total, double elapsedSeconds)
{
    const std::string counts[] = {std::to_string(done), std::to_string(total)};
    // Tested first, so the pace below never divides by zero.
    if (done == 0)
        return FormatText(RenderTexts::kSweepProgressStart, {counts[0], counts[1]});
    if (done >= total)
        return FormatText(RenderTexts::kSweepProgressDone, {counts[0], counts[1], DurationText(elapsedSeconds)});
    // With 3 of 10 done after 6 seconds, 2 seconds each leaves 14.
    const double left = elapsedSeconds / static_cast<double>(done) * static_cast<double>(total - done);
    return FormatText(RenderTexts::kSweepProgress, {counts[0], counts[1], DurationText(left)});
}
