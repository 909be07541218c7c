#include "platform/MdiPlacement.h"

#include <QMdiArea>
#include <QStyle>
#include <algorithm>

QRect DefaultChildGeometry(const QMdiArea& area, int index)
{
    // The area's own rectangle is known before it is first shown; its viewport's is not.
    const QSize client = area.contentsRect().size();
    const QSize size(std::max(client.width() * 3 / 4, 240), std::max(client.height() * 3 / 4, 180));
    const int step = std::max(area.style()->pixelMetric(QStyle::PM_TitleBarHeight), 1);
    const int room = std::min(client.width() - size.width(), client.height() - size.height());
    const int positions = std::max(room / step, 0) + 1;
    const int offset = (index % positions) * step;
    return QRect(QPoint(offset, offset), size);
}
