/*
 * Draws the program's pictures in code, in two ways that both take their colours from
 * PaletteColour. Toolbar buttons are tables of letters that PaintPixels copies dot by dot onto a
 * transparent image. The two window icons are drawn with a QPainter on a black square of 16 or 32
 * pixels, and PaintIcon scales the result when another size is asked for. The image functions keep
 * no state and build a new picture on each call; the icon functions wrap their results for the
 * user interface.
 */
#include "app/Icons.h"

#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPolygon>
#include <cmath>
#include <cstring>

#include "res/Resource.h"

namespace {

// The 16-colour palette, keyed by the letters of the pixel pictures below.
QRgb PaletteColour(char key)
{
    switch (key) {
    case 'k': return qRgb(0, 0, 0);
    case 'm': return qRgb(128, 0, 0);
    case 'g': return qRgb(0, 128, 0);
    case 'o': return qRgb(128, 128, 0);
    case 'n': return qRgb(0, 0, 128);
    case 'p': return qRgb(128, 0, 128);
    case 't': return qRgb(0, 128, 128);
    case 'd': return qRgb(128, 128, 128);
    case 's': return qRgb(192, 192, 192);
    case 'r': return qRgb(255, 0, 0);
    case 'l': return qRgb(0, 255, 0);
    case 'y': return qRgb(255, 255, 0);
    case 'b': return qRgb(0, 0, 255);
    case 'f': return qRgb(255, 0, 255);
    case 'c': return qRgb(0, 255, 255);
    case 'w': return qRgb(255, 255, 255);
    // An unknown letter paints a fully transparent pixel. PaintPixels skips '.' before it gets
    // here.
    default: return qRgba(0, 0, 0, 0);
    }
}

constexpr int kButtonWidth = 16;
// Also the number of strings each button below must supply: a missing one would be a null pointer,
// which PaintPixels would pass to strlen.
constexpr int kButtonHeight = 15;

// Paints rows of palette letters onto the image; '.' leaves a pixel as it is.
void PaintPixels(QImage& image, int left, int top, const char* const rows[], int rowCount)
{
    for (int y = 0; y < rowCount; ++y) {
        // Each row is measured by itself, so a short one leaves the rest of its line alone. Pixels
        // that fall outside the image are skipped.
        const int width = static_cast<int>(std::strlen(rows[y]));
        for (int x = 0; x < width; ++x)
            if (rows[y][x] != '.' && image.valid(left + x, top + y))
                image.setPixel(left + x, top + y, PaletteColour(rows[y][x]));
    }
}

// The toolbar buttons, 16 by 15 pixels each, in palette letters; '.' is transparent.
const struct
{
    // The key ToolBarImage searches by; the first entry with the command wins.
    int command;
    const char* rows[kButtonHeight];
} kToolBarButtons[] = {
    // new: a blank sheet
    {ID_FILE_NEW,
     {
         "................", "...kkkkkkk......", "...kwwwwwkk.....", "...kwwwwwkwk....",
         "...kwwwwwkkkk...", "...kwwwwwwwwk...", "...kwwwwwwwwk...", "...kwwwwwwwwk...",
         "...kwwwwwwwwk...", "...kwwwwwwwwk...", "...kwwwwwwwwk...", "...kwwwwwwwwk...",
         "...kwwwwwwwwk...", "...kkkkkkkkkk...", "................",
     }},
    // open: a folder
    {ID_FILE_OPEN,
     {
         "................", "................", ".kkkk...........", "kooook..........",
         "koooookkkkkkk...", "kooooooooooook..", "kooooooooooook..", "koookkkkkkkkkkkk",
         "kookyyyyyyyyyyyk", "kookyyyyyyyyyyk.", "kokyyyyyyyyyyyk.", "kokyyyyyyyyyyk..",
         "kkyyyyyyyyyyyk..", "kkkkkkkkkkkkk...", "................",
     }},
    // save: a disk
    {ID_FILE_SAVE,
     {
         "................", ".kkkkkkkkkkkkkk.", ".knkwwwwwwwwknk.", ".knkwwwwwwwwknk.",
         ".knkwwwwwwwwknk.", ".knkwwwwwwwwknk.", ".knnkkkkkkkknnk.", ".knnnnnnnnnnnnk.",
         ".knnsssssssnnnk.", ".knnsskksssnnnk.", ".knnsskksssnnnk.", ".knnsskksssnnnk.",
         ".knnsssssssnnnk.", "..kkkkkkkkkkkkk.", "................",
     }},
    // cut: scissors
    {ID_EDIT_CUT,
     {
         "................", "....k.....k.....", "....k.....k.....", "....kk...kk.....",
         ".....k...k......", ".....kk.kk......", "......kkk.......", ".......k........",
         "......n.n.......", "...nnnn.nnnn....", "..n...n.n...n...", "..n...n.n...n...",
         "..n...n.n...n...", "...nnn...nnn....", "................",
     }},
    // copy: two sheets
    {ID_EDIT_COPY,
     {
         "kkkkkk..........", "kwwwwkk.........", "kwwwwkwk........", "kwwwwkkkk.......",
         "kwkkkkkkkkkkk...", "kwwwwwkwwwwwkk..", "kwkkkkkwwwwwkwk.", "kwwwwwkwwwwwkkkk",
         "kwkkkkkwkkkkkkwk", "kwwwwwkwwwwwwwwk", "kkkkkkkwkkkkkkwk", "......kwwwwwwwwk",
         "......kwkkkkkkwk", "......kwwwwwwwwk", "......kkkkkkkkkk",
     }},
    // paste: a sheet on a clipboard
    {ID_EDIT_PASTE,
     {
         "....kkkkk.......", "kkkkssssskkk....", "kookkkkkkkok....", "kooooooooook....",
         "kooooooooook....", "koooookkkkkkk...", "koooookwwwwwkk..", "koooookwwwwwkwk.",
         "koooookwwwwwkkkk", "koooookwkkkkkkwk", "koooookwwwwwwwwk", "koooookwkkkkkkwk",
         "koooookwwwwwwwwk", "kkkkkkkwwwwwwwwk", "......kkkkkkkkkk",
     }},
    // print: a printer
    {ID_FILE_PRINT,
     {
         "................", "....kkkkkkkk....", "....kwwwwwwk....", "....kwkkkkwk....",
         "....kwwwwwwk....", "..kkkkkkkkkkkk..", ".kssssssssssssk.", ".ksssssssssyysk.",
         ".kssssssssssssk.", ".kddddddddddddk.", ".kkkkkkkkkkkkkk.", "...kwwwwwwwwk...",
         "...kwkkkkkkwk...", "...kkkkkkkkkk...", "................",
     }},
    // about: a question mark
    {ID_APP_ABOUT,
     {
         "................", ".....kkkkk......", "....kyyyyyk.....", "...kyykkkyyk....",
         "...kyyk.kyyk....", "....kk..kyyk....", ".......kyyk.....", "......kyyk......",
         "......kyyk......", "......kyyk......", ".......kk.......", "......kkkk......",
         "......kyyk......", "......kyyk......", ".......kk.......",
     }},
    // plot: a green wire-frame globe on black
    {ID_PLOT,
     {
         "kkkkkkkkkkkkkkkk", "kkkkkllllllkkkkk", "kkklllklkklllkkk", "kklklkklkkklklkk",
         "kllllllllllllllk", "klkklkklkkklkklk", "klkklkklkkklkklk", "kllllllllllllllk",
         "klkklkklkkklkklk", "klkklkklkkklkklk", "kllllllllllllllk", "kklklkklkkklklkk",
         "kkklllklkklllkkk", "kkkkkllllllkkkkk", "kkkkkkkkkkkkkkkk",
     }},
};

QImage BlackSquare(int size)
{
    // A new QImage holds undefined pixels until it is filled.
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(PaletteColour('k'));
    return image;
}

// A wire mesh seen from above and in front: rows recede to the upper right.
void PaintMesh(QPainter& painter, double left, double top, int columns, int rows, double step, double height,
               double (*surface)(double u, double v))
{
    // Maps a grid point to the picture. With the large main icon's values (left 1, top 24, 3 rows,
    // step 3.5, height 3), point(0, 0) has x = 1 + 3 * 3.5 * 0.5 = 6.25 and, Wave being 0.5 there,
    // y = 24 - 1.5 = 22.5. Row 3 starts at x = 1 and, before the surface lifts it, y = 30.3, so
    // row 0 is the far edge.
    auto point = [&](int i, int j) {
        // The divisions need at least one column and one row. They bring u and v into 0 to 1
        // whatever the mesh size.
        const double u = static_cast<double>(i) / columns;
        const double v = static_cast<double>(j) / rows;
        const double x = left + i * step + (rows - j) * step * 0.5;
        const double y = top + j * step * 0.6 - height * surface(u, v);
        return QPointF(x, y);
    };
    // The lines along the rows come first, then those across them. Both loops include the last
    // edge: 6 columns and 3 rows give 4 * 6 + 7 * 3 = 45 segments.
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i < columns; ++i)
            painter.drawLine(point(i, j), point(i + 1, j));
    for (int i = 0; i <= columns; ++i)
        for (int j = 0; j < rows; ++j)
            painter.drawLine(point(i, j), point(i, j + 1));
}

// Stays between 0 and 1, so PaintMesh's height is the full swing in pixels.
double Wave(double u, double v) { return 0.5 + 0.5 * std::sin(6.0 * u + 2.0 * v); }
// A bell that is 1 in the middle and about 0.001 at the corners, where the exponent is -(0.25 +
// 0.25) * 14 = -7. On a mesh of 7 columns the nearest points, u = 3/7 and 4/7, reach about 0.93.
double Peak(double u, double v)
{
    const double du = u - 0.5;
    const double dv = v - 0.5;
    return std::exp(-(du * du + dv * dv) * 14.0);
}

// Width 0 is Qt's cosmetic pen, one pixel wide under any scaling.
QPen Pen(char colour) { return QPen(QColor(PaletteColour(colour)), 0); }

// Icons are drawn at their own size with whole-pixel geometry, so that no blended colour
// leaves the palette.
QPainter* BeginIcon(QImage& image, QPainter& painter)
{
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    return &painter;
}

void PaintCube(QPainter& painter, QPoint frontTopLeft, QPoint backOffset, int side)
{
    const QPoint front[] = {frontTopLeft, frontTopLeft + QPoint(side, 0), frontTopLeft + QPoint(side, side),
                            frontTopLeft + QPoint(0, side)};
    // The corners run round the square, and % 4 joins the last to the first. Each pass draws a
    // front edge, the matching back edge and the line between them, 12 edges in all. Corner (2,
    // 8), offset (5, -5) and side 9 give a front from (2, 8) to (11, 17) and a back from (7, 3) to
    // (16, 12).
    for (int i = 0; i < 4; ++i) {
        painter.drawLine(front[i], front[(i + 1) % 4]);
        painter.drawLine(front[i] + backOffset, front[(i + 1) % 4] + backOffset);
        painter.drawLine(front[i], front[i] + backOffset);
    }
}

void PaintSun(QPainter& painter, QPoint centre, int radius)
{
    painter.setPen(Pen('y'));
    painter.setBrush(QColor(PaletteColour('y')));
    painter.drawEllipse(centre, radius, radius);
    // Rays are single dots beyond the disc. For centre (25, 6) and radius 3, reach is 5 and the
    // straight rays lie 6 pixels out, at y = 0 above and x = 31 on the right, the last pixels of a
    // 32-pixel icon.
    const int reach = radius + 2;
    painter.drawPoint(centre + QPoint(0, -reach - 1));
    painter.drawPoint(centre + QPoint(0, reach + 1));
    painter.drawPoint(centre + QPoint(-reach - 1, 0));
    painter.drawPoint(centre + QPoint(reach + 1, 0));
    // The small sun goes without diagonal rays.
    if (radius > 2) {
        painter.drawPoint(centre + QPoint(-reach, -reach));
        painter.drawPoint(centre + QPoint(reach, -reach));
        painter.drawPoint(centre + QPoint(-reach, reach));
        painter.drawPoint(centre + QPoint(reach, reach));
    }
    painter.setBrush(Qt::NoBrush);
}

void PaintMainFrame(QImage& image)
{
    // The painter ends with this function, before PaintIcon copies or scales the image.
    QPainter painter;
    BeginIcon(image, painter);
    // PaintIcon passes squares of 16 or 32 pixels, so this picks between two separate layouts
    // rather than a scale.
    const bool large = image.width() >= 32;
    painter.setPen(Pen('w'));
    if (large)
        PaintCube(painter, {2, 8}, {5, -5}, 9);
    else
        PaintCube(painter, {1, 4}, {3, -3}, 6);
    // drawPolygon joins the last point to the first. The bolt is painted over the cube, and the
    // mesh later over both.
    const QPolygon bolt = large ? QPolygon({{23, 1}, {17, 11}, {21, 11}, {16, 19}, {28, 8}, {24, 8}, {29, 1}})
                                : QPolygon({{14, 0}, {11, 5}, {13, 5}, {11, 10}, {15, 4}, {14, 4}, {15, 0}});
    painter.setPen(Pen('y'));
    painter.setBrush(QColor(PaletteColour('y')));
    painter.drawPolygon(bolt);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Pen('w'));
    if (large)
        PaintMesh(painter, 1.0, 24.0, 6, 3, 3.5, 3.0, Wave);
    else
        PaintMesh(painter, 0.0, 13.0, 3, 1, 4.0, 1.0, Wave);
}

void PaintPlotWindow(QImage& image)
{
    QPainter painter;
    BeginIcon(image, painter);
    const bool large = image.width() >= 32;
    if (large)
        PaintSun(painter, {25, 6}, 3);
    else
        PaintSun(painter, {12, 3}, 2);
    // PaintSun leaves a yellow pen behind, so white has to be set after it.
    painter.setPen(Pen('w'));
    // The far right corner is at x = 1 + 7 * 3.2 + 4 * 3.2 * 0.5 = 29.8, still inside 32 pixels.
    if (large)
        PaintMesh(painter, 1.0, 21.0, 7, 4, 3.2, 12.0, Peak);
    else
        PaintMesh(painter, 0.0, 12.0, 4, 2, 3.0, 7.0, Peak);
}

QImage PaintIcon(int size, void (*paint)(QImage&))
{
    // Sizes up to 16 start from the small drawing, larger ones from the 32-pixel one: 24 is shrunk
    // from 32, 48 enlarged from it.
    const int drawn = size <= 16 ? 16 : 32;
    QImage image = BlackSquare(drawn);
    paint(image);
    // The fast transformation repeats or drops whole pixels, so no colour outside the palette
    // appears. At 64 each pixel doubles; at 48 the repeats are uneven.
    return drawn == size ? image : image.scaled(size, size, Qt::KeepAspectRatio, Qt::FastTransformation);
}

// Holds both drawings, so Qt can pick the one that suits the place. QPixmap needs a running
// QGuiApplication, which the plain image functions do without; the icon exporter relies on that.
QIcon IconFromImages(const QImage& large, const QImage& small)
{
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(large));
    icon.addPixmap(QPixmap::fromImage(small));
    return icon;
}

} // namespace

namespace Icons {

QImage MainFrameImage(int size) { return PaintIcon(size, PaintMainFrame); }

QImage PlotWindowImage(int size) { return PaintIcon(size, PaintPlotWindow); }

QImage ToolBarImage(int command)
{
    for (const auto& button : kToolBarButtons) {
        if (button.command != command)
            continue;
        QImage image(kButtonWidth, kButtonHeight, QImage::Format_ARGB32);
        // Needed because PaintPixels leaves '.' pixels untouched, and they would otherwise keep
        // undefined contents.
        image.fill(Qt::transparent);
        PaintPixels(image, 0, 0, button.rows, kButtonHeight);
        return image;
    }
    // The null image is what ToolBarIcon tests for to return an empty icon.
    return {};
}

// 32 and 16 are the sizes drawn directly, so neither picture is scaled.
QIcon MainFrameIcon() { return IconFromImages(MainFrameImage(32), MainFrameImage(16)); }

QIcon PlotWindowIcon() { return IconFromImages(PlotWindowImage(32), PlotWindowImage(16)); }

QIcon ToolBarIcon(int command)
{
    const QImage image = ToolBarImage(command);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

} // namespace Icons
