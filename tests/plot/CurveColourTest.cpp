// The colour of the level curves over a fill stands out from every colour of both scales, by the
// CIEDE2000 colour difference.

#include <gtest/gtest.h>

#include <cmath>

#include "plot/CurveColour.h"
#include "plot/HeightColours.h"

namespace {

// CIELAB coordinates: LabOf fills them from a colour, Ciede2000 compares two of them. The members'
// order matters, as both LabOf and the test's pairs fill them by position.
struct Lab
{
    double L;
    double a;
    double b;
};

// Undoes the sRGB curve, taking a channel of 0..255 to linear light of 0..1. Channels up to 10
// fall on the straight piece, since 10 / 255 is about 0.039.
double Linear(unsigned channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// sRGB under D65 to CIELAB.
Lab LabOf(COLORREF colour)
{
    const double r = Linear(GetRValue(colour)), g = Linear(GetGValue(colour)), b = Linear(GetBValue(colour));
    // Dividing by the white point brings white to about 1 in x, y and z alike, so that its a and b
    // come out near 0.
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) {
        const double d = 6.0 / 29;
        // The straight piece replaces the cube root near 0, where that is too steep. Black gives f
        // = 4/29, hence L = 116 * 4/29 - 16 = 0.
        return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Radians(double degrees)
{
    return degrees * M_PI / 180;
}

// Sharma, Wu and Dalal, "The CIEDE2000 color-difference formula: implementation notes", 2005.
double Ciede2000(const Lab& one, const Lab& two)
{
    const double c1 = std::hypot(one.a, one.b), c2 = std::hypot(two.a, two.b);
    const double cMean7 = std::pow((c1 + c2) / 2, 7);
    // g falls from 0.5 for greys towards 0 for strong colours, so only weak colours have their a
    // stretched.
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * one.a, a2 = (1 + g) * two.a;
    const double cp1 = std::hypot(a1, one.b), cp2 = std::hypot(a2, two.b);
    auto hue = [](double b, double a) {
        if (a == 0 && b == 0)
            return 0.0;
        const double h = std::atan2(b, a) * 180 / M_PI;
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(one.b, a1), h2 = hue(two.b, a2);
    const double dL = two.L - one.L;
    const double dC = cp2 - cp1;
    double dh = 0;
    if (cp1 * cp2 != 0) {
        dh = h2 - h1;
        // Takes the short way round the hue circle: from 350 to 20 degrees, dh is -330 and becomes
        // 30.
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2));
    const double lMean = (one.L + two.L) / 2;
    const double cMean = (cp1 + cp2) / 2;
    // A grey has hue 0, so with a grey in the pair the sum is simply the other colour's hue.
    double hMean = h1 + h2;
    if (cp1 * cp2 != 0) {
        // The mean must lie on the short arc too: 350 and 20 sum to 370, giving 5 and not 185.
        if (std::fabs(h1 - h2) <= 180)
            hMean = (h1 + h2) / 2;
        else
            hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(Radians(hMean - 30)) + 0.24 * std::cos(Radians(2 * hMean)) +
                     0.32 * std::cos(Radians(3 * hMean + 6)) - 0.20 * std::cos(Radians(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double cMeanP7 = std::pow(cMean, 7);
    const double rc = 2 * std::sqrt(cMeanP7 / (cMeanP7 + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * (lMean - 50) * (lMean - 50) / std::sqrt(20 + (lMean - 50) * (lMean - 50));
    const double sc = 1 + 0.045 * cMean;
    const double sh = 1 + 0.015 * cMean * t;
    // Couples the chroma and hue differences, chiefly for blues, as dTheta peaks at a mean hue of
    // 275.
    const double rt = -std::sin(Radians(2 * dTheta)) * rc;
    const double l = dL / sl, c = dC / sc, h = dH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

// The least difference from the colours the fill paints on either scale.
double LeastDifferenceFromTheScales(COLORREF colour)
{
    const Lab lab = LabOf(colour);
    // Starts above any real difference. The half steps below sample the middle of each entry or
    // band, so rounding cannot pick a neighbour.
    double least = 1e9;
    for (int k = 0; k < 256; ++k)
        least = std::fmin(least, Ciede2000(lab, LabOf(HeightColour(ColourScale::Viridis, (k + 0.5) / 256))));
    for (int k = 0; k < 8; ++k)
        least = std::fmin(least, Ciede2000(lab, LabOf(HeightColour(ColourScale::Levels, (k + 0.5) / 8))));
    return least;
}

} // namespace

TEST(CurveColour, TheDifferenceIsSharmasOwn)
{
    // The second pair has a grey, and the third has hues on both sides of 0, which takes the wrap
    // of dh.
    const struct
    {
        Lab one;
        Lab two;
        double difference;
    } pairs[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const auto& p : pairs)
        EXPECT_NEAR(Ciede2000(p.one, p.two), p.difference, 1e-4);
}

// A difference of 35 is far beyond the few units at which two colours are told apart; black and
// white, the obvious choices, miss it.
TEST(CurveColour, StandsOutFromEveryColourOfBothScales)
{
    EXPECT_GE(LeastDifferenceFromTheScales(kCurveOverFillColour), 35);
    EXPECT_LT(LeastDifferenceFromTheScales(RGB(0, 0, 0)), 35);
    // White is itself a band of the Levels scale, so its least difference is 0.
    EXPECT_LT(LeastDifferenceFromTheScales(RGB(255, 255, 255)), 35);
}
