#include "platform/DialogUnits.h"

#include <QFontMetrics>

namespace {

// a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c)
{
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

} // namespace

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    // The average over the 52 letters, rounded, as dialog base units have always been measured.
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_baseWidth = (letters / 26 + 1) / 2;
    m_baseHeight = metrics.height();
}

QRect DialogUnits::MapDialogRect(int x, int y, int width, int height) const
{
    const int left = MulDiv(x, m_baseWidth, 4);
    const int top = MulDiv(y, m_baseHeight, 8);
    const int right = MulDiv(x + width, m_baseWidth, 4);
    const int bottom = MulDiv(y + height, m_baseHeight, 8);
    return QRect(left, top, right - left, bottom - top);
}

QSize DialogUnits::MapDialogSize(int width, int height) const
{
    return MapDialogRect(0, 0, width, height).size();
}
