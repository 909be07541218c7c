#pragma once
// A sweep: one picture for each angle from FROM to TO in steps of STEP degrees, for animations.

#include <string>
#include <vector>

// Enough for a turn and back in whole degrees; more pictures than this in one run are refused.
constexpr int kMaxSweepFrames = 1000;

enum class SweptAngle
{
    Rotation,
    Inclination,
};

enum class SweepFault
{
    None,
    Malformed,      // not FROM:TO:STEP in whole numbers
    ZeroStep,
    WrongDirection, // the step leads away from TO
    TooManyFrames,  // more than kMaxSweepFrames
};

struct AngleSweep
{
    SweptAngle angle = SweptAngle::Rotation;
    int from = 0;
    int to = 0;
    int step = 1;

    // The angles in the order drawn: FROM, FROM + STEP, ... as far as TO, which is drawn when a
    // step lands on it.
    std::vector<int> Angles() const;
};

// Reads "rotation" or "inclination".
bool ParseSweptAngle(const std::string& text, SweptAngle& angle);

// Reads FROM:TO:STEP into sweep. frames is the number of pictures it gives when that is the fault.
SweepFault ParseSweepRange(const std::string& text, AngleSweep& sweep, long long& frames);
