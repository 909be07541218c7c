// The equation-file reader on any bytes; whatever it accepts, and whose formula the program would take
// (it refuses a file whose formula fails the syntax check), is drawn whole at a small size, as the view
// draws a file it has just opened, over the domain of its extension if it has one. The record's two
// reserved bytes, which a reader ignores, choose the picture's size and label corner.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/BufferDC.h"
#include "fuzz/FuzzCheck.h"
#include "plot/PlotPicture.h"
#include "settings/EquationFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PlotSettings settings;
    if (DecodeEquationFile(data, size, settings) != EquationFileError::None)
        return 0;
    Require(std::memchr(settings.formula, 0, sizeof settings.formula) != nullptr, "the formula is terminated");
    Require(settings.hidden <= 1 && settings.levelColour <= 1, "flags read as 0 or 1");
    Require(!settings.domain || CheckPlotDomain(*settings.domain) == PlotDomainFault::None,
            "a domain read keeps the limits");
    if (size == kEquationRecordSize) {
        PlotSettings recordOnly;
        Require(DecodeEquationRecord(data, size, recordOnly) == EquationFileError::None &&
                    recordOnly == settings,
                "the record alone holds no extension's settings");
    }

    const std::string file = EncodeEquationFile(settings);
    PlotSettings reread;
    SetFormula(reread, "");
    Require(DecodeEquationFile(reinterpret_cast<const unsigned char*>(file.data()), file.size(), reread) ==
                    EquationFileError::None &&
                settings == reread,
            "a file written from what was read reads back the same");
    // An extension of default settings is read but not written again, so the file written may be
    // shorter than the one read, never longer.
    Require(file.size() <= size, "nothing written that was not read");
    Require(file.size() < size || std::memcmp(file.data() + kEquationRecordSize, data + kEquationRecordSize,
                                              size - kEquationRecordSize) == 0,
            "the extensions read are written back byte for byte");
    PlotRequest request;
    std::string refused;

    const int width = data[110] % 161;
    const int height = data[111] % 121;
    const LabelCorner corner = static_cast<LabelCorner>((data[110] ^ data[111]) % 5);

    if (!AcceptPlotSettings(settings, PlotFrame{corner, CSize{width, height}}, request, refused))
        return 0;

    static std::vector<COLORREF> storage;
    BufferDC dc(width, height, storage);
    DrawPlotPicture(dc, request);
    return 0;
}
