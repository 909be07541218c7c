#include "settings/EquationFile.h"

#include <algorithm>
#include <cmath>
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

constexpr char kDomainTag[4] = {'Q', 'D', 'O', 'M'};
constexpr std::uint16_t kDomainVersion = 1;
constexpr std::uint16_t kDomainPayloadSize = kDomainExtensionSize - 8;

void PutLittleEndian16(unsigned char* out, std::uint16_t value)
{
    out[0] = static_cast<unsigned char>(value);
    out[1] = static_cast<unsigned char>(value >> 8);
}

std::uint16_t GetLittleEndian16(const unsigned char* in)
{
    return static_cast<std::uint16_t>(in[0] | (in[1] << 8));
}

void PutDouble(unsigned char* out, double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    PutLittleEndian32(out, static_cast<std::uint32_t>(bits));
    PutLittleEndian32(out + 4, static_cast<std::uint32_t>(bits >> 32));
}

double GetDouble(const unsigned char* in)
{
    const std::uint64_t bits = GetLittleEndian32(in) | (static_cast<std::uint64_t>(GetLittleEndian32(in + 4)) << 32);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void EncodeDomainExtension(const PlotDomain& domain, unsigned char* out)
{
    std::memcpy(out, kDomainTag, sizeof kDomainTag);
    PutLittleEndian16(out + 4, kDomainVersion);
    PutLittleEndian16(out + 6, kDomainPayloadSize);
    PutDouble(out + 8, domain.xFrom);
    PutDouble(out + 16, domain.xTo);
    PutDouble(out + 24, domain.yFrom);
    PutDouble(out + 32, domain.yTo);
    PutLittleEndian32(out + 40, static_cast<std::uint32_t>(domain.cols));
    PutLittleEndian32(out + 44, static_cast<std::uint32_t>(domain.rows));
}

// The extension's domain, when every field is sound; in holds exactly kDomainExtensionSize bytes.
bool DecodeDomainExtension(const unsigned char* in, PlotDomain& domain)
{
    if (std::memcmp(in, kDomainTag, sizeof kDomainTag) != 0 || GetLittleEndian16(in + 4) != kDomainVersion ||
        GetLittleEndian16(in + 6) != kDomainPayloadSize)
        return false;
    PlotDomain read{GetDouble(in + 8),
                    GetDouble(in + 16),
                    GetDouble(in + 24),
                    GetDouble(in + 32),
                    static_cast<std::int32_t>(GetLittleEndian32(in + 40)),
                    static_cast<std::int32_t>(GetLittleEndian32(in + 44))};
    // The bounds' check refuses NaNs and infinities with every other value beyond the limit.
    if (CheckPlotDomain(read) != PlotDomainFault::None)
        return false;
    domain = read;
    return true;
}

constexpr char kDrawingTag[4] = {'Q', 'D', 'R', 'W'};
constexpr std::uint16_t kDrawingVersion = 1;
constexpr std::uint16_t kDrawingPayloadSize = kDrawingExtensionSize - 8;

void EncodeDrawingExtension(const PlotSettings& settings, unsigned char* out)
{
    std::memcpy(out, kDrawingTag, sizeof kDrawingTag);
    PutLittleEndian16(out + 4, kDrawingVersion);
    PutLittleEndian16(out + 6, kDrawingPayloadSize);
    out[8] = settings.axes ? 1 : 0;
    out[9] = settings.fill ? 1 : 0;
    out[10] = settings.lines ? 1 : 0;
    out[11] = static_cast<unsigned char>(settings.colourScale);
}

// The drawing options, when every field is sound; in holds exactly kDrawingExtensionSize bytes.
// Unlike the record's flags, only 0 and 1 are read: a later version may give the bytes more values.
bool DecodeDrawingExtension(const unsigned char* in, PlotSettings& settings)
{
    if (std::memcmp(in, kDrawingTag, sizeof kDrawingTag) != 0 || GetLittleEndian16(in + 4) != kDrawingVersion
        || GetLittleEndian16(in + 6) != kDrawingPayloadSize)
        return false;
    for (int flag = 8; flag < 12; ++flag)
        if (in[flag] > 1)
            return false;
    settings.axes = in[8] != 0;
    settings.fill = in[9] != 0;
    settings.lines = in[10] != 0;
    settings.colourScale = in[11] != 0 ? ColourScale::Viridis : ColourScale::Levels;
    return true;
}

// Whether the rest of a file begins with tag, or is shorter than a tag and the start of it: a cut
// extension rather than bytes that begin none.
bool BeginsWithTag(const unsigned char* rest, std::size_t size, const char (&tag)[4])
{
    return std::memcmp(rest, tag, std::min(size, sizeof tag)) == 0;
}

} // namespace

std::string EncodeEquationFile(const PlotSettings& settings)
{
    unsigned char bytes[kEquationFileMaxSize];
    EncodeEquationRecord(settings, bytes);
    std::size_t size = kEquationRecordSize;
    if (settings.domain) {
        EncodeDomainExtension(*settings.domain, bytes + kEquationRecordSize);
        size += kDomainExtensionSize;
    }
    if (HasDrawingOptions(settings)) {
        EncodeDrawingExtension(settings, bytes + size);
        size += kDrawingExtensionSize;
    }
    return std::string(reinterpret_cast<const char*>(bytes), size);
}

EquationFileError DecodeEquationFile(const unsigned char* data, std::size_t size, PlotSettings& settings)
{
    PlotSettings loaded = settings;
    const EquationFileError recordError = DecodeEquationRecord(data, size, loaded);
    if (recordError != EquationFileError::None)
        return recordError;
    const PlotSettings defaults;
    loaded.domain.reset();
    loaded.axes = defaults.axes;
    loaded.fill = defaults.fill;
    loaded.lines = defaults.lines;
    loaded.colourScale = defaults.colourScale;

    const unsigned char* rest = data + kEquationRecordSize;
    std::size_t left = size - kEquationRecordSize;
    // A rest shorter than a tag is a cut domain extension, the first that may come.
    if (left > 0 && !(left >= sizeof kDrawingTag && BeginsWithTag(rest, left, kDrawingTag))) {
        if (left < kDomainExtensionSize)
            return EquationFileError::DomainCut;
        PlotDomain domain;
        if (!DecodeDomainExtension(rest, domain))
            return EquationFileError::DomainBroken;
        loaded.domain = domain;
        rest += kDomainExtensionSize;
        left -= kDomainExtensionSize;
    }
    if (left > 0) {
        if (!BeginsWithTag(rest, left, kDrawingTag))
            return EquationFileError::DomainBroken;
        if (left < kDrawingExtensionSize)
            return EquationFileError::DrawingCut;
        if (left > kDrawingExtensionSize || !DecodeDrawingExtension(rest, loaded))
            return EquationFileError::DrawingBroken;
    }
    settings = loaded;
    return EquationFileError::None;
}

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
