#pragma once
// The equation file: one 112-byte little-endian record, no header.
//   0  formula, zero-terminated, at most 90 characters
//  92  inclination (int32)   96 rotation (int32)
// 100  background (COLORREF) 104 line colour (COLORREF)
// 108  hidden-line flag      109 colour-by-level flag     110..111 reserved
// Settings with a domain and mesh add one extension after the record, which a reader of the record
// alone never reaches; without one the file is the record alone, as it always was.
// 112  tag "QDOM"            116 version (uint16, 1)       118 length of what follows (uint16, 40)
// 120  x from, x to, y from, y to (IEEE 754 doubles)
// 152  points along x (int32) 156 points along y (int32)
// Settings that draw more than the wire mesh (HasDrawingOptions) add a second extension, after the
// domain's when there is one:
//   0  tag "QDRW"           4 version (uint16, 1)        6 length of what follows (uint16, 4)
//   8  axes (0 or 1)        9 fill (0 or 1)             10 lines (0 or 1)
//  11  colour scale (0 levels, 1 viridis)
// The whole is little-endian; the values keep CheckPlotDomain's limits.

#include <cstddef>
#include <string>

#include "settings/PlotSettings.h"

constexpr std::size_t kEquationRecordSize = 112;
constexpr std::size_t kDomainExtensionSize = 48;
constexpr std::size_t kDrawingExtensionSize = 12;
constexpr std::size_t kEquationFileMaxSize = kEquationRecordSize + kDomainExtensionSize + kDrawingExtensionSize;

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
