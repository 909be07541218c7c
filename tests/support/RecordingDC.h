/*
 * Each drawing or measuring call made on the device adds one Call to the end of a single list, and
 * nothing is drawn. Colour changes and text measuring then go on to the base class, which supplies
 * their return values. Pixels and Canvas are worked out from that list when asked, so they reflect
 * whatever it holds at that moment.
 */
#pragma once
// A device context that records every call, for tests. No Qt.
// Text extents are fixed: 8 pixels per character, 16 high.

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/NullDC.h"

class RecordingDC : public NullDC
{
public:
    enum class Op { SetPixel, FillSolidRect, SetTextColor, SetBkColor, TextOut, GetTextExtent };

    // One flat record serves all operations, and fields an operation does not use stay zero or
    // empty. The overrides fill it by position, so the member order must match their brace lists.
    struct Call
    {
        Op op;
        int x = 0; // SetPixel, TextOut; left of FillSolidRect
        int y = 0; // SetPixel, TextOut; top of FillSolidRect
        int right = 0;
        int bottom = 0;
        COLORREF colour = 0;
        std::string text;
    };

    struct Pixel
    {
        int x;
        int y;
        COLORREF colour;
        bool operator==(const Pixel& other) const
        {
            return x == other.x && y == other.y && colour == other.colour;
        }
        friend std::ostream& operator<<(std::ostream& out, const Pixel& p)
        {
            // Goes back to decimal after the colour, or the coordinates of the next pixel printed
            // would come out in hex.
            return out << "(" << p.x << "," << p.y << " #" << std::hex << p.colour << std::dec << ")";
        }
    };

    // clip is what GetClipBox reports; by default the largest supported client.
    explicit RecordingDC(CRect clip = CRect{0, 0, kMaxClientWidth, kMaxClientHeight}) : m_clip(clip) {}

    COLORREF SetPixel(int x, int y, COLORREF colour) override
    {
        calls.push_back(Call{Op::SetPixel, x, y, 0, 0, colour, {}});
        return colour;
    }
    void FillSolidRect(int left, int top, int right, int bottom, COLORREF colour) override
    {
        calls.push_back(Call{Op::FillSolidRect, left, top, right, bottom, colour, {}});
    }
    COLORREF SetTextColor(COLORREF colour) override
    {
        calls.push_back(Call{Op::SetTextColor, 0, 0, 0, 0, colour, {}});
        return NullDC::SetTextColor(colour);
    }
    COLORREF SetBkColor(COLORREF colour) override
    {
        calls.push_back(Call{Op::SetBkColor, 0, 0, 0, 0, colour, {}});
        return NullDC::SetBkColor(colour);
    }
    bool TextOut(int x, int y, const char* text, int length) override
    {
        // Copies exactly length bytes, so the text needs no terminator; length must not be
        // negative.
        calls.push_back(Call{Op::TextOut, x, y, 0, 0, 0, std::string(text, static_cast<std::size_t>(length))});
        return true;
    }
    CSize GetTextExtent(const char* text, int length) override
    {
        calls.push_back(Call{Op::GetTextExtent, 0, 0, 0, 0, 0, std::string(text, static_cast<std::size_t>(length))});
        return NullDC::GetTextExtent(text, length);
    }
    // The clip is only reported, not applied: calls outside it are recorded too.
    CRect GetClipBox() const override { return m_clip; }

    // The SetPixel calls in order.
    std::vector<Pixel> Pixels() const
    {
        std::vector<Pixel> pixels;
        for (const Call& call : calls)
            if (call.op == Op::SetPixel)
                pixels.push_back(Pixel{call.x, call.y, call.colour});
        return pixels;
    }

    // The colour each pixel ends with, keyed by (x, y).
    std::map<std::pair<int, int>, COLORREF> Canvas() const
    {
        // Later calls overwrite earlier ones: setting (2,3) to 5 and then to 9 leaves one entry,
        // 9, where Pixels lists both. Fills are left out.
        std::map<std::pair<int, int>, COLORREF> canvas;
        for (const Call& call : calls)
            if (call.op == Op::SetPixel)
                canvas[{call.x, call.y}] = call.colour;
        return canvas;
    }

    std::vector<Call> calls;

private:
    CRect m_clip;
};
