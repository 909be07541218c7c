// PNG files of pictures: decoded again with libpng, they give back every pixel.

#include <gtest/gtest.h>

#include <cstdint>
#include <png.h>
#include <string>
#include <vector>

#include "device/RasterDC.h"
#include "image/PngEncoder.h"
#include "plot/PlotPicture.h"

namespace {

struct Decoded
{
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colourType = -1;
    std::vector<std::uint8_t> rgb;
};

// libpng's own reader, not the encoder's code, says what the file holds.
Decoded Decode(const std::string& png)
{
    Decoded decoded;
    if (png.size() < 33)
        return decoded;
    // The header chunk follows the 8-byte signature: length, "IHDR", width, height, depth, type.
    decoded.bitDepth = static_cast<std::uint8_t>(png[24]);
    decoded.colourType = static_cast<std::uint8_t>(png[25]);
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        return decoded;
    image.format = PNG_FORMAT_RGB;
    decoded.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, decoded.rgb.data(), 0, nullptr)) {
        decoded.rgb.clear();
        return decoded;
    }
    decoded.width = static_cast<int>(image.width);
    decoded.height = static_cast<int>(image.height);
    return decoded;
}

// Empty when the file gives back the picture's pixels, else where it first does not.
std::string Difference(const PixelBuffer& picture, const Decoded& decoded)
{
    if (decoded.width != picture.Width() || decoded.height != picture.Height() || decoded.rgb.empty())
        return "not decoded at the picture's size";
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const std::uint32_t pixel = picture.Pixel(x, y);
            const std::uint8_t* rgb = &decoded.rgb[3 * (static_cast<std::size_t>(y) * picture.Width() + x)];
            const std::uint32_t got = std::uint32_t(rgb[0]) << 16 | std::uint32_t(rgb[1]) << 8 | rgb[2];
            if (got != (pixel & 0x00FFFFFFu))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        }
    }
    return std::string();
}

std::uint32_t Noise(std::uint32_t& state)
{
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

} // namespace

TEST(PngEncoder, DecodesToThePicture)
{
    const struct Case
    {
        const char* name;
        int width;
        int height;
        int colours; // pixels take colours from this many, in runs of varied length
        int bitDepth;
        int colourType;
    } cases[] = {
        {"one pixel", 1, 1, 1, 4, PNG_COLOR_TYPE_PALETTE},
        {"one colour, odd width", 37, 5, 1, 4, PNG_COLOR_TYPE_PALETTE},
        {"one colour, runs longer than a byte counts", 1201, 3, 1, 4, PNG_COLOR_TYPE_PALETTE},
        {"sixteen colours", 101, 31, 16, 4, PNG_COLOR_TYPE_PALETTE},
        {"seventeen colours", 100, 30, 17, 8, PNG_COLOR_TYPE_PALETTE},
        {"256 colours", 64, 64, 256, 8, PNG_COLOR_TYPE_PALETTE},
        {"257 colours", 64, 65, 257, 8, PNG_COLOR_TYPE_RGB},
        {"every pixel its own colour", 97, 13, 97 * 13, 8, PNG_COLOR_TYPE_RGB},
        {"one column", 1, 40, 9, 4, PNG_COLOR_TYPE_PALETTE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelBuffer picture(c.width, c.height);
        std::uint32_t state = 7;
        std::vector<std::uint32_t> palette;
        // An odd factor takes distinct numbers to distinct colours.
        for (int i = 0; i < c.colours; ++i)
            palette.push_back(0xFF000000u | ((static_cast<std::uint32_t>(i) * 0x9E3779u) & 0x00FFFFFFu));
        // Each colour once, in order, then runs of 1 to 9 pixels of colours at random, so that runs
        // start and end at every position within a byte.
        std::size_t next = 0;
        int run = 0;
        std::uint32_t colour = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                if (next < palette.size()) {
                    colour = palette[next++];
                } else if (run-- <= 0) {
                    colour = palette[Noise(state) % palette.size()];
                    run = static_cast<int>(Noise(state) % 9);
                }
                picture.Row(y)[x] = colour;
            }
        }
        std::string png;
        ASSERT_TRUE(EncodePng(picture, png));
        const Decoded decoded = Decode(png);
        EXPECT_EQ(decoded.colourType, c.colourType);
        EXPECT_EQ(decoded.bitDepth, c.bitDepth);
        const std::string difference = Difference(picture, decoded);
        EXPECT_TRUE(difference.empty()) << difference;
    }
}

TEST(PngEncoder, TheTopByteOfAPixelIsNotAColour)
{
    PixelBuffer picture(8, 2);
    for (int x = 0; x < 8; ++x) {
        picture.Row(0)[x] = (static_cast<std::uint32_t>(x) << 24) | 0x123456u;
        picture.Row(1)[x] = 0xFF000000u | (x < 4 ? 0x123456u : 0xABCDEFu);
    }
    std::string png;
    ASSERT_TRUE(EncodePng(picture, png));
    const Decoded decoded = Decode(png);
    EXPECT_EQ(decoded.colourType, PNG_COLOR_TYPE_PALETTE);
    EXPECT_TRUE(Difference(picture, decoded).empty());
}

TEST(PngEncoder, ReadsRowsOverTheCallersMemory)
{
    // Rows 10 pixels apart, 7 used: what lies between them is no part of the picture.
    std::vector<std::uint32_t> memory(10 * 4);
    for (std::size_t i = 0; i < memory.size(); ++i)
        memory[i] = i % 10 < 7 ? 0xFF000000u | static_cast<std::uint32_t>(i / 3 * 0x111111u) : 0xFFFF00FFu;
    PixelBuffer picture(memory.data(), 7, 4, 10);
    std::string png;
    ASSERT_TRUE(EncodePng(picture, png));
    EXPECT_TRUE(Difference(picture, Decode(png)).empty());
}

TEST(PngEncoder, APlotPictureIsAFourBitPalette)
{
    PlotSettings settings;
    settings.hidden = 1;
    RasterDC dc(641, 480);
    DrawPlotPicture(dc, PlotRequest{settings, PlotFrame{LabelCorner::TopLeft, CSize{641, 480}}});
    std::string png;
    ASSERT_TRUE(EncodePng(dc.Buffer(), png));
    const Decoded decoded = Decode(png);
    EXPECT_EQ(decoded.colourType, PNG_COLOR_TYPE_PALETTE);
    EXPECT_EQ(decoded.bitDepth, 4);
    const std::string difference = Difference(dc.Buffer(), decoded);
    EXPECT_TRUE(difference.empty()) << difference;
}

TEST(PngEncoder, AnEmptyPictureHasNoFile)
{
    std::string png = "left over";
    EXPECT_FALSE(EncodePng(PixelBuffer(), png));
    EXPECT_TRUE(png.empty());
}

// The rows taken out of a picture encode to the picture's own file, from one object taking picture
// after picture of other sizes and kinds: a four-bit palette, an eight-bit one, true colour.
TEST(PngEncoder, RowsTakenOutEncodeToThePicturesFile)
{
    const struct Case
    {
        const char* name;
        int width;
        int height;
        int colours;
    } cases[] = {
        {"sixteen colours", 101, 31, 16},
        {"257 colours", 64, 65, 257},
        {"256 colours, smaller", 40, 30, 256},
        {"one pixel", 1, 1, 1},
        {"every pixel its own colour", 97, 13, 97 * 13},
    };
    PngRows rows;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelBuffer picture(c.width, c.height);
        std::uint32_t state = 11;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const std::uint32_t colour = Noise(state) % static_cast<std::uint32_t>(c.colours);
                picture.Row(y)[x] = 0xFF000000u | ((colour * 0x9E3779u) & 0x00FFFFFFu);
            }
        }
        std::string whole;
        ASSERT_TRUE(EncodePng(picture, whole));
        ASSERT_TRUE(TakePngRows(picture, rows));
        // Drawn over once its rows are taken, as a sweep's picture is.
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                picture.Row(y)[x] = 0xFF00FF00u;
        std::string fromRows = "left over";
        ASSERT_TRUE(EncodePng(rows, fromRows));
        EXPECT_TRUE(fromRows == whole);
    }
}

TEST(PngEncoder, NoRowsAreTakenFromAnEmptyPicture)
{
    PngRows rows;
    EXPECT_FALSE(TakePngRows(PixelBuffer(), rows));
    std::string png = "left over";
    EXPECT_FALSE(EncodePng(rows, png));
    EXPECT_TRUE(png.empty());
}
