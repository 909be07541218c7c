#include "tools/RenderOptions.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "expr/FormulaVocabulary.h"
#include "plot/CSurfacePlot.h"
#include "res/RenderTexts.h"
#include "res/TextFormat.h"
#include "settings/Cp1252.h"
#include "settings/DecimalNumber.h"
#include "settings/PlotLimits.h"
#include "settings/WholeNumber.h"

namespace {

struct OptionName
{
    const char* name;
    int values; // how many values follow the option
};

constexpr OptionName kOptions[] = {
    {"--help", 0},        {"-h", 0},           {"--version", 0}, {"--quiet", 0},     {"--hidden", 0},
    {"--no-hidden", 0},   {"--level", 0},      {"--no-level", 0}, {"--formula", 1},  {"--rotation", 1},
    {"--inclination", 1}, {"--background", 1}, {"--line", 1},    {"--label", 1},     {"--size", 1},
    {"-o", 1},            {"--save", 1},       {"--svg", 1},     {"--sweep", 2},     {"--xrange", 1},
    {"--yrange", 1},      {"--mesh", 1},
};

const OptionName* FindOption(const std::string& name)
{
    for (const OptionName& option : kOptions) {
        if (name == option.name)
            return &option;
    }
    return nullptr;
}

bool ParseAngle(const std::string& option, const std::string& value, std::optional<int>& angle, std::string& error)
{
    int degrees = 0;
    if (!ParseWholeNumber(value, degrees)) {
        error = FormatText(RenderTexts::kBadAngle, {option, value});
        return false;
    }
    angle = degrees;
    return true;
}

// Any rotation turns the surface; an inclination beyond its range has no sound picture.
bool InclinationInRange(const std::string& option, int degrees, const std::string& value, std::string& error)
{
    if (kInclinationRange.Holds(degrees))
        return true;
    error = FormatText(RenderTexts::kAngleOutOfRange, {option, std::to_string(kInclinationRange.min),
                                                       std::to_string(kInclinationRange.max), value});
    return false;
}

// Written red first, as people write colours, with or without a '#'; kept as 0x00BBGGRR.
bool ParseColour(const std::string& option, const std::string& value, std::optional<COLORREF>& colour,
                 std::string& error)
{
    std::string_view digits(value);
    if (!digits.empty() && digits[0] == '#')
        digits.remove_prefix(1);
    // Six hexadecimal digits and nothing else: from_chars takes no sign or "0x" into an unsigned.
    unsigned rgb = 0;
    const char* const last = digits.data() + digits.size();
    bool ok = digits.size() == 6;
    if (ok) {
        const auto [end, fault] = std::from_chars(digits.data(), last, rgb, 16);
        ok = fault == std::errc() && end == last;
    }
    if (!ok) {
        error = FormatText(RenderTexts::kBadColour, {option, value});
        return false;
    }
    colour = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    return true;
}

bool ParseLabel(const std::string& value, LabelCorner& corner, std::string& error)
{
    static const struct
    {
        const char* name;
        LabelCorner corner;
    } corners[] = {{"tl", LabelCorner::TopLeft}, {"tr", LabelCorner::TopRight}, {"bl", LabelCorner::BottomLeft},
                   {"br", LabelCorner::BottomRight}, {"none", LabelCorner::None}};
    for (const auto& c : corners) {
        if (value == c.name) {
            corner = c.corner;
            return true;
        }
    }
    error = FormatText(RenderTexts::kBadLabel, {value});
    return false;
}

// One to five digits: anything longer is out of range anyway.
bool ParseSide(std::string_view text, int& side)
{
    if (text.empty() || text.size() > 5)
        return false;
    side = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        side = side * 10 + (c - '0');
    }
    return true;
}

bool ParseSize(const std::string& value, int& width, int& height, std::string& error)
{
    const std::size_t x = value.find_first_of("xX");
    int w = 0;
    int h = 0;
    const bool read = x != std::string::npos && ParseSide(std::string_view(value).substr(0, x), w)
                      && ParseSide(std::string_view(value).substr(x + 1), h);
    if (!read || w < 1 || w > kMaxClientWidth || h < 1 || h > kMaxClientHeight) {
        error = FormatText(RenderTexts::kBadSize,
                           {value, std::to_string(kMaxClientWidth), std::to_string(kMaxClientHeight)});
        return false;
    }
    width = w;
    height = h;
    return true;
}

// A decimal number with a point; one too large for a double reads as an infinity, which the limits
// then refuse.
bool ParseBound(std::string_view text, double& bound)
{
    return ReadDecimalNumber(text, bound) != DecimalReading::NoNumber;
}

bool ParseRange(const std::string& option, const std::string& value, std::optional<AxisRange>& range,
                std::string& error)
{
    // The separator is the first ':' after the first character, which may be a sign.
    const std::size_t colon = value.find(':', value.empty() ? 0 : 1);
    AxisRange read{};
    if (colon == std::string::npos || !ParseBound(std::string_view(value).substr(0, colon), read.from)
        || !ParseBound(std::string_view(value).substr(colon + 1), read.to)) {
        error = FormatText(RenderTexts::kBadRange, {option, value});
        return false;
    }
    if (!DomainBoundInRange(read.from) || !DomainBoundInRange(read.to)) {
        error = FormatText(RenderTexts::kRangeOutOfLimits,
                           {option, DomainLimitText(-kDomainBoundLimit), DomainLimitText(kDomainBoundLimit), value});
        return false;
    }
    if (!DomainSpanLargeEnough(read.from, read.to)) {
        error = FormatText(RenderTexts::kRangeTooNarrow, {option, DomainLimitText(kDomainMinSpanFraction), value});
        return false;
    }
    range = read;
    return true;
}

bool ParseMesh(const std::string& value, std::optional<MeshCounts>& mesh, std::string& error)
{
    const std::size_t x = value.find_first_of("xX");
    int cols = 0;
    int rows = 0;
    const bool read = x != std::string::npos && ParseSide(std::string_view(value).substr(0, x), cols)
                      && ParseSide(std::string_view(value).substr(x + 1), rows);
    if (!read || !MeshPointsInRange(cols) || !MeshPointsInRange(rows)) {
        error = FormatText(RenderTexts::kBadMesh,
                           {value, std::to_string(kMeshPointsMin), std::to_string(kMeshPointsMax)});
        return false;
    }
    mesh = MeshCounts{cols, rows};
    return true;
}

bool ParseSweep(const std::string& angleName, const std::string& range, std::optional<AngleSweep>& sweep,
                std::string& error)
{
    AngleSweep parsed;
    if (!ParseSweptAngle(angleName, parsed.angle)) {
        error = FormatText(RenderTexts::kBadSweepAngle, {angleName});
        return false;
    }
    long long frames = 0;
    switch (ParseSweepRange(range, parsed, frames)) {
    case SweepFault::None:
        if (parsed.angle == SweptAngle::Inclination
            && !(InclinationInRange("--sweep inclination", parsed.from, range, error)
                 && InclinationInRange("--sweep inclination", parsed.to, range, error)))
            return false;
        sweep = parsed;
        return true;
    case SweepFault::Malformed:
        error = FormatText(RenderTexts::kBadSweepRange, {range});
        return false;
    case SweepFault::ZeroStep:
        error = FormatText(RenderTexts::kSweepStepZero, {range});
        return false;
    case SweepFault::WrongDirection:
        error = FormatText(RenderTexts::kSweepWrongDirection, {range});
        return false;
    case SweepFault::TooManyFrames:
        error = FormatText(RenderTexts::kSweepTooManyFrames,
                           {range, std::to_string(frames), std::to_string(kMaxSweepFrames)});
        return false;
    }
    return false;
}

// One stream holds one picture; a sweep's many pictures need names, and an equation file is kept
// to be opened again by its name.
bool CheckStandardOutput(const RenderOptions& options, std::string& error)
{
    const bool picture = options.output == kStandardOutputName;
    const char* refusal = nullptr;
    if (picture && options.svgFile == kStandardOutputName)
        refusal = RenderTexts::kBothToStandardOutput;
    else if (picture && options.sweep)
        refusal = RenderTexts::kSweepToStandardOutput;
    else if (options.saveFile == kStandardOutputName)
        refusal = RenderTexts::kSaveToStandardOutput;
    if (refusal)
        error = refusal;
    return !refusal;
}

} // namespace

bool ParseRenderOptions(const std::vector<std::string>& arguments, RenderOptions& options, std::string& error)
{
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            if (!options.equationFile.empty()) {
                error = FormatText(RenderTexts::kExtraArgument, {argument});
                return false;
            }
            options.equationFile = argument;
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }

        // "--name value" or "--name=value".
        std::string name = argument;
        std::optional<std::string> inlineValue;
        const std::size_t equals = argument.find('=');
        if (argument.compare(0, 2, "--") == 0 && equals != std::string::npos && equals > 2) {
            name = argument.substr(0, equals);
            inlineValue = argument.substr(equals + 1);
        }

        const OptionName* option = FindOption(name);
        if (!option) {
            error = FormatText(RenderTexts::kUnknownOption, {argument});
            return false;
        }
        if (option->values == 0) {
            if (inlineValue) {
                error = FormatText(RenderTexts::kNoValueWanted, {name});
                return false;
            }
            if (name == "--help" || name == "-h")
                options.help = true;
            else if (name == "--version")
                options.version = true;
            else if (name == "--quiet")
                options.quiet = true;
            else if (name == "--hidden" || name == "--no-hidden")
                options.hidden = name == "--hidden";
            else
                options.levelColour = name == "--level";
            continue;
        }

        std::vector<std::string> values;
        if (inlineValue)
            values.push_back(*inlineValue);
        while (values.size() < static_cast<std::size_t>(option->values)) {
            if (i + 1 >= arguments.size()) {
                error = FormatText(RenderTexts::kMissingValue, {name});
                return false;
            }
            values.push_back(arguments[++i]);
        }
        const std::string& value = values[0];
        bool ok = true;
        if (name == "--formula")
            options.formula = value;
        else if (name == "--rotation")
            ok = ParseAngle(name, value, options.rotation, error);
        else if (name == "--inclination")
            ok = ParseAngle(name, value, options.inclination, error)
                 && InclinationInRange(name, *options.inclination, value, error);
        else if (name == "--background")
            ok = ParseColour(name, value, options.background, error);
        else if (name == "--line")
            ok = ParseColour(name, value, options.lineColour, error);
        else if (name == "--label")
            ok = ParseLabel(value, options.labelCorner, error);
        else if (name == "--size")
            ok = ParseSize(value, options.width, options.height, error);
        else if (name == "--xrange")
            ok = ParseRange(name, value, options.xRange, error);
        else if (name == "--yrange")
            ok = ParseRange(name, value, options.yRange, error);
        else if (name == "--mesh")
            ok = ParseMesh(value, options.mesh, error);
        else if (name == "--sweep")
            ok = ParseSweep(value, values[1], options.sweep, error);
        else if (name == "-o")
            options.output = value;
        else if (name == "--svg")
            options.svgFile = value;
        else
            options.saveFile = value;
        if (!ok)
            return false;
        if ((name == "-o" || name == "--save" || name == "--svg") && value.empty()) {
            error = FormatText(RenderTexts::kMissingValue, {name});
            return false;
        }
    }
    return CheckStandardOutput(options, error);
}

bool ApplyRenderOptions(const RenderOptions& options, PlotSettings& settings, std::string& error)
{
    if (options.formula) {
        // Formulas are 8-bit text; a character without an 8-bit form becomes one the syntax check refuses.
        const std::string text = Utf8ToCp1252(*options.formula);
        if (text.size() > static_cast<std::size_t>(kMaxFormulaChars)) {
            error = FormatText(RenderTexts::kFormulaTooLong, {std::to_string(kMaxFormulaChars)});
            return false;
        }
        SetFormula(settings, text.c_str());
    }
    if (options.rotation)
        settings.rotation = *options.rotation;
    if (options.inclination)
        settings.inclination = *options.inclination;
    if (options.hidden)
        settings.hidden = *options.hidden ? 1 : 0;
    if (options.levelColour)
        settings.levelColour = *options.levelColour ? 1 : 0;
    if (options.background)
        settings.background = *options.background;
    if (options.lineColour)
        settings.lineColour = *options.lineColour;
    if (options.xRange || options.yRange || options.mesh) {
        PlotDomain domain = settings.domain.value_or(DefaultPlotDomain());
        if (options.xRange) {
            domain.xFrom = options.xRange->from;
            domain.xTo = options.xRange->to;
        }
        if (options.yRange) {
            domain.yFrom = options.yRange->from;
            domain.yTo = options.yRange->to;
        }
        if (options.mesh) {
            domain.cols = options.mesh->cols;
            domain.rows = options.mesh->rows;
        }
        settings.domain = domain;
    }
    return true;
}

std::string RenderHelpText()
{
    return std::string(RenderTexts::kHelp) + "\n" + RenderTexts::kFormulaHeading + "\n" + FormulaVocabulary("  ");
}
