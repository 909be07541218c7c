#pragma once
// What the progress line of a sweep says (UTF-8).

#include <cstddef>
#include <string>

// done of total pictures drawn after elapsedSeconds: how many, and how long the rest should take
// at the pace so far; once all are done, how long they took.
std::string SweepProgressText(std::size_t done, std::size_t total, double elapsedSeconds);

// A time in whole seconds, rounded up: "45 s", "3 min 05 s", "2 h 07 min".
std::string DurationText(double seconds);
