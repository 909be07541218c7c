#pragma once
// Reading and writing equation files on disk, with Spanish error messages.

#include <QString>

#include "settings/PlotSettings.h"

// On failure returns false, leaves settings untouched and sets errorMessage.
bool ReadEquationFile(const QString& path, PlotSettings& settings, QString& errorMessage);

// Writes through the program's one file-writing routine: a failed save keeps the old file whole, a
// name that is not a regular file is never replaced, and errorMessage ends with the reason.
bool WriteEquationFile(const QString& path, const PlotSettings& settings, QString& errorMessage);
