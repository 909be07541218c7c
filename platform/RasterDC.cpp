#include "platform/RasterDC.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <utility>
#ifdef __linux__
#include <sys/mman.h>
#endif

#include "platform/Cp1252Text.h"

namespace {

// One fixed font for every device, so that pictures are the same on every machine: DejaVu Sans Bold
// (Debian's fonts-dejavu-core) at 14 pixels, fully hinted and without anti-aliasing. Its cell is
// 16 pixels high with a 13-pixel ascent, as the Windows system font that labels were first drawn in.
const QFont& LabelFont()
{
    static const QFont font = [] {
        const int id = QFontDatabase::addApplicationFont(
            QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        QFont f(families.isEmpty() ? QStringLiteral("DejaVu Sans") : families.first());
        f.setPixelSize(14);
        f.setBold(true);
        f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
        f.setHintingPreference(QFont::PreferFullHinting);
        f.setKerning(false);
        return f;
    }();
    return font;
}

// A picture's memory is first touched by its background fill, a page fault per 4 KB page. For large
// pictures, on Linux, ask for huge pages: a 1920x1080 picture then costs four faults, not two thousand.
QImage NewPicture(int width, int height)
{
#ifdef __linux__
    constexpr std::size_t kHugePage = std::size_t(2) << 20;
    const qsizetype bytesPerLine = static_cast<qsizetype>(width) * 4;
    const std::size_t bytes = static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(height);
    if (bytes >= kHugePage) {
        const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        if (void* memory = std::aligned_alloc(kHugePage, rounded)) {
            madvise(memory, rounded, MADV_HUGEPAGE);
            return QImage(static_cast<uchar*>(memory), width, height, bytesPerLine, QImage::Format_RGB32, std::free,
                          memory);
        }
    }
#endif
    return QImage(width, height, QImage::Format_RGB32);
}

QColor ToColor(COLORREF colour)
{
    return QColor::fromRgb(RasterDC::ToPixel(colour));
}

} // namespace

RasterDC::RasterDC(QImage& image) : m_image(&image)
{
    Attach();
}

RasterDC::RasterDC(int width, int height)
    : m_ownImage(NewPicture(std::max(width, 0), std::max(height, 0))), m_image(&m_ownImage)
{
    Attach();
}

void RasterDC::Attach()
{
    if (m_image->isNull())
        return;
    if (m_image->format() != QImage::Format_RGB32)
        *m_image = m_image->convertToFormat(QImage::Format_RGB32);
    m_bits = reinterpret_cast<QRgb*>(m_image->bits());
    m_stride = m_image->bytesPerLine() / static_cast<qsizetype>(sizeof(QRgb));
    m_width = m_image->width();
    m_height = m_image->height();
}

COLORREF RasterDC::SetPixel(int x, int y, COLORREF colour)
{
    if (static_cast<unsigned>(x) < static_cast<unsigned>(m_width)
        && static_cast<unsigned>(y) < static_cast<unsigned>(m_height))
        m_bits[y * m_stride + x] = ToPixel(colour);
    return colour;
}

void RasterDC::FillSolidRect(int left, int top, int right, int bottom, COLORREF colour)
{
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, m_width);
    bottom = std::min(bottom, m_height);
    if (left >= right || top >= bottom)
        return;
    const QRgb pixel = ToPixel(colour);
    for (int y = top; y < bottom; ++y) {
        QRgb* row = m_bits + y * m_stride;
        std::fill(row + left, row + right, pixel);
    }
}

COLORREF RasterDC::SetTextColor(COLORREF colour)
{
    return std::exchange(m_textColour, colour);
}

COLORREF RasterDC::SetBkColor(COLORREF colour)
{
    return std::exchange(m_bkColour, colour);
}

bool RasterDC::TextOut(int x, int y, const char* text, int length)
{
    if (m_bits == nullptr || length <= 0)
        return true;
    const QString s = FromCp1252(text, length);
    const QFontMetrics metrics(LabelFont());
    // The opaque box is the text's cell; glyphs are kept inside it, so a label looks the same
    // whatever lies under it.
    const QRect box(x, y, metrics.horizontalAdvance(s), metrics.height());
    QPainter painter(m_image);
    painter.fillRect(box, ToColor(m_bkColour));
    painter.setClipRect(box);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(LabelFont());
    painter.setPen(ToColor(m_textColour));
    painter.drawText(x, y + metrics.ascent(), s);
    return true;
}

CSize RasterDC::GetTextExtent(const char* text, int length)
{
    if (length <= 0)
        return CSize{0, QFontMetrics(LabelFont()).height()};
    const QFontMetrics metrics(LabelFont());
    return CSize{metrics.horizontalAdvance(FromCp1252(text, length)), metrics.height()};
}

CRect RasterDC::GetClipBox() const
{
    return CRect{0, 0, m_width, m_height};
}
