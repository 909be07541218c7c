#pragma once
// The font labels are printed in: DejaVu Sans Bold at 14 pixels, fully hinted, without anti-aliasing,
// in a cell 16 pixels high, as Qt set it. Its glyphs were drawn once by Qt and kept as bitmaps
// (tools/labelfont makes LabelFontGlyphs.cpp), so a label's pixels depend on no installed font.
// Every byte of Windows-1252 text has a glyph, and text is set as Qt set it: with the font's
// ligatures, and with tab stops.

#include <cstdint>
#include <initializer_list>

// The font's family, which printing and SVG name for the label (it is bold), and its size in
// pixels, at which they name it.
constexpr const char* kLabelFontFamily = "DejaVu Sans";
constexpr int kLabelFontPixelSize = 14;
constexpr int kLabelCellHeight = 16;
// The baseline's row in the cell.
constexpr int kLabelAscent = 13;

struct LabelGlyph
{
    enum Kind : std::uint8_t {
        kInk,       // drawn at the pen position, which then moves on by the advance
        kTab,       // moves the pen to the next multiple of the advance, counted from the text's start
        kIgnorable, // no ink and no advance; a ligature forms across it
    };

    Kind kind;
    std::uint8_t advance;
    std::int8_t left; // the column of bit 0 of every row, from the pen position
    // The rows of the cell, top first; bit k is column left + k. Ink above or below the cell is left
    // out: the text's opaque box is the cell, and nothing outside it is ever drawn.
    std::uint32_t rows[kLabelCellHeight];
};

// Several characters drawn as one glyph, as "fi".
struct LabelLigature
{
    unsigned char bytes[4]; // NUL-terminated
    LabelGlyph glyph;
};

extern const LabelGlyph kLabelGlyphs[256];
// Longest first, so the longest ligature that starts at a character wins.
extern const LabelLigature kLabelLigatures[];
extern const int kLabelLigatureCount;

// One row of a glyph as the generated source writes it: '#' is ink, any other character is not.
constexpr std::uint32_t LabelInkRow(const char* row)
{
    std::uint32_t bits = 0;
    for (int k = 0; row[k] != '\0' && k < 32; ++k)
        if (row[k] == '#')
            bits |= std::uint32_t{1} << k;
    return bits;
}

// A glyph whose ink rows start at row top of the cell.
constexpr LabelGlyph MakeLabelGlyph(LabelGlyph::Kind kind, int advance, int left, int top,
                                    std::initializer_list<const char*> ink)
{
    LabelGlyph glyph{kind, static_cast<std::uint8_t>(advance), static_cast<std::int8_t>(left), {}};
    int row = top;
    for (const char* text : ink) {
        if (row >= 0 && row < kLabelCellHeight)
            glyph.rows[row] = LabelInkRow(text);
        ++row;
    }
    return glyph;
}

// The ligature that starts at text[at], if any; next is then the index after its last character.
const LabelGlyph* LabelLigatureAt(const unsigned char* text, long long length, long long at, long long& next);

// Sets text in the label font: calls place(glyph, pen) for each glyph drawn, pen being its position
// from the text's left edge, and returns the text's width.
template <typename Place>
long long SetLabelText(const char* text, long long length, Place place)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    long long pen = 0;
    for (long long i = 0; i < length;) {
        const LabelGlyph& glyph = kLabelGlyphs[bytes[i]];
        if (glyph.kind == LabelGlyph::kTab) {
            pen += glyph.advance - pen % glyph.advance;
            ++i;
            continue;
        }
        long long next = i + 1;
        const LabelGlyph* shown = LabelLigatureAt(bytes, length, i, next);
        if (shown == nullptr)
            shown = &glyph;
        if (shown->kind == LabelGlyph::kInk)
            place(*shown, pen);
        pen += shown->advance;
        i = next;
    }
    return pen;
}

inline long long LabelTextWidth(const char* text, long long length)
{
    return SetLabelText(text, length, [](const LabelGlyph&, long long) {});
}
