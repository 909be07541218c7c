#pragma once
// The values that define one picture of a surface: the one shape in which the document, the view,
// the dialog, equation files and quelt-render hold them.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "settings/COLORREF.h"
#include "settings/PlotDomain.h"
#include "settings/PlotLimits.h"
#include "settings/PlotParameters.h"
#include "settings/PlotZRange.h"

// The colours a filled surface takes by height: the eight level colours in bands, or a continuous,
// perceptually uniform scale.
enum class ColourScale : std::uint8_t
{
    Levels,
    Viridis,
};

// Where level curves are drawn: nowhere, on the surface, on the floor of the box, or both.
enum class ContourPlacement : std::uint8_t
{
    None,
    Surface,
    Base,
    Both,
};

// How the surface is looked at: from the settings' angles, or straight down as a map.
enum class PlotView : std::uint8_t
{
    Perspective,
    Map,
};

// Level curves at most; 0 takes the z axis's ticks.
constexpr std::int32_t kMaxContourLevels = 100;

struct PlotSettings
{
    char formula[kFormulaCapacity] = "(sin(x)+cos(y))/60";
    std::int32_t inclination = 45;
    std::int32_t rotation = 45;
    std::uint8_t hidden = 0;      // 1: hidden lines removed
    std::uint8_t levelColour = 1; // 1: lines coloured by height level
    COLORREF background = RGB(0, 0, 0);
    COLORREF lineColour = RGB(255, 255, 255);
    // The part of the plane drawn and the mesh over it; absent, the fixed grid every picture had
    // before domains, drawn pixel for pixel as then.
    std::optional<PlotDomain> domain;
    // How the surface is drawn beyond the wire mesh; the defaults draw as every picture did before
    // these existed.
    bool axes = false; // a box around the surface with axes, ticks and numbers
    bool fill = false; // every mesh cell filled with the colour of its height
    bool lines = true; // with fill, the mesh lines over it; without fill the lines are always drawn
    ColourScale colourScale = ColourScale::Levels;
    PlotZRange zRange;
    ContourPlacement contours = ContourPlacement::None;
    std::int32_t contourLevels = 0; // 0: at the z axis's ticks; else that many round values
    PlotView view = PlotView::Perspective;
    bool shade = false; // a fill lit by one light
    PlotParameters parameters;
};

// Whether the settings draw anything beyond the wire mesh of every picture before these options:
// the axes, the fill and its lines and scale.
bool HasDrawingOptions(const PlotSettings& settings);
// Whether they ask for level curves, a map or light.
bool HasShapeOptions(const PlotSettings& settings);

bool operator==(const PlotSettings& a, const PlotSettings& b);
inline bool operator!=(const PlotSettings& a, const PlotSettings& b) { return !(a == b); }

// A formula as a value, always terminated.
using FormulaText = std::array<char, kFormulaCapacity>;

// The first kMaxFormulaChars characters of text, up to its first NUL.
FormulaText ToFormula(std::string_view text);
void SetFormula(PlotSettings& settings, std::string_view text);
