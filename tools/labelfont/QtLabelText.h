#pragma once
// Label text as Qt drew it before the label font was embedded: DejaVu Sans Bold (Debian's
// fonts-dejavu-core) at 14 pixels, fully hinted, without anti-aliasing or kerning, in a cell 16
// pixels high with a 13-pixel ascent. The embedded font was made from it, and a test holds the two
// to each other.

#include <QFont>
#include <QImage>
#include <QString>

// The font, or nullptr when the font file cannot be loaded.
const QFont* QtLabelFont();
QString QtLabelFontPath();

// Draws text at (x, y) as the raster device drew it: an opaque box the size of the text's cell in
// background, the glyphs in ink, clipped to the box. QtLabelFont() must not be nullptr.
void DrawQtLabel(QImage& image, int x, int y, const char* text, int length, QRgb ink, QRgb background);
