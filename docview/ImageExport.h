#pragma once
// The file that "Exportar imagen" writes, from the chooser's answer: the name as chosen, with the
// extension of the chosen type added when it has none. A name that ends in ".png" or ".svg" (any
// case) is written in that format whichever type was showing; any other name in the chosen one.

#include <QString>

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
