/*
 * Builds plot settings with one or more extensions, encodes them, and checks the bytes, the way
 * back through the decoder and the refusal of damaged files. Small builders make the settings;
 * byte helpers spell out the expected layout or patch a good file at a fixed offset. Those offsets
 * rest on a plain file of 112 bytes: the first extension starts there with a four-byte tag, a
 * two-byte version and a two-byte payload length, so its payload starts at 120.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "settings/EquationFile.h"

// The z range, shape and parameter extensions, which follow the domain's and the drawing's.

namespace {

// The pointer leads into the string passed in, so that string must outlive its use; the tests pass
// named strings, not temporaries.
const unsigned char* Bytes(const std::string& file)
{
    return reinterpret_cast<const unsigned char*>(file.data());
}

std::string DoubleBytes(double value)
{
    char bits[8];
    std::memcpy(bits, &value, sizeof bits); // the test machine is little-endian, as the format
    return std::string(bits, 8);
}

// Overwrites as many bytes as it is given, so the file keeps its size. A zero byte must come as a
// string with an explicit length: the literal "\x00" alone would make an empty string and change
// nothing.
std::string Replaced(std::string file, std::size_t at, const std::string& bytes)
{
    file.replace(at, bytes.size(), bytes);
    return file;
}

PlotSettings WithZRange(ZRangeChoice choice, double from, double to)
{
    PlotSettings s;
    s.zRange = PlotZRange{choice, from, to};
    return s;
}

PlotSettings WithShape(ContourPlacement contours, std::int32_t levels, PlotView view, bool shade)
{
    PlotSettings s;
    s.contours = contours;
    s.contourLevels = levels;
    s.view = view;
    s.shade = shade;
    return s;
}

// Takes the entries unchecked, repeated letters included, which the last test needs. Callers give
// at most four, the number of slots the file lays out.
PlotSettings WithParameters(std::vector<PlotParameter> entries)
{
    PlotSettings s;
    s.parameters.count = static_cast<std::int32_t>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        s.parameters.entries[i] = entries[i];
    return s;
}

std::string Zeros(std::size_t n)
{
    return std::string(n, '\0');
}

} // namespace

// An extension whose settings are at their defaults is left out, so each of these files must equal
// the plain one byte for byte.
TEST(EquationFileExtensions, DefaultsAddNothing)
{
    const std::string plain = EncodeEquationFile(PlotSettings{});
    EXPECT_EQ(plain.size(), 112u);
    EXPECT_EQ(EncodeEquationFile(WithZRange(ZRangeChoice::All, 0, 0)), plain);
    EXPECT_EQ(EncodeEquationFile(WithShape(ContourPlacement::None, 0, PlotView::Perspective, false)), plain);
    EXPECT_EQ(EncodeEquationFile(WithParameters({})), plain);
}

TEST(EquationFileExtensions, LayoutByteForByte)
{
    const std::string plain = EncodeEquationFile(PlotSettings{});

    const std::string given = EncodeEquationFile(WithZRange(ZRangeChoice::Given, -1.5, 2));
    ASSERT_EQ(given.size(), 140u);
    EXPECT_EQ(given.substr(0, 112), plain);
    // The length 0x14 is 20: four bytes for the choice and the zeros after it, then two doubles.
    // With the eight bytes of header that makes 28, hence the 140 above.
    EXPECT_EQ(given.substr(112), std::string("QZRG\x01\x00\x14\x00\x01\x00\x00\x00", 12) + DoubleBytes(-1.5)
                                     + DoubleBytes(2));
    const std::string trimmed = EncodeEquationFile(WithZRange(ZRangeChoice::Trimmed, 0, 0));
    EXPECT_EQ(trimmed.substr(112), std::string("QZRG\x01\x00\x14\x00\x02\x00\x00\x00", 12) + Zeros(16));

    const std::string shape = EncodeEquationFile(WithShape(ContourPlacement::Both, 12, PlotView::Map, true));
    // The payload of 8 bytes is curves 3, view 1, light 1, a zero byte, then the 12 levels as a
    // little-endian 32-bit number.
    EXPECT_EQ(shape.substr(112), std::string("QSHP\x01\x00\x08\x00\x03\x01\x01\x00\x0c\x00\x00\x00", 16));

    const std::string parameters = EncodeEquationFile(WithParameters({{'a', 1.5, -2, 2}, {'t', 0, 0, 6.25}}));
    ASSERT_EQ(parameters.size(), 252u);
    // The length 0x84 is 132: 4 bytes for the count and four slots of 32, whatever the count. Two
    // entries therefore leave the 64 zero bytes added at the end.
    std::string expected = std::string("QPAR\x01\x00\x84\x00\x02\x00\x00\x00", 12);
    expected += "a" + Zeros(7) + DoubleBytes(1.5) + DoubleBytes(-2) + DoubleBytes(2);
    expected += "t" + Zeros(7) + DoubleBytes(0) + DoubleBytes(0) + DoubleBytes(6.25);
    expected += Zeros(64);
    EXPECT_EQ(parameters.substr(112), expected);
}

// Every extension at once comes in one order, the domain's first, and reads back whole.
TEST(EquationFileExtensions, AllTogetherInOrderReadBack)
{
    PlotSettings in = WithParameters({{'a', -1, -5, 5}, {'b', 2, 1, 3}, {'c', 0, -1e6, 1e6}, {'t', 0.5, 0, 1}});
    in.domain = PlotDomain{-2, 2, -3, 3, 50, 60};
    in.fill = true;
    in.zRange = PlotZRange{ZRangeChoice::Given, -4, 4};
    in.contours = ContourPlacement::Base;
    in.contourLevels = 7;
    const std::string file = EncodeEquationFile(in);
    ASSERT_EQ(file.size(), kEquationFileMaxSize);
    EXPECT_EQ(file.size(), 356u);
    // Each offset is the one before plus the whole size of the extension there: 48, 12, 28 and 16
    // bytes. The parameters' 140 bytes then bring the file to 356.
    const std::size_t tags[] = {112, 160, 172, 200, 216};
    const char* names[] = {"QDOM", "QDRW", "QZRG", "QSHP", "QPAR"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(file.substr(tags[i], 4), names[i]);
    PlotSettings out;
    ASSERT_EQ(DecodeEquationFile(Bytes(file), file.size(), out), EquationFileError::None);
    EXPECT_TRUE(out == in);

    // Each alone, or with some of the others, reads back too.
    for (const PlotSettings& one : {WithZRange(ZRangeChoice::Trimmed, 0, 0),
                                    WithShape(ContourPlacement::Surface, 0, PlotView::Perspective, false),
                                    WithShape(ContourPlacement::None, 0, PlotView::Perspective, true),
                                    WithParameters({{'z', 3, 3, 4}})}) {
        const std::string alone = EncodeEquationFile(one);
        // Starts from the full settings, not from defaults, so the comparison holds only if the
        // decoder resets what the file leaves out.
        PlotSettings read = in;
        ASSERT_EQ(DecodeEquationFile(Bytes(alone), alone.size(), read), EquationFileError::None);
        EXPECT_TRUE(read == one) << alone.size();
    }
}

TEST(EquationFileExtensions, DamagedOnesAreRefused)
{
    // Each of these files has a single extension. In the z range the bounds lie at 124 and 132; in
    // the parameters the first entry has its letter at 124 and its value, least and greatest at
    // 132, 140 and 148.
    const std::string zr = EncodeEquationFile(WithZRange(ZRangeChoice::Given, -1, 1));
    const std::string shape = EncodeEquationFile(WithShape(ContourPlacement::Surface, 5, PlotView::Perspective, false));
    const std::string params = EncodeEquationFile(WithParameters({{'a', 1, -5, 5}}));
    struct Case
    {
        const char* what;
        std::string file;
        // Missing bytes give a Cut error, wrong ones a Broken error. What cannot follow an
        // extension is charged to the one before it: a z range after a shape makes the shape
        // broken.
        EquationFileError error;
    } cases[] = {
        {"z range cut", zr.substr(0, 139), EquationFileError::ZRangeCut},
        {"z range choice 0", Replaced(zr, 120, std::string("\x00", 1)), EquationFileError::ZRangeBroken},
        {"z range choice 3", Replaced(zr, 120, "\x03"), EquationFileError::ZRangeBroken},
        {"z range reserved byte", Replaced(zr, 121, "\x01"), EquationFileError::ZRangeBroken},
        {"z range upside down", Replaced(zr, 124, DoubleBytes(2)), EquationFileError::ZRangeBroken},
        {"z range NaN", Replaced(zr, 132, DoubleBytes(std::nan(""))), EquationFileError::ZRangeBroken},
        {"z range beyond the limit", Replaced(zr, 132, DoubleBytes(1e6 + 1)), EquationFileError::ZRangeBroken},
        {"trimmed with bounds", Replaced(Replaced(zr, 120, "\x02"), 124, DoubleBytes(0.5)),
         EquationFileError::ZRangeBroken},
        {"z range version 2", Replaced(zr, 116, "\x02"), EquationFileError::ZRangeBroken},
        {"z range twice", zr + zr.substr(112), EquationFileError::ZRangeBroken},
        {"shape cut", shape.substr(0, 120), EquationFileError::ShapeCut},
        {"curves 4", Replaced(shape, 120, "\x04"), EquationFileError::ShapeBroken},
        {"view 2", Replaced(shape, 121, "\x02"), EquationFileError::ShapeBroken},
        {"light 2", Replaced(shape, 122, "\x02"), EquationFileError::ShapeBroken},
        {"101 levels", Replaced(shape, 124, std::string("\x65\x00\x00\x00", 4)), EquationFileError::ShapeBroken},
        {"negative levels", Replaced(shape, 124, "\xff\xff\xff\xff"), EquationFileError::ShapeBroken},
        {"shape before a z range", shape + zr.substr(112), EquationFileError::ShapeBroken},
        {"parameters cut", params.substr(0, 251), EquationFileError::ParametersCut},
        {"no parameter", Replaced(params, 120, std::string("\x00", 1)), EquationFileError::ParametersBroken},
        {"five parameters", Replaced(params, 120, "\x05"), EquationFileError::ParametersBroken},
        {"letter x", Replaced(params, 124, "x"), EquationFileError::ParametersBroken},
        {"letter e", Replaced(params, 124, "e"), EquationFileError::ParametersBroken},
        {"capital letter", Replaced(params, 124, "A"), EquationFileError::ParametersBroken},
        {"value above the greatest", Replaced(params, 132, DoubleBytes(6)), EquationFileError::ParametersBroken},
        {"least not below the greatest", Replaced(params, 140, DoubleBytes(5)), EquationFileError::ParametersBroken},
        {"an entry past the count", Replaced(params, 156, "b"), EquationFileError::ParametersBroken},
        {"a byte after them", params + "x", EquationFileError::ParametersBroken},
        {"a z range after them", params + zr.substr(112), EquationFileError::ParametersBroken},
        {"a byte after the drawing options", EncodeEquationFile([] {
                                                 PlotSettings s;
                                                 s.axes = true;
                                                 return s;
                                             }()) + "x",
         EquationFileError::DrawingBroken},
        {"the start of a tag after the drawing options", EncodeEquationFile([] {
                                                             // QZ is how QZRG begins, so the file counts as
                                                             // ending inside a z range; the x of the case above
                                                             // begins no tag and counts against the drawing
                                                             // options.
                                                             PlotSettings s;
                                                             s.axes = true;
                                                             return s;
                                                         }()) + "QZ",
         EquationFileError::ZRangeCut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A refused file must leave the caller's settings alone: the formula set here and the
        // default z range and parameters have to be there after the call.
        PlotSettings kept;
        SetFormula(kept, "kept");
        EXPECT_EQ(DecodeEquationFile(Bytes(c.file), c.file.size(), kept), c.error);
        EXPECT_STREQ(kept.formula, "kept");
        EXPECT_EQ(kept.zRange.choice, ZRangeChoice::All);
        EXPECT_EQ(kept.parameters.count, 0);
    }
}

TEST(EquationFileExtensions, RepeatedParameterLettersAreRefused)
{
    const std::string file = EncodeEquationFile(WithParameters({{'a', 1, -5, 5}, {'b', 1, -5, 5}}));
    // Byte 156 is the second entry's letter: 112 of the plain file, 8 of header, 4 of count and 32
    // of the first entry.
    const std::string repeated = Replaced(file, 156, "a");
    PlotSettings out;
    EXPECT_EQ(DecodeEquationFile(Bytes(repeated), repeated.size(), out), EquationFileError::ParametersBroken);
    // The same rule holds for settings in memory, with no file between.
    EXPECT_EQ(CheckPlotParameters(WithParameters({{'a', 1, -5, 5}, {'a', 1, -5, 5}}).parameters).fault,
              PlotParameterFault::Repeated);
}
