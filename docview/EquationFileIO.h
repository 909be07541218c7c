#pragma once
// Reading and writing equation files on disk, with Spanish error messages.

#include <QString>
#include <string_view>

#include "settings/PlotSettings.h"

// On failure returns false, leaves settings untouched and sets errorMessage.
bool ReadEquationFile(const QString& path, PlotSettings& settings, QString& errorMessage);

// Writes bytes through the program's one file-writing routine: a failed write keeps the old file
// whole, a name that is not a regular file is never replaced, and errorMessage ends with the reason.
bool WriteBytes(const QString& path, std::string_view bytes, QString& errorMessage);

// The settings' record, written by WriteBytes.
bool WriteEquationFile(const QString& path, const PlotSettings& settings, QString& errorMessage);
