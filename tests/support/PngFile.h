#pragma once
// Reading a PNG file into 32-bit pixels 0xAARRGGBB, for comparing pictures in core tests.

#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

struct PngPicture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // rows top first; empty when the file could not be read
};

inline PngPicture ReadPng(const std::string& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    PngPicture picture;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return picture;
    // Blue, green, red, alpha in memory: a little-endian 0xAARRGGBB.
    image.format = PNG_FORMAT_BGRA;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return picture;
    }
    picture.width = static_cast<int>(image.width);
    picture.height = static_cast<int>(image.height);
    picture.pixels = std::move(pixels);
    return picture;
}
