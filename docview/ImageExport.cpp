#include "docview/ImageExport.h"

#include "platform/DefaultExtension.h"
#include "res/DialogTexts.h"

ExportTarget ExportTargetOf(const QString& chosen, int chosenFilter)
{
    const QString png = QString::fromUtf8(DialogTexts::kPngExtension);
    const QString svg = QString::fromUtf8(DialogTexts::kSvgExtension);
    const QString extension = FileExtension(chosen);
    if (extension.compare(png, Qt::CaseInsensitive) == 0)
        return {chosen, ImageFormat::Png};
    if (extension.compare(svg, Qt::CaseInsensitive) == 0)
        return {chosen, ImageFormat::Svg};
    const ImageFormat format = chosenFilter == 1 ? ImageFormat::Svg : ImageFormat::Png;
    return {WithDefaultExtension(chosen, format == ImageFormat::Svg ? svg : png), format};
}
