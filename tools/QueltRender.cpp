// quelt-render: draws a surface to a PNG file without a window, with the plot window's own drawing.

#include <QGuiApplication>
#include <QSaveFile>
#include <cstdio>
#include <cstdlib>

#include "docview/EquationFileIO.h"
#include "expr/CEvaluator.h"
#include "expr/FormulaCheck.h"
#include "platform/PixelImage.h"
#include "plot/PlotPicture.h"
#include "plot/RasterDC.h"
#include "res/Messages.h"
#include "res/RenderTexts.h"
#include "tools/PngEncoder.h"
#include "tools/RenderOptions.h"

namespace {

constexpr int kExitFailure = 1;
constexpr int kExitSyntaxError = 2;

int Fail(const QString& message, int status = kExitFailure)
{
    std::fprintf(stderr, "%s%s\n", RenderTexts::kErrorPrefix, message.toUtf8().constData());
    return status;
}

// Through a temporary file, so an image already there stays whole if anything goes wrong.
bool WritePng(const QImage& image, const QString& path, QString& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = QString::fromUtf8(RenderTexts::kCannotWriteImage).arg(path, file.errorString());
        return false;
    }
    const QByteArray png = EncodePng(image);
    if (file.write(png) != png.size() || !file.commit()) {
        error = QString::fromUtf8(RenderTexts::kCannotWriteImage).arg(path, file.errorString());
        return false;
    }
    return true;
}

int Render(const QStringList& arguments)
{
    RenderOptions options;
    QString error;
    if (!ParseRenderOptions(arguments, options, error))
        return Fail(error + QLatin1Char(' ') + QString::fromUtf8(RenderTexts::kSeeHelp));
    if (options.help) {
        std::fputs(RenderTexts::kHelp, stdout);
        return 0;
    }

    PlotSettings settings;
    if (!options.equationFile.isEmpty() && !ReadEquationFile(options.equationFile, settings, error))
        return Fail(error);
    if (!ApplyRenderOptions(options, settings, error))
        return Fail(error);

    const int verdict = CheckFormula(CEvaluator(), settings.formula);
    if (verdict > 0)
        return Fail(QString::fromUtf8(Messages::SyntaxErrorMessage(verdict)), kExitSyntaxError);

    PixelBuffer picture(options.width, options.height);
    RasterDC dc(picture);
    const FormulaText normalised =
        DrawPlotPicture(dc, CSize{options.width, options.height}, settings, options.labelCorner);
    SetFormula(settings, normalised.data());

    const bool writeImage = !options.output.isEmpty() || options.saveFile.isEmpty();
    const QString output = options.output.isEmpty() ? QStringLiteral("quelt.png") : options.output;
    if (writeImage && !WritePng(ImageOver(picture), output, error))
        return Fail(error);
    // Saved after drawing, so the file holds the formula as the plot normalised it.
    if (!options.saveFile.isEmpty() && !WriteEquationFile(options.saveFile, settings, error))
        return Fail(error);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // No display is needed: the picture is drawn into an image.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int status = Render(app.arguments().mid(1));
    // Every file is written and closed by now. Tearing down Qt's font database and platform layer
    // would add a sixth to a run's time, so the process ends without it.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}
