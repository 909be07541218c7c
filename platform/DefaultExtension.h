#pragma once
// The file choosers' default extension: added to a chosen name that has none, whichever filter
// was showing, so a saved equation file is found again by the ".ecu" filter of the open chooser.

#include <QString>

// path with extension (".ecu") appended when its file name has no extension of its own. A dot
// that starts the name (".hidden") does not make one.
QString WithDefaultExtension(const QString& path, const QString& extension);
