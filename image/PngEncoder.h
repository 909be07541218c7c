#pragma once
// A picture as the bytes of a PNG file, through libpng. The window's "Exportar imagen" and
// quelt-render write the same bytes for the same picture.

#include <string>

#include "device/PixelBuffer.h"

// Fills png with the picture's PNG file. false, with png empty, for an empty picture or when memory
// runs out. Decoded, the file gives back every pixel of the picture (the top byte aside).
bool EncodePng(const PixelBuffer& picture, std::string& png);
