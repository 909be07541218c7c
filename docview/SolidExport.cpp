/*
 * Names the STL file for a solid and writes it: the surface is sampled from the settings, made
 * into a solid of the given size, turned into STL pieces under a header made from the formula, and
 * passed to the file routine.
 */
#include "docview/SolidExport.h"

#include <QFile>
#include <memory>

#include "io/FileWrite.h"
#include "platform/DefaultExtension.h"
#include "plot/CSurfacePlot.h"
#include "res/Messages.h"
#include "res/SolidTexts.h"
#include "solid/SampledSolid.h"
#include "solid/StlFile.h"

FileChooserRequest SolidChooserRequest()
{
    FileChooserRequest request;
    request.save = true;
    request.confirmReplace = true;
    request.title = QString::fromUtf8(SolidTexts::kExportTitle);
    request.filter = QString::fromUtf8(SolidTexts::kExportFilter);
    // The type index is ignored: the extension is the same whichever type is showing.
    request.target = [](const QString& chosen, int) {
        return WithTypeExtension(chosen, QString::fromUtf8(SolidTexts::kStlExtension));
    };
    return request;
}

bool WriteSolidFile(const QString& path, const PlotSettings& settings, const SolidSize& size, QString& errorMessage)
{
    // A workspace of its own: the window's keeps the picture it shows and its readout.
    auto workspace = std::make_unique<CSurfacePlot>();
    const SurfaceSolid solid(SampleSolidSurface(settings, *workspace), size);
    WriteError error;
    if (WriteFileInPieces(QFile::encodeName(path).toStdString(), StlPieces(solid, StlHeaderText(settings.formula)),
                          error))
        return true;
    // Reached only after a failed write; on success errorMessage keeps what the caller put there.
    errorMessage = QString::fromUtf8(Messages::kFileCannotWrite).arg(path, QString::fromUtf8(WriteErrorReason(error)));
    return false;
}
