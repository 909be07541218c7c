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
    const std::size_t domainBytes = settings.domain ? kDomainExtensionSize : 0;
    Require(size >= kEquationRecordSize + domainBytes, "a domain only from a whole extension");
    const std::size_t drawingBytes = size - kEquationRecordSize - domainBytes;
    Require(drawingBytes == 0 || drawingBytes == kDrawingExtensionSize, "nothing but whole extensions");
    Require(drawingBytes != 0 || !HasDrawingOptions(settings), "drawing options only from their extension");
    Require(!settings.domain || CheckPlotDomain(*settings.domain) == PlotDomainFault::None,
            "a domain read keeps the limits");

    const std::string file = EncodeEquationFile(settings);
    PlotSettings reread;
    SetFormula(reread, "");
    Require(DecodeEquationFile(reinterpret_cast<const unsigned char*>(file.data()), file.size(), reread) ==
                    EquationFileError::None &&
                settings == reread,
            "a file written from what was read reads back the same");
    Require(file.size() == kEquationRecordSize + domainBytes + (HasDrawingOptions(settings) ? kDrawingExtensionSize : 0),
            "the record alone without options");
    // A drawing extension of default options is read but not written again.
    Require(std::memcmp(file.data() + kEquationRecordSize, data + kEquationRecordSize,
                        file.size() - kEquationRecordSize) == 0,
            "an extension read is written back byte for byte");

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
