// The raster device over a pixel buffer: colours, clipping, fills, memory, and label text in the
// embedded font.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "device/LabelFont.h"
#include "device/PixelBuffer.h"
#include "device/RasterDC.h"
#include "tests/support/BufferPixels.h"

namespace {

// Half-open box: the right column and the bottom row lie outside it, as in the rectangles given to
// FillSolidRect.
struct Box
{
    int left, top, right, bottom;
};

// Gathers the distinct pixel values in the box, so comparing the result with a one-element set
// checks that the whole box has that colour. The box is not clipped here and has to lie inside the
// buffer; an empty box gives an empty set.
std::set<std::uint32_t> ColoursIn(const PixelBuffer& buffer, Box box)
{
    std::set<std::uint32_t> colours;
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            colours.insert(buffer.Pixel(x, y));
    return colours;
}

// text printed white on black at (10, 5) over a 120 x 40 picture filled with under.
std::vector<std::uint32_t> Label(COLORREF under, const std::string& text)
{
    RasterDC dc(120, 40);
    dc.FillSolidRect(0, 0, 120, 40, under);
    dc.SetBkColor(RGB(0, 0, 0));
    dc.SetTextColor(RGB(255, 255, 255));
    dc.TextOut(10, 5, text.data(), static_cast<int>(text.size()));
    // The pixels are returned row by row, so pixel (x, y) of the picture is element y * 120 + x.
    return PixelsOf(dc.Buffer());
}

// Measures text at the default scale. A 1 x 1 device is enough because the extent does not depend
// on the picture, and the height must be 16 even for empty text.
int Width(const std::string& text)
{
    RasterDC dc(1, 1);
    const CSize extent = dc.GetTextExtent(text.data(), static_cast<int>(text.size()));
    EXPECT_EQ(extent.cy, 16);
    return extent.cx;
}

// Buffer pixels are 0xAARRGGBB with full alpha, while a COLORREF keeps red in its lowest byte.
// Black and white read the same in both orders, apart from the alpha.
constexpr std::uint32_t kBlack = 0xFF000000u;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

} // namespace

TEST(RasterDC, SetPixelTakesColourRefs)
{
    const struct
    {
        // 0xAB123456 has red 0x56, green 0x34 and blue 0x12, which gives the pixel 0xFF563412.
        COLORREF colourRef;
        std::uint32_t pixel;
    } cases[] = {
        {0x000000FFu, 0xFFFF0000u}, {0x0000FF00u, 0xFF00FF00u}, {0x00FF0000u, 0xFF0000FFu},
        {0x0000C8C8u, 0xFFC8C800u}, {0xAB123456u, 0xFF563412u}, // the top byte is ignored
    };
    for (const auto& c : cases) {
        RasterDC dc(4, 3);
        dc.FillSolidRect(0, 0, 4, 3, 0);
        // SetPixel returns the colour exactly as it was passed, ignored top byte included.
        EXPECT_EQ(dc.SetPixel(2, 1, c.colourRef), c.colourRef);
        EXPECT_EQ(dc.Buffer().Pixel(2, 1), c.pixel);
        EXPECT_EQ(dc.Buffer().Pixel(1, 1), kBlack);
        // PixelOf must convert as the device does, since the scaled label tests build their
        // expected background with it.
        EXPECT_EQ(PixelOf(c.colourRef), c.pixel);
    }
}

TEST(RasterDC, PixelsOutsideAreClipped)
{
    RasterDC dc(5, 4);
    dc.FillSolidRect(0, 0, 5, 4, RGB(1, 2, 3));
    const std::vector<std::uint32_t> before = PixelsOf(dc.Buffer());
    // The points just past each edge come first. The extreme values would overflow a careless
    // offset calculation, and (INT_MAX, 2) has a valid row, so only the column test can reject it.
    const int outside[][2] = {{-1, 0}, {5, 0}, {0, -1}, {0, 4}, {5, 4}, {INT_MIN, INT_MAX}, {INT_MAX, 2}};
    for (const auto& p : outside)
        dc.SetPixel(p[0], p[1], RGB(255, 255, 255));
    // The whole picture is compared because an unclipped write can land on a valid pixel: in rows
    // of 5, (5, 0) has the same offset as (0, 1).
    EXPECT_EQ(PixelsOf(dc.Buffer()), before);
    const CRect clip = dc.GetClipBox();
    EXPECT_EQ(clip.left, 0);
    EXPECT_EQ(clip.top, 0);
    EXPECT_EQ(clip.right, 5);
    EXPECT_EQ(clip.bottom, 4);
}

TEST(RasterDC, FillIsClipped)
{
    RasterDC dc(6, 5);
    dc.FillSolidRect(0, 0, 6, 5, 0);
    dc.FillSolidRect(-5, -5, 3, 2, RGB(255, 0, 0));
    dc.FillSolidRect(4, 3, 100, 100, RGB(0, 255, 0));
    dc.FillSolidRect(3, 3, 1, 1, RGB(0, 0, 255)); // empty: right before left
    // One column wide and far to the left of the picture, yet it spans all rows, and its height,
    // bottom minus top, does not fit in an int.
    dc.FillSolidRect(INT_MIN, INT_MIN, INT_MIN + 1, INT_MAX, RGB(0, 0, 255));
    // The four boxes checked here cover all 30 pixels and share only (3, 2), so a stray blue pixel
    // from the last two fills would show up in one of them.
    EXPECT_EQ(ColoursIn(dc.Buffer(), {0, 0, 3, 2}), std::set<std::uint32_t>{0xFFFF0000u});
    EXPECT_EQ(ColoursIn(dc.Buffer(), {4, 3, 6, 5}), std::set<std::uint32_t>{0xFF00FF00u});
    EXPECT_EQ(ColoursIn(dc.Buffer(), {0, 2, 4, 5}), std::set<std::uint32_t>{kBlack});
    EXPECT_EQ(ColoursIn(dc.Buffer(), {3, 0, 6, 3}), std::set<std::uint32_t>{kBlack});
}

// The caller's memory, with rows longer than the picture: the pixels past each row stay untouched.
TEST(RasterDC, DrawsIntoTheCallersMemory)
{
    std::vector<std::uint32_t> memory(5 * 3, 0x12345678u);
    // Three pixels wide and three high, with rows 5 apart: pixel (x, y) is memory[y * 5 + x], and
    // columns 3 and 4 are padding.
    PixelBuffer buffer(memory.data(), 3, 3, 5);
    ASSERT_EQ(buffer.Stride(), 5);
    RasterDC dc(buffer);
    // The device works on the caller's buffer object itself and not on a copy, so the buffer has
    // to outlive the device.
    EXPECT_EQ(dc.DirectPixels(), &buffer);
    dc.FillSolidRect(-10, -10, 10, 10, RGB(255, 255, 255));
    dc.SetPixel(1, 1, RGB(0, 0, 255));
    // Column 3 is inside the row's stride but outside the picture. Clipping by stride instead of
    // width would overwrite the padding at memory[8].
    dc.SetPixel(3, 1, RGB(0, 0, 255));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) {
            const std::uint32_t expected = x >= 3 ? 0x12345678u : (x == 1 && y == 1 ? 0xFF0000FFu : kWhite);
            EXPECT_EQ(memory[static_cast<std::size_t>(y * 5 + x)], expected) << x << "," << y;
        }
}

TEST(RasterDC, BadMemoryGivesAnEmptyBuffer)
{
    std::uint32_t pixel = 0;
    // In turn: no memory, no width, a stride of 1 for rows of 2 pixels, a negative height, and two
    // owned buffers with an impossible size. One bad value empties the buffer altogether, so
    // PixelBuffer(10, 0) reports width 0 as well.
    const PixelBuffer cases[] = {
        PixelBuffer(nullptr, 3, 3, 3), PixelBuffer(&pixel, 0, 1, 1), PixelBuffer(&pixel, 2, 1, 1),
        PixelBuffer(&pixel, 1, -1, 1), PixelBuffer(-4, 10), PixelBuffer(10, 0),
    };
    for (const PixelBuffer& buffer : cases) {
        EXPECT_TRUE(buffer.Empty());
        EXPECT_EQ(buffer.Width(), 0);
        EXPECT_EQ(buffer.Height(), 0);
    }
}

// Large pictures take another kind of memory; it starts at zero, like small ones, and moves with the buffer.
TEST(RasterDC, OwnMemoryStartsAtZeroAndMoves)
{
    for (const auto& size : {std::pair{7, 5}, std::pair{1920, 1080}, std::pair{1024, 512}}) {
        PixelBuffer buffer(size.first, size.second);
        ASSERT_EQ(buffer.Width(), size.first);
        ASSERT_EQ(buffer.Height(), size.second);
        EXPECT_EQ(buffer.Stride(), size.first);
        // Checked before anything is drawn. Zero also means zero alpha, unlike the opaque black
        // that a fill with colour 0 leaves.
        EXPECT_EQ(ColoursIn(buffer, {0, 0, size.first, size.second}), std::set<std::uint32_t>{0u});

        RasterDC dc(buffer);
        dc.FillSolidRect(0, 0, size.first, size.second, RGB(0, 0, 128));
        dc.SetPixel(size.first - 1, size.second - 1, RGB(255, 255, 0));
        // Kept to show that a move hands over the same memory instead of copying the pixels. The
        // device above refers to the buffer being moved from, so it is not used after this point.
        const std::uint32_t* bits = buffer.Bits();

        PixelBuffer moved(std::move(buffer));
        EXPECT_TRUE(buffer.Empty());
        EXPECT_EQ(moved.Bits(), bits);
        EXPECT_EQ(moved.Pixel(size.first - 1, size.second - 1), 0xFFFFFF00u);
        EXPECT_EQ(moved.Pixel(0, 0), 0xFF000080u);
        // The target already has memory of its own, so the assignment has to replace that and not
        // merely fill an empty buffer.
        PixelBuffer assigned(2, 2);
        assigned = std::move(moved);
        EXPECT_EQ(assigned.Bits(), bits);
        EXPECT_EQ(assigned.Width(), size.first);
    }
}

TEST(RasterDC, EmptyDevice)
{
    RasterDC dc(0, 0);
    dc.FillSolidRect(0, 0, 10, 10, 0);
    dc.SetPixel(0, 0, 0);
    // Text on a device without pixels still counts as success, and measuring below still gives a
    // real width.
    EXPECT_TRUE(dc.TextOut(0, 0, "Z=x", 3));
    EXPECT_EQ(dc.GetClipBox().right, 0);
    EXPECT_EQ(dc.GetClipBox().bottom, 0);
    EXPECT_GT(dc.GetTextExtent("Z=x", 3).cx, 0);
}

// The cell is 16 pixels high, as the font the labels were first drawn in; the text and its opaque
// box fill exactly that cell.
TEST(RasterDC, LabelCellAndColours)
{
    const int width = Width("Z=x*y");
    // The advances of Z, =, x, * and y, 48 pixels in all, so the box drawn below covers columns 10
    // to 57 and rows 5 to 20.
    EXPECT_EQ(width, 11 + 12 + 9 + 7 + 9);
    EXPECT_EQ(Width(""), 0);

    RasterDC dc(120, 40);
    dc.FillSolidRect(0, 0, 120, 40, RGB(0, 0, 255));
    dc.SetBkColor(RGB(0, 0, 0));
    dc.SetTextColor(RGB(255, 255, 255));
    dc.TextOut(10, 5, "Z=x*y", 5);
    const PixelBuffer& label = dc.Buffer();
    // The set must be exactly these two colours: an intermediate shade from smoothed glyph edges
    // would fail, and so would a box without any text in it.
    EXPECT_EQ(ColoursIn(label, {10, 5, 10 + width, 21}), (std::set<std::uint32_t>{kBlack, kWhite}));
    // The strips above, below, left and right of the cell make up the rest of the picture, and all
    // of it must keep the blue fill.
    std::set<std::uint32_t> around = ColoursIn(label, {0, 0, 120, 5});
    const std::set<std::uint32_t> sides[] = {ColoursIn(label, {0, 21, 120, 40}), ColoursIn(label, {0, 5, 10, 21}),
                                             ColoursIn(label, {10 + width, 5, 120, 21})};
    for (const auto& side : sides)
        around.insert(side.begin(), side.end());
    EXPECT_EQ(around, std::set<std::uint32_t>{0xFF0000FFu});
}

TEST(RasterDC, LabelLooksTheSameOnAnyBackground)
{
    const std::vector<std::uint32_t> onBlue = Label(RGB(0, 0, 255), "Z=(sin(x)+cos(y))/60");
    const std::vector<std::uint32_t> onYellow = Label(RGB(255, 255, 0), "Z=(sin(x)+cos(y))/60");
    const int width = Width("Z=(sin(x)+cos(y))/60");
    // Guards against a comparison that passes because the label is nearly empty. The label may run
    // past the picture, hence the limit of 120 on the columns below.
    ASSERT_GT(width, 100);
    for (int y = 5; y < 21; ++y)
        for (int x = 10; x < std::min(10 + width, 120); ++x)
            EXPECT_EQ(onBlue[static_cast<std::size_t>(y * 120 + x)], onYellow[static_cast<std::size_t>(y * 120 + x)]);
}

TEST(RasterDC, LabelsOffThePictureAreClipped)
{
    const std::string text = "Z=exponencial(-(x*x+y*y)/20)";
    const int width = Width(text);
    // The first two positions cut the label at a corner. At -width it ends just before column 0,
    // and at row 40 it starts just below the picture. The last three make position plus size, or
    // position alone, reach the limits of int.
    const int at[][2] = {{-30, -7}, {100, 30}, {-width, 0}, {0, 40}, {INT_MIN, INT_MIN}, {INT_MAX - 3, 10},
                         {110 - width, INT_MAX}};
    for (const auto& p : at) {
        RasterDC dc(120, 40);
        dc.FillSolidRect(0, 0, 120, 40, RGB(0, 0, 255));
        dc.SetBkColor(RGB(0, 0, 0));
        dc.SetTextColor(RGB(255, 255, 255));
        EXPECT_TRUE(dc.TextOut(p[0], p[1], text.data(), static_cast<int>(text.size())));
        // Every pixel inside the box and the picture is black or white, every other one blue.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 120; ++x) {
                // Widened to long long because INT_MAX - 3 + width would overflow an int.
                const bool inBox = x >= static_cast<long long>(p[0]) && x < static_cast<long long>(p[0]) + width
                                   && y >= static_cast<long long>(p[1]) && y < static_cast<long long>(p[1]) + 16;
                const std::uint32_t pixel = dc.Buffer().Pixel(x, y);
                // Blue is neither black nor white, so the one comparison catches both a missing
                // label pixel and one drawn outside the box.
                EXPECT_EQ(inBox, pixel == kBlack || pixel == kWhite) << p[0] << "," << p[1] << " at " << x << "," << y;
            }
    }
}

TEST(RasterDC, LabelTextIsWindows1252)
{
    // 0x80 is the euro sign in Windows-1252, a control character in Latin-1.
    EXPECT_EQ(Width("\x80"), 10);
    // The pixels are compared as well, so that a question mark drawn in place of the character, or
    // an e without its accent, is noticed.
    EXPECT_NE(Label(RGB(0, 0, 0), "Z=\x80"), Label(RGB(0, 0, 0), "Z=?"));
    EXPECT_NE(Label(RGB(0, 0, 0), "Z=\xE9"), Label(RGB(0, 0, 0), "Z=e"));
}

// Qt set the label text by shaping it, and the font keeps its rules: "ff", "fi", "fl", "ffi" and
// "ffl" are single glyphs, a soft hyphen is invisible and does not part them, a tab moves to the next
// multiple of 80 pixels.
TEST(RasterDC, LabelTextIsSetAsQtSetIt)
{
    // "fff" is the pair plus a single f, 11 + 6 = 17, and "f\ti" goes to the stop at 80 and adds 4
    // for the i. The literal "f\xAD" "f" is split because the second f would otherwise be read as
    // another hex digit. The null character needs a std::string of length 1, since a plain literal
    // would end before it.
    const struct
    {
        std::string text;
        int width;
    } cases[] = {
        {"f", 6},          {"ff", 11},          {"f\xAD" "f", 11}, {"fff", 17},     {"ffi", 16},
        {"fi", 10},        {"f\xAD\xAD" "i", 10}, {"f i", 15},      {"f\ti", 84},    {"\t", 80},
        {".\t", 80},       {"x\t\t", 160},      {"\xAD", 0},       {"\n\r\f", 0},   {std::string(1, '\0'), 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Width(c.text), c.width) << c.text;
    // "fi" is 10 wide, the same as f and i set apart (6 + 4), so only the pixels can tell them
    // apart. A newline has no width but does separate the letters, while a soft hyphen does not.
    EXPECT_NE(Label(RGB(0, 0, 0), "fi"), Label(RGB(0, 0, 0), "f\ni"));
    EXPECT_EQ(Label(RGB(0, 0, 0), "fi"), Label(RGB(0, 0, 0), "f\xADi"));
}

namespace {

// text printed white on black at (x, y) over a picture of the size filled with blue, set at a scale.
PixelBuffer ScaledLabel(double scale, int x, int y, int width, int height, const std::string& text)
{
    PixelBuffer picture(width, height);
    RasterDC dc(picture);
    // The scale enlarges the text only: x, y and the filled rectangle remain in device pixels. It
    // has to be set before TextOut to take effect.
    dc.SetTextScale(scale);
    dc.FillSolidRect(0, 0, width, height, RGB(0, 0, 255));
    dc.SetBkColor(RGB(0, 0, 0));
    dc.SetTextColor(RGB(255, 255, 255));
    dc.TextOut(x, y, text.data(), static_cast<int>(text.size()));
    return picture;
}

} // namespace

// On a screen of pixel ratio 2 or 3 every pixel of the label becomes a square of 2 x 2 or 3 x 3.
TEST(RasterDC, ScaledLabelRepeatsEachPixel)
{
    const std::string text = "Z=sen(x)*y/9";
    const int width = Width(text);
    // The picture is exactly as large as the label, so its pixel (x, y) is the label's own pixel,
    // ready to be looked up for each scale.
    const PixelBuffer plain = ScaledLabel(1.0, 0, 0, width, 16, text);
    for (int scale : {2, 3}) {
        RasterDC measure(1, 1);
        measure.SetTextScale(scale);
        const CSize extent = measure.GetTextExtent(text.data(), static_cast<int>(text.size()));
        EXPECT_EQ(extent.cx, width * scale);
        EXPECT_EQ(extent.cy, 16 * scale);

        const int left = 7, top = 5;
        // The extra 20 columns and 10 rows leave a blue margin on all four sides, which shows
        // whether the enlarged label spills out of its box.
        const PixelBuffer scaled = ScaledLabel(scale, left, top, width * scale + 20, 16 * scale + 10, text);
        for (int y = 0; y < scaled.Height(); ++y)
            for (int x = 0; x < scaled.Width(); ++x) {
                const bool inBox = x >= left && x < left + width * scale && y >= top && y < top + 16 * scale;
                // At scale 2, columns 7 and 8 both read label column 0, and columns 9 and 10 read
                // column 1.
                const std::uint32_t expected =
                    inBox ? plain.Pixel((x - left) / scale, (y - top) / scale) : PixelOf(RGB(0, 0, 255));
                ASSERT_EQ(scaled.Pixel(x, y), expected) << scale << " at " << x << "," << y;
            }
    }
}

// A ratio that is not whole still gives a sharp label of the enlarged size: each pixel of the box takes
// the label's pixel nearest to its centre.
TEST(RasterDC, LabelAtAFractionalScaleStaysSharp)
{
    const std::string text = "Z=x*y";
    const int width = Width(text);
    const PixelBuffer plain = ScaledLabel(1.0, 0, 0, width, 16, text);
    RasterDC measure(1, 1);
    measure.SetTextScale(1.5);
    const CSize extent = measure.GetTextExtent(text.data(), static_cast<int>(text.size()));
    // One and a half times the width, rounded up when the width is odd: 48 gives 72, and 49 would
    // give 74.
    EXPECT_EQ(extent.cx, (width * 3 + 1) / 2);
    EXPECT_EQ(extent.cy, 24);

    const PixelBuffer scaled = ScaledLabel(1.5, 0, 0, extent.cx, extent.cy, text);
    // The centre x + 0.5 divided by 1.5 is (2x + 1) / 3, so columns 0 to 5 read label columns 0,
    // 1, 1, 2, 3, 3. The limit matters for an odd width, where the rounded-up last column would
    // read one past the end: with 49, column 73 gives 49. Sixteen rows become exactly 24, so rows
    // need no limit.
    for (int y = 0; y < extent.cy; ++y)
        for (int x = 0; x < extent.cx; ++x)
            ASSERT_EQ(scaled.Pixel(x, y), plain.Pixel(std::min((2 * x + 1) / 3, width - 1), (2 * y + 1) / 3)) << x << "," << y;
}

TEST(RasterDC, ScaledLabelsOffThePictureAreClipped)
{
    const std::string text = "Z=exponencial(-(x*x+y*y)/20)";
    const int width = Width(text) * 2;
    // At (-width + 1, -31) only the label's last column and last row reach the picture, which
    // leaves the single pixel (0, 0).
    const int at[][2] = {{-30, -7}, {100, 30}, {-width, 0}, {-width + 1, -31}, {INT_MIN, INT_MIN},
                         {INT_MAX - 3, 10}, {110 - width, INT_MAX}};
    for (const auto& p : at) {
        const PixelBuffer picture = ScaledLabel(2.0, p[0], p[1], 120, 40, text);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 120; ++x) {
                const bool inBox = x >= static_cast<long long>(p[0]) && x < static_cast<long long>(p[0]) + width
                                   && y >= static_cast<long long>(p[1]) && y < static_cast<long long>(p[1]) + 32;
                const std::uint32_t pixel = picture.Pixel(x, y);
                EXPECT_EQ(inBox, pixel == kBlack || pixel == kWhite) << p[0] << "," << p[1] << " at " << x << "," << y;
            }
    }
    // The part that shows is the part of the whole label that lies there.
    const PixelBuffer whole = ScaledLabel(2.0, 0, 0, width, 32, text);
    // Both offsets are odd, so the picture's edge cuts through a doubled pixel: column 0 shows the
    // second half of label column 25, and row 0 the second half of label row 4. Of the 32 rows, 23
    // remain visible.
    const PixelBuffer shifted = ScaledLabel(2.0, -51, -9, 120, 40, text);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 120; ++x)
            ASSERT_EQ(shifted.Pixel(x, y), whole.Pixel(x + 51, y + 9)) << x << "," << y;
}

TEST(RasterDC, TextScaleBelowOneOrNotANumberIsOne)
{
    const std::string text = "Z=x";
    const std::vector<std::uint32_t> plain = PixelsOf(ScaledLabel(1.0, 3, 4, 60, 30, text));
    // NaN compares false with every number, so a check written only as "less than one" would let
    // it through.
    for (double scale : {0.5, 0.0, -2.0, std::nan("")})
        EXPECT_EQ(PixelsOf(ScaledLabel(scale, 3, 4, 60, 30, text)), plain) << scale;
}
