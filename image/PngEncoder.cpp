#include "image/PngEncoder.h"

#include <csetjmp>
#include <cstdint>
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

struct PngLayout
{
    int colourType = PNG_COLOR_TYPE_PALETTE;
    int bitDepth = 4;
    std::size_t rowBytes = 0;
};

// Every row as palette indices, into rows; false when the picture has more colours than bitDepth
// can index.
bool PackPicture(const PixelBuffer& picture, int bitDepth, PicturePalette& palette, PngLayout& layout,
                 std::vector<unsigned char>& rows)
{
    palette = PicturePalette();
    layout.colourType = PNG_COLOR_TYPE_PALETTE;
    layout.bitDepth = bitDepth;
    layout.rowBytes = (static_cast<std::size_t>(picture.Width()) * bitDepth + 7) / 8;
    rows.resize(layout.rowBytes * static_cast<std::size_t>(picture.Height()));
    for (int y = 0; y < picture.Height(); ++y) {
        if (!palette.PackRow(picture.Row(y), picture.Width(), bitDepth, rows.data() + y * layout.rowBytes))
            return false;
    }
    return true;
}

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

void TrueColourRow(const std::uint32_t* row, int width, unsigned char* out)
{
    for (int x = 0; x < width; ++x) {
        *out++ = static_cast<unsigned char>(row[x] >> 16);
        *out++ = static_cast<unsigned char>(row[x] >> 8);
        *out++ = static_cast<unsigned char>(row[x]);
    }
}

// Holds no object with a destructor: a jump back to its setjmp skips none. For a palette image rows
// holds every packed row; for a true-colour one it has room for one row.
bool WriteImage(png_structp png, png_infop info, const PixelBuffer& picture, const PicturePalette& palette,
                const PngLayout& layout, unsigned char* rows, std::string* out)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, out, AppendBytes, Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.Width()), static_cast<png_uint_32>(picture.Height()),
                 layout.bitDepth, layout.colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    const bool indexed = layout.colourType == PNG_COLOR_TYPE_PALETTE;
    if (indexed) {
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
    for (int y = 0; y < picture.Height(); ++y) {
        if (indexed) {
            png_write_row(png, rows + y * layout.rowBytes);
        } else {
            TrueColourRow(picture.Row(y), picture.Width(), rows);
            png_write_row(png, rows);
        }
    }
    png_write_end(png, info);
    return true;
}

} // namespace

bool EncodePng(const PixelBuffer& picture, std::string& png)
{
    png.clear();
    if (picture.Empty())
        return false;
    try {
        // Four bits a pixel when the picture has at most 16 colours, as a plot picture does; eight
        // for up to 256; true colour beyond.
        PicturePalette palette;
        PngLayout layout;
        std::vector<unsigned char> rows;
        if (!PackPicture(picture, 4, palette, layout, rows) && !PackPicture(picture, 8, palette, layout, rows)) {
            layout.colourType = PNG_COLOR_TYPE_RGB;
            layout.bitDepth = 8;
            layout.rowBytes = static_cast<std::size_t>(picture.Width()) * 3;
            rows = std::vector<unsigned char>(layout.rowBytes);
        }

        png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning);
        png_infop info = writer ? png_create_info_struct(writer) : nullptr;
        const bool written = info && WriteImage(writer, info, picture, palette, layout, rows.data(), &png);
        png_destroy_write_struct(&writer, &info);
        if (!written)
            png.clear();
        return written;
    } catch (const std::bad_alloc&) {
        png.clear();
        return false;
    }
}
