#pragma once
// Pixel buffers that Qt shows and prints in place: the buffer's layout is Qt's Format_RGB32, so an
// image over its memory needs no conversion and no copy.

#include <QImage>

#include "device/PixelBuffer.h"

// An image over buffer's memory. It and its copies read the buffer as it is when they are drawn, and
// are valid only while the buffer lives and keeps its memory. Null for an empty buffer.
QImage ImageOver(PixelBuffer& buffer);

// An image that takes the buffer over and frees it with its last copy.
QImage ImageTakingOver(PixelBuffer buffer);
