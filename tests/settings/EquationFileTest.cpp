#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "settings/EquationFile.h"

namespace {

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
    std::memset(record, 0xAA, sizeof record);
    EncodeEquationRecord(SampleSettings(), record);

    std::vector<unsigned char> expected(kEquationRecordSize, 0);
    const char* formula = "exponencial(-(x*x+y*y)/20)";
    std::memcpy(expected.data(), formula, std::strlen(formula));
    const unsigned char tail[] = {
        30, 0, 0, 0,                 // inclination
        0xF9, 0xFF, 0xFF, 0xFF,      // rotation -7
        0x56, 0x34, 0x12, 0x00,      // background
        0xEF, 0xCD, 0xAB, 0x00,      // line colour
        1, 0, 0, 0,                  // flags, reserved
    };
    std::memcpy(expected.data() + 92, tail, sizeof tail);
    EXPECT_EQ(std::vector<unsigned char>(record, record + kEquationRecordSize), expected);
}

TEST(EquationFile, RoundTripKeepsEverythingExactly)
{
    PlotSettings in = SampleSettings();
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

    std::memset(record, 'x', 91);
    EXPECT_EQ(DecodeEquationRecord(record, sizeof record, kept), EquationFileError::NoTerminator);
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
    s.rotation = -2147483647 - 1;
    EncodeEquationRecord(s, record);
    record[108] = 0x7F;
    record[109] = 0xFF;
    PlotSettings out;
    ASSERT_EQ(DecodeEquationRecord(record, sizeof record, out), EquationFileError::None);
    EXPECT_EQ(out.hidden, 1);
    EXPECT_EQ(out.levelColour, 1);
    EXPECT_EQ(out.inclination, 400);
    EXPECT_EQ(out.rotation, -2147483647 - 1);
}
