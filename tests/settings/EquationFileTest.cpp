/*
 * Pins the bytes of the equation file and what the decoders do with damaged ones. A file is a
 * 112-byte record, optionally followed by a 48-byte domain extension tagged QDOM and then a
 * 12-byte drawing extension tagged QDRW. The tests encode shared sample settings, compare the
 * result with bytes written by hand, or patch and cut copies at fixed offsets and pass them to the
 * decoder. Those offsets stand as plain numbers in the tables, so a change of layout has to be
 * carried into each of them. The last test holds the manual pages to the encoded sizes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "settings/EquationFile.h"
#include "tests/support/SourceText.h"

namespace {

// The base for most files built here. The rotation is negative, so its sign must survive; the
// bytes within each colour differ, so a wrong byte order shows; and hidden and levelColour differ,
// so swapping their flags shows too.
PlotSettings SampleSettings()
{
    PlotSettings s;
    SetFormula(s, "exponencial(-(x*x+y*y)/20)");
    s.inclination = 30;
    s.rotation = -7;
    s.background = 0x00123456;
    s.lineColour = 0x00ABCDEF;
    s.hidden = 1;
    s.levelColour = 0;
    return s;
}

} // namespace

TEST(EquationFile, RecordLayoutByteForByte)
{
    unsigned char record[kEquationRecordSize];
    // Filling with 0xAA first exposes any byte the encoder leaves unwritten, because the expected
    // padding and reserved bytes are zero.
    std::memset(record, 0xAA, sizeof record);
    EncodeEquationRecord(SampleSettings(), record);

    std::vector<unsigned char> expected(kEquationRecordSize, 0);
    const char* formula = "exponencial(-(x*x+y*y)/20)";
    // Only the 26 characters are copied. The vector starts as zeros, which supplies the terminator
    // and requires zeros from there up to offset 91.
    std::memcpy(expected.data(), formula, std::strlen(formula));
    const unsigned char tail[] = {
        30, 0, 0, 0,                 // inclination
        0xF9, 0xFF, 0xFF, 0xFF,      // rotation -7
        0x56, 0x34, 0x12, 0x00,      // background
        0xEF, 0xCD, 0xAB, 0x00,      // line colour
        1, 0, 0, 0,                  // flags, reserved
    };
    // The tail starts at 92 and is 20 bytes long, so it ends exactly at 112, the size of the
    // record.
    std::memcpy(expected.data() + 92, tail, sizeof tail);
    EXPECT_EQ(std::vector<unsigned char>(record, record + kEquationRecordSize), expected);
}

TEST(EquationFile, RoundTripKeepsEverythingExactly)
{
    PlotSettings in = SampleSettings();
    // 90 characters is the longest formula that fits: they take offsets 0 to 89 and the terminator
    // takes 90.
    std::string longest(90, 'x');
    SetFormula(in, longest.c_str());
    unsigned char record[kEquationRecordSize];
    EncodeEquationRecord(in, record);

    PlotSettings out;
    ASSERT_EQ(DecodeEquationRecord(record, sizeof record, out), EquationFileError::None);
    EXPECT_STREQ(out.formula, longest.c_str());
    EXPECT_EQ(out.inclination, in.inclination);
    EXPECT_EQ(out.rotation, in.rotation);
    EXPECT_EQ(out.background, in.background);
    EXPECT_EQ(out.lineColour, in.lineColour);
    EXPECT_EQ(out.hidden, 1);
    EXPECT_EQ(out.levelColour, 0);
}

TEST(EquationFile, DamagedRecordsAreRefusedAndLeaveSettingsAlone)
{
    unsigned char record[kEquationRecordSize];
    EncodeEquationRecord(SampleSettings(), record);

    PlotSettings kept;
    EXPECT_EQ(DecodeEquationRecord(record, kEquationRecordSize - 1, kept), EquationFileError::TooShort);
    EXPECT_EQ(DecodeEquationRecord(record, 0, kept), EquationFileError::TooShort);

    // This overwrites offsets 0 to 90 and leaves the zero that the encoder put at 91. The record
    // must still be refused, so a terminator at 91 does not count.
    std::memset(record, 'x', 91);
    EXPECT_EQ(DecodeEquationRecord(record, sizeof record, kept), EquationFileError::NoTerminator);
    // These are the defaults of PlotSettings. The record has hidden set to 1, so a decoder that
    // stored fields before finding the fault would be caught here.
    EXPECT_STREQ(kept.formula, "(sin(x)+cos(y))/60");
    EXPECT_EQ(kept.hidden, 0);

    record[90] = '\0'; // a terminator at offset 90 is the last one allowed
    EXPECT_EQ(DecodeEquationRecord(record, sizeof record, kept), EquationFileError::None);
    EXPECT_EQ(std::strlen(kept.formula), 90u);
}

TEST(EquationFile, AnyNonZeroFlagCountsAsOnAndAnglesPassAsStored)
{
    unsigned char record[kEquationRecordSize];
    PlotSettings s = SampleSettings();
    s.inclination = 400;
    // The lowest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating it directly would give a wider type.
    s.rotation = -2147483647 - 1;
    EncodeEquationRecord(s, record);
    // Offsets 108 and 109 hold hidden and levelColour. Values other than 0 and 1 must come out as
    // exactly 1, not as the stored byte.
    record[108] = 0x7F;
    record[109] = 0xFF;
    PlotSettings out;
    ASSERT_EQ(DecodeEquationRecord(record, sizeof record, out), EquationFileError::None);
    EXPECT_EQ(out.hidden, 1);
    EXPECT_EQ(out.levelColour, 1);
    EXPECT_EQ(out.inclination, 400);
    EXPECT_EQ(out.rotation, -2147483647 - 1);
}

namespace {

// The pointer borrows the string's buffer, so it is good only while that string lives and is not
// changed. A temporary passed here lasts until the end of the full expression, which is long
// enough for a decode call in the same expression.
const unsigned char* Bytes(const std::string& file)
{
    return reinterpret_cast<const unsigned char*>(file.data());
}

std::string WithDomain(const PlotDomain& domain)
{
    PlotSettings s = SampleSettings();
    s.domain = domain;
    return EncodeEquationFile(s);
}

// Overwrites eight bytes in place, so the file keeps its size as long as at + 8 is within it.
// Closer to the end, replace would lengthen the string, and the case would then test the size
// instead of the value.
void PutDoubleAt(std::string& file, std::size_t at, double value)
{
    unsigned char bits[8];
    std::memcpy(bits, &value, sizeof bits); // the test machine is little-endian, as the format
    file.replace(at, 8, reinterpret_cast<const char*>(bits), 8);
}

// file with bytes written over it at at.
std::string Replaced(std::string file, std::size_t at, const std::string& bytes)
{
    // The file is taken by value, so the caller's good copy stays intact for the next case. The
    // bytes' own length decides how many are overwritten, so strings with zeros in them need an
    // explicit length.
    file.replace(at, bytes.size(), bytes);
    return file;
}

// One row of a refusal table; what only labels the failure message, so that the broken row can be
// found.
struct DamagedFile
{
    const char* what;
    std::string file;
    EquationFileError error;
};

// Each file is refused with its error, and the settings it was read into are left untouched.
void ExpectRefused(const std::vector<DamagedFile>& cases)
{
    for (const DamagedFile& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh settings for each case, with a formula that is neither the default nor the
        // sample's, so both a partial read and a reset to defaults would show. Axes and domain
        // start off, which catches an extension applied before a later fault was found.
        PlotSettings kept;
        SetFormula(kept, "kept");
        EXPECT_EQ(DecodeEquationFile(Bytes(c.file), c.file.size(), kept), c.error);
        EXPECT_STREQ(kept.formula, "kept");
        EXPECT_FALSE(kept.axes || kept.domain.has_value());
    }
}

} // namespace

// Without a domain the file is the record alone, byte for byte; with one, the record unchanged and
// the extension laid out as documented.
TEST(EquationFile, DomainExtensionLayout)
{
    unsigned char record[kEquationRecordSize];
    EncodeEquationRecord(SampleSettings(), record);
    const std::string plain(reinterpret_cast<const char*>(record), sizeof record);
    EXPECT_EQ(EncodeEquationFile(SampleSettings()), plain);

    // The 160 bytes are 112 for the record, 8 for the extension's header, 32 for four doubles and
    // 8 for two counts.
    const std::string file = WithDomain(PlotDomain{-3, 3, -0.5, 1e6, 1000, 2});
    ASSERT_EQ(file.size(), 160u);
    EXPECT_EQ(file.substr(0, 112), plain);
    // The header is the tag, a two-byte version 1 and a two-byte length, low byte first. The
    // length 0x28 is 40: it counts the doubles and counts but not the header. Each piece states
    // its size because a plain literal would end at its first zero byte.
    const std::string expected = std::string("QDOM\x01\x00\x28\x00", 8)
        + std::string("\x00\x00\x00\x00\x00\x00\x08\xC0", 8)   // -3
        + std::string("\x00\x00\x00\x00\x00\x00\x08\x40", 8)   // 3
        + std::string("\x00\x00\x00\x00\x00\x00\xE0\xBF", 8)   // -0.5
        + std::string("\x00\x00\x00\x00\x80\x84\x2E\x41", 8)   // 1e6
        + std::string("\xE8\x03\x00\x00\x02\x00\x00\x00", 8);  // 1000, 2
    EXPECT_EQ(file.substr(112), expected);
}

TEST(EquationFile, DomainReadsBackAndAbsenceClearsIt)
{
    // Neither -1e-3 nor its neighbours in decimal are exact in binary, yet the comparison below is
    // for equality: the doubles must come back bit for bit.
    const PlotDomain domain{-10.25, 7, -1e-3, 4, 34, 999};
    PlotSettings out;
    ASSERT_EQ(DecodeEquationFile(Bytes(WithDomain(domain)), 160, out), EquationFileError::None);
    ASSERT_TRUE(out.domain.has_value());
    EXPECT_EQ(*out.domain, domain);
    EXPECT_EQ(out.rotation, -7);

    // A file without the extension has no domain, whatever the settings held before.
    const std::string plain = EncodeEquationFile(SampleSettings());
    ASSERT_EQ(DecodeEquationFile(Bytes(plain), plain.size(), out), EquationFileError::None);
    EXPECT_FALSE(out.domain.has_value());
    // The record's reader stops at the record.
    PlotSettings recordOnly;
    const std::string file = WithDomain(domain);
    ASSERT_EQ(DecodeEquationRecord(Bytes(file), file.size(), recordOnly), EquationFileError::None);
    EXPECT_FALSE(recordOnly.domain.has_value());
}

// Each way the extension can be cut or broken is refused, and the settings are left untouched.
TEST(EquationFile, DamagedDomainExtensionIsRefused)
{
    // Offsets in this file: tag 112, version 116, length 118, x from 120, x to 128, y from 136, y
    // to 144, columns 152, rows 156. The bounds matter to the cases below: writing -3 at 144 puts
    // y to below y from, which is -2, and writing -3 at 128 makes it equal to x from.
    const std::string good = WithDomain(PlotDomain{-3, 3, -2, 2, 40, 30});
    auto with = [&](std::size_t at, const std::string& bytes) { return Replaced(good, at, bytes); };
    auto withDouble = [&](std::size_t at, double value) {
        std::string file = good;
        PutDoubleAt(file, at, value);
        return file;
    };
    // A file that ends too early is DomainCut, and one with wrong contents or bytes left over is
    // DomainBroken. The 48 spaces match the extension's size, so that case fails on its contents
    // and not on its length.
    ExpectRefused({
        {"one byte past the record", good.substr(0, 113), EquationFileError::DomainCut},
        {"cut in the header", good.substr(0, 118), EquationFileError::DomainCut},
        {"cut in the counts", good.substr(0, 159), EquationFileError::DomainCut},
        {"byte after the extension", good + std::string(1, '\0'), EquationFileError::DomainBroken},
        {"tag", with(112, "QDOX"), EquationFileError::DomainBroken},
        {"text after the record", std::string(good, 0, 112) + std::string(48, ' '), EquationFileError::DomainBroken},
        {"version 2", with(116, std::string("\x02\x00", 2)), EquationFileError::DomainBroken},
        {"version 0", with(116, std::string("\x00\x00", 2)), EquationFileError::DomainBroken},
        {"length 41", with(118, std::string("\x29\x00", 2)), EquationFileError::DomainBroken},
        {"length 39", with(118, std::string("\x27\x00", 2)), EquationFileError::DomainBroken},
        {"x from NaN", withDouble(120, std::nan("")), EquationFileError::DomainBroken},
        {"x to infinite", withDouble(128, HUGE_VAL), EquationFileError::DomainBroken},
        {"y from beyond the limit", withDouble(136, -1e6 - 1), EquationFileError::DomainBroken},
        {"y to below y from", withDouble(144, -3), EquationFileError::DomainBroken},
        {"x span empty", withDouble(128, -3), EquationFileError::DomainBroken},
        {"one column", with(152, std::string("\x01\x00\x00\x00", 4)), EquationFileError::DomainBroken},
        {"negative rows", with(156, std::string("\xFF\xFF\xFF\xFF", 4)), EquationFileError::DomainBroken},
        {"1001 rows", with(156, std::string("\xE9\x03\x00\x00", 4)), EquationFileError::DomainBroken},
    });
}

namespace {

PlotSettings WithDrawing(bool axes, bool fill, bool lines, ColourScale scale)
{
    PlotSettings s = SampleSettings();
    s.axes = axes;
    s.fill = fill;
    s.lines = lines;
    s.colourScale = scale;
    return s;
}

} // namespace

// Default drawing options add nothing, so every file written before them is written as it was; any
// other choice adds the drawing extension after the record, or after the domain's extension.
TEST(EquationFile, DrawingExtensionLayout)
{
    const std::string plain = EncodeEquationFile(SampleSettings());
    ASSERT_EQ(plain.size(), 112u);
    // These four values are the defaults spelled out, so setting them explicitly must not add the
    // extension either.
    EXPECT_EQ(EncodeEquationFile(WithDrawing(false, false, true, ColourScale::Levels)), plain);

    const std::string axes = EncodeEquationFile(WithDrawing(true, false, true, ColourScale::Levels));
    EXPECT_EQ(axes.substr(0, 112), plain);
    // After the tag come version 1, length 4 and one byte each for axes, fill, lines and colour
    // scale. Here they are 1, 0, 1 and 0, the last being Levels.
    EXPECT_EQ(axes.substr(112), std::string("QDRW\x01\x00\x04\x00\x01\x00\x01\x00", 12));

    PlotSettings both = WithDrawing(false, true, false, ColourScale::Viridis);
    both.domain = PlotDomain{-3, 3, -0.5, 1e6, 1000, 2};
    const std::string file = EncodeEquationFile(both);
    ASSERT_EQ(file.size(), 172u);
    // The domain's part must be the same bytes as without drawing options; the drawing extension
    // then starts at 160 and makes 172 in all.
    EXPECT_EQ(file.substr(0, 160), WithDomain(*both.domain));
    EXPECT_EQ(file.substr(160), std::string("QDRW\x01\x00\x04\x00\x00\x01\x00\x01", 12));
}

TEST(EquationFile, DrawingOptionsReadBackWithAndWithoutADomain)
{
    const PlotSettings cases[] = {
        WithDrawing(true, false, true, ColourScale::Levels),
        WithDrawing(false, true, true, ColourScale::Levels),
        WithDrawing(false, true, false, ColourScale::Viridis),
        WithDrawing(true, true, true, ColourScale::Viridis),
    };
    // The loop copies each case, so the domain set on the second pass does not reach the table.
    // Every case departs from the defaults somewhere, so the extension is written each time: 124
    // bytes without a domain and 172 with one, which is how the printed size tells the passes
    // apart.
    for (PlotSettings in : cases) {
        for (bool domain : {false, true}) {
            if (domain)
                in.domain = PlotDomain{-1, 1, -2, 2, 12, 23};
            const std::string file = EncodeEquationFile(in);
            PlotSettings out;
            ASSERT_EQ(DecodeEquationFile(Bytes(file), file.size(), out), EquationFileError::None);
            EXPECT_TRUE(out == in) << file.size();
        }
    }
    // Reading a file without the extension gives back the defaults, whatever the settings held.
    PlotSettings out = WithDrawing(true, true, false, ColourScale::Viridis);
    const std::string plain = EncodeEquationFile(SampleSettings());
    ASSERT_EQ(DecodeEquationFile(Bytes(plain), plain.size(), out), EquationFileError::None);
    EXPECT_FALSE(out.axes || out.fill);
    EXPECT_TRUE(out.lines);
    EXPECT_EQ(out.colourScale, ColourScale::Levels);
}

TEST(EquationFile, DamagedDrawingExtensionIsRefused)
{
    // In this file the tag is at 112, the version at 116, the length at 118, and axes, fill, lines
    // and scale at 120 to 123. In the one with a domain the extension starts at 160.
    const std::string alone = EncodeEquationFile(WithDrawing(true, true, true, ColourScale::Viridis));
    PlotSettings withDomain = WithDrawing(true, false, true, ColourScale::Levels);
    withDomain.domain = PlotDomain{-3, 3, -2, 2, 40, 30};
    const std::string after = EncodeEquationFile(withDomain);
    // Right after the record, a cut tag such as QD could begin either extension and is reported as
    // DomainCut. After a domain only QDRW may follow, so the same two bytes give DrawingCut, while
    // an x there gives DomainBroken. The order is fixed: a domain behind the drawing options is
    // refused, as is a second drawing extension.
    ExpectRefused({
        {"cut in the tag", alone.substr(0, 114), EquationFileError::DomainCut},
        {"cut in the header", alone.substr(0, 118), EquationFileError::DrawingCut},
        {"cut in the flags", alone.substr(0, 123), EquationFileError::DrawingCut},
        {"cut after a domain", after.substr(0, 162), EquationFileError::DrawingCut},
        {"cut in its header after a domain", after.substr(0, 166), EquationFileError::DrawingCut},
        {"a byte after it", alone + std::string(1, '\0'), EquationFileError::DrawingBroken},
        {"twice", alone + alone.substr(112), EquationFileError::DrawingBroken},
        {"before the domain", alone + after.substr(112, 48), EquationFileError::DrawingBroken},
        {"version 2", Replaced(alone, 116, std::string("\x02\x00", 2)), EquationFileError::DrawingBroken},
        {"length 5", Replaced(alone, 118, std::string("\x05\x00", 2)), EquationFileError::DrawingBroken},
        {"a flag of 2", Replaced(alone, 121, std::string("\x02", 1)), EquationFileError::DrawingBroken},
        {"an unknown scale", Replaced(alone, 123, std::string("\x02", 1)), EquationFileError::DrawingBroken},
        {"another tag after a domain", Replaced(after, 160, "QDRX"), EquationFileError::DomainBroken},
        {"a byte after a domain", after.substr(0, 160) + "x", EquationFileError::DomainBroken},
    });
}

// Both manual pages are written by hand; their FILES sections must give the sizes the files have: the
// record, what a domain adds and the total, and what drawing options add.
TEST(EquationFile, BothManualPagesGiveTheFilesSizes)
{
    PlotSettings withDomain;
    withDomain.domain = PlotDomain{-3, 3, -2, 2, 40, 30};
    PlotSettings withBoth = withDomain;
    withBoth.axes = 1;
    // The sizes come from encoding, not from constants, so a change of format fails this test
    // until both pages are updated. The differences give each extension's share: 160 - 112 = 48
    // and 172 - 160 = 12.
    const std::size_t record = EncodeEquationFile(PlotSettings{}).size();
    const std::size_t domain = EncodeEquationFile(withDomain).size();
    const std::size_t both = EncodeEquationFile(withBoth).size();
    const std::string sizes[] = {
        "un registro de " + std::to_string(record) + " bytes",
        std::to_string(domain - record) + " bytes más",
        "(" + std::to_string(domain) + " en total)",
        std::to_string(both - domain) + " bytes más",
    };
    for (const char* page : {"res/man/quelt.1", "res/man/quelt-render.1"}) {
        const std::string section = ManualSection(ReadSourceText(page), "ARCHIVOS");
        // This ends the whole test, so when the first page lacks the section the second is not
        // looked at.
        ASSERT_FALSE(section.empty()) << page << " has no section ARCHIVOS";
        // Lines are broken where the page's source breaks them: compare with single spaces.
        std::string words;
        // A newline becomes a space, and a space or newline is dropped when the text so far
        // already ends in a space: "112\n  bytes" becomes "112 bytes".
        for (const char c : section)
            if (!((c == ' ' || c == '\n') && !words.empty() && words.back() == ' '))
                words += c == '\n' ? ' ' : c;
        for (const std::string& size : sizes)
            EXPECT_NE(words.find(size), std::string::npos) << page << ": «" << size << "»";
    }
}
