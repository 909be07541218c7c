#include "tools/labelfont/QtLabelText.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

#include "settings/Cp1252.h"

QString QtLabelFontPath()
{
    return QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
}

const QFont* QtLabelFont()
{
    static const QFont* const font = []() -> const QFont* {
        const int id = QFontDatabase::addApplicationFont(QtLabelFontPath());
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (families.isEmpty())
            return nullptr;
        auto* f = new QFont(families.first());
        f->setPixelSize(14);
        f->setBold(true);
        f->setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
        f->setHintingPreference(QFont::PreferFullHinting);
        f->setKerning(false);
        return f;
    }();
    return font;
}

QString QtLabelString(const char* text, int length)
{
    QString s;
    s.reserve(length);
    for (int i = 0; i < length; ++i)
        s.append(QChar(static_cast<char16_t>(Cp1252ToUnicode(static_cast<unsigned char>(text[i])))));
    return s;
}

void DrawQtLabel(QImage& image, int x, int y, const char* text, int length, QRgb ink, QRgb background)
{
    if (length <= 0)
        return;
    const QFont& font = *QtLabelFont();
    const QString s = QtLabelString(text, length);
    const QFontMetrics metrics(font);
    const QRect box(x, y, metrics.horizontalAdvance(s), metrics.height());
    QPainter painter(&image);
    painter.fillRect(box, QColor::fromRgb(background));
    painter.setClipRect(box);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(ink));
    painter.drawText(x, y + metrics.ascent(), s);
}
