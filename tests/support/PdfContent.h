#pragma once
// What a PDF file that Qt wrote holds, for printing tests: its streams, inflated where they are
// compressed, so page content can be searched for drawing operators.

#include <QByteArray>
#include <QByteArrayList>
#include <QFile>
#include <QtEndian>

namespace PdfContent {

inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every stream of the file, inflated when its dictionary names /FlateDecode.
inline QByteArrayList Streams(const QByteArray& pdf)
{
    QByteArrayList streams;
    qsizetype at = 0;
    for (;;) {
        const qsizetype keyword = pdf.indexOf("stream", at);
        if (keyword < 0)
            break;
        if (keyword >= 3 && pdf.mid(keyword - 3, 3) == "end") {
            at = keyword + 6;
            continue;
        }
        qsizetype start = keyword + 6;
        if (pdf.mid(start, 2) == "\r\n")
            start += 2;
        else if (pdf.mid(start, 1) == "\n")
            start += 1;
        const qsizetype end = pdf.indexOf("endstream", start);
        if (end < 0)
            break;
        QByteArray data = pdf.mid(start, end - start);
        const qsizetype dictionary = pdf.lastIndexOf("<<", keyword);
        if (dictionary >= 0 && pdf.mid(dictionary, keyword - dictionary).contains("/FlateDecode")) {
            QByteArray sized(4, '\0');
            qToBigEndian<quint32>(static_cast<quint32>(data.size() * 8), sized.data());
            data = qUncompress(sized + data);
        }
        streams << data;
        at = end + 9;
    }
    return streams;
}

inline QByteArray AllStreams(const QString& path)
{
    return Streams(ReadFile(path)).join('\n');
}

} // namespace PdfContent
