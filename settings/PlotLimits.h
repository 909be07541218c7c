#pragma once
// Every limit on a plot's settings, each named once, with its check. The dialog, equation files,
// quelt-render and the live angles all take their ranges from here, and messages get the numbers
// as arguments.

#include "settings/COLORREF.h"

// The formula as a window holds it; the label prints it whole.
constexpr int kMaxFormulaChars = 90;
constexpr int kFormulaCapacity = kMaxFormulaChars + 1; // and the terminator

// Whole degrees from min to max, both included.
struct DegreeRange
{
    int min;
    int max;

    constexpr bool Holds(long long degrees) const { return degrees >= min && degrees <= max; }
};

// From the side (0) to straight down (90): the projection has no sound picture beyond.
constexpr DegreeRange kInclinationRange{0, 90};

// Any whole number of degrees turns the surface and is drawn modulo a full turn; the dialog and
// the live angles keep to one turn.
constexpr int kFullTurn = 360;
constexpr DegreeRange kRotationRange{0, kFullTurn - 1};

// The bits of a COLORREF that are colour, 0x00BBGGRR; the top byte carries nothing.
constexpr COLORREF kColourBits = 0x00FFFFFFu;

// degrees brought into kRotationRange by whole turns: ..., 358, 359, 0, 1, ...
int WrapRotation(long long degrees);
// degrees held to kInclinationRange.
int ClampInclination(long long degrees);
