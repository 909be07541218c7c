/*
 * Settles the path and format of an exported image from the chosen name and type, a known ending
 * in the name winning over the type. The chooser request carries the same rule in its target
 * callback, so both name the same file.
 */
#include "docview/ImageExport.h"

#include "platform/DefaultExtension.h"
#include "res/DialogTexts.h"

ExportTarget ExportTargetOf(const QString& chosen, int chosenFilter)
{
    const QString png = QString::fromUtf8(DialogTexts::kPngExtension);
    const QString svg = QString::fromUtf8(DialogTexts::kSvgExtension);
    // Without a slash lastIndexOf gives -1, and mid(0) keeps the whole text.
    const QString name = chosen.mid(chosen.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.endsWith(png, Qt::CaseInsensitive))
        return {chosen, ImageFormat::Png};
    if (name.endsWith(svg, Qt::CaseInsensitive))
        return {chosen, ImageFormat::Svg};
    // Any index other than 1 means PNG.
    const ImageFormat format = chosenFilter == 1 ? ImageFormat::Svg : ImageFormat::Png;
    return {WithTypeExtension(chosen, format == ImageFormat::Svg ? svg : png), format};
}

FileChooserRequest ExportChooserRequest(int* chosenFilter)
{
    FileChooserRequest request;
    request.save = true;
    request.confirmReplace = true;
    request.title = QString::fromUtf8(DialogTexts::kExportTitle);
    request.filter = QString::fromUtf8(DialogTexts::kExportFilter);
    request.chosenFilter = chosenFilter;
    request.target = [](const QString& chosen, int filter) { return ExportTargetOf(chosen, filter).path; };
    return request;
}
