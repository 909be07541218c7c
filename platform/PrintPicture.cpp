#include "platform/PrintPicture.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "device/LabelFont.h"
#include "platform/Cp1252Text.h"

namespace {

constexpr double kScreenDpi = 96.0;

QColor ColourOf(COLORREF colour)
{
    return QColor(static_cast<int>(GetRValue(colour)), static_cast<int>(GetGValue(colour)),
                  static_cast<int>(GetBValue(colour)));
}

QRectF RectOf(const CRect& rect)
{
    return QRectF(rect.left, rect.top, static_cast<double>(rect.right) - rect.left,
                  static_cast<double>(rect.bottom) - rect.top);
}

// penWidth is in the picture's pixels.
void PaintLine(QPainter& painter, const VectorLine& line, double penWidth)
{
    QPen pen(ColourOf(line.colour));
    pen.setWidthF(penWidth);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    QPolygonF points;
    points.reserve(static_cast<qsizetype>(line.points.size()));
    for (const PixelPoint& point : line.points)
        points << QPointF(point.x + 0.5, point.y + 0.5);
    if (points.size() == 2 && points[0] == points[1])
        painter.drawPoint(points[0]);
    else
        painter.drawPolyline(points);
}

// Outlined in its own colour with the lines' pen and round joins. A viewer's smoothing covers the
// pixels along a shared edge only in part from each side, and the background would show through
// between neighbours; the nearer cell's outline, painted later, covers that seam. The outline reaches
// half a pen beyond the cell, a trifle at the printer's dots; the SVG's is narrower, as a crisp
// viewer there must keep to the raster's pixels, but the full pen covers the seam in a viewer zoomed
// out further.
void PaintPolygon(QPainter& painter, const VectorPolygon& polygon, double penWidth)
{
    QPolygonF points;
    points.reserve(static_cast<qsizetype>(polygon.points.size()));
    for (const PixelPoint& point : polygon.points)
        points << QPointF(point.x + 0.5, point.y + 0.5);
    QPen pen(ColourOf(polygon.colour), penWidth);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(ColourOf(polygon.colour));
    painter.drawPolygon(points, Qt::WindingFill);
    painter.setBrush(Qt::NoBrush);
}

// The label font, bold, enlarged by the label's scale; the text is stretched to the box, so it
// fills it as on screen whatever font the printer gets.
void PaintText(QPainter& painter, const VectorText& label, CSize size)
{
    const QRectF box = RectOf(label.box) & QRectF(0, 0, size.cx, size.cy);
    painter.fillRect(box, ColourOf(label.background));
    const QString text = FromCp1252(label.text.data(), static_cast<int>(label.text.size()));
    QFont font(QString::fromLatin1(kLabelFontFamily));
    font.setBold(true);
    font.setPixelSize(kLabelFontPixelSize);
    const double advance = QFontMetricsF(font, painter.device()).horizontalAdvance(text);
    const double width = static_cast<double>(label.box.right) - label.box.left;
    if (advance <= 0 || width <= 0)
        return;
    painter.save();
    painter.setClipRect(box, Qt::IntersectClip);
    painter.setFont(font);
    painter.setPen(ColourOf(label.textColour));
    painter.translate(label.box.left, label.baseline);
    painter.scale(width / advance, label.textScale);
    painter.drawText(QPointF(0, 0), text);
    painter.restore();
}

} // namespace

void PaintVectorPicture(QPainter& painter, const VectorPicture& picture, const QRectF& target, double penWidth)
{
    if (picture.size.cx <= 0 || picture.size.cy <= 0 || target.isEmpty())
        return;
    painter.save();
    painter.setClipRect(target, Qt::IntersectClip);
    const double scaleX = target.width() / picture.size.cx;
    const double scaleY = target.height() / picture.size.cy;
    painter.translate(target.topLeft());
    painter.scale(scaleX, scaleY);
    // The pen is scaled with the picture rather than cosmetic: a cosmetic width counts the pixels of
    // whatever shows the page, so the print preview would draw it many times too wide.
    const double linePenWidth = penWidth / std::sqrt(scaleX * scaleY);
    for (const VectorElement& element : picture.elements) {
        if (const auto* fill = std::get_if<VectorFill>(&element))
            painter.fillRect(RectOf(fill->rect), ColourOf(fill->colour));
        else if (const auto* line = std::get_if<VectorLine>(&element))
            PaintLine(painter, *line, linePenWidth);
        else if (const auto* text = std::get_if<VectorText>(&element))
            PaintText(painter, *text, picture.size);
        else if (const auto* polygon = std::get_if<VectorPolygon>(&element))
            PaintPolygon(painter, *polygon, linePenWidth);
    }
    painter.restore();
}

bool PrintPicture(QPrinter& printer, const VectorPicture& picture)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The painter's origin is the printable area's top left corner.
    const QSizeF page = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    if (picture.size.cx > 0 && picture.size.cy > 0) {
        const double scale = std::min(page.width() / picture.size.cx, page.height() / picture.size.cy);
        const QRectF target(0, 0, picture.size.cx * scale, picture.size.cy * scale);
        PaintVectorPicture(painter, picture, target, std::max(1.0, printer.resolution() / kScreenDpi));
    }
    return painter.end();
}
