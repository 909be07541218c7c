#pragma once
// The file choosers' default extension: added to a chosen name that has none, whichever filter
// was showing, so a saved equation file is found again by the ".ecu" filter of the open chooser.

#include <QString>

// The extension of path's file name with its dot (".ecu"), or empty when it has none. A dot that
// starts the name (".hidden") does not make one.
QString FileExtension(const QString& path);

// path with extension (".ecu") appended when its file name has no extension of its own.
QString WithDefaultExtension(const QString& path, const QString& extension);

// The file an export chooser's name stands for, for a type whose extension is extension (".png"): the
// name as typed when its file name ends in extension (any case) or is empty, otherwise with extension
// added, in place of a dot that ends it ("punto." gives "punto.png"); any other ending is part of the
// name ("foto.jpg" gives "foto.jpg.png").
QString WithTypeExtension(const QString& chosen, const QString& extension);
