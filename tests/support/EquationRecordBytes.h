#pragma once
// One equation record as the bytes of a file: the formula and rotation given, every other setting
// at its default. No Qt.

#include <string>

#include "settings/EquationFile.h"

inline std::string EquationRecordBytes(const char* formula, int rotation)
{
    PlotSettings settings;
    SetFormula(settings, formula);
    settings.rotation = rotation;
    unsigned char record[kEquationRecordSize];
    EncodeEquationRecord(settings, record);
    return std::string(reinterpret_cast<const char*>(record), sizeof record);
}
