#pragma once
// The command line of quelt-render: options, their checks and how they override a file's settings.
// Arguments are bytes: names are used exactly as given, the formula is read as UTF-8.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "plot/PlotPicture.h"
#include "res/RenderTexts.h"
#include "settings/PlotSettings.h"
#include "tools/AngleSweep.h"
#include "tools/ParameterSweep.h"

// The name that, given to -o or --svg, sends that picture to standard output.
constexpr const char* kStandardOutputName = "-";
// The picture written when no file is named, in the current folder.
constexpr const char* kDefaultPictureName = "quelt.png";
// The frames a second of --gif without --fps.
constexpr int kDefaultFramesPerSecond = 25;

// FROM:TO along one axis, as --xrange and --yrange give it.
struct AxisRange
{
    double from;
    double to;
};

// COLSxROWS, as --mesh gives it.
struct MeshCounts
{
    std::int32_t cols;
    std::int32_t rows;
};

struct RenderOptions
{
    bool help = false;
    bool version = false;
    bool quiet = false; // no progress line on a terminal
    std::string equationFile; // empty when none is given
    std::optional<std::string> formula; // UTF-8
    std::optional<int> rotation;
    std::optional<int> inclination;
    std::optional<bool> hidden;
    std::optional<bool> axes;
    std::optional<bool> levelColour;
    std::optional<COLORREF> background;
    std::optional<COLORREF> lineColour;
    std::optional<bool> fill;
    std::optional<bool> lines;
    std::optional<ColourScale> palette;
    std::optional<ContourPlacement> contours;
    std::optional<int> contourLevels;
    std::optional<bool> shade;
    // The domain and mesh's parts given; any of them chooses a domain.
    std::optional<AxisRange> xRange;
    std::optional<AxisRange> yRange;
    std::optional<MeshCounts> mesh;
    std::optional<PlotZRange> zRange;
    LabelCorner labelCorner = LabelCorner::BottomRight;
    int width = 800;
    int height = 600;
    std::string output;   // empty when -o is not given; kStandardOutputName for standard output
    std::string saveFile; // empty when --save is not given
    std::string svgFile;  // empty when --svg is not given; kStandardOutputName for standard output
    std::string stlFile;  // empty when --stl is not given; kStandardOutputName for standard output
    std::optional<double> stlSize; // millimetres, as --stl-size gives them
    std::optional<double> stlBase;
    std::optional<AngleSweep> sweep;
    std::optional<ParameterSweep> parameterSweep; // --sweep with a parameter's letter instead of sweep
    std::vector<ParameterGiven> parameters;        // each --param, in the order given
    std::string gifFile; // empty when --gif is not given
    std::optional<int> framesPerSecond;
    int threads = 0; // 0 when --threads is not given: as many as the worker pool chooses
};

// What completion offers for an option's first value; any later value is free text.
enum class ValueCompletion
{
    None,         // no value: the word after the option completes as any word would
    Text,         // free text: nothing is offered
    Words,        // one of the words of choices, a space between each
    File,         // a file whose name ends in "." and choices
    FileOrStdout, // as File, or kStandardOutputName
};

// Reads an option's values (values holds as many as the option takes) into options; false with a
// Spanish message when they are refused. name is the option as given.
using OptionHandler = bool (*)(const std::string& name, const std::vector<std::string>& values,
                               RenderOptions& options, std::string& error);

// One option of quelt-render. The parser, --help and the completion are all made from the table
// of these, and a name that is not in it is refused.
struct RenderOption
{
    const char* name;
    const char* alias; // a short second name, or nullptr
    int values;        // how many values follow the option
    const RenderTexts::OptionHelp& help;
    // The numbers help.text shows as %1, %2..., from the limits' homes; nullptr when it shows none.
    std::vector<std::string> (*helpNumbers)();
    OptionHandler handle;
    ValueCompletion completion;
    const char* choices; // the words or the file extension of completion
};

// The table, in the order --help lists it.
const std::vector<RenderOption>& RenderOptionTable();

// The text of --help: the options, then what a formula can be written with, from the function table.
std::string RenderHelpText();

// arguments exclude the program's name. On a bad command line returns false with a Spanish
// message (UTF-8). Any whole number of degrees is a rotation; an inclination, given alone or swept,
// must lie in kInclinationRange; ranges and mesh counts must keep the limits of settings/PlotDomain.h.
// Standard output takes at most one picture, and neither a sweep's pictures nor the equation file
// of --save. --stl-size and --stl-base must keep the limits of solid/SolidSize.h, and come with --stl.
// --gif comes with --sweep, --fps with --gif.
bool ParseRenderOptions(const std::vector<std::string>& arguments, RenderOptions& options, std::string& error);

// Lays the options given over settings. Given any of --xrange, --yrange and --mesh, the settings get
// a domain whose other parts are those of the settings' own domain or, without one, of the fixed
// grid as drawn. Each --param sets its parameter (ApplyParametersGiven); --zrange sets the settings'
// z range. Fails, with a message, on a formula longer than kMaxFormulaChars or a fifth parameter.
bool ApplyRenderOptions(const RenderOptions& options, PlotSettings& settings, std::string& error);
