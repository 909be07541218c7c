// The equation-file reader on any bytes; whatever it accepts, and whose formula the program would take
// (it refuses a file whose formula fails the syntax check), is drawn whole at a small size, as the view
// draws a file it has just opened. Bytes past the 112-byte record, which a reader ignores, choose the
// picture's size and label corner.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/BufferDC.h"
#include "fuzz/FuzzCheck.h"
#include "plot/PlotPicture.h"
#include "settings/EquationFile.h"

namespace {

bool SameSettings(const PlotSettings& a, const PlotSettings& b)
{
    return std::strcmp(a.formula, b.formula) == 0 && a.inclination == b.inclination && a.rotation == b.rotation &&
           a.hidden == b.hidden && a.levelColour == b.levelColour && a.background == b.background &&
           a.lineColour == b.lineColour;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PlotSettings settings;
    if (DecodeEquationRecord(data, size, settings) != EquationFileError::None)
        return 0;
    Require(std::memchr(settings.formula, 0, sizeof settings.formula) != nullptr, "the formula is terminated");
    Require(settings.hidden <= 1 && settings.levelColour <= 1, "flags read as 0 or 1");

    unsigned char record[kEquationRecordSize];
    EncodeEquationRecord(settings, record);
    PlotSettings reread;
    SetFormula(reread, "");
    Require(DecodeEquationRecord(record, sizeof record, reread) == EquationFileError::None &&
                SameSettings(settings, reread),
            "a record written from what was read reads back the same");

    PlotRequest request;
    std::string refused;

    const std::uint8_t* extra = data + kEquationRecordSize;
    const std::size_t extraSize = size - kEquationRecordSize;
    const int width = extraSize > 0 ? extra[0] % 161 : 120;
    const int height = extraSize > 1 ? extra[1] % 121 : 90;
    const LabelCorner corner = extraSize > 2 ? static_cast<LabelCorner>(extra[2] % 5) : LabelCorner::BottomRight;

    if (!AcceptPlotSettings(settings, PlotFrame{corner, CSize{width, height}}, request, refused))
        return 0;

    static std::vector<COLORREF> storage;
    BufferDC dc(width, height, storage);
    DrawPlotPicture(dc, request);
    return 0;
}
