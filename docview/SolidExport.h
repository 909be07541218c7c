#pragma once
// "Exportar para impresión 3D": the chooser and the file it names, and writing the solid there.

#include <QString>

#include "platform/UiHooks.h"
#include "settings/PlotSettings.h"
#include "solid/SolidSize.h"

// The chooser: it saves STL files, adds ".stl" to a name that does not end in it (as WithTypeExtension
// says) and asks before replacing a file.
FileChooserRequest SolidChooserRequest();

// The closed solid of the surface that settings draw, as an STL file written through the program's
// one file routine; on failure returns false and sets errorMessage, with the reason.
bool WriteSolidFile(const QString& path, const PlotSettings& settings, const SolidSize& size, QString& errorMessage);
