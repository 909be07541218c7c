/*
 * Compares settings, tells whether groups of options differ from the defaults, and stores
 * formulas. The two Has functions compare with a default-constructed PlotSettings, so they follow
 * its initialisers. SetFormula goes through ToFormula, which cuts and zero-fills.
 */
#include "settings/PlotSettings.h"

#include <algorithm>
#include <cstring>

bool operator==(const PlotSettings& a, const PlotSettings& b)
{
    // Bytes after the formula's terminator make no difference. A field added to PlotSettings must
    // be added here too, or a change to it passes as equal.
    return std::strncmp(a.formula, b.formula, kFormulaCapacity) == 0 && a.inclination == b.inclination
        && a.rotation == b.rotation && a.hidden == b.hidden && a.levelColour == b.levelColour
        && a.background == b.background && a.lineColour == b.lineColour && a.domain == b.domain
        && a.axes == b.axes && a.fill == b.fill && a.lines == b.lines && a.colourScale == b.colourScale
        && a.zRange == b.zRange && a.contours == b.contours && a.contourLevels == b.contourLevels
        && a.view == b.view && a.shade == b.shade && a.parameters == b.parameters;
}

bool HasDrawingOptions(const PlotSettings& settings)
{
    const PlotSettings defaults;
    return settings.axes != defaults.axes || settings.fill != defaults.fill || settings.lines != defaults.lines
        || settings.colourScale != defaults.colourScale;
}

bool HasShapeOptions(const PlotSettings& settings)
{
    const PlotSettings defaults;
    return settings.contours != defaults.contours || settings.contourLevels != defaults.contourLevels
        || settings.view != defaults.view || settings.shade != defaults.shade;
}

FormulaText ToFormula(std::string_view text)
{
    FormulaText formula{};
    // Without a NUL find gives npos, which min brings down to 90, so the last of the 91 bytes
    // stays zero.
    const std::string_view kept = text.substr(0, std::min(text.find('\0'), std::size_t{kMaxFormulaChars}));
    std::memcpy(formula.data(), kept.data(), kept.size());
    return formula;
}

void SetFormula(PlotSettings& settings, std::string_view text)
{
    // The copy is complete before the write, so text may point into settings.formula itself.
    const FormulaText formula = ToFormula(text);
    std::memcpy(settings.formula, formula.data(), sizeof settings.formula);
}
