#include "settings/EquationFile.h"

#include <cstring>

namespace {

void PutLittleEndian32(unsigned char* out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
}

std::uint32_t GetLittleEndian32(const unsigned char* in)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    return value;
}

} // namespace

void EncodeEquationRecord(const PlotSettings& settings, unsigned char record[kEquationRecordSize])
{
    std::memset(record, 0, kEquationRecordSize);
    std::size_t length = strnlen(settings.formula, kFormulaCapacity - 1);
    std::memcpy(record, settings.formula, length);
    PutLittleEndian32(record + 92, static_cast<std::uint32_t>(settings.inclination));
    PutLittleEndian32(record + 96, static_cast<std::uint32_t>(settings.rotation));
    PutLittleEndian32(record + 100, settings.background);
    PutLittleEndian32(record + 104, settings.lineColour);
    record[108] = settings.hidden ? 1 : 0;
    record[109] = settings.levelColour ? 1 : 0;
}

EquationFileError DecodeEquationRecord(const unsigned char* data, std::size_t size, PlotSettings& settings)
{
    if (size < kEquationRecordSize)
        return EquationFileError::TooShort;
    const void* terminator = std::memchr(data, 0, kFormulaCapacity);
    if (!terminator)
        return EquationFileError::NoTerminator;

    PlotSettings loaded = settings;
    SetFormula(loaded, reinterpret_cast<const char*>(data));
    loaded.inclination = static_cast<std::int32_t>(GetLittleEndian32(data + 92));
    loaded.rotation = static_cast<std::int32_t>(GetLittleEndian32(data + 96));
    loaded.background = GetLittleEndian32(data + 100);
    loaded.lineColour = GetLittleEndian32(data + 104);
    loaded.hidden = data[108] ? 1 : 0;
    loaded.levelColour = data[109] ? 1 : 0;
    settings = loaded;
    return EquationFileError::None;
}
