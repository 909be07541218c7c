#pragma once
// Reading and writing equation files on disk, with Spanish error messages.

#include <QString>

#include "settings/PlotSettings.h"

// On failure returns false, leaves settings untouched and sets errorMessage.
bool ReadEquationFile(const QString& path, PlotSettings& settings, QString& errorMessage);

// Writes through a temporary file and renames it, so a failed save keeps the old file whole.
bool WriteEquationFile(const QString& path, const PlotSettings& settings, QString& errorMessage);
