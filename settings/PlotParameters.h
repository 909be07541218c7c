#pragma once
// Parameters: single letters a formula may use as it uses x and y, each with a value between a
// least and a greatest. Only letters declared here are parameters; any other stays an unknown name.

#include <array>
#include <cstdint>

#include "settings/PlotDomain.h"

constexpr int kMaxParameters = 4;

// A parameter added without numbers of its own (offered for an unknown letter, or given by its
// value alone) runs from kParameterLeast to kParameterGreatest, at kParameterFirstValue when offered.
constexpr double kParameterLeast = -5;
constexpr double kParameterGreatest = 5;
constexpr double kParameterFirstValue = 1;

struct PlotParameter
{
    char letter = 0;
    double value = 0;
    double min = 0;
    double max = 0;

    bool operator==(const PlotParameter& other) const
    {
        return letter == other.letter && value == other.value && min == other.min && max == other.max;
    }
    bool operator!=(const PlotParameter& other) const { return !(*this == other); }
};

// The first count entries are declared, in the order the user gave them; the rest are zero.
struct PlotParameters
{
    std::int32_t count = 0;
    std::array<PlotParameter, kMaxParameters> entries{};

    bool operator==(const PlotParameters& other) const { return count == other.count && entries == other.entries; }
    bool operator!=(const PlotParameters& other) const { return !(*this == other); }
};

// Whether letter may name a parameter: a small letter other than the variables and the constant e.
inline bool ParameterLetterAllowed(char letter)
{
    return letter >= 'a' && letter <= 'z' && letter != 'x' && letter != 'y' && letter != 'e';
}

// The first limit parameters break, with the index of the entry that breaks it.
enum class PlotParameterFault
{
    None,
    Count,     // count outside 0..kMaxParameters, or an entry past count not zero
    Letter,    // not ParameterLetterAllowed
    Repeated,  // the letter of an earlier entry
    MinRange,  // |min| beyond kDomainBoundLimit, or not a number
    MaxRange,
    ValueRange,
    Order,     // max not above min
    Outside,   // value below min or above max
};

struct PlotParameterCheck
{
    PlotParameterFault fault = PlotParameterFault::None;
    int index = -1;
};

inline PlotParameterCheck CheckPlotParameters(const PlotParameters& parameters)
{
    if (parameters.count < 0 || parameters.count > kMaxParameters)
        return {PlotParameterFault::Count, -1};
    for (int i = 0; i < parameters.count; ++i) {
        const PlotParameter& p = parameters.entries[i];
        if (!ParameterLetterAllowed(p.letter))
            return {PlotParameterFault::Letter, i};
        for (int j = 0; j < i; ++j)
            if (parameters.entries[j].letter == p.letter)
                return {PlotParameterFault::Repeated, i};
        if (!DomainBoundInRange(p.min))
            return {PlotParameterFault::MinRange, i};
        if (!DomainBoundInRange(p.max))
            return {PlotParameterFault::MaxRange, i};
        if (!DomainBoundInRange(p.value))
            return {PlotParameterFault::ValueRange, i};
        if (!(p.min < p.max))
            return {PlotParameterFault::Order, i};
        if (p.value < p.min || p.value > p.max)
            return {PlotParameterFault::Outside, i};
    }
    for (int i = parameters.count; i < kMaxParameters; ++i)
        if (parameters.entries[i] != PlotParameter{})
            return {PlotParameterFault::Count, i};
    return {};
}
