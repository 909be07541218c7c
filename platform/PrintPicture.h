#pragma once
// Printing one picture: drawn for the printable page and scaled to fill it.

#include <functional>

#include <QImage>

class QPrinter;

// render draws the picture at a size in screen pixels (96 per inch) with the page's proportions;
// its pixels are then enlarged to the printer's resolution. False when the printer cannot start.
bool PrintPicture(QPrinter& printer, const std::function<QImage(int width, int height)>& render);
