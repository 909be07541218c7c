/*
 * Turns the bytes of a GIF held in memory into full-screen pictures a test can compare. DecodeGif
 * gives giflib a Reader as its user data, Read feeds the decoder from it, and DGifSlurp loads the
 * images before the first is composed. One canvas the size of the screen passes from frame to
 * frame: a frame is painted on it, the canvas is copied into the frame, and only then does the
 * frame's disposal prepare it for the next. Check error before using frames, which can hold those
 * composed before a failure.
 */
#pragma once
// An animated GIF as giflib's own decoder reads it (DGifSlurp), each frame laid over the ones
// before as the disposal methods say: what a viewer shows, not what the encoder meant.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gif_lib.h>
#include <string>
#include <utility>
#include <vector>

struct GifFrame
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    int delay = -1; // hundredths of a second; -1 without a graphics control block
    int disposal = DISPOSAL_UNSPECIFIED;
    int transparent = NO_TRANSPARENT_COLOR;
    std::vector<std::uint32_t> shown; // the whole screen once the frame is drawn, 0x00RRGGBB
};

struct GifFrames
{
    std::string error; // empty when the file decoded
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> table; // the global colour table
    int repeats = -1; // the NETSCAPE2.0 extension's count (0: without end); -1 without one
    std::vector<GifFrame> frames;
};

namespace gif_frames_detail {

struct Reader
{
    // Borrowed, not copied: the string must outlive the decoding.
    const std::string* bytes;
    std::size_t at = 0;
};

inline int Read(GifFileType* gif, GifByteType* into, int length)
{
    auto* reader = static_cast<Reader*>(gif->UserData);
    const std::size_t left = reader->bytes->size() - reader->at;
    // Near the end giflib gets fewer bytes than it asked for: with 10 left and 255 wanted, 10 and
    // then 0. So at never passes the size, and left cannot wrap round.
    const std::size_t count = std::min(left, static_cast<std::size_t>(length));
    std::memcpy(into, reader->bytes->data() + reader->at, count);
    reader->at += count;
    return static_cast<int>(count);
}

// The loop count of a NETSCAPE2.0 extension among blocks, -1 when there is none.
inline int Repeats(const ExtensionBlock* blocks, int count)
{
    for (int i = 0; i + 1 < count; ++i) {
        // The count sits in the block after the name, low byte first: bytes 1, 44, 1 give 44 + 1 *
        // 256 = 300.
        if (blocks[i].Function == APPLICATION_EXT_FUNC_CODE && blocks[i].ByteCount == 11 &&
            std::memcmp(blocks[i].Bytes, "NETSCAPE2.0", 11) == 0 && blocks[i + 1].Function == CONTINUE_EXT_FUNC_CODE &&
            blocks[i + 1].ByteCount == 3 && blocks[i + 1].Bytes[0] == 1)
            return blocks[i + 1].Bytes[1] | blocks[i + 1].Bytes[2] << 8;
    }
    return -1;
}

} // namespace gif_frames_detail

inline GifFrames DecodeGif(const std::string& bytes)
{
    using namespace gif_frames_detail;
    GifFrames decoded;
    Reader reader{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, Read, &error);
    if (!gif) {
        decoded.error = std::string("DGifOpen: ") + GifErrorString(error);
        return decoded;
    }
    // The message is taken before DGifCloseFile, which frees gif.
    if (DGifSlurp(gif) != GIF_OK) {
        decoded.error = std::string("DGifSlurp: ") + GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        return decoded;
    }
    decoded.width = gif->SWidth;
    decoded.height = gif->SHeight;
    if (gif->SColorMap) {
        for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
            const GifColorType& c = gif->SColorMap->Colors[i];
            decoded.table.push_back(std::uint32_t(c.Red) << 16 | std::uint32_t(c.Green) << 8 | c.Blue);
        }
    }
    const std::size_t screen = static_cast<std::size_t>(decoded.width) * decoded.height;
    // Black stands in when the background index lies outside the global table, or there is no such
    // table.
    const std::uint32_t background =
        gif->SBackGroundColor < static_cast<int>(decoded.table.size()) ? decoded.table[gif->SBackGroundColor] : 0;
    std::vector<std::uint32_t> shown(screen, background);
    for (int i = 0; i < gif->ImageCount && decoded.error.empty(); ++i) {
        const SavedImage& image = gif->SavedImages[i];
        // giflib keeps extensions with the image that follows them, so each image is searched
        // until one has a count; the first found stays.
        if (decoded.repeats < 0)
            decoded.repeats = Repeats(image.ExtensionBlocks, image.ExtensionBlockCount);
        GifFrame frame;
        frame.left = image.ImageDesc.Left;
        frame.top = image.ImageDesc.Top;
        frame.width = image.ImageDesc.Width;
        frame.height = image.ImageDesc.Height;
        GraphicsControlBlock control;
        if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) {
            frame.delay = control.DelayTime;
            frame.disposal = control.DisposalMode;
            frame.transparent = control.TransparentColor;
        }
        // A frame's own table goes before the global one.
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        // Keeps every write below inside the canvas.
        if (!map || frame.left + frame.width > decoded.width || frame.top + frame.height > decoded.height) {
            decoded.error = "frame " + std::to_string(i) + " has no colours or lies beyond the screen";
            break;
        }
        // Copied before painting, since DISPOSE_PREVIOUS must bring these pixels back.
        const std::vector<std::uint32_t> before = shown;
        for (int y = 0; y < frame.height; ++y) {
            for (int x = 0; x < frame.width; ++x) {
                const int index = image.RasterBits[static_cast<std::size_t>(y) * frame.width + x];
                // Tested before the range check, so a transparent index may lie beyond the table.
                if (index == frame.transparent)
                    continue;
                if (index >= map->ColorCount) {
                    decoded.error = "frame " + std::to_string(i) + " has an index beyond its table";
                    break;
                }
                const GifColorType& c = map->Colors[index];
                // On a screen 10 wide, pixel (1, 1) of a frame at left 2, top 3 lands at (3 + 1) *
                // 10 + 2 + 1 = 43.
                shown[static_cast<std::size_t>(frame.top + y) * decoded.width + frame.left + x] =
                    std::uint32_t(c.Red) << 16 | std::uint32_t(c.Green) << 8 | c.Blue;
            }
        }
        frame.shown = shown;
        // Disposal touches the frame's rectangle alone, and shows only in later frames.
        if (frame.disposal == DISPOSE_BACKGROUND || frame.disposal == DISPOSE_PREVIOUS) {
            for (int y = 0; y < frame.height; ++y) {
                for (int x = 0; x < frame.width; ++x) {
                    const std::size_t at = static_cast<std::size_t>(frame.top + y) * decoded.width + frame.left + x;
                    shown[at] = frame.disposal == DISPOSE_BACKGROUND ? background : before[at];
                }
            }
        }
        decoded.frames.push_back(std::move(frame));
    }
    DGifCloseFile(gif, &error);
    return decoded;
}
