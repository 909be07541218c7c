#pragma once
// The equation file: one 112-byte little-endian record, no header.
//   0  formula, zero-terminated, at most 90 characters
//  92  inclination (int32)   96 rotation (int32)
// 100  background (COLORREF) 104 line colour (COLORREF)
// 108  hidden-line flag      109 colour-by-level flag     110..111 reserved
// Settings beyond the record add extensions after it, which a reader of the record alone never
// reaches; settings without them are the record alone, as files always were. Each extension is
// written only when the settings need it, at most once, in this order, after an 8-byte header:
//   0  tag (4 bytes)        4 version (uint16)          6 length of what follows (uint16)
// "QDOM", version 1, 40 bytes, for a domain and its mesh:
//   8  x from, x to, y from, y to (IEEE 754 doubles)    40 points along x (int32)  44 along y (int32)
// "QDRW", version 1, 4 bytes, for settings that draw more than the wire mesh (HasDrawingOptions):
//   8  axes (0 or 1)        9 fill (0 or 1)             10 lines (0 or 1)
//  11  colour scale (0 levels, 1 viridis)
// "QZRG", version 1, 20 bytes, for a z range other than all the heights:
//   8  choice (1 given, 2 trimmed)  9..11 zero          12 z from, 20 z to (doubles; zero unless given)
// "QSHP", version 1, 8 bytes, for level curves, a map or light (HasShapeOptions):
//   8  curves (0 none, 1 surface, 2 base, 3 both)       9 view (0 perspective, 1 map)
//  10  light (0 or 1)       11 zero                     12 levels (int32; 0 at the z axis's ticks)
// "QPAR", version 1, 132 bytes, for parameters:
//   8  count (1 to 4)       9..11 zero
//  12  four entries of 32 bytes, those past the count zero: letter (1 byte), 7 zero bytes, value,
//      least, greatest (doubles)
// The whole is little-endian; the values keep CheckPlotDomain's, CheckPlotZRange's and
// CheckPlotParameters' limits.

#include <cstddef>
#include <string>

#include "settings/PlotSettings.h"

constexpr std::size_t kEquationRecordSize = 112;
constexpr std::size_t kDomainExtensionSize = 48;
constexpr std::size_t kDrawingExtensionSize = 12;
constexpr std::size_t kZRangeExtensionSize = 28;
constexpr std::size_t kShapeExtensionSize = 16;
constexpr std::size_t kParametersExtensionSize = 140;
// Every extension's size, in the order a file holds them; a new one is added here and to the table
// that reads and writes it.
constexpr std::size_t kExtensionSizes[] = {kDomainExtensionSize, kDrawingExtensionSize, kZRangeExtensionSize,
                                           kShapeExtensionSize, kParametersExtensionSize};
constexpr std::size_t kEquationFileMaxSize = [] {
    std::size_t size = kEquationRecordSize;
    for (std::size_t extension : kExtensionSizes)
        size += extension;
    return size;
}();

enum class EquationFileError
{
    None,
    TooShort,     // fewer than 112 bytes
    NoTerminator, // no zero byte within the formula's first 91 bytes
    DomainCut,     // more than the record, less than the record and its first extension
    DomainBroken,  // a domain extension with a wrong tag, version or length, or a domain outside the
                   // limits; bytes after the record or the domain that begin no extension
    DrawingCut,    // a drawing extension cut short
    DrawingBroken, // a drawing extension with a wrong version, length or value, or bytes after it
    ZRangeCut,     // each later extension cut short, or damaged or followed by bytes that begin none
    ZRangeBroken,
    ShapeCut,
    ShapeBroken,
    ParametersCut,
    ParametersBroken,
};

// Writes the record; bytes without meaning are zero.
void EncodeEquationRecord(const PlotSettings& settings, unsigned char record[kEquationRecordSize]);

// The bytes of a whole file: the record, then the domain's extension when settings have a domain, then
// the drawing extension when they have drawing options.
std::string EncodeEquationFile(const PlotSettings& settings);

// Reads a whole file: the record and, after it, each extension at most once, the domain's first, each
// sound. On an error, settings are left untouched; without an extension the settings have no domain
// and the default drawing options.
EquationFileError DecodeEquationFile(const unsigned char* data, std::size_t size, PlotSettings& settings);

// Reads the first record of data, as a reader of the record alone does; the domain is left as it was. On an error, settings are left untouched.
// Flag bytes other than 0 count as on; angles are passed on as stored.
EquationFileError DecodeEquationRecord(const unsigned char* data, std::size_t size, PlotSettings& settings);
