#pragma once
// The file that "Exportar imagen" writes, from the chooser's answer: the name as typed, with the
// chosen type's extension added unless the name ends in ".png" or ".svg" (any case), which is then
// written in that format whichever type was showing. A name that ends in a dot gets the extension
// after that dot ("punto." writes "punto.png"); any other ending is part of the name ("foto.jpg"
// writes "foto.jpg.png"). A name that is only ".png" or ".svg" is taken as typed.

#include <QString>

#include "platform/UiHooks.h"

enum class ImageFormat
{
    Png, // the window's pixels
    Svg, // the window's visible lines
};

struct ExportTarget
{
    QString path;
    ImageFormat format = ImageFormat::Png;
};

// chosenFilter counts the chooser's types in the order of its filter: 0 PNG, 1 SVG.
ExportTarget ExportTargetOf(const QString& chosen, int chosenFilter);

// The "Exportar imagen" chooser: it saves, names the file by ExportTargetOf and asks before
// replacing one; chosenFilter receives the type that was showing.
FileChooserRequest ExportChooserRequest(int* chosenFilter);
