/*
 * Translates plot settings to and from the bytes of an equation file: a fixed-size record, then
 * optional tagged extensions. Both directions walk one table of extensions. Encoding appends those
 * the settings need, in table order; decoding steps through the bytes after the record and accepts
 * a tag only at or after the table position it has reached. Decoding fills a copy of the settings
 * and assigns it to the caller's object at the very end, so a failure leaves that object as it
 * was.
 */
#include "settings/EquationFile.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "settings/LittleEndian.h"

namespace {

// Four bytes of tag, two of version and two of payload length; that length does not count these
// eight bytes.
constexpr std::size_t kExtensionHeaderSize = 8;

// Writes 40 bytes: four doubles from offset 0, then the two counts at 32 and 36. The domain is
// dereferenced without a test, so this may run only when settings hold one, which the table's
// present function establishes.
void EncodeDomain(const PlotSettings& settings, unsigned char* out)
{
    const PlotDomain& domain = *settings.domain;
    PutDouble(out, domain.xFrom);
    PutDouble(out + 8, domain.xTo);
    PutDouble(out + 16, domain.yFrom);
    PutDouble(out + 24, domain.yTo);
    PutLittleEndian32(out + 32, static_cast<std::uint32_t>(domain.cols));
    PutLittleEndian32(out + 36, static_cast<std::uint32_t>(domain.rows));
}

bool DecodeDomain(const unsigned char* in, PlotSettings& settings)
{
    PlotDomain read{GetDouble(in),
                    GetDouble(in + 8),
                    GetDouble(in + 16),
                    GetDouble(in + 24),
                    static_cast<std::int32_t>(GetLittleEndian32(in + 32)),
                    static_cast<std::int32_t>(GetLittleEndian32(in + 36))};
    // The bounds' check refuses NaNs and infinities with every other value beyond the limit.
    if (CheckPlotDomain(read) != PlotDomainFault::None)
        return false;
    settings.domain = read;
    return true;
}

void EncodeDrawing(const PlotSettings& settings, unsigned char* out)
{
    out[0] = settings.axes ? 1 : 0;
    out[1] = settings.fill ? 1 : 0;
    out[2] = settings.lines ? 1 : 0;
    out[3] = static_cast<unsigned char>(settings.colourScale);
}

// Unlike the record's flags, only 0 and 1 are read: a later version may give the bytes more values.
bool DecodeDrawing(const unsigned char* in, PlotSettings& settings)
{
    for (int flag = 0; flag < 4; ++flag)
        if (in[flag] > 1)
            return false;
    settings.axes = in[0] != 0;
    settings.fill = in[1] != 0;
    settings.lines = in[2] != 0;
    settings.colourScale = in[3] != 0 ? ColourScale::Viridis : ColourScale::Levels;
    return true;
}

void ClearDrawing(PlotSettings& settings)
{
    // A default-constructed object supplies the values, so a file without this extension gets the
    // defaults and not what the caller's settings held before.
    const PlotSettings defaults;
    settings.axes = defaults.axes;
    settings.fill = defaults.fill;
    settings.lines = defaults.lines;
    settings.colourScale = defaults.colourScale;
}

// Used on bytes that carry no value: a file with anything in them is refused instead of being read
// in part.
bool AllZero(const unsigned char* in, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        if (in[i] != 0)
            return false;
    return true;
}

// The payload takes 20 bytes: the choice, three zero bytes, then the doubles at 4 and 12, which
// are not aligned to eight.
void EncodeZRange(const PlotSettings& settings, unsigned char* out)
{
    out[0] = static_cast<unsigned char>(settings.zRange.choice);
    out[1] = out[2] = out[3] = 0;
    PutDouble(out + 4, settings.zRange.zFrom);
    PutDouble(out + 12, settings.zRange.zTo);
}

bool DecodeZRange(const unsigned char* in, PlotSettings& settings)
{
    // ZRangeChoice::All is refused too. The encoder writes no extension for it, so its only form
    // in a file is the extension's absence.
    if (in[0] != static_cast<unsigned char>(ZRangeChoice::Given) && in[0] != static_cast<unsigned char>(ZRangeChoice::Trimmed))
        return false;
    const PlotZRange read{static_cast<ZRangeChoice>(in[0]), GetDouble(in + 4), GetDouble(in + 12)};
    if (!AllZero(in + 1, 3) || CheckPlotZRange(read) != PlotZRangeFault::None)
        return false;
    settings.zRange = read;
    return true;
}

void EncodeShape(const PlotSettings& settings, unsigned char* out)
{
    out[0] = static_cast<unsigned char>(settings.contours);
    out[1] = static_cast<unsigned char>(settings.view);
    out[2] = settings.shade ? 1 : 0;
    out[3] = 0;
    PutLittleEndian32(out + 4, static_cast<std::uint32_t>(settings.contourLevels));
}

bool DecodeShape(const unsigned char* in, PlotSettings& settings)
{
    // Read as signed, so the bytes FF FF FF FF become -1 and fail the test for negative levels
    // below.
    const auto levels = static_cast<std::int32_t>(GetLittleEndian32(in + 4));
    // The upper bounds rest on Both and Map being the highest values of their enumerations. A
    // value added after them would be refused until these tests follow. They also have to precede
    // the casts, which check nothing.
    if (in[0] > static_cast<unsigned char>(ContourPlacement::Both) || in[1] > static_cast<unsigned char>(PlotView::Map)
        || in[2] > 1 || in[3] != 0 || levels < 0 || levels > kMaxContourLevels)
        return false;
    settings.contours = static_cast<ContourPlacement>(in[0]);
    settings.view = static_cast<PlotView>(in[1]);
    settings.shade = in[2] != 0;
    settings.contourLevels = levels;
    return true;
}

void ClearShape(PlotSettings& settings)
{
    const PlotSettings defaults;
    settings.contours = defaults.contours;
    settings.contourLevels = defaults.contourLevels;
    settings.view = defaults.view;
    settings.shade = defaults.shade;
}

constexpr std::size_t kParameterEntrySize = 32;

void EncodeParameters(const PlotSettings& settings, unsigned char* out)
{
    // Clearing first zeroes the padding and the unused entries, which DecodeParameters insists on.
    // The 8 is the header, already written in front of out.
    std::memset(out, 0, kParametersExtensionSize - 8);
    out[0] = static_cast<unsigned char>(settings.parameters.count);
    for (int i = 0; i < settings.parameters.count; ++i) {
        const PlotParameter& p = settings.parameters.entries[i];
        // Entries start after the count and three zero bytes. The second one begins at 4 + 32 =
        // 36, with its letter there and its value at 44.
        unsigned char* entry = out + 4 + i * kParameterEntrySize;
        entry[0] = static_cast<unsigned char>(p.letter);
        PutDouble(entry + 8, p.value);
        PutDouble(entry + 16, p.min);
        PutDouble(entry + 24, p.max);
    }
}

bool DecodeParameters(const unsigned char* in, PlotSettings& settings)
{
    PlotParameters read;
    read.count = in[0];
    if (read.count < 1 || read.count > kMaxParameters || !AllZero(in + 1, 3))
        return false;
    // The loop covers all the slots, not just those in use, because an entry beyond the count must
    // be wholly zero for the payload to be accepted.
    for (int i = 0; i < kMaxParameters; ++i) {
        const unsigned char* entry = in + 4 + i * kParameterEntrySize;
        if (i >= read.count) {
            if (!AllZero(entry, kParameterEntrySize))
                return false;
            continue;
        }
        if (!AllZero(entry + 1, 7))
            return false;
        read.entries[i] = PlotParameter{static_cast<char>(entry[0]), GetDouble(entry + 8), GetDouble(entry + 16),
                                        GetDouble(entry + 24)};
    }
    if (CheckPlotParameters(read).fault != PlotParameterFault::None)
        return false;
    settings.parameters = read;
    return true;
}

// One extension of the record: its tag, version and size, whether settings need it, how its payload
// (the bytes after the 8-byte header) is written and read, what settings hold without it, and the
// errors of a cut or a damaged one. A file holds each at most once, in the table's order.
struct Extension
{
    char tag[4];
    std::uint16_t version;
    std::size_t size;
    bool (*present)(const PlotSettings&);
    // Called only when present has returned true, with a pointer just past the header; it has to
    // fill the whole payload, as the buffer behind it is not cleared beforehand.
    void (*encode)(const PlotSettings&, unsigned char*);
    // false on a payload that is not sound; settings may then be half changed.
    bool (*decode)(const unsigned char*, PlotSettings&);
    void (*clear)(PlotSettings&);
    // cut means fewer bytes are left than the extension's size; broken covers a wrong header, an
    // unsound payload and stray bytes after it.
    EquationFileError cut;
    EquationFileError broken;
};

// The order is part of the file format. Swapping two entries would make files that hold both
// unreadable, because the decoder does not go back to an earlier entry.
constexpr Extension kExtensions[] = {
    {{'Q', 'D', 'O', 'M'}, 1, kDomainExtensionSize,
     [](const PlotSettings& s) { return s.domain.has_value(); }, EncodeDomain, DecodeDomain,
     [](PlotSettings& s) { s.domain.reset(); }, EquationFileError::DomainCut, EquationFileError::DomainBroken},
    {{'Q', 'D', 'R', 'W'}, 1, kDrawingExtensionSize, HasDrawingOptions, EncodeDrawing, DecodeDrawing, ClearDrawing,
     EquationFileError::DrawingCut, EquationFileError::DrawingBroken},
    {{'Q', 'Z', 'R', 'G'}, 1, kZRangeExtensionSize,
     [](const PlotSettings& s) { return s.zRange.choice != ZRangeChoice::All; }, EncodeZRange, DecodeZRange,
     [](PlotSettings& s) { s.zRange = PlotZRange{}; }, EquationFileError::ZRangeCut, EquationFileError::ZRangeBroken},
    {{'Q', 'S', 'H', 'P'}, 1, kShapeExtensionSize, HasShapeOptions, EncodeShape, DecodeShape, ClearShape,
     EquationFileError::ShapeCut, EquationFileError::ShapeBroken},
    {{'Q', 'P', 'A', 'R'}, 1, kParametersExtensionSize,
     [](const PlotSettings& s) { return s.parameters.count > 0; }, EncodeParameters, DecodeParameters,
     [](PlotSettings& s) { s.parameters = PlotParameters{}; }, EquationFileError::ParametersCut,
     EquationFileError::ParametersBroken},
};
constexpr bool SizesAsDeclared()
{
    // Comparing the counts first keeps the loop from indexing past the end of kExtensionSizes.
    if (std::size(kExtensions) != std::size(kExtensionSizes))
        return false;
    for (std::size_t i = 0; i < std::size(kExtensions); ++i)
        if (kExtensions[i].size != kExtensionSizes[i])
            return false;
    return true;
}
static_assert(SizesAsDeclared(), "every extension has its size in the header, in the table's order");

// Whether the rest of a file begins with the extension's tag, or is shorter than a tag and the start
// of it: a cut extension rather than bytes that begin none.
bool BeginsWithTag(const unsigned char* rest, std::size_t size, const Extension& extension)
{
    // A short remainder is compared only as far as it goes. At the start the two bytes "QD" match
    // QDOM; once QDOM has been read they match QDRW, and the error is then DrawingCut.
    return std::memcmp(rest, extension.tag, std::min(size, sizeof extension.tag)) == 0;
}

// The caller must have made sure that extension.size bytes are there. Version and length are
// compared first, so decode sees only a payload of the layout it knows.
bool DecodeExtension(const Extension& extension, const unsigned char* in, PlotSettings& settings)
{
    return GetLittleEndian16(in + 4) == extension.version
        && GetLittleEndian16(in + 6) == extension.size - kExtensionHeaderSize
        && extension.decode(in + kExtensionHeaderSize, settings);
}

} // namespace

std::string EncodeEquationFile(const PlotSettings& settings)
{
    // Not initialised: only the first size bytes are meaningful, and each encoder has to write all
    // of its share.
    unsigned char bytes[kEquationFileMaxSize];
    EncodeEquationRecord(settings, bytes);
    std::size_t size = kEquationRecordSize;
    for (const Extension& extension : kExtensions) {
        if (!extension.present(settings))
            continue;
        unsigned char* out = bytes + size;
        std::memcpy(out, extension.tag, sizeof extension.tag);
        PutLittleEndian16(out + 4, extension.version);
        PutLittleEndian16(out + 6, static_cast<std::uint16_t>(extension.size - kExtensionHeaderSize));
        extension.encode(settings, out + kExtensionHeaderSize);
        size += extension.size;
    }
    // The length is passed explicitly because the bytes contain zeros, at which a plain C string
    // would end.
    return std::string(reinterpret_cast<const char*>(bytes), size);
}

EquationFileError DecodeEquationFile(const unsigned char* data, std::size_t size, PlotSettings& settings)
{
    PlotSettings loaded = settings;
    const EquationFileError recordError = DecodeEquationRecord(data, size, loaded);
    if (recordError != EquationFileError::None)
        return recordError;
    // The copy began with the caller's settings, so without this a file that has no domain would
    // keep the one in use before it was loaded.
    for (const Extension& extension : kExtensions)
        extension.clear(loaded);

    const unsigned char* rest = data + kEquationRecordSize;
    std::size_t left = size - kEquationRecordSize;
    // The next extension the file may hold, and the last it held.
    std::size_t next = 0;
    const Extension* last = nullptr;
    while (left > 0) {
        // Searching from next lets a file leave extensions out, yet a repeated tag or one out of
        // order is not found.
        std::size_t found = next;
        while (found < std::size(kExtensions) && !BeginsWithTag(rest, left, kExtensions[found]))
            ++found;
        if (found == std::size(kExtensions)) {
            // Bytes that begin no extension that may still come spoil the last one read; before any,
            // they are taken for the first extension, damaged or cut.
            if (last)
                return last->broken;
            // next is still 0 here, because it moves on only together with last.
            found = next;
        }
        const Extension& extension = kExtensions[found];
        // Must come before decoding, which reads the extension's full size without looking at
        // left.
        if (left < extension.size)
            return extension.cut;
        // The tag is tested again because the fallback above picks an extension without a match.
        if (!BeginsWithTag(rest, left, extension) || !DecodeExtension(extension, rest, loaded))
            return extension.broken;
        rest += extension.size;
        left -= extension.size;
        next = found + 1;
        last = &extension;
    }
    settings = loaded;
    return EquationFileError::None;
}

void EncodeEquationRecord(const PlotSettings& settings, unsigned char record[kEquationRecordSize])
{
    // Zeroes the bytes no field covers, so equal settings give equal records.
    std::memset(record, 0, kEquationRecordSize);
    // Stopping one short of the capacity leaves a zero byte after the longest formula, the
    // terminator DecodeEquationRecord looks for.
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
    // Longer data is accepted; what follows the record is left to DecodeEquationFile.
    if (size < kEquationRecordSize)
        return EquationFileError::TooShort;
    // Without a zero within the capacity, SetFormula would be handed text that runs on into the
    // fields behind it.
    const void* terminator = std::memchr(data, 0, kFormulaCapacity);
    if (!terminator)
        return EquationFileError::NoTerminator;

    PlotSettings loaded = settings;
    SetFormula(loaded, reinterpret_cast<const char*>(data));
    // The cast through a signed 32-bit type restores negative angles: -30 is stored as 0xFFFFFFE2
    // and comes back as -30.
    loaded.inclination = static_cast<std::int32_t>(GetLittleEndian32(data + 92));
    loaded.rotation = static_cast<std::int32_t>(GetLittleEndian32(data + 96));
    loaded.background = GetLittleEndian32(data + 100);
    loaded.lineColour = GetLittleEndian32(data + 104);
    // Any byte other than zero counts as set, so 0xFF reads as 1 and would be written back as 1.
    loaded.hidden = data[108] ? 1 : 0;
    loaded.levelColour = data[109] ? 1 : 0;
    settings = loaded;
    return EquationFileError::None;
}
