#pragma once
// Reading an equation file from disk, with Spanish messages.

#include <string>

#include "settings/PlotSettings.h"

// path is bytes, used exactly as given. On failure returns false, leaves settings untouched and
// sets message (UTF-8; it names the file by its path's bytes and ends with the system's reason
// where there is one). Only a regular file, or a link to one, is read: anything else is refused at
// once with a message that says what it is.
bool ReadEquationFile(const std::string& path, PlotSettings& settings, std::string& message);
