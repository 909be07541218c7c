#pragma once
// One picture asked for: checked settings with the formula as compiling normalises it, where the
// label goes, the size and the label's scale. The window, quelt-render, printing and the SVG
// export all draw one of these with DrawPlotPicture.

#include <optional>
#include <string>

#include "device/CDC.h"
#include "settings/PlotSettings.h"

enum class LabelCorner
{
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight, // a repaint's corner, and the one a window draws before any dialog
    None,        // no label at all: only the headless renderer asks for it
};

// The corner a window's repaint prints the label in, whatever the last dialog chose.
constexpr LabelCorner kRedrawLabelCorner = LabelCorner::BottomRight;

// Where a picture goes: the label's corner, the client size in device pixels and how much the
// device enlarges the label.
struct PlotFrame
{
    LabelCorner labelCorner = kRedrawLabelCorner;
    CSize size;
    double textScale = 1.0;
};

struct PlotRequest
{
    PlotSettings settings;
    PlotFrame frame;
};

bool operator==(const PlotRequest& a, const PlotRequest& b);
inline bool operator!=(const PlotRequest& a, const PlotRequest& b) { return !(a == b); }

// The one way settings become a request, whether they come from the dialog, an equation file or
// quelt-render's options: the parameters must keep CheckPlotParameters's limits, the formula must
// pass CheckFormula with them (one empty once normalised is refused, as the dialog refuses it), a domain, if any, must keep CheckPlotDomain's limits, and the request
// holds the formula normalised; settings themselves are not changed. Angles are
// taken as given: the dialog and quelt-render's options refuse what lies outside their ranges, and
// equation files carry what they hold. On a refusal returns false and sets message (UTF-8).
bool AcceptPlotSettings(const PlotSettings& settings, const PlotFrame& frame, PlotRequest& request,
                        std::string& message);

// The domain a picture of settings is sampled over: the one given, or with a z range and none given
// the fixed grid's as a domain (DefaultPlotDomain), since a z range stands in a domain's box.
std::optional<PlotDomain> PictureDomain(const PlotSettings& settings);

// A domain limit as messages print it: with a point, as many decimals as it needs and no exponent.
std::string DomainLimitText(double value);

// The Spanish message naming the limit a domain breaks, with the limit's numbers; empty for None.
std::string DomainFaultText(PlotDomainFault fault);

// The Spanish message naming the limit a parameter breaks, with its row, letter and the bounds of its
// numbers; empty for None.
std::string ParameterFaultText(const PlotParameterCheck& check, const PlotParameters& parameters);
// The Spanish message naming the limit a z range breaks; empty for None.
std::string ZRangeFaultText(PlotZRangeFault fault);

// The Spanish message of a syntax verdict that refuses a formula, with the limit it names; empty for
// any other verdict.
std::string SyntaxFaultText(int verdict);

// The formula as compiling normalises it (small letters, no blanks, control or 8-bit characters);
// settings with it draw the same picture as settings with formula.
FormulaText NormalisedFormula(std::string_view formula);
