#include "platform/PrintPicture.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>

namespace {

constexpr int kScreenDpi = 96;
constexpr int kLargestSide = 4096; // keeps the picture's memory bounded on a very large page

QSize ScreenPixels(QSize devicePixels, int resolution)
{
    double scale = static_cast<double>(kScreenDpi) / std::max(resolution, 1);
    const int longest = std::max(devicePixels.width(), devicePixels.height());
    if (longest * scale > kLargestSide)
        scale = static_cast<double>(kLargestSide) / longest;
    return QSize(std::max(1, static_cast<int>(devicePixels.width() * scale)),
                 std::max(1, static_cast<int>(devicePixels.height() * scale)));
}

} // namespace

bool PrintPicture(QPrinter& printer, const std::function<QImage(int width, int height)>& render)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The painter's origin is the printable area's top left corner.
    const QRect page(QPoint(0, 0), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    const QSize size = ScreenPixels(page.size(), printer.resolution());
    const QImage picture = render(size.width(), size.height());
    // No smoothing: every pixel of the mesh stays a sharp square of its own colour.
    painter.drawImage(page, picture);
    return painter.end();
}
