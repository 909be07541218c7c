// quelt-render: draws a surface to a PNG file without a window, with the plot window's own drawing.
// No Qt: the core draws the picture and libpng encodes it.

#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <libintl.h>
#include <new>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

#include "device/RasterDC.h"
#include "image/GifWriter.h"
#include "image/PngEncoder.h"
#include "io/EndingSignals.h"
#include "io/FileBatch.h"
#include "io/FileWrite.h"
#include "io/SystemErrorText.h"
#include "io/WriteAll.h"
#include "plot/PlotPicture.h"
#include "pool/WorkerPool.h"
#include "res/Messages.h"
#include "res/ProjectVersion.h"
#include "res/RenderTexts.h"
#include "res/TextFormat.h"
#include "settings/EquationFile.h"
#include "settings/EquationFileRead.h"
#include "solid/SampledSolid.h"
#include "solid/StlFile.h"
#include "tools/FramePattern.h"
#include "tools/ProgressLine.h"
#include "tools/RenderOptions.h"
#include "tools/GifSweep.h"
#include "tools/SweepFrames.h"
#include "tools/SweepProgress.h"
#include "vector/RecordPlotPicture.h"
#include "vector/SvgDocument.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitSyntaxError = 2;

int Fail(const std::string& message, int status = kExitFailure)
{
    EndProgressLine();
    std::fprintf(stderr, "%s%s\n", RenderTexts::kErrorPrefix, message.c_str());
    return status;
}

// Standard output is written as it stands, not through a file: a pipe, a terminal or a file the
// shell opened is the caller's to choose.
bool WriteStandardOutput(std::string_view bytes, std::string& error)
{
    int reason = 0;
    if (WriteAll(STDOUT_FILENO, bytes, reason))
        return true;
    error = FormatText(RenderTexts::kCannotWriteOutput, {SystemErrorText(reason)});
    return false;
}

enum class StandardOutput
{
    None,
    Png,
    Svg,
    Stl,
};

// What one run writes: the pictures, one for each angle of a sweep, then the SVG picture, then the
// solid, then the equation file; and the file that goes to standard output, which none of them names.
struct RenderPlan
{
    std::vector<std::string> pictures;
    std::vector<int> angles; // one for each picture of a sweep; empty otherwise
    std::vector<double> parameterValues; // one for each picture of a parameter's sweep
    bool gif = false;        // the sweep's pictures as one GIF, pictures' only file
    std::string svgFile;     // empty when none is written
    std::string stlFile;     // empty when none is written
    std::string saveFile;    // empty when none is written
    StandardOutput standardOutput = StandardOutput::None;

    std::vector<std::string> Files() const
    {
        std::vector<std::string> files = pictures;
        for (const std::string* file : {&svgFile, &stlFile, &saveFile})
            if (!file->empty())
                files.push_back(*file);
        return files;
    }
    std::size_t SvgIndex() const { return pictures.size(); }
    std::size_t StlIndex() const { return SvgIndex() + (svgFile.empty() ? 0 : 1); }
    std::size_t SaveIndex() const { return StlIndex() + (stlFile.empty() ? 0 : 1); }
};

bool PlanSweep(const RenderOptions& options, RenderPlan& plan, std::string& error)
{
    if (!options.saveFile.empty()) {
        error = RenderTexts::kSweepWithSave;
        return false;
    }
    if (!options.svgFile.empty()) {
        error = RenderTexts::kSweepWithSvg;
        return false;
    }
    if (!options.stlFile.empty()) {
        error = RenderTexts::kSweepWithStl;
        return false;
    }
    const bool rotation = options.sweep && options.sweep->angle == SweptAngle::Rotation;
    if (options.sweep && (rotation ? options.rotation.has_value() : options.inclination.has_value())) {
        error = FormatText(RenderTexts::kSweepWithAngle, {rotation ? "rotation" : "inclination"});
        return false;
    }
    if (options.parameterSweep)
        plan.parameterValues = options.parameterSweep->Values();
    else
        plan.angles = options.sweep->Angles();
    if (!options.gifFile.empty()) {
        if (!options.output.empty()) {
            error = RenderTexts::kGifWithOutput;
            return false;
        }
        plan.gif = true;
        plan.pictures.push_back(options.gifFile);
        return true;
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
    for (const int angle : plan.angles)
        plan.pictures.push_back(pattern.NameFor(angle));
    for (std::size_t frame = 0; frame < plan.parameterValues.size(); ++frame)
        plan.pictures.push_back(pattern.NameFor(static_cast<int>(frame)));
    return true;
}

// The files the options name, and what goes to standard output.
bool NameFiles(const RenderOptions& options, RenderPlan& plan, std::string& error)
{
    if (options.sweep || options.parameterSweep) {
        if (!PlanSweep(options, plan, error))
            return false;
    } else if (options.output == kStandardOutputName) {
        plan.standardOutput = StandardOutput::Png;
    } else if (!options.output.empty()
               || (options.saveFile.empty() && options.svgFile.empty() && options.stlFile.empty())) {
        plan.pictures.push_back(options.output.empty() ? kDefaultPictureName : options.output);
    }
    if (options.svgFile == kStandardOutputName)
        plan.standardOutput = StandardOutput::Svg;
    else
        plan.svgFile = options.svgFile;
    if (options.stlFile == kStandardOutputName)
        plan.standardOutput = StandardOutput::Stl;
    else
        plan.stlFile = options.stlFile;
    plan.saveFile = options.saveFile;
    return true;
}

// Refuses, before anything is written, a run whose files would overwrite each other or the
// equation file it draws. Saving over that file is allowed: it is read whole before anything is
// written, and updating a file's settings in place is what such a command is for.
bool FilesApart(const RenderOptions& options, const RenderPlan& plan, std::string& error)
{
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
    if (!plan.stlFile.empty()) {
        std::vector<std::pair<const char*, std::string>> others;
        for (const std::string& picture : plan.pictures)
            others.emplace_back("-o", picture);
        others.emplace_back("--svg", plan.svgFile);
        others.emplace_back("--save", plan.saveFile);
        for (const auto& [option, other] : others) {
            if (!other.empty() && NameSameFile(plan.stlFile, other)) {
                error = FormatText(RenderTexts::kStlIsOtherFile, {option, plan.stlFile, other});
                return false;
            }
        }
        if (!options.equationFile.empty() && input.IsNamedBy(plan.stlFile)) {
            error = FormatText(RenderTexts::kStlIsInput, {plan.stlFile, options.equationFile});
            return false;
        }
    }
    return true;
}

// The run's files, or a refusal before anything is written.
bool PlanFiles(const RenderOptions& options, RenderPlan& plan, std::string& error)
{
    return NameFiles(options, plan, error) && FilesApart(options, plan, error);
}

std::string WriteFailureMessage(const RenderPlan& plan, const WriteError& error)
{
    const std::string reason = WriteErrorReason(error);
    if (error.index < plan.pictures.size())
        return FormatText(RenderTexts::kCannotWriteImage, {plan.pictures[error.index], reason});
    if (!plan.svgFile.empty() && error.index == plan.SvgIndex())
        return FormatText(RenderTexts::kCannotWriteImage, {plan.svgFile, reason});
    if (!plan.stlFile.empty() && error.index == plan.StlIndex())
        return FormatText(Messages::kFileCannotWrite, {plan.stlFile, reason});
    return FormatText(Messages::kFileCannotWrite, {plan.saveFile, reason});
}

// An equation file as the window opens it: what it holds must make a plot request, by the one
// accept rule, before it is drawn, and a file that fails it is no equation file.
bool ReadDrawableEquationFile(const std::string& path, PlotSettings& settings, std::string& error)
{
    if (!ReadEquationFile(path, settings, error))
        return false;
    PlotRequest request;
    std::string refused;
    if (!AcceptPlotSettings(settings, PlotFrame{}, request, refused)) {
        error = FormatText(Messages::kFileBadFormula, {path, refused});
        return false;
    }
    return true;
}

std::string OutOfMemoryText(const RenderOptions& options)
{
    return FormatText(RenderTexts::kOutOfMemory, {std::to_string(options.width), std::to_string(options.height)});
}

int OutOfMemory(const RenderOptions& options) { return Fail(OutOfMemoryText(options)); }

// The progress of a sweep, on standard error when a person is watching it there.
class SweepProgress
{
public:
    SweepProgress(const RenderOptions& options, std::size_t total)
        : m_shown((options.sweep || options.parameterSweep) && !options.quiet && ::isatty(STDERR_FILENO) == 1), m_total(total)
    {
        Show(0);
    }

    void Show(std::size_t done) const
    {
        if (!m_shown)
            return;
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - m_start;
        ShowProgressLine(SweepProgressText(done, m_total, elapsed.count()));
    }

private:
    bool m_shown;
    std::size_t m_total;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

// The settings of a sweep's frame i: its angle, or its parameter's value.
void SetFrame(const RenderOptions& options, const RenderPlan& plan, std::size_t i, PlotSettings& settings)
{
    if (options.sweep)
        (options.sweep->angle == SweptAngle::Rotation ? settings.rotation : settings.inclination) = plan.angles[i];
    // The parameter was declared by ApplyRenderOptions, so no fifth one is added here.
    if (options.parameterSweep)
        SetSweptParameter(options.parameterSweep->letter, plan.parameterValues[i], settings.parameters);
}

// Draws and encodes each picture and stages it in the batch, in order, on this thread, the one that
// writes and takes the ending signals. false with the message on a failure.
bool DrawPictures(const RenderOptions& options, const RenderPlan& plan, const PlotRequest& request,
                  FileBatch& batch, std::string& failure)
{
    const SweepProgress progress(options, plan.pictures.size());
    // A picture that is no sweep's is its one frame, as the settings give it.
    const auto settingsOf = [&](std::size_t frame, PlotSettings& settings) { SetFrame(options, plan, frame, settings); };
    const SweepEnd end = DrawSweep(request, plan.pictures.size(), settingsOf, [&](std::size_t frame, const std::string& png) {
        WriteError error;
        if (!batch.Stage(frame, png, error)) {
            failure = WriteFailureMessage(plan, error);
            return false;
        }
        progress.Show(frame + 1);
        return true;
    });
    if (end == SweepEnd::NoMemory)
        failure = OutOfMemoryText(options);
    return end == SweepEnd::Done;
}

// The sweep's frames as one animated GIF, staged as the batch's first file: 0, or the exit status of
// a failure, its message written.
int StageGif(const RenderOptions& options, const RenderPlan& plan, const PlotRequest& request, FileBatch& batch)
{
    const std::size_t frames = std::max(plan.angles.size(), plan.parameterValues.size());
    const SweepProgress progress(options, frames);
    std::string gif;
    const GifSweepEnd end = DrawGifSweep(
        request, frames,
        [&](std::size_t frame, PlotSettings& settings) { SetFrame(options, plan, frame, settings); },
        GifFrameDelay(options.framesPerSecond.value_or(kDefaultFramesPerSecond)),
        [&](std::size_t done) { progress.Show(done); }, gif);
    if (end != GifSweepEnd::Done)
        return OutOfMemory(options);
    WriteError error;
    if (!batch.Stage(0, gif, error))
        return Fail(WriteFailureMessage(plan, error));
    return 0;
}

// The request drawn at the options' size as the bytes of a PNG file; false when memory runs short.
bool EncodePicture(const RenderOptions& options, const PlotRequest& request, std::string& png)
{
    PixelBuffer picture(options.width, options.height);
    if (picture.Empty())
        return false;
    RasterDC dc(picture);
    DrawPlotPicture(dc, request);
    return EncodePng(picture, png);
}

// Draws and encodes each picture and stages it in the batch, then the SVG picture, the solid and the
// equation file; writes standard output's file, and commits the files once every one is staged.
int WriteFiles(const RenderOptions& options, const RenderPlan& plan, PlotRequest& request)
{
    FileBatch batch;
    WriteError error;
    if (!batch.Examine(plan.Files(), error))
        return Fail(WriteFailureMessage(plan, error));

    std::string forStandardOutput;
    if (plan.gif) {
        if (const int status = StageGif(options, plan, request, batch))
            return status;
    } else if (!plan.pictures.empty()) {
        std::string failure;
        if (!DrawPictures(options, plan, request, batch, failure))
            return Fail(failure);
    }
    if (plan.standardOutput == StandardOutput::Png && !EncodePicture(options, request, forStandardOutput))
        return OutOfMemory(options);
    // The same drawing recorded as lines: what the window's SVG export writes.
    if (!plan.svgFile.empty() || plan.standardOutput == StandardOutput::Svg) {
        const VectorPicture lines = RecordPlotPicture(request);
        if (plan.standardOutput == StandardOutput::Svg)
            forStandardOutput = SvgDocument(lines);
        else if (!batch.Stage(plan.SvgIndex(), SvgDocument(lines), error))
            return Fail(WriteFailureMessage(plan, error));
    }
    // Written a few thousand triangles at a time as it is made: a dense mesh's file is never held whole.
    std::optional<SurfaceSolid> solid;
    if (!plan.stlFile.empty() || plan.standardOutput == StandardOutput::Stl) {
        auto workspace = std::make_unique<CSurfacePlot>();
        const SolidSize defaults;
        solid.emplace(SampleSolidSurface(request.settings, *workspace),
                      SolidSize{options.stlSize.value_or(defaults.longestSide), options.stlBase.value_or(defaults.base)});
        if (!plan.stlFile.empty()
            && !batch.Stage(plan.StlIndex(), StlPieces(*solid, StlHeaderText(request.settings.formula)), error))
            return Fail(WriteFailureMessage(plan, error));
    }
    if (!plan.saveFile.empty()) {
        if (!batch.Stage(plan.SaveIndex(), EncodeEquationFile(request.settings), error))
            return Fail(WriteFailureMessage(plan, error));
    }
    // Before the files take their places: bytes a reader took cannot be taken back, files can.
    std::string outputError;
    if (plan.standardOutput == StandardOutput::Stl) {
        int reason = 0;
        if (!WriteAllPieces(STDOUT_FILENO, StlPieces(*solid, StlHeaderText(request.settings.formula)), reason))
            return Fail(FormatText(RenderTexts::kCannotWriteOutput, {SystemErrorText(reason)}));
    } else if (plan.standardOutput != StandardOutput::None && !WriteStandardOutput(forStandardOutput, outputError)) {
        return Fail(outputError);
    }
    if (!batch.Commit(error))
        return Fail(WriteFailureMessage(plan, error));
    return 0;
}

int Render(const std::vector<std::string>& arguments, RenderOptions& options)
{
    std::string error;
    if (!ParseRenderOptions(arguments, options, error))
        return Fail(error + ' ' + RenderTexts::kSeeHelp);
    if (options.help || options.version) {
        const std::string text =
            options.help ? RenderHelpText() : FormatText(RenderTexts::kVersion, {QUELT_VERSION});
        return WriteStandardOutput(text, error) ? 0 : Fail(error);
    }
    if (options.threads != 0)
        WorkerPool::SetThreads(options.threads);
    RenderPlan plan;
    if (!PlanFiles(options, plan, error))
        return Fail(error);
    // As compressors do: a PNG's bytes mean nothing on a terminal and can upset it. SVG is text.
    if (plan.standardOutput == StandardOutput::Png && ::isatty(STDOUT_FILENO) == 1)
        return Fail(RenderTexts::kPngToTerminal);
    if (plan.standardOutput == StandardOutput::Stl && ::isatty(STDOUT_FILENO) == 1)
        return Fail(RenderTexts::kStlToTerminal);

    PlotSettings settings;
    if (!options.equationFile.empty() && !ReadDrawableEquationFile(options.equationFile, settings, error))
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

// Memory that runs out anywhere in a run ends it as memory for the picture does, once the hidden
// files staged so far have been taken away with the batch that staged them.
int Render(const std::vector<std::string>& arguments)
{
    RenderOptions options;
    try {
        return Render(arguments, options);
    } catch (const std::bad_alloc&) {
        return OutOfMemory(options);
    }
}

// A standard stream the caller closed gets /dev/null, opened the wrong way, in its place: no file
// the program opens can take its number and receive what was meant for the stream, and writing
// to it still fails as it would have.
void KeepStandardStreamNumbers()
{
    for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(stream, F_GETFD) < 0 && errno == EBADF)
            ::open("/dev/null", stream == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    // The system's reasons for a failure in the user's language; nothing else depends on the locale.
    // They come in UTF-8, as every text of ours does, whatever character set the locale has: in
    // the "C" character set they would lose their accents.
    std::setlocale(LC_MESSAGES, "");
    bind_textdomain_codeset("libc", "UTF-8");
    // A reader that goes away makes a write fail with EPIPE, reported as any failed write, rather
    // than ending the program without a word.
    std::signal(SIGPIPE, SIG_IGN);
    KeepStandardStreamNumbers();
    // Ended by SIGTERM, SIGINT or SIGHUP, the run takes its hidden files with it.
    RemoveFilesOnEndingSignals();
    const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    const int status = Render(arguments);
    EndProgressLine();
    return status;
}
