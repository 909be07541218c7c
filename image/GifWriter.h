#pragma once
// An animated GIF through giflib, made a frame at a time so that a sweep need not hold its frames:
// one colour table for all of them, every frame shown for the same delay, the whole repeated
// without end (the NETSCAPE2.0 application extension). A frame after the first is stored as the
// rectangle in which it differs from the frame before, laid over that one: it decodes to the same
// pixels, and what a sweep leaves in place is not stored again. The bytes are the caller's to
// write, through io/ as every file is.
//
// The table (GifPalette) is written last, in its place at the head of the file, and takes each
// colour as it first comes. A writer started with an empty one is therefore exact in one pass,
// holding no frame, whenever the frames hold at most 256 colours among them, as wire and level
// pictures do. Frames that may hold more want a table chosen before the first frame: from a
// ColourCensus of every frame (drawn twice), or of a sample of them, such as the first frames a
// sweep draws at once and holds anyway; colours the sample missed still take free entries, and
// once the table is full, the nearest one.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "device/PixelBuffer.h"
#include "image/GifPalette.h"

struct GifFileType;

// The fastest a GIF plays: viewers show a frame of less than 2 hundredths of a second for 10.
constexpr int kGifMaxFramesPerSecond = 50;

// A frame's delay in hundredths of a second, the GIF's unit, for framesPerSecond frames a second:
// 100 / framesPerSecond to the nearest hundredth, a half up (25 gives 4, 30 and 40 give 3), so never
// below 2 (kGifMaxFramesPerSecond and more) nor above 100 (1 and less).
int GifFrameDelay(int framesPerSecond);

class GifWriter
{
public:
    // Frames of width x height pixels (1 to 65535 each way), each shown for delay hundredths of a
    // second (0 to 65535), their colours given entries from palette on.
    GifWriter(int width, int height, int delay, GifPalette palette = GifPalette());
    ~GifWriter();
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    // Adds the next frame. false when its size is not the writer's, the writer's own size or delay is
    // out of range, memory runs out or giflib fails: the writer is spent then, and every later call
    // fails as well.
    bool AddFrame(const PixelBuffer& frame);

    // The whole file, into gif; the writer is spent after it. false, with gif empty, when no frame
    // was added or a call failed.
    bool Finish(std::string& gif);

private:
    struct Output
    {
        std::string bytes;
        bool failed = false; // giflib leaves some failed writes unreported
    };

    static int Append(GifFileType* gif, const unsigned char* data, int length);
    bool Open();
    bool PutFrame(const PixelBuffer& frame);
    // Ends the writer: giflib's state and the memory go, and every later call fails.
    void Spend();
    bool Failed(); // Spend, then false
    void Close();

    int m_width;
    int m_height;
    int m_delay;
    GifPalette m_palette;
    Output m_output;
    GifFileType* m_gif = nullptr;
    std::size_t m_tableOffset = 0;
    // The entries of the frame shown so far, and of the one being added.
    std::vector<std::uint8_t> m_shown;
    std::vector<std::uint8_t> m_next;
    int m_frames = 0;
    bool m_spent = false;
};
