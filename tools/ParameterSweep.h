#pragma once
// A parameter on quelt-render's command line: its value given by --param, and a sweep of it by
// --sweep LETTER FROM:TO:STEP, one picture for each value in decimal steps.

#include <optional>
#include <string>
#include <vector>

#include "settings/PlotParameters.h"
#include "tools/AngleSweep.h"

// "a=1.5", or "a=1.5:-2:2" with its least and greatest.
struct ParameterGiven
{
    char letter = 0;
    double value = 0;
    std::optional<double> min;
    std::optional<double> max;
};

// False unless text is a letter ParameterLetterAllowed takes, "=" and a decimal number, optionally
// followed by ":MIN:MAX" in decimal numbers.
bool ParseParameterGiven(const std::string& text, ParameterGiven& given);

struct ParameterSweep
{
    char letter = 0;
    // FROM, TO and STEP as whole numbers of units of 10^-decimals, so that every value is a decimal
    // number exactly: the nearest double to FROM + k STEP, as the same value given to --param reads.
    long long from = 0;
    long long to = 0;
    long long step = 1;
    int decimals = 0;

    // The values in the order drawn: FROM, FROM + STEP, ... as far as TO, drawn when a step lands on it.
    std::vector<double> Values() const;
};

// The most decimals a sweep's numbers may have.
constexpr int kMaxSweepDecimals = 6;

// Reads FROM:TO:STEP in decimal numbers without exponents, each within kDomainBoundLimit and with
// at most kMaxSweepDecimals decimals. frames is the number of pictures it gives when that is the fault.
SweepFault ParseParameterSweepRange(const std::string& text, ParameterSweep& sweep, long long& frames);

// The parameters after the values given: a letter already declared takes the value (and the bounds
// given), a new one is declared after the others, from -5 to 5 unless bounds are given. Bounds not
// given widen to hold the value. false when a fifth parameter would be declared, with refused its letter.
bool ApplyParametersGiven(const std::vector<ParameterGiven>& given, PlotParameters& parameters, char& refused);

// The parameters for one value of a sweep: the letter declared if it is not, its bounds widened to
// hold the value. false when a fifth parameter would be declared.
bool SetSweptParameter(char letter, double value, PlotParameters& parameters);
