#include "platform/NativeFileName.h"

#include <QFile>

namespace {

// The length of the UTF-8 sequence a lead byte starts; 0 when it starts none.
int SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

} // namespace

bool IsTextFileName(const QByteArray& native) { return QFile::encodeName(QFile::decodeName(native)) == native; }

QString ShownFileName(const QByteArray& native)
{
    if (IsTextFileName(native))
        return QFile::decodeName(native);
    // Not text in the system's encoding, which on this platform is UTF-8: each sequence that
    // decodes whole stays text, each other byte is shown by its value.
    QString shown;
    for (qsizetype i = 0; i < native.size();) {
        const int length = SequenceLength(static_cast<unsigned char>(native[i]));
        const QByteArray sequence = native.mid(i, length);
        const QString text = length > 0 && sequence.size() == length ? QString::fromUtf8(sequence) : QString();
        if (!text.isEmpty() && !text.contains(QChar::ReplacementCharacter) && text.toUtf8() == sequence) {
            shown += text;
            i += length;
        } else {
            const auto byte = static_cast<unsigned char>(native[i]);
            shown += QStringLiteral("\\x") + QString::number(byte, 16).rightJustified(2, QLatin1Char('0')).toUpper();
            ++i;
        }
    }
    return shown;
}
