/*
 * Encodes an image as PNG bytes in the smallest of three pixel formats that holds its colours.
 * EncodePng has PaletteRows try 4-bit and then 8-bit indices, each try building palette and rows
 * from scratch, and falls back to TrueColourRows. The rows are then compressed and written after
 * the header and the palette, if there is one, with AppendChunk adding each chunk's length and
 * checksum.
 */
#include "tools/PngEncoder.h"

#include <QtEndian>
#include <array>
#include <cstdint>

namespace {

constexpr int kZlibLevel = 3;

// The CRC-32 that PNG uses, taken a byte at a time through a table built on the first call: the
// register starts as all ones and is inverted at the end.
std::uint32_t Crc32(const char* data, qsizetype size)
{
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i)
        crc = table[(crc ^ static_cast<unsigned char>(data[i])) & 0xFFu] ^ (crc >> 8);
    return ~crc;
}

void AppendBigEndian(QByteArray& out, std::uint32_t value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

void AppendChunk(QByteArray& out, const char type[4], const char* data, qsizetype size)
{
    AppendBigEndian(out, static_cast<std::uint32_t>(size));
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data, size);
    // The checksum covers the type and the data, hence size + 4, but not the length. constData is
    // asked for after the appends, which may move the buffer.
    AppendBigEndian(out, Crc32(out.constData() + start, size + 4));
}

// Scan lines of palette indices, each behind its filter byte 0 (none), with the palette found on
// the way; false when the image has more colours than bitDepth can index. Runs of one colour are
// the rule, so a pixel is looked up only where the colour changes.
bool PaletteRows(const QImage& image, int bitDepth, QList<QRgb>& palette, QByteArray& rows)
{
    const int width = image.width();
    const int height = image.height();
    const qsizetype maxColours = qsizetype(1) << bitDepth;
    // Two pixels share a byte at 4 bits, so a width of 5 takes 3 bytes.
    const qsizetype rowBytes = bitDepth == 4 ? (width + 1) / 2 : width;
    rows = QByteArray(height * (rowBytes + 1), Qt::Uninitialized);
    unsigned char* out = reinterpret_cast<unsigned char*>(rows.data());

    // Seeding palette and last with the first pixel makes lastIndex 0 right from the start; the
    // image must have at least one pixel.
    palette = {reinterpret_cast<const QRgb*>(image.constScanLine(0))[0]};
    QRgb last = palette.first();
    unsigned lastIndex = 0;
    bool fits = true;
    const auto indexOf = [&](QRgb colour) {
        if (colour != last) {
            last = colour;
            qsizetype index = palette.indexOf(colour);
            if (index < 0) {
                index = palette.size();
                // At 4 bits the 17th colour gets index 16 and clears fits. The mask below keeps
                // the index in range until the row ends and the outer loop stops; rows is then
                // unusable.
                fits = fits && index < maxColours;
                palette.append(colour);
            }
            lastIndex = static_cast<unsigned>(index) & static_cast<unsigned>(maxColours - 1);
        }
        return lastIndex;
    };
    for (int y = 0; y < height && fits; ++y) {
        *out++ = 0;
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (bitDepth == 8) {
            for (int x = 0; x < width; ++x)
                *out++ = static_cast<unsigned char>(indexOf(row[x]));
        } else {
            for (int x = 0; x + 1 < width; x += 2) {
                // Looked up in its own statement because the operands of | have no set order, and
                // the palette should fill from left to right. Indices 3 and 10 pack to 0x3A.
                const unsigned high = indexOf(row[x]);
                *out++ = static_cast<unsigned char>(high << 4 | indexOf(row[x + 1]));
            }
            // The last pixel of an odd width takes the high half, the low half staying 0.
            if (width % 2 != 0)
                *out++ = static_cast<unsigned char>(indexOf(row[width - 1]) << 4);
        }
    }
    return fits;
}

QByteArray TrueColourRows(const QImage& image)
{
    const int width = image.width();
    const int height = image.height();
    QByteArray rows(height * (3 * static_cast<qsizetype>(width) + 1), Qt::Uninitialized);
    char* out = rows.data();
    for (int y = 0; y < height; ++y) {
        *out++ = 0;
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            *out++ = static_cast<char>(qRed(row[x]));
            *out++ = static_cast<char>(qGreen(row[x]));
            *out++ = static_cast<char>(qBlue(row[x]));
        }
    }
    return rows;
}

} // namespace

QByteArray EncodePng(const QImage& image)
{
    if (image.isNull())
        return QByteArray();
    QList<QRgb> palette;
    QByteArray rows;
    int bitDepth = 4;
    if (!PaletteRows(image, 4, palette, rows)) {
        bitDepth = 8;
        if (!PaletteRows(image, 8, palette, rows)) {
            // The empty palette marks true colour for the header and PLTE below; bitDepth stays 8,
            // now the bits per channel.
            palette.clear();
            rows = TrueColourRows(image);
        }
    }

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    char header[13];
    qToBigEndian(static_cast<std::uint32_t>(image.width()), header);
    qToBigEndian(static_cast<std::uint32_t>(image.height()), header + 4);
    header[8] = static_cast<char>(bitDepth);
    header[9] = palette.isEmpty() ? 2 : 3; // RGB or palette
    header[10] = 0;                        // deflate
    header[11] = 0;                        // adaptive filtering, here always "none"
    header[12] = 0;                        // not interlaced
    AppendChunk(png, "IHDR", header, sizeof header);

    // PLTE has to come before IDAT; its entries are three bytes each, in index order.
    if (!palette.isEmpty()) {
        QByteArray entries;
        for (const QRgb colour : palette) {
            entries.append(static_cast<char>(qRed(colour)));
            entries.append(static_cast<char>(qGreen(colour)));
            entries.append(static_cast<char>(qBlue(colour)));
        }
        AppendChunk(png, "PLTE", entries.constData(), entries.size());
    }
    // qCompress gives a zlib stream behind a 4-byte length of its own.
    const QByteArray compressed = qCompress(rows, kZlibLevel);
    AppendChunk(png, "IDAT", compressed.constData() + 4, compressed.size() - 4);
    AppendChunk(png, "IEND", nullptr, 0);
    return png;
}
