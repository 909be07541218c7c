#include "docview/ImageExport.h"

#include "platform/DefaultExtension.h"
#include "res/DialogTexts.h"

ExportTarget ExportTargetOf(const QString& chosen, int chosenFilter)
{
    const QString png = QString::fromUtf8(DialogTexts::kPngExtension);
    const QString svg = QString::fromUtf8(DialogTexts::kSvgExtension);
    // As for the default extension, a dot that starts the name does not make an extension.
    const QString name = chosen.mid(chosen.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    if (extension.compare(png, Qt::CaseInsensitive) == 0)
        return {chosen, ImageFormat::Png};
    if (extension.compare(svg, Qt::CaseInsensitive) == 0)
        return {chosen, ImageFormat::Svg};
    const ImageFormat format = chosenFilter == 1 ? ImageFormat::Svg : ImageFormat::Png;
    return {WithDefaultExtension(chosen, format == ImageFormat::Svg ? svg : png), format};
}
