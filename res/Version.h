#pragma once
// The version record: file and product version 1.0.0.1 and its Spanish string block.

namespace Version {

constexpr int kFileVersion[4] = {1, 0, 0, 1}; // file and product version alike

struct VersionString
{
    const char* name;
    const char* value;
};

// Block "0C0A04B0": Spanish (Spain, modern sort), Unicode.
constexpr const char* kBlockName = "0C0A04B0";
constexpr VersionString kStrings[] = {
    {"CompanyName", ""},
    {"FileDescription", "Aplicación MFC Quelt"},
    {"FileVersion", "1, 0, 0, 1"},
    {"InternalName", "Quelt"},
    {"LegalTrademarks", ""},
    {"OriginalFilename", "Quelt.EXE"},
    {"ProductName", "Aplicación Quelt"},
    {"ProductVersion", "1, 0, 0, 1"},
};

} // namespace Version
