#pragma once
// A device context that draws nothing: the base of the test and fuzz devices, each overriding what it
// watches or draws. It keeps the text colours and gives back the old one, as a device does; text
// measures 8 pixels a character and 16 high. No Qt.

#include <utility>

#include "device/CDC.h"

class NullDC : public CDC
{
public:
    static constexpr int kCharWidth = 8;
    static constexpr int kLineHeight = 16;

    COLORREF SetPixel(int, int, COLORREF colour) override { return colour; }
    void FillSolidRect(int, int, int, int, COLORREF) override {}
    COLORREF SetTextColor(COLORREF colour) override { return std::exchange(m_textColour, colour); }
    COLORREF SetBkColor(COLORREF colour) override { return std::exchange(m_bkColour, colour); }
    bool TextOut(int, int, const char*, int) override { return true; }
    CSize GetTextExtent(const char*, int length) override { return CSize{kCharWidth * length, kLineHeight}; }

protected:
    COLORREF TextColour() const { return m_textColour; }
    COLORREF BkColour() const { return m_bkColour; }

private:
    COLORREF m_textColour = RGB(0, 0, 0);
    COLORREF m_bkColour = RGB(255, 255, 255);
};
