/*
 * Turns command-line arguments into a RenderOptions, builds the help text from the same table, and
 * lays the options that were given over a PlotSettings. ParseRenderOptions looks up an option's
 * row in kRenderOptions, gathers as many values as the row asks for and calls the row's handler,
 * which checks and stores them. Combinations are judged only after the last argument, so options
 * may come in any order. Optional members stay empty until their option is given, which is how
 * ApplyRenderOptions knows which settings to leave alone. A step that refuses its input returns
 * false with a message in error, and parsing stops there.
 */
#include "tools/RenderOptions.h"

#include <charconv>
#include <utility>
#include <cstring>
#include <string_view>

#include "expr/FormulaVocabulary.h"
#include "image/GifWriter.h"
#include "plot/CSurfacePlot.h"
#include "pool/WorkerPool.h"
#include "res/RenderTexts.h"
#include "res/TextFormat.h"
#include "settings/Cp1252.h"
#include "settings/DecimalNumber.h"
#include "settings/PlotLimits.h"
#include "settings/WholeNumber.h"
#include "solid/SolidSize.h"

namespace {

// Reads the number into a local first, so text that is no whole number leaves angle as it was. No
// range is tested here; TakeInclination adds that test for its own angle.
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
    // The message quotes value as it was typed. For a sweep that is the whole range, not just the
    // end that failed.
    error = FormatText(RenderTexts::kAngleOutOfRange, {option, std::to_string(kInclinationRange.min),
                                                       std::to_string(kInclinationRange.max), value});
    return false;
}

// Written red first, as people write colours, with or without a '#'; kept as 0x00BBGGRR.
bool ParseColour(const std::string& option, const std::string& value, std::optional<COLORREF>& colour,
                 std::string& error)
{
    std::string_view digits(value);
    // The emptiness test must come first, since a string_view has no element 0 to look at when it
    // is empty.
    if (!digits.empty() && digits[0] == '#')
        digits.remove_prefix(1);
    // Six hexadecimal digits and nothing else: from_chars takes no sign or "0x" into an unsigned.
    unsigned rgb = 0;
    const char* const last = digits.data() + digits.size();
    // The length is tested after the '#' is gone, so "#FF8000" and "FF8000" both pass, while the
    // three-digit "#FFF" is refused rather than expanded.
    bool ok = digits.size() == 6;
    if (ok) {
        // from_chars stops without a fault at the first character that is no hexadecimal digit:
        // "12G456" reads 0x12 and leaves end at the 'G'. Comparing end with last is what refuses
        // such text.
        const auto [end, fault] = std::from_chars(digits.data(), last, rgb, 16);
        ok = fault == std::errc() && end == last;
    }
    if (!ok) {
        error = FormatText(RenderTexts::kBadColour, {option, value});
        return false;
    }
    // The digits have red in the high byte and RGB wants it in the low one. "FF8000" reads as
    // 0xFF8000, splits into 255, 128 and 0, and is stored as 0x000080FF.
    colour = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    return true;
}

// The words are compared exactly, so "TL" is refused. They also stand as completion words in the
// --label row, and both places must change together.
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
    // Five digits reach 99999 at most, so the sum below cannot overflow an int. Empty text is
    // refused here, which is how "x600" and "800x" fail.
    if (text.empty() || text.size() > 5)
        return false;
    // side is written before the text is known to be good. The callers therefore pass locals and
    // copy them on only when everything has passed.
    side = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        // Shifts the digits read so far one place and adds the next: "640" goes through 6 and 64
        // to 640.
        side = side * 10 + (c - '0');
    }
    return true;
}

bool ParseSize(const std::string& value, int& width, int& height, std::string& error)
{
    // The first 'x' splits the text, so "800x600" gives "800" and "600". In "8x6x4" the second
    // part is "6x4", which ParseSide refuses at its 'x'.
    const std::size_t x = value.find_first_of("xX");
    int w = 0;
    int h = 0;
    // The npos test has to stay in front. Without it x + 1 would wrap round to 0, and a plain
    // "800" would be read as both the width and the height.
    const bool read = x != std::string::npos && ParseSide(std::string_view(value).substr(0, x), w)
                      && ParseSide(std::string_view(value).substr(x + 1), h);
    // ParseSide lets through 0 and anything up to 99999, so both limits are applied here. The
    // reads are tested first because w and h mean nothing after a failed one.
    if (!read || w < 1 || w > kMaxClientWidth || h < 1 || h > kMaxClientHeight) {
        error = FormatText(RenderTexts::kBadSize,
                           {value, std::to_string(kMaxClientWidth), std::to_string(kMaxClientHeight)});
        return false;
    }
    // Both sides are stored together and only now, so a refused size leaves the earlier width and
    // height in place.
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
    // For "-2:3" the search starts at index 1 and finds the ':' at index 2, giving -2 and 3. A ':'
    // in first place is skipped, so ":3" has no separator and is refused.
    AxisRange read{};
    if (colon == std::string::npos || !ParseBound(std::string_view(value).substr(0, colon), read.from)
        || !ParseBound(std::string_view(value).substr(colon + 1), read.to)) {
        error = FormatText(RenderTexts::kBadRange, {option, value});
        return false;
    }
    // The limits come before the span test, so DomainSpanLargeEnough is only asked about two
    // bounds that are each acceptable, never about an infinity.
    if (!DomainBoundInRange(read.from) || !DomainBoundInRange(read.to)) {
        error = FormatText(RenderTexts::kRangeOutOfLimits,
                           {option, DomainLimitText(-kDomainBoundLimit), DomainLimitText(kDomainBoundLimit), value});
        return false;
    }
    if (!DomainSpanLargeEnough(read.from, read.to)) {
        error = FormatText(RenderTexts::kRangeTooNarrow, {option, DomainLimitText(kDomainMinSpanFraction), value});
        return false;
    }
    // range is filled only once both bounds and their span have passed, so a refused value does
    // not replace an earlier one.
    range = read;
    return true;
}

// "auto", or FROM:TO as the other ranges are written, with FROM below TO.
bool ParseZRange(const std::string& option, const std::string& value, std::optional<PlotZRange>& range,
                 std::string& error)
{
    // "auto" fills the optional as well, so ApplyRenderOptions replaces whatever z range the
    // settings hold. Leaving the option out keeps that range.
    if (value == "auto") {
        range = PlotZRange{ZRangeChoice::Trimmed, 0, 0};
        return true;
    }
    const std::size_t colon = value.find(':', value.empty() ? 0 : 1);
    PlotZRange read{ZRangeChoice::Given, 0, 0};
    if (colon == std::string::npos || !ParseBound(std::string_view(value).substr(0, colon), read.zFrom)
        || !ParseBound(std::string_view(value).substr(colon + 1), read.zTo)) {
        error = FormatText(RenderTexts::kBadRange, {option, value});
        return false;
    }
    // CheckPlotZRange judges the limits and the order in one call. A fault other than Order is
    // reported as out of limits, so a new kind of fault needs a case of its own to get its own
    // message.
    switch (CheckPlotZRange(read)) {
    case PlotZRangeFault::None:
        range = read;
        return true;
    case PlotZRangeFault::Order:
        error = FormatText(RenderTexts::kZRangeOrder, {option, value});
        return false;
    default:
        error = FormatText(RenderTexts::kRangeOutOfLimits,
                           {option, DomainLimitText(-kDomainBoundLimit), DomainLimitText(kDomainBoundLimit), value});
        return false;
    }
}

bool ParseMesh(const std::string& value, std::optional<MeshCounts>& mesh, std::string& error)
{
    // Split as in ParseSize, with the columns first: "40x30" gives 40 columns and 30 rows.
    const std::size_t x = value.find_first_of("xX");
    int cols = 0;
    int rows = 0;
    const bool read = x != std::string::npos && ParseSide(std::string_view(value).substr(0, x), cols)
                      && ParseSide(std::string_view(value).substr(x + 1), rows);
    // One pair of limits serves both directions, which is why the message names it once.
    if (!read || !MeshPointsInRange(cols) || !MeshPointsInRange(rows)) {
        error = FormatText(RenderTexts::kBadMesh,
                           {value, std::to_string(kMeshPointsMin), std::to_string(kMeshPointsMax)});
        return false;
    }
    mesh = MeshCounts{cols, rows};
    return true;
}

// The message of a sweep's range that is read but cannot be swept, whatever is swept: its step, its
// direction or its count of frames.
std::string SweepFaultText(SweepFault fault, const std::string& range, long long frames)
{
    if (fault == SweepFault::ZeroStep)
        return FormatText(RenderTexts::kSweepStepZero, {range});
    if (fault == SweepFault::WrongDirection)
        return FormatText(RenderTexts::kSweepWrongDirection, {range});
    // Whatever fault is left ends up here, so callers must deal with None and Malformed
    // themselves. The count of frames is used in this message only.
    return FormatText(RenderTexts::kSweepTooManyFrames,
                      {range, std::to_string(frames), std::to_string(kMaxSweepFrames)});
}

bool ParseParameterSweep(char letter, const std::string& range, std::optional<ParameterSweep>& sweep,
                         std::string& error)
{
    ParameterSweep parsed;
    parsed.letter = letter;
    long long frames = 0;
    // frames is filled by the call for the sake of the too-many message. The sweep is stored on
    // None alone; a malformed range has a message that names the letter, and the other faults
    // share theirs with the angle sweeps.
    switch (const SweepFault fault = ParseParameterSweepRange(range, parsed, frames)) {
    case SweepFault::None:
        sweep = parsed;
        return true;
    case SweepFault::Malformed:
        error = FormatText(RenderTexts::kBadParameterSweepRange,
                           {range, std::string(1, letter), std::to_string(kMaxSweepDecimals)});
        return false;
    default:
        error = SweepFaultText(fault, range, frames);
        return false;
    }
}

bool ParseSweep(const std::string& angleName, const std::string& range, std::optional<AngleSweep>& sweep,
                std::string& error)
{
    AngleSweep parsed;
    // The angle's name is settled before the range, because the test of the inclination below
    // depends on it.
    if (!ParseSweptAngle(angleName, parsed.angle)) {
        error = FormatText(RenderTexts::kBadSweepAngle, {angleName});
        return false;
    }
    long long frames = 0;
    switch (const SweepFault fault = ParseSweepRange(range, parsed, frames)) {
    case SweepFault::None:
        // Both ends of an inclination sweep must keep to the range that --inclination keeps to; a
        // rotation sweep has no such test. InclinationInRange writes the message itself, and &&
        // stops at the first end that fails, so the message belongs to that end.
        if (parsed.angle == SweptAngle::Inclination
            && !(InclinationInRange("--sweep inclination", parsed.from, range, error)
                 && InclinationInRange("--sweep inclination", parsed.to, range, error)))
            return false;
        sweep = parsed;
        return true;
    case SweepFault::Malformed:
        error = FormatText(RenderTexts::kBadSweepRange, {range});
        return false;
    default:
        error = SweepFaultText(fault, range, frames);
        return false;
    }
}

// One stream holds one picture; a sweep's many pictures need names, and an equation file is kept
// to be opened again by its name.
bool CheckStandardOutput(const RenderOptions& options, std::string& error)
{
    const bool picture = options.output == kStandardOutputName;
    const bool svg = options.svgFile == kStandardOutputName;
    // Tested before the other clashes because its message names the option that competes with
    // --stl. When the picture and the SVG both go to standard output too, -o is the one named.
    if (options.stlFile == kStandardOutputName && (picture || svg)) {
        error = FormatText(RenderTexts::kStlAndOtherToStandardOutput, {picture ? "-o" : "--svg"});
        return false;
    }
    // At most one refusal is reported, the first that applies. The last test looks at the equation
    // file alone: it is refused on standard output even when nothing else is written there.
    const char* refusal = nullptr;
    if (picture && svg)
        refusal = RenderTexts::kBothToStandardOutput;
    else if (picture && (options.sweep || options.parameterSweep))
        refusal = RenderTexts::kSweepToStandardOutput;
    else if (options.saveFile == kStandardOutputName)
        refusal = RenderTexts::kSaveToStandardOutput;
    if (refusal)
        error = refusal;
    return !refusal;
}

// The handlers: each reads its option's values into the options.

bool TakeFormula(const std::string&, const std::vector<std::string>& values, RenderOptions& options, std::string&)
{
    // values[0] exists because ParseRenderOptions gathers exactly the number of values the row
    // states before it calls a handler. The formula is kept as typed; its conversion and its
    // length test wait for ApplyRenderOptions.
    options.formula = values[0];
    return true;
}

bool TakeRotation(const std::string& name, const std::vector<std::string>& values, RenderOptions& options,
                  std::string& error)
{
    return ParseAngle(name, values[0], options.rotation, error);
}

bool TakeInclination(const std::string& name, const std::vector<std::string>& values, RenderOptions& options,
                     std::string& error)
{
    // The order matters: ParseAngle fills options.inclination, and only its success makes it valid
    // to read the optional on the right of the &&.
    return ParseAngle(name, values[0], options.inclination, error)
           && InclinationInRange(name, *options.inclination, values[0], error);
}

// A flag, or one of a pair of flags that says yes or no to the same thing.
template <bool RenderOptions::*Member>
bool SetFlag(const std::string&, const std::vector<std::string>&, RenderOptions& options, std::string&)
{
    // The member is a template argument, so each flag gets a handler of its own with the same
    // parameters as the others and the table needs no extra column for it.
    options.*Member = true;
    return true;
}

template <std::optional<bool> RenderOptions::*Member, bool Value>
bool SetChoice(const std::string&, const std::vector<std::string>&, RenderOptions& options, std::string&)
{
    // An option of a pair has three states: empty when neither was given, else yes or no. The
    // later one wins, so "--fill --no-fill" ends as false.
    options.*Member = Value;
    return true;
}

template <std::optional<COLORREF> RenderOptions::*Member>
bool TakeColour(const std::string& name, const std::vector<std::string>& values, RenderOptions& options,
                std::string& error)
{
    return ParseColour(name, values[0], options.*Member, error);
}

bool TakeLabel(const std::string&, const std::vector<std::string>& values, RenderOptions& options,
               std::string& error)
{
    // The corner is no optional, so the default in RenderOptions stands when --label is absent.
    // ApplyRenderOptions does not carry it into the settings, and the same goes for the size and
    // the threads.
    return ParseLabel(values[0], options.labelCorner, error);
}

bool TakePalette(const std::string&, const std::vector<std::string>& values, RenderOptions& options,
                 std::string& error)
{
    // These words are repeated as completion words in the --palette row; a new palette needs both.
    if (values[0] == "levels")
        options.palette = ColourScale::Levels;
    else if (values[0] == "viridis")
        options.palette = ColourScale::Viridis;
    else {
        error = FormatText(RenderTexts::kBadPalette, {values[0]});
        return false;
    }
    return true;
}

bool TakeContours(const std::string&, const std::vector<std::string>& values, RenderOptions& options,
                  std::string& error)
{
    // The words must agree with the completion words of the --contours row, which the shell offers
    // from a separate string.
    static const std::pair<const char*, ContourPlacement> kPlaces[] = {{"surface", ContourPlacement::Surface},
                                                                       {"base", ContourPlacement::Base},
                                                                       {"both", ContourPlacement::Both},
                                                                       {"none", ContourPlacement::None}};
    for (const auto& [word, place] : kPlaces)
        if (values[0] == word) {
            options.contours = place;
            return true;
        }
    error = FormatText(RenderTexts::kBadContours, {values[0]});
    return false;
}

bool TakeLevels(const std::string&, const std::vector<std::string>& values, RenderOptions& options,
                std::string& error)
{
    int levels = 0;
    // The number is read first, since the comparisons need it. 0 is accepted here, whereas threads
    // and frames per second start at 1.
    if (!ParseWholeNumber(values[0], levels) || levels < 0 || levels > kMaxContourLevels) {
        error = FormatText(RenderTexts::kBadLevels, {values[0], std::to_string(kMaxContourLevels)});
        return false;
    }
    options.contourLevels = levels;
    return true;
}

std::vector<std::string> LevelsNumbers()
{
    // The order of such a list is the order in which AppendOptionHelp hands the numbers to
    // FormatText, so a list and its help text have to change together.
    return {std::to_string(kMaxContourLevels)};
}

bool TakeSize(const std::string&, const std::vector<std::string>& values, RenderOptions& options, std::string& error)
{
    return ParseSize(values[0], options.width, options.height, error);
}

template <std::optional<AxisRange> RenderOptions::*Member>
bool TakeRange(const std::string& name, const std::vector<std::string>& values, RenderOptions& options,
               std::string& error)
{
    // One handler serves both axes; the name passed on lets the message say which option was
    // wrong.
    return ParseRange(name, values[0], options.*Member, error);
}

bool TakeZRange(const std::string& name, const std::vector<std::string>& values, RenderOptions& options,
                std::string& error)
{
    return ParseZRange(name, values[0], options.zRange, error);
}

bool TakeMesh(const std::string&, const std::vector<std::string>& values, RenderOptions& options, std::string& error)
{
    return ParseMesh(values[0], options.mesh, error);
}

bool TakeThreads(const std::string&, const std::vector<std::string>& values, RenderOptions& options,
                 std::string& error)
{
    int threads = 0;
    // Stored only when it lies from 1 to kMaxThreads; 0 is refused and is no way of asking for a
    // default. Leaving the option out keeps the member as RenderOptions has it.
    if (!ParseWholeNumber(values[0], threads) || threads < 1 || threads > WorkerPool::kMaxThreads) {
        error = FormatText(RenderTexts::kBadThreads, {values[0], std::to_string(WorkerPool::kMaxThreads)});
        return false;
    }
    options.threads = threads;
    return true;
}

// Millimetres with a point, within [least, greatest].
template <std::optional<double> RenderOptions::*Member, bool (*InRange)(double), const double& least,
          const double& greatest>
bool TakeMillimetres(const std::string& name, const std::vector<std::string>& values, RenderOptions& options,
                     std::string& error)
{
    double millimetres = 0;
    // InRange decides; least and greatest only fill the message, so the three template arguments
    // must describe the same limits. The limits are passed as references because a double could
    // not be a template argument before C++20.
    if (ReadDecimalNumber(values[0], millimetres) == DecimalReading::NoNumber || !InRange(millimetres)) {
        error = FormatText(RenderTexts::kBadStlMillimetres,
                           {name, DomainLimitText(least), DomainLimitText(greatest), values[0]});
        return false;
    }
    options.*Member = millimetres;
    return true;
}

bool TakeSweep(const std::string&, const std::vector<std::string>& values, RenderOptions& options,
               std::string& error)
{
    // One sweep a run: the last one given.
    if (values[0].size() == 1 && ParameterLetterAllowed(values[0][0])) {
        // A single character that ParameterLetterAllowed accepts means a parameter; other text
        // goes on to ParseSweep, which refuses names it does not know. Emptying the other member
        // in both branches keeps at most one of the two sweeps set.
        options.sweep.reset();
        return ParseParameterSweep(values[0][0], values[1], options.parameterSweep, error);
    }
    // Without this, an earlier parameter sweep would still be set beside the angle sweep, and
    // ApplyRenderOptions would go on declaring its parameter.
    options.parameterSweep.reset();
    return ParseSweep(values[0], values[1], options.sweep, error);
}

bool TakeParam(const std::string&, const std::vector<std::string>& values, RenderOptions& options,
               std::string& error)
{
    ParameterGiven given;
    if (!ParseParameterGiven(values[0], given)) {
        error = FormatText(RenderTexts::kBadParam,
                           {values[0], DomainLimitText(-kDomainBoundLimit), DomainLimitText(kDomainBoundLimit)});
        return false;
    }
    // Unlike the other options, --param adds up: each one is appended in the order given. Whether
    // there is room for them all is decided later, when ApplyRenderOptions merges them into the
    // settings' own parameters.
    options.parameters.push_back(given);
    return true;
}

bool TakeFramesPerSecond(const std::string&, const std::vector<std::string>& values, RenderOptions& options,
                         std::string& error)
{
    int fps = 0;
    if (!ParseWholeNumber(values[0], fps) || fps < 1 || fps > kGifMaxFramesPerSecond) {
        error = FormatText(RenderTexts::kBadFps, {values[0], std::to_string(kGifMaxFramesPerSecond)});
        return false;
    }
    // The member keeps track of having been given, which CheckOptionsTogether needs to refuse a
    // speed without a GIF.
    options.framesPerSecond = fps;
    return true;
}

// A file's name; an empty one names no file.
template <std::string RenderOptions::*Member>
bool TakeFileName(const std::string& name, const std::vector<std::string>& values, RenderOptions& options,
                  std::string& error)
{
    // "--svg=" arrives here with an empty value. It has to be refused, because the checks of
    // combinations take an empty name to mean that the option was not given.
    if (values[0].empty()) {
        error = FormatText(RenderTexts::kMissingValue, {name});
        return false;
    }
    options.*Member = values[0];
    return true;
}

// A colour as --help writes it, red first.
std::string ColourText(COLORREF colour)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    // Red is the low byte of a COLORREF, so the channels are taken from the low end up. 0x000080FF
    // gives FF, 80 and 00 and is written "FF8000", which ParseColour reads back to the same value.
    for (const unsigned channel : {colour & 0xFFu, (colour >> 8) & 0xFFu, (colour >> 16) & 0xFFu}) {
        // Two digits are written for a channel even when the first is 0: 0x0A becomes "0A". The
        // text therefore has the six digits that ParseColour asks for.
        text += digits[channel >> 4];
        text += digits[channel & 0xF];
    }
    return text;
}

// The numbers --help shows, each taken from where its rule lives.
std::vector<std::string> FormulaNumbers()
{
    // A fresh PlotSettings supplies the default, so the help follows when a default is changed.
    // The functions below for the angles and colours do the same.
    return {PlotSettings{}.formula};
}

std::vector<std::string> RotationNumbers()
{
    return {std::to_string(PlotSettings{}.rotation)};
}

std::vector<std::string> InclinationNumbers()
{
    return {std::to_string(PlotSettings{}.inclination)};
}

std::vector<std::string> BackgroundNumbers()
{
    return {ColourText(PlotSettings{}.background)};
}

std::vector<std::string> LineNumbers()
{
    return {ColourText(PlotSettings{}.lineColour)};
}

std::vector<std::string> SizeNumbers()
{
    const RenderOptions defaults;
    // The two limits come first and the two defaults after them. Four numbers are the most that
    // AppendOptionHelp passes on.
    return {std::to_string(kMaxClientWidth), std::to_string(kMaxClientHeight), std::to_string(defaults.width),
            std::to_string(defaults.height)};
}

std::vector<std::string> XRangeNumbers()
{
    // The --yrange row names no such function, so these numbers appear with --xrange only and the
    // text of --yrange is shown unformatted.
    const PlotDomain fixed = DefaultPlotDomain();
    return {DomainLimitText(fixed.xFrom), DomainLimitText(fixed.xTo), DomainLimitText(-kDomainBoundLimit),
            DomainLimitText(kDomainBoundLimit)};
}

std::vector<std::string> ZRangeNumbers()
{
    return {DomainLimitText(-kDomainBoundLimit), DomainLimitText(kDomainBoundLimit)};
}

std::vector<std::string> MeshNumbers()
{
    return {std::to_string(kMeshPointsMin), std::to_string(kMeshPointsMax), std::to_string(SampledSurface::kDefaultCols),
            std::to_string(SampledSurface::kDefaultRows)};
}

std::vector<std::string> OutputNumbers()
{
    return {kDefaultPictureName};
}

std::vector<std::string> ThreadsNumbers()
{
    return {std::to_string(WorkerPool::kMaxThreads)};
}

std::vector<std::string> StlSizeNumbers()
{
    // Least, greatest, then the default, the same order as for the base below.
    return {DomainLimitText(kSolidSideMin), DomainLimitText(kSolidSideMax), DomainLimitText(SolidSize{}.longestSide)};
}

std::vector<std::string> StlBaseNumbers()
{
    return {DomainLimitText(kSolidBaseMin), DomainLimitText(kSolidBaseMax), DomainLimitText(SolidSize{}.base)};
}

std::vector<std::string> SweepNumbers()
{
    return {std::to_string(kMaxSweepFrames), std::to_string(kMaxSweepDecimals)};
}

std::vector<std::string> ParamNumbers()
{
    return {std::to_string(kMaxParameters)};
}

std::vector<std::string> FpsNumbers()
{
    return {std::to_string(kGifMaxFramesPerSecond), std::to_string(kDefaultFramesPerSecond)};
}

using RenderTexts::OptionHelp;
using VC = ValueCompletion;

// Every option quelt-render takes. A new option is a row here, with its texts in res/RenderTexts.h;
// the parser, --help, the completion and the install's checks of the manual page all follow.
const std::vector<RenderOption> kRenderOptions = {
    {"--formula", nullptr, 1, RenderTexts::kFormulaHelp, FormulaNumbers, TakeFormula, VC::Text, nullptr},
    {"--rotation", nullptr, 1, RenderTexts::kRotationHelp, RotationNumbers, TakeRotation, VC::Text, nullptr},
    {"--inclination", nullptr, 1, RenderTexts::kInclinationHelp, InclinationNumbers, TakeInclination, VC::Text,
     nullptr},
    {"--hidden", nullptr, 0, RenderTexts::kHiddenHelp, nullptr, SetChoice<&RenderOptions::hidden, true>, VC::None,
     nullptr},
    {"--no-hidden", nullptr, 0, RenderTexts::kNoHiddenHelp, nullptr, SetChoice<&RenderOptions::hidden, false>,
     VC::None, nullptr},
    {"--level", nullptr, 0, RenderTexts::kLevelHelp, nullptr, SetChoice<&RenderOptions::levelColour, true>,
     VC::None, nullptr},
    {"--no-level", nullptr, 0, RenderTexts::kNoLevelHelp, nullptr, SetChoice<&RenderOptions::levelColour, false>,
     VC::None, nullptr},
    {"--background", nullptr, 1, RenderTexts::kBackgroundHelp, BackgroundNumbers,
     TakeColour<&RenderOptions::background>, VC::Text, nullptr},
    {"--line", nullptr, 1, RenderTexts::kLineHelp, LineNumbers, TakeColour<&RenderOptions::lineColour>, VC::Text,
     nullptr},
    {"--fill", nullptr, 0, RenderTexts::kFillHelp, nullptr, SetChoice<&RenderOptions::fill, true>, VC::None, nullptr},
    {"--no-fill", nullptr, 0, RenderTexts::kNoFillHelp, nullptr, SetChoice<&RenderOptions::fill, false>, VC::None,
     nullptr},
    {"--lines", nullptr, 0, RenderTexts::kLinesHelp, nullptr, SetChoice<&RenderOptions::lines, true>, VC::None,
     nullptr},
    {"--no-lines", nullptr, 0, RenderTexts::kNoLinesHelp, nullptr, SetChoice<&RenderOptions::lines, false>, VC::None,
     nullptr},
    {"--palette", nullptr, 1, RenderTexts::kPaletteHelp, nullptr, TakePalette, VC::Words, "levels viridis"},
    {"--contours", nullptr, 1, RenderTexts::kContoursHelp, nullptr, TakeContours, VC::Words,
     "surface base both none"},
    {"--levels", nullptr, 1, RenderTexts::kLevelsHelp, LevelsNumbers, TakeLevels, VC::Text, nullptr},
    {"--shade", nullptr, 0, RenderTexts::kShadeHelp, nullptr, SetChoice<&RenderOptions::shade, true>, VC::None,
     nullptr},
    {"--no-shade", nullptr, 0, RenderTexts::kNoShadeHelp, nullptr, SetChoice<&RenderOptions::shade, false>, VC::None,
     nullptr},
    {"--label", nullptr, 1, RenderTexts::kLabelHelp, nullptr, TakeLabel, VC::Words, "tl tr bl br none"},
    {"--size", nullptr, 1, RenderTexts::kSizeHelp, SizeNumbers, TakeSize, VC::Text, nullptr},
    {"--xrange", nullptr, 1, RenderTexts::kXRangeHelp, XRangeNumbers, TakeRange<&RenderOptions::xRange>, VC::Text,
     nullptr},
    {"--yrange", nullptr, 1, RenderTexts::kYRangeHelp, nullptr, TakeRange<&RenderOptions::yRange>, VC::Text,
     nullptr},
    {"--mesh", nullptr, 1, RenderTexts::kMeshHelp, MeshNumbers, TakeMesh, VC::Text, nullptr},
    {"--zrange", nullptr, 1, RenderTexts::kZRangeHelp, ZRangeNumbers, TakeZRange, VC::Text, nullptr},
    {"--axes", nullptr, 0, RenderTexts::kAxesHelp, nullptr, SetChoice<&RenderOptions::axes, true>, VC::None,
     nullptr},
    {"--no-axes", nullptr, 0, RenderTexts::kNoAxesHelp, nullptr, SetChoice<&RenderOptions::axes, false>, VC::None,
     nullptr},
    {"-o", nullptr, 1, RenderTexts::kOutputHelp, OutputNumbers, TakeFileName<&RenderOptions::output>,
     VC::FileOrStdout, "png"},
    {"--save", nullptr, 1, RenderTexts::kSaveHelp, nullptr, TakeFileName<&RenderOptions::saveFile>, VC::File, "ecu"},
    {"--svg", nullptr, 1, RenderTexts::kSvgHelp, nullptr, TakeFileName<&RenderOptions::svgFile>, VC::FileOrStdout,
     "svg"},
    {"--stl", nullptr, 1, RenderTexts::kStlHelp, nullptr, TakeFileName<&RenderOptions::stlFile>, VC::FileOrStdout,
     "stl"},
    {"--stl-size", nullptr, 1, RenderTexts::kStlSizeHelp, StlSizeNumbers,
     TakeMillimetres<&RenderOptions::stlSize, SolidSideInRange, kSolidSideMin, kSolidSideMax>, VC::Text, nullptr},
    {"--stl-base", nullptr, 1, RenderTexts::kStlBaseHelp, StlBaseNumbers,
     TakeMillimetres<&RenderOptions::stlBase, SolidBaseInRange, kSolidBaseMin, kSolidBaseMax>, VC::Text, nullptr},
    {"--param", nullptr, 1, RenderTexts::kParamHelp, ParamNumbers, TakeParam, VC::Text, nullptr},
    {"--sweep", nullptr, 2, RenderTexts::kSweepHelp, SweepNumbers, TakeSweep, VC::Words, "rotation inclination"},
    {"--gif", nullptr, 1, RenderTexts::kGifHelp, nullptr, TakeFileName<&RenderOptions::gifFile>, VC::File, "gif"},
    {"--fps", nullptr, 1, RenderTexts::kFpsHelp, FpsNumbers, TakeFramesPerSecond, VC::Text, nullptr},
    {"--quiet", nullptr, 0, RenderTexts::kQuietHelp, nullptr, SetFlag<&RenderOptions::quiet>, VC::None, nullptr},
    {"--threads", nullptr, 1, RenderTexts::kThreadsHelp, ThreadsNumbers, TakeThreads, VC::Text, nullptr},
    {"--help", "-h", 0, RenderTexts::kHelpHelp, nullptr, SetFlag<&RenderOptions::help>, VC::None, nullptr},
    {"--version", nullptr, 0, RenderTexts::kVersionHelp, nullptr, SetFlag<&RenderOptions::version>, VC::None,
     nullptr},
};

const RenderOption* FindOption(const std::string& name)
{
    // A plain search for the whole name: a shortened "--rot" is not found. The alias is tested for
    // null before the comparison, because comparing a string with a null pointer is undefined. The
    // pointer returned leads into the table itself, which is constant and lasts as long as the
    // program.
    for (const RenderOption& option : kRenderOptions) {
        if (name == option.name || (option.alias && name == option.alias))
            return &option;
    }
    return nullptr;
}

// Characters, not bytes, for the columns of --help: its texts are UTF-8.
std::size_t Columns(std::string_view text)
{
    std::size_t columns = 0;
    // In UTF-8 the second and later bytes of a character have the form 10xxxxxx, and only the
    // others are counted. An "é" is the bytes C3 and A9: C3 masks to C0 and adds 1, A9 masks to 80
    // and adds 0.
    for (const char c : text)
        columns += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return columns;
}

// What an option does starts in this column; a name and its values too wide for it stand on a
// line of their own.
constexpr std::size_t kHelpTextColumn = 24;
constexpr std::size_t kHelpNameIndent = 2;
// An example stands two columns further in than the text it belongs to, at column 26.
constexpr std::size_t kHelpExampleIndent = kHelpTextColumn + 2;

void AppendOptionHelp(const RenderOption& option, std::string& help)
{
    // The alias goes in front, as in "-h, --help", and costs columns like the rest of the name.
    std::string names = option.alias ? std::string(option.alias) + ", " + option.name : std::string(option.name);
    if (option.help.values)
        names += std::string(" ") + option.help.values;
    help += std::string(kHelpNameIndent, ' ') + names;
    // For "-h, --help" this is 2 + 10 = 12, and 12 spaces of padding bring the text to column 24.
    const std::size_t used = kHelpNameIndent + Columns(names);
    // The comparison is strict so that at least one space parts the name from the text. A name
    // that ends exactly at column 24 already moves its text to the next line.
    if (used < kHelpTextColumn)
        help += std::string(kHelpTextColumn - used, ' ');
    else
        help += '\n' + std::string(kHelpTextColumn, ' ');

    std::string text = option.help.text;
    if (option.helpNumbers) {
        const std::vector<std::string> numbers = option.helpNumbers();
        // FormatText takes a list of at most nine values; no option shows more than four numbers.
        const auto number = [&numbers](std::size_t i) {
            // FormatText below is given four values for any option, so a shorter list is filled up
            // with empty ones. The views point into numbers, which must therefore outlive that
            // call.
            return i < numbers.size() ? std::string_view(numbers[i]) : std::string_view();
        };
        text = FormatText(text, {number(0), number(1), number(2), number(3)});
    }
    // Lines after the first are indented to the text column. "a\nb" writes "a", a line end and 24
    // spaces, then finds no further '\n', writes "b" with its line end and leaves the loop.
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        help.append(text, start, end == std::string::npos ? std::string::npos : end - start);
        help += '\n';
        if (end == std::string::npos)
            break;
        start = end + 1;
        help += std::string(kHelpTextColumn, ' ');
    }
    if (option.help.example)
        help += std::string(kHelpExampleIndent, ' ') + FormatText(RenderTexts::kHelpExample, {option.help.example})
                + '\n';
}

// Options that only mean something with others: the solid's sizes with the solid, a GIF with a
// sweep, its speed with the GIF; then standard output, which only one file may take.
bool CheckOptionsTogether(const RenderOptions& options, std::string& error)
{
    for (const auto& [given, name] : {std::pair(options.stlSize.has_value(), "--stl-size"),
                                      std::pair(options.stlBase.has_value(), "--stl-base")}) {
        // Asked once the whole command line is read, so "--stl-size" may stand before "--stl".
        // Only the first of the two sizes at fault is reported.
        if (given && options.stlFile.empty()) {
            error = FormatText(RenderTexts::kStlMillimetresWithoutStl, {name});
            return false;
        }
    }
    // Either kind of sweep will do, which is why both members are looked at.
    if (!options.gifFile.empty() && !options.sweep && !options.parameterSweep) {
        error = RenderTexts::kGifWithoutSweep;
        return false;
    }
    if (options.framesPerSecond && options.gifFile.empty()) {
        error = RenderTexts::kFpsWithoutGif;
        return false;
    }
    return CheckStandardOutput(options, error);
}

} // namespace

bool ParseRenderOptions(const std::vector<std::string>& arguments, RenderOptions& options, std::string& error)
{
    // Set by "--"; from then on an argument that starts with '-' is a file name too.
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // A lone "-" is not an option and counts as the equation file's name.
        if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            // A run takes one equation file, so a second name is refused instead of replacing the
            // first.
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
        // Only long options are split: "-o=a.png" is looked up whole and not found. There must be
        // a name before the '=', so "--=x" stays whole as well. The first '=' counts, so
        // "--formula=a=b" has it at index 9 and gives the value "a=b".
        if (argument.compare(0, 2, "--") == 0 && equals != std::string::npos && equals > 2) {
            name = argument.substr(0, equals);
            // "--save=" leaves an empty string in the optional, which still counts as a value
            // given and reaches the handler.
            inlineValue = argument.substr(equals + 1);
        }

        const RenderOption* option = FindOption(name);
        if (!option) {
            error = FormatText(RenderTexts::kUnknownOption, {argument});
            return false;
        }
        // A flag given as "--hidden=1" is refused here rather than having its value dropped.
        if (option->values == 0 && inlineValue) {
            error = FormatText(RenderTexts::kNoValueWanted, {name});
            return false;
        }
        std::vector<std::string> values;
        if (inlineValue)
            values.push_back(*inlineValue);
        // Takes what the inline value has not supplied: "--sweep=rotation" still needs its range
        // from the next argument. Values are taken whatever they start with, which is what lets
        // "--rotation -30" work.
        while (values.size() < static_cast<std::size_t>(option->values)) {
            if (i + 1 >= arguments.size()) {
                error = FormatText(RenderTexts::kMissingValue, {name});
                return false;
            }
            // Moves the outer loop's index along, so that a value is not read again as an option
            // or a file name.
            values.push_back(arguments[++i]);
        }
        // Handlers run from left to right, so a repeated option replaces its earlier value, except
        // where the handler appends. A handler that refuses has already written error.
        if (!option->handle(name, values, options, error))
            return false;
    }
    // --help and --version only set flags and do not end the parsing, so a faulty option or
    // combination beside them is still reported.
    return CheckOptionsTogether(options, error);
}

const std::vector<RenderOption>& RenderOptionTable()
{
    // Hands out the table itself, not a copy. It is built while the program starts, so it must not
    // be asked for from the initialiser of a static object in another file.
    return kRenderOptions;
}

std::string RenderHelpText()
{
    std::string help = RenderTexts::kHelpHead;
    // The order of the rows in the table is the order in which the options appear in the help.
    for (const RenderOption& option : kRenderOptions)
        AppendOptionHelp(option, help);
    return help + RenderTexts::kHelpTail + "\n" + RenderTexts::kFormulaHeading + "\n" + FormulaVocabulary("  ");
}

namespace {

// A setting takes the option's value when the option was given (a yes or no as the switch's 1 or 0).
template <class Setting, class Value>
void Override(Setting& setting, const std::optional<Value>& given)
{
    // Tests whether a value was given, not what it is, so the false from "--no-fill" is still
    // applied, as 0.
    if (given)
        setting = static_cast<Setting>(*given);
}

} // namespace

// Works directly on settings, which may already hold a plot, and changes only what was asked for.
// The steps are applied one after another, so a false return can leave settings partly changed and
// the caller must not go on with them.
bool ApplyRenderOptions(const RenderOptions& options, PlotSettings& settings, std::string& error)
{
    if (options.formula) {
        // Formulas are 8-bit text; a character without an 8-bit form becomes one the syntax check refuses.
        const std::string text = Utf8ToCp1252(*options.formula);
        // The length is measured after the conversion, so an "é" counts as one character though it
        // took two bytes in UTF-8. A formula of exactly kMaxFormulaChars is accepted.
        if (text.size() > static_cast<std::size_t>(kMaxFormulaChars)) {
            error = FormatText(RenderTexts::kFormulaTooLong, {std::to_string(kMaxFormulaChars)});
            return false;
        }
        SetFormula(settings, text.c_str());
    }
    Override(settings.rotation, options.rotation);
    Override(settings.inclination, options.inclination);
    Override(settings.hidden, options.hidden);
    Override(settings.levelColour, options.levelColour);
    Override(settings.axes, options.axes);
    Override(settings.background, options.background);
    Override(settings.lineColour, options.lineColour);
    Override(settings.fill, options.fill);
    Override(settings.lines, options.lines);
    Override(settings.colourScale, options.palette);
    Override(settings.contours, options.contours);
    Override(settings.contourLevels, options.contourLevels);
    Override(settings.shade, options.shade);
    char refused = 0;
    // The parameters given one by one go in before the swept one, so a sweep over the same letter
    // has the last word. refused receives the letter that found no room, for the message.
    if (!ApplyParametersGiven(options.parameters, settings.parameters, refused)) {
        error = FormatText(RenderTexts::kTooManyParams, {std::string(1, refused), std::to_string(kMaxParameters)});
        return false;
    }
    // A swept parameter is declared with its first value, its bounds holding every value of the sweep.
    if (options.parameterSweep) {
        // The sweep must yield at least one value, since back and front are not defined on an
        // empty vector.
        const std::vector<double> values = options.parameterSweep->Values();
        const char letter = options.parameterSweep->letter;
        // The last value is set before the first, so the parameter ends on the value where the
        // sweep starts. The other order would leave it on the final frame's value. Either call can
        // find no room for the letter, and both failures give the same message.
        if (!SetSweptParameter(letter, values.back(), settings.parameters)
            || !SetSweptParameter(letter, values.front(), settings.parameters)) {
            error = FormatText(RenderTexts::kTooManyParams, {std::string(1, letter), std::to_string(kMaxParameters)});
            return false;
        }
    }
    // Skipped when none of the three was given, so settings without a domain stay without one.
    if (options.xRange || options.yRange || options.mesh) {
        // Starts from the domain already there, or else the default, so that "--mesh 40x30" alone
        // changes the counts and keeps both axis ranges.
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
        // The domain is stored whole: from here on it is set in full, even if a single option
        // asked for it.
        settings.domain = domain;
    }
    Override(settings.zRange, options.zRange);
    return true;
}
