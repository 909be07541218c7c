#pragma once
// The equation file: one 112-byte little-endian record, no header.
//   0  formula, zero-terminated, at most 90 characters
//  92  inclination (int32)   96 rotation (int32)
// 100  background (COLORREF) 104 line colour (COLORREF)
// 108  hidden-line flag      109 colour-by-level flag     110..111 reserved

#include <cstddef>

#include "settings/PlotSettings.h"

constexpr std::size_t kEquationRecordSize = 112;

enum class EquationFileError
{
    None,
    TooShort,     // fewer than 112 bytes
    NoTerminator, // no zero byte within the formula's first 91 bytes
};

// Writes the record; bytes without meaning are zero.
void EncodeEquationRecord(const PlotSettings& settings, unsigned char record[kEquationRecordSize]);

// Reads the first record of data. On an error, settings are left untouched.
// Flag bytes other than 0 count as on; angles are passed on as stored.
EquationFileError DecodeEquationRecord(const unsigned char* data, std::size_t size, PlotSettings& settings);
