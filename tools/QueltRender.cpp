// quelt-render: draws a surface to a PNG file without a window, with the plot window's own drawing.
// No Qt: the core draws the picture and libpng encodes it.

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "image/PngEncoder.h"
#include "io/EndingSignals.h"
#include "io/FileBatch.h"
#include "io/FileWrite.h"
#include "io/SystemErrorText.h"
#include "plot/CSurfacePlot.h"
#include "plot/PlotPicture.h"
#include "plot/RasterDC.h"
#include "res/Messages.h"
#include "res/RenderTexts.h"
#include "res/TextFormat.h"
#include "settings/EquationFile.h"
#include "settings/EquationFileRead.h"
#include "tools/FramePattern.h"
#include "tools/RenderOptions.h"
#include "vector/RecordPlotPicture.h"
#include "vector/SvgDocument.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitSyntaxError = 2;
constexpr const char* kDefaultOutput = "quelt.png";

int Fail(const std::string& message, int status = kExitFailure)
{
    std::fprintf(stderr, "%s%s\n", RenderTexts::kErrorPrefix, message.c_str());
    return status;
}

// What one run writes: the pictures, one for each angle of a sweep, then the SVG picture, then the
// equation file.
struct RenderPlan
{
    std::vector<std::string> pictures;
    std::vector<int> angles; // one for each picture of a sweep; empty otherwise
    std::string svgFile;     // empty when none is written
    std::string saveFile;    // empty when none is written

    std::vector<std::string> Files() const
    {
        std::vector<std::string> files = pictures;
        if (!svgFile.empty())
            files.push_back(svgFile);
        if (!saveFile.empty())
            files.push_back(saveFile);
        return files;
    }
    std::size_t SvgIndex() const { return pictures.size(); }
    std::size_t SaveIndex() const { return pictures.size() + (svgFile.empty() ? 0 : 1); }
};

bool PlanSweep(const RenderOptions& options, RenderPlan& plan, std::string& error)
{
    const AngleSweep& sweep = *options.sweep;
    const bool rotation = sweep.angle == SweptAngle::Rotation;
    if (!options.saveFile.empty()) {
        error = RenderTexts::kSweepWithSave;
        return false;
    }
    if (!options.svgFile.empty()) {
        error = RenderTexts::kSweepWithSvg;
        return false;
    }
    if (rotation ? options.rotation.has_value() : options.inclination.has_value()) {
        error = FormatText(RenderTexts::kSweepWithAngle, {rotation ? "rotation" : "inclination"});
        return false;
    }
    if (options.output.empty()) {
        error = RenderTexts::kSweepWithoutPattern;
        return false;
    }
    FramePattern pattern;
    if (!pattern.Parse(options.output)) {
        error = FormatText(RenderTexts::kBadFramePattern, {options.output});
        return false;
    }
    plan.angles = sweep.Angles();
    for (const int angle : plan.angles)
        plan.pictures.push_back(pattern.NameFor(angle));
    return true;
}

// Refuses, before anything is written, a run whose files would overwrite each other or the
// equation file it draws. Saving over that file is allowed: it is read whole before anything is
// written, and updating a file's settings in place is what such a command is for.
bool PlanFiles(const RenderOptions& options, RenderPlan& plan, std::string& error)
{
    if (options.sweep) {
        if (!PlanSweep(options, plan, error))
            return false;
    } else if (!options.output.empty() || (options.saveFile.empty() && options.svgFile.empty())) {
        plan.pictures.push_back(options.output.empty() ? kDefaultOutput : options.output);
    }
    plan.svgFile = options.svgFile;
    plan.saveFile = options.saveFile;
    // Looked up once, however many pictures a sweep names.
    const NamedFile input(options.equationFile);
    for (const std::string& picture : plan.pictures) {
        if (!plan.saveFile.empty() && NameSameFile(picture, plan.saveFile)) {
            error = FormatText(RenderTexts::kOutputIsSaveFile, {picture, plan.saveFile});
            return false;
        }
        if (!plan.svgFile.empty() && NameSameFile(picture, plan.svgFile)) {
            error = FormatText(RenderTexts::kOutputIsSvgFile, {picture, plan.svgFile});
            return false;
        }
        if (!options.equationFile.empty() && input.IsNamedBy(picture)) {
            error = FormatText(RenderTexts::kOutputIsInput, {picture, options.equationFile});
            return false;
        }
    }
    if (!plan.svgFile.empty()) {
        if (!plan.saveFile.empty() && NameSameFile(plan.svgFile, plan.saveFile)) {
            error = FormatText(RenderTexts::kSvgIsSaveFile, {plan.svgFile, plan.saveFile});
            return false;
        }
        if (!options.equationFile.empty() && input.IsNamedBy(plan.svgFile)) {
            error = FormatText(RenderTexts::kOutputIsInput, {plan.svgFile, options.equationFile});
            return false;
        }
    }
    return true;
}

std::string WriteFailureMessage(const RenderPlan& plan, const WriteError& error)
{
    const std::string reason = WriteErrorReason(error);
    if (error.index < plan.pictures.size())
        return FormatText(RenderTexts::kCannotWriteImage, {plan.pictures[error.index], reason});
    if (!plan.svgFile.empty() && error.index == plan.SvgIndex())
        return FormatText(RenderTexts::kCannotWriteImage, {plan.svgFile, reason});
    return FormatText(Messages::kFileCannotWrite, {plan.saveFile, reason});
}

int OutOfMemory(const RenderOptions& options)
{
    return Fail(FormatText(RenderTexts::kOutOfMemory, {std::to_string(options.width), std::to_string(options.height)}));
}

// Draws and encodes each picture and stages it in the batch, then the SVG picture and the equation
// file; commits them all once every one is staged.
int WriteFiles(const RenderOptions& options, const RenderPlan& plan, PlotRequest& request)
{
    FileBatch batch;
    WriteError error;
    if (!batch.Examine(plan.Files(), error))
        return Fail(WriteFailureMessage(plan, error));

    if (!plan.pictures.empty()) {
        PixelBuffer picture(options.width, options.height);
        if (picture.Empty())
            return OutOfMemory(options);
        RasterDC dc(picture);
        // Held across a sweep's pictures: the surface is sampled once, each angle only projected.
        CSurfacePlot workspace;
        std::string png;
        for (std::size_t i = 0; i < plan.pictures.size(); ++i) {
            if (options.sweep)
                (options.sweep->angle == SweptAngle::Rotation ? request.settings.rotation
                                                              : request.settings.inclination) = plan.angles[i];
            DrawPlotPicture(dc, request, workspace);
            if (!EncodePng(picture, png))
                return OutOfMemory(options);
            if (!batch.Stage(i, png, error))
                return Fail(WriteFailureMessage(plan, error));
        }
    }
    // The same drawing recorded as lines: what the window's SVG export writes.
    if (!plan.svgFile.empty()) {
        const VectorPicture lines = RecordPlotPicture(request);
        if (!batch.Stage(plan.SvgIndex(), SvgDocument(lines), error))
            return Fail(WriteFailureMessage(plan, error));
    }
    if (!plan.saveFile.empty()) {
        if (!batch.Stage(plan.SaveIndex(), EncodeEquationFile(request.settings), error))
            return Fail(WriteFailureMessage(plan, error));
    }
    if (!batch.Commit(error))
        return Fail(WriteFailureMessage(plan, error));
    return 0;
}

int Render(const std::vector<std::string>& arguments)
{
    RenderOptions options;
    std::string error;
    if (!ParseRenderOptions(arguments, options, error))
        return Fail(error + ' ' + RenderTexts::kSeeHelp);
    if (options.help) {
        std::fputs(RenderTexts::kHelp, stdout);
        return 0;
    }
    RenderPlan plan;
    if (!PlanFiles(options, plan, error))
        return Fail(error);

    PlotSettings settings;
    if (!options.equationFile.empty() && !ReadEquationFile(options.equationFile, settings, error))
        return Fail(error);
    if (!ApplyRenderOptions(options, settings, error))
        return Fail(error);
    // Drawn and saved with the formula as the plot normalises it, as the window keeps it after a plot.
    PlotRequest request;
    if (!AcceptPlotSettings(settings, PlotFrame{options.labelCorner, CSize{options.width, options.height}}, request,
                            error))
        return Fail(error, kExitSyntaxError);
    return WriteFiles(options, plan, request);
}

} // namespace

int main(int argc, char* argv[])
{
    // The system's reasons for a failure in the user's language; nothing else depends on the locale.
    std::setlocale(LC_MESSAGES, "");
    // Ended by SIGTERM, SIGINT or SIGHUP, the run takes its hidden files with it.
    RemoveFilesOnEndingSignals();
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    const int status = Render(arguments);
    // The help, sent to a full disk or a closed pipe, is a file that could not be written too.
    if (std::fflush(stdout) != 0 && status == 0)
        return Fail(FormatText(RenderTexts::kCannotWriteOutput, {SystemErrorText(errno)}));
    return status;
}
