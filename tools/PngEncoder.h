#pragma once
// A PNG encoder made for plot pictures, which hold a dozen colours at most: it writes them as a
// palette image of 4-bit indices, a sixth of the data of a true-colour one, with fast deflate and
// no row filters. Pictures of more colours take 8-bit indices, and beyond 256 colours true colour.

#include <QByteArray>
#include <QImage>

// image must be Format_RGB32; a null image gives an empty array.
QByteArray EncodePng(const QImage& image);
