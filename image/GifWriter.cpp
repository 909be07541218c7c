/*
 * Builds an animated GIF in memory through giflib, whose output Append gathers in m_output. The
 * constructor's Open writes the header, a placeholder colour table and the loop extension;
 * AddFrame then writes the part of a picture that differs from the one before, and Finish closes
 * the stream, fills in the table and hands the bytes over. The table can wait because m_palette
 * goes on taking colours until the last frame. A failure after opening, like a finished file, ends
 * in Spend, after which AddFrame and Finish return false.
 */
#include "image/GifWriter.h"

#include <algorithm>
#include <cstring>
#include <gif_lib.h>
#include <new>
#include <utility>

namespace {

// GIF stores sides and delays in 16 bits.
constexpr int kMaxSide = 65535;
constexpr int kMaxDelay = 65535;
// Bits of each channel in the table's colours.
constexpr int kColourResolution = 8;
constexpr std::size_t kTableBytes = 3 * GifPalette::kMaxColours;

// The NETSCAPE2.0 application extension: sub-block 1, then the number of repeats, 0 for without end.
constexpr char kLoopApplication[] = "NETSCAPE2.0";
constexpr GifByteType kLoopForever[] = {1, 0, 0};

struct FrameRectangle
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// The least rectangle outside which after equals before; a single pixel where nothing changed, as
// a frame holds one at least.
FrameRectangle ChangedRectangle(const std::uint8_t* before, const std::uint8_t* after, int width, int height)
{
    const std::size_t rowBytes = static_cast<std::size_t>(width);
    const auto rowChanged = [&](int y) {
        return std::memcmp(before + y * rowBytes, after + y * rowBytes, rowBytes) != 0;
    };
    int top = 0;
    while (top < height && !rowChanged(top))
        ++top;
    if (top == height)
        return FrameRectangle{0, 0, 1, 1};
    // Row top differs, so this search stops there at the latest.
    int bottom = height - 1;
    while (!rowChanged(bottom))
        --bottom;
    int left = width;
    int right = -1;
    // Rows narrow the scan for those after them, as columns already inside left to right need no
    // second look. With width 10, a row that differs at column 7 gives left = right = 7; a later
    // one that differs at 3 moves left to 3, and the width becomes 7 - 3 + 1 = 5.
    for (int y = top; y <= bottom; ++y) {
        const std::uint8_t* a = before + y * rowBytes;
        const std::uint8_t* b = after + y * rowBytes;
        int x = 0;
        while (x < left && a[x] == b[x])
            ++x;
        left = std::min(left, x);
        x = width - 1;
        while (x > right && a[x] == b[x])
            --x;
        right = std::max(right, x);
    }
    return FrameRectangle{left, top, right - left + 1, bottom - top + 1};
}

} // namespace

// giflib's writes land here. It leaves some of their failures unchecked, so the first one is noted
// for the writer to find.
int GifWriter::Append(GifFileType* gif, const unsigned char* data, int length)
{
    auto* output = static_cast<Output*>(gif->UserData);
    // After one failure all later writes are refused, so the bytes never go on past a gap.
    if (output->failed)
        return 0;
    // The exception must not pass through giflib's C code, so it becomes a flag and a short count.
    try {
        output->bytes.append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(length));
    } catch (const std::bad_alloc&) {
        output->failed = true;
        return 0;
    }
    return length;
}

// The delay is in hundredths of a second, 100 / framesPerSecond rounded to the nearest: 30 gives
// 230 / 60 = 3, and 40 gives 240 / 80 = 3 from 2.5. Rates of 1 and below, zero and negative ones
// too, are answered before the division.
int GifFrameDelay(int framesPerSecond)
{
    if (framesPerSecond >= kGifMaxFramesPerSecond)
        return 2;
    if (framesPerSecond <= 1)
        return 100;
    return (200 + framesPerSecond) / (2 * framesPerSecond);
}

GifWriter::GifWriter(int width, int height, int delay, GifPalette palette)
    : m_width(width), m_height(height), m_delay(delay), m_palette(std::move(palette))
{
    if (!Open())
        Spend();
}

GifWriter::~GifWriter()
{
    Close();
}

void GifWriter::Close()
{
    if (m_gif)
        EGifCloseFile(m_gif, nullptr);
    m_gif = nullptr;
}

// Returns false in every case, so that a caller can give up and report it in one statement.
bool GifWriter::Failed()
{
    Spend();
    return false;
}

void GifWriter::Spend()
{
    // Closing comes first: giflib may still write its last bytes through Append into m_output.
    Close();
    m_spent = true;
    m_output = Output();
    m_shown = std::vector<std::uint8_t>();
    m_next = std::vector<std::uint8_t>();
}

bool GifWriter::Open()
{
    // The limits also bound the product below: 65535 * 65535 is 4294836225, which still fits 32
    // bits.
    if (m_width < 1 || m_width > kMaxSide || m_height < 1 || m_height > kMaxSide || m_delay < 0 ||
        m_delay > kMaxDelay)
        return false;
    try {
        const std::size_t pixels = static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height);
        m_shown.resize(pixels);
        m_next.resize(pixels);
    } catch (const std::bad_alloc&) {
        return false;
    }
    int error = 0;
    // giflib keeps the address of m_output as UserData, so m_output must stay in place while m_gif
    // is open.
    m_gif = EGifOpen(&m_output, Append, &error);
    if (!m_gif)
        return false;
    // The loop and graphics control extensions belong to GIF89a.
    EGifSetGifVersion(m_gif, true);
    // The table's colours are not known yet: its room is written now, and filled in by Finish.
    ColorMapObject* table = GifMakeMapObject(static_cast<int>(GifPalette::kMaxColours), nullptr);
    if (!table)
        return false;
    const bool screen = EGifPutScreenDesc(m_gif, m_width, m_height, kColourResolution, 0, table) == GIF_OK;
    GifFreeMapObject(table);
    if (!screen || m_output.failed || m_output.bytes.size() < kTableBytes)
        return false;
    // The table is the last thing written so far, so the offset has to be taken before the
    // extensions follow. With a 6-byte signature and a 7-byte screen descriptor, it is 781 - 768 =
    // 13.
    m_tableOffset = m_output.bytes.size() - kTableBytes;
    return EGifPutExtensionLeader(m_gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(m_gif, static_cast<int>(std::strlen(kLoopApplication)), kLoopApplication) ==
               GIF_OK &&
           EGifPutExtensionBlock(m_gif, static_cast<int>(sizeof kLoopForever), kLoopForever) == GIF_OK &&
           EGifPutExtensionTrailer(m_gif) == GIF_OK && !m_output.failed;
}

bool GifWriter::PutFrame(const PixelBuffer& frame)
{
    const std::size_t rowBytes = static_cast<std::size_t>(m_width);
    for (int y = 0; y < m_height; ++y)
        m_palette.MapRow(frame.Row(y), m_width, m_next.data() + y * rowBytes);
    // The first frame has nothing before it to compare with and is written whole. Later ones are
    // compared by entry, so two colours that share an entry count as unchanged.
    const FrameRectangle changed = m_frames == 0
                                       ? FrameRectangle{0, 0, m_width, m_height}
                                       : ChangedRectangle(m_shown.data(), m_next.data(), m_width, m_height);

    // Each frame stays in place under the next, which covers only what changes.
    GraphicsControlBlock control = {};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = m_delay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    // The control extension applies to the image that follows it, so it goes before the
    // descriptor.
    if (EGifPutExtension(m_gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) != GIF_OK ||
        EGifPutImageDesc(m_gif, changed.left, changed.top, changed.width, changed.height, false, nullptr) != GIF_OK)
        return false;
    for (int y = changed.top; y < changed.top + changed.height; ++y) {
        if (EGifPutLine(m_gif, m_next.data() + y * rowBytes + changed.left, changed.width) != GIF_OK)
            return false;
    }
    if (m_output.failed)
        return false;
    // What was just written becomes the picture to compare with; the old buffer is wholly
    // overwritten by the next frame's MapRow calls.
    std::swap(m_shown, m_next);
    ++m_frames;
    return true;
}

bool GifWriter::AddFrame(const PixelBuffer& frame)
{
    if (m_spent)
        return false;
    // PutFrame reads m_height rows of m_width pixels, so a picture of another size must not reach
    // it.
    if (frame.Width() != m_width || frame.Height() != m_height)
        return Failed();
    try {
        // A frame that fails midway may have left part of itself in the output, so the whole
        // writer is given up.
        if (!PutFrame(frame))
            return Failed();
    } catch (const std::bad_alloc&) {
        return Failed();
    }
    return true;
}

bool GifWriter::Finish(std::string& gif)
{
    gif.clear();
    if (m_spent || m_frames == 0)
        return Failed();
    // Closed here rather than by Close because the result matters: the end of the file is written
    // now. m_gif is cleared either way, so that Spend does not close it again.
    const bool closed = EGifCloseFile(m_gif, nullptr) == GIF_OK;
    m_gif = nullptr;
    if (!closed || m_output.failed)
        return Failed();
    const std::vector<std::uint32_t>& colours = m_palette.Colours();
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Entries lie in red, green, blue order, 3 bytes apart: entry 2 starts 6 bytes into the
        // table.
        char* entry = &m_output.bytes[m_tableOffset + 3 * i];
        entry[0] = static_cast<char>(colours[i] >> 16);
        entry[1] = static_cast<char>(colours[i] >> 8);
        entry[2] = static_cast<char>(colours[i]);
    }
    // The bytes must leave before Spend, which empties m_output.
    gif.swap(m_output.bytes);
    Spend();
    return true;
}
