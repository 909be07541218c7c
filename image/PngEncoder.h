#pragma once
// A picture as the bytes of a PNG file, through libpng. The window's "Exportar imagen" and
// quelt-render write the same bytes for the same picture.

#include <cstddef>
#include <string>
#include <vector>

#include "device/PixelBuffer.h"
#include "image/PicturePalette.h"

// Fills png with the picture's PNG file. false, with png empty, for an empty picture or when memory
// runs out. Decoded, the file gives back every pixel of the picture (the top byte aside).
bool EncodePng(const PixelBuffer& picture, std::string& png);

// A picture's rows as its PNG file holds them, taken out of the picture so that the picture can be
// drawn over while they are encoded: palette indices when it has at most 256 colours, else red,
// green and blue bytes. Rows of indices are kept as runs of one byte where that is shorter, as a
// plot picture's are, so that they take a small part of the picture's memory. One object taking
// picture after picture keeps its memory.
class PngRows
{
public:
    // How the file holds the rows: 4 or 8 bits a palette index, or 8 bits a colour channel.
    struct Layout
    {
        int width = 0;
        int height = 0;
        bool indexed = true;
        int bitDepth = 4;
        std::size_t rowBytes = 0;
    };

private:
    friend bool TakePngRows(const PixelBuffer& picture, PngRows& rows);
    friend bool EncodePng(const PngRows& rows, std::string& png);
    friend bool EncodePng(const PixelBuffer& picture, std::string& png);

    Layout m_layout;
    PicturePalette m_palette;
    // Row y is m_bytes from m_rowStart[y] to m_rowStart[y + 1]: the row itself when that is its
    // length, else runs, each a count from 1 to 255 and the byte repeated.
    std::vector<unsigned char> m_bytes;
    std::vector<std::size_t> m_rowStart;
};

// Takes the picture's rows into rows. false, with rows empty, for an empty picture or when memory
// runs out.
bool TakePngRows(const PixelBuffer& picture, PngRows& rows);

// The PNG file of the picture the rows were taken from: the bytes EncodePng gives for the picture.
// false, with png empty, for empty rows or when memory runs out.
bool EncodePng(const PngRows& rows, std::string& png);
