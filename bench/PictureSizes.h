#pragma once
// The picture sizes the drawing and encoding benchmarks measure, so their figures compare.

struct PictureSize
{
    const char* name;
    int width;
    int height;
};

inline constexpr PictureSize kPictureSizes[] = {{"800x600", 800, 600}, {"1920x1080", 1920, 1080}};
