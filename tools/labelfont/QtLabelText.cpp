/*
 * Loads the label font on first use and paints label text with it; DrawQtLabel measures and draws
 * with that same font, so box and glyphs agree.
 */
#include "tools/labelfont/QtLabelText.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

#include "device/LabelFont.h"
#include "platform/Cp1252Text.h"

QString QtLabelFontPath()
{
    return QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
}

const QFont* QtLabelFont()
{
    // Built on the first call, which needs a running QGuiApplication, and kept until the process
    // ends. A failed load is kept as well: later calls return nullptr without trying again.
    static const QFont* const font = []() -> const QFont* {
        const int id = QFontDatabase::addApplicationFont(QtLabelFontPath());
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty())
            return nullptr;
        auto* f = new QFont(families.first());
        f->setPixelSize(kLabelFontPixelSize);
        f->setBold(true);
        f->setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
        f->setHintingPreference(QFont::PreferFullHinting);
        f->setKerning(false);
        return f;
    }();
    return font;
}

void DrawQtLabel(QImage& image, int x, int y, const char* text, int length, QRgb ink, QRgb background)
{
    if (length <= 0)
        return;
    const QFont& font = *QtLabelFont();
    const QString s = FromCp1252(text, length);
    const QFontMetrics metrics(font);
    const QRect box(x, y, metrics.horizontalAdvance(s), metrics.height());
    QPainter painter(&image);
    painter.fillRect(box, QColor::fromRgb(background));
    // Cuts off ink that overhangs the cell.
    painter.setClipRect(box);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(ink));
    // drawText takes the baseline, not the top: y = 2 with an ascent of 13 draws at 15.
    painter.drawText(x, y + metrics.ascent(), s);
}
