#pragma once
// The box a domain's surface stands in: its ground has the domain's proportions, x span to y span,
// held within 1 : 4 and 4 : 1 so that a lopsided domain stays readable; its longer side is
// kLongerSide units and its height three quarters of that.

struct PlotDomain;

struct DomainBox
{
    static constexpr double kLongerSide = 660;
    static constexpr double kHeight = kLongerSide * 3 / 4;
    static constexpr double kMostLopsided = 4;

    double alongX; // the ground's side along x
    double alongY;
};

DomainBox DomainBoxFor(const PlotDomain& domain);
