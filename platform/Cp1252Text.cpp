#include "platform/Cp1252Text.h"

#include <QList>

#include "settings/Cp1252.h"

QString FromCp1252(const QByteArray& text)
{
    QString result;
    result.reserve(text.size());
    for (char c : text) {
        const char32_t codePoint = Cp1252ToUnicode(static_cast<unsigned char>(c));
        result += QString::fromUcs4(&codePoint, 1);
    }
    return result;
}

QByteArray ToCp1252(const QString& text)
{
    QByteArray result;
    const QList<uint> codePoints = text.toUcs4();
    result.reserve(codePoints.size());
    for (uint codePoint : codePoints)
        result += static_cast<char>(UnicodeToCp1252(codePoint));
    return result;
}
