#pragma once
// A binary STL file read back on its own terms, for the tests of the files that the programs write.
// No Qt, no test framework.

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "solid/SurfaceSolid.h"

struct ReadTriangle
{
    std::array<float, 3> normal;
    SolidTriangle corners;
    std::uint16_t attribute;
};

inline std::uint32_t LittleWord(const std::string& bytes, std::size_t at)
{
    std::uint32_t word = 0;
    for (int k = 3; k >= 0; --k)
        word = (word << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
    return word;
}

inline float LittleFloat(const std::string& bytes, std::size_t at)
{
    const std::uint32_t word = LittleWord(bytes, at);
    float value;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

// The triangles of a binary STL file: nothing when its size is not the one its count gives.
inline std::vector<ReadTriangle> ReadStl(const std::string& bytes)
{
    std::vector<ReadTriangle> triangles;
    if (bytes.size() < 84)
        return triangles;
    const std::uint32_t count = LittleWord(bytes, 80);
    if (bytes.size() != 84 + 50ull * count)
        return triangles;
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t at = 84 + 50 * k;
        ReadTriangle t;
        float f[12];
        for (int i = 0; i < 12; ++i)
            f[i] = LittleFloat(bytes, at + 4 * static_cast<std::size_t>(i));
        t.normal = {f[0], f[1], f[2]};
        t.corners = {{f[3], f[4], f[5]}, {f[6], f[7], f[8]}, {f[9], f[10], f[11]}};
        t.attribute = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at + 48])
                                                 | static_cast<unsigned char>(bytes[at + 49]) << 8);
        triangles.push_back(t);
    }
    return triangles;
}

