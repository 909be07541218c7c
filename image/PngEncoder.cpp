#include "image/PngEncoder.h"

#include <csetjmp>
#include <cstdint>
#include <cstring>
#include <new>
#include <png.h>
#include <vector>
#include <zlib.h>

#include "image/PicturePalette.h"

namespace {

// A plot picture is mostly runs of one colour. As palette indices without row filters, a run is a
// run of one byte, which run-length deflate finds at once; deflate's search for longer matches
// would take several times as long for a file a few percent smaller.
constexpr int kZlibLevel = 1;
constexpr int kZlibStrategy = Z_RLE;
// Fewer, larger IDAT chunks: fewer calls into zlib and fewer checksums started.
constexpr std::size_t kCompressionBuffer = 256 * 1024;
// Room beyond a row spelt out from its runs.
constexpr std::size_t kSpellSlack = 16;
// Every row as palette indices of bitDepth bits, as runs where they are shorter; false when the
// picture has more colours than bitDepth can index. Rows are alike in runs to those above them: after
// a row of too many runs the next is packed whole, and tried as runs again once one has few.
bool PackPicture(const PixelBuffer& picture, int bitDepth, PicturePalette& palette, PngRows::Layout& layout,
                 std::vector<unsigned char>& bytes, std::vector<std::size_t>& rowStart)
{
    palette = PicturePalette();
    layout.indexed = true;
    layout.bitDepth = bitDepth;
    layout.rowBytes = (static_cast<std::size_t>(picture.Width()) * bitDepth + 7) / 8;
    bytes.clear();
    rowStart.assign(1, 0);
    bool asRuns = true;
    for (int y = 0; y < picture.Height(); ++y) {
        if (asRuns) {
            const PicturePalette::Runs runs = palette.PackRowRuns(picture.Row(y), picture.Width(), bitDepth, bytes);
            if (runs == PicturePalette::Runs::TooManyColours)
                return false;
            asRuns = runs == PicturePalette::Runs::Packed;
        }
        if (!asRuns) {
            const std::size_t at = bytes.size();
            bytes.resize(at + layout.rowBytes);
            std::size_t colourRuns = 0;
            if (!palette.PackRow(picture.Row(y), picture.Width(), bitDepth, bytes.data() + at, &colourRuns))
                return false;
            // A run of one colour makes two runs of one byte at most, four bytes: runs again once
            // they would take half the row or less.
            asRuns = 8 * colourRuns < layout.rowBytes;
        }
        rowStart.push_back(bytes.size());
    }
    return true;
}

void TrueColourRow(const std::uint32_t* row, int width, unsigned char* out)
{
    for (int x = 0; x < width; ++x) {
        *out++ = static_cast<unsigned char>(row[x] >> 16);
        *out++ = static_cast<unsigned char>(row[x] >> 8);
        *out++ = static_cast<unsigned char>(row[x]);
    }
}

// Four bits a pixel when the picture has at most 16 colours, as a plot picture does; eight for up
// to 256; true colour beyond, every row of it only when everyRow, else none: the file is then
// written from the picture's own pixels.
void Take(const PixelBuffer& picture, bool everyRow, PicturePalette& palette, PngRows::Layout& layout,
          std::vector<unsigned char>& bytes, std::vector<std::size_t>& rowStart)
{
    layout.width = picture.Width();
    layout.height = picture.Height();
    if (PackPicture(picture, 4, palette, layout, bytes, rowStart)
        || PackPicture(picture, 8, palette, layout, bytes, rowStart))
        return;
    layout.indexed = false;
    layout.bitDepth = 8;
    layout.rowBytes = static_cast<std::size_t>(picture.Width()) * 3;
    // The packed rows tried are given back.
    bytes = std::vector<unsigned char>();
    rowStart.assign(1, 0);
    if (!everyRow)
        return;
    bytes.resize(layout.rowBytes * static_cast<std::size_t>(picture.Height()));
    for (int y = 0; y < picture.Height(); ++y) {
        TrueColourRow(picture.Row(y), picture.Width(), bytes.data() + y * layout.rowBytes);
        rowStart.push_back((static_cast<std::size_t>(y) + 1) * layout.rowBytes);
    }
}

// The rows WriteImage writes, one at a time: those taken, or a true-colour picture's own.
class RowSource
{
public:
    RowSource(const PngRows::Layout& layout, const unsigned char* bytes, const std::size_t* rowStart,
              const PixelBuffer* picture, unsigned char* row)
        : m_layout(layout), m_bytes(bytes), m_rowStart(rowStart), m_picture(picture), m_row(row)
    {
    }

    const PngRows::Layout& Layout() const { return m_layout; }

    const unsigned char* Row(int y)
    {
        if (m_picture) {
            TrueColourRow(m_picture->Row(y), m_layout.width, m_row);
            return m_row;
        }
        const unsigned char* at = m_bytes + m_rowStart[y];
        const std::size_t length = m_rowStart[y + 1] - m_rowStart[y];
        if (length == m_layout.rowBytes)
            return at;
        // Most rows of a plot picture are the runs of the row above them, spelt out already.
        if (m_spelt && length == m_speltLength && std::memcmp(at, m_spelt, length) == 0)
            return m_row;
        unsigned char* out = m_row;
        for (std::size_t i = 0; i < length; i += 2) {
            // A short run as one store of a fixed length, over what the runs after it write again:
            // the room for a row has kSpellSlack bytes more.
            if (at[i] <= kSpellSlack)
                std::memset(out, at[i + 1], kSpellSlack);
            else
                std::memset(out, at[i + 1], at[i]);
            out += at[i];
        }
        m_spelt = at;
        m_speltLength = length;
        return m_row;
    }

private:
    const PngRows::Layout& m_layout;
    const unsigned char* m_bytes;
    const std::size_t* m_rowStart;
    const PixelBuffer* m_picture; // instead of the rows taken
    unsigned char* m_row;         // room for one
    const unsigned char* m_spelt = nullptr; // the runs m_row holds spelt out
    std::size_t m_speltLength = 0;
};

// libpng reports an error by jumping back to the setjmp in WriteImage; nothing is printed.
void OnError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp)
{
}

void AppendBytes(png_structp png, png_bytep data, png_size_t length)
{
    bool appended = true;
    try {
        static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
    } catch (const std::bad_alloc&) {
        appended = false;
    }
    if (!appended)
        png_error(png, "out of memory");
}

void Flush(png_structp)
{
}

// Holds no object with a destructor: a jump back to its setjmp skips none.
bool WriteImage(png_structp png, png_infop info, const PicturePalette& palette, RowSource* rows,
                std::string* out)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    const PngRows::Layout& layout = rows->Layout();
    png_set_write_fn(png, out, AppendBytes, Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(layout.width), static_cast<png_uint_32>(layout.height),
                 layout.bitDepth, layout.indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (layout.indexed) {
        png_color entries[PicturePalette::kMaxColours];
        const std::vector<std::uint32_t>& colours = palette.Colours();
        for (std::size_t i = 0; i < colours.size(); ++i) {
            entries[i].red = static_cast<png_byte>(colours[i] >> 16);
            entries[i].green = static_cast<png_byte>(colours[i] >> 8);
            entries[i].blue = static_cast<png_byte>(colours[i]);
        }
        png_set_PLTE(png, info, entries, static_cast<int>(colours.size()));
        // Every index was made from the palette: checking each one again would take a tenth of the time.
        png_set_check_for_invalid_index(png, 0);
    }
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, kZlibLevel);
    png_set_compression_strategy(png, kZlibStrategy);
    png_set_compression_buffer_size(png, kCompressionBuffer);
    png_write_info(png, info);
    for (int y = 0; y < layout.height; ++y)
        png_write_row(png, rows->Row(y));
    png_write_end(png, info);
    return true;
}

bool Write(const PicturePalette& palette, RowSource& rows, std::string& png)
{
    png.clear();
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
    png_infop info = writer ? png_create_info_struct(writer) : nullptr;
    const bool written = info && WriteImage(writer, info, palette, &rows, &png);
    png_destroy_write_struct(&writer, &info);
    if (!written)
        png.clear();
    return written;
}

} // namespace

bool EncodePng(const PixelBuffer& picture, std::string& png)
{
    png.clear();
    if (picture.Empty())
        return false;
    try {
        PngRows rows;
        Take(picture, false, rows.m_palette, rows.m_layout, rows.m_bytes, rows.m_rowStart);
        std::vector<unsigned char> row(rows.m_layout.rowBytes + kSpellSlack);
        RowSource source(rows.m_layout, rows.m_bytes.data(), rows.m_rowStart.data(),
                         rows.m_layout.indexed ? nullptr : &picture, row.data());
        return Write(rows.m_palette, source, png);
    } catch (const std::bad_alloc&) {
        png.clear();
        return false;
    }
}

bool TakePngRows(const PixelBuffer& picture, PngRows& rows)
{
    rows.m_layout = PngRows::Layout();
    rows.m_bytes.clear();
    rows.m_rowStart.clear();
    if (picture.Empty())
        return false;
    try {
        Take(picture, true, rows.m_palette, rows.m_layout, rows.m_bytes, rows.m_rowStart);
        return true;
    } catch (const std::bad_alloc&) {
        rows.m_layout = PngRows::Layout();
        rows.m_bytes.clear();
        rows.m_rowStart.clear();
        return false;
    }
}

bool EncodePng(const PngRows& rows, std::string& png)
{
    png.clear();
    if (rows.m_layout.width == 0)
        return false;
    try {
        std::vector<unsigned char> row(rows.m_layout.rowBytes + kSpellSlack);
        RowSource source(rows.m_layout, rows.m_bytes.data(), rows.m_rowStart.data(), nullptr, row.data());
        return Write(rows.m_palette, source, png);
    } catch (const std::bad_alloc&) {
        png.clear();
        return false;
    }
}
