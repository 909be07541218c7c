/*
 * Converts between Windows-1252 bytes and QString, one code point at a time.
 */
#include "platform/Cp1252Text.h"

#include <QList>

#include "settings/Cp1252.h"

QString FromCp1252(const char* text, int length)
{
    QString result;
    result.reserve(length);
    for (int i = 0; i < length; ++i) {
        // Where char is signed, a byte such as 0xE9 would otherwise arrive as a negative number.
        const char32_t codePoint = Cp1252ToUnicode(static_cast<unsigned char>(text[i]));
        result += QString::fromUcs4(&codePoint, 1);
    }
    return result;
}

QString FromCp1252(const QByteArray& text)
{
    return FromCp1252(text.constData(), static_cast<int>(text.size()));
}

QByteArray ToCp1252(const QString& text)
{
    QByteArray result;
    // toUcs4 joins surrogate pairs, so a character beyond U+FFFF gives one byte, not two.
    const QList<uint> codePoints = text.toUcs4();
    result.reserve(codePoints.size());
    for (uint codePoint : codePoints)
        result += static_cast<char>(UnicodeToCp1252(codePoint));
    return result;
}
