/*
 * Shifts move values byte by byte, so neither the machine's byte order nor the buffer's alignment
 * matters. Doubles go through the 32-bit pair, low half first. The caller provides the 2, 4 or 8
 * bytes; no size is checked here.
 */
#pragma once
// Numbers as equation files store them: little-endian whatever the machine, doubles as their IEEE 754
// bits.

#include <cstdint>
#include <cstring>

inline void PutLittleEndian16(unsigned char* out, std::uint16_t value)
{
    out[0] = static_cast<unsigned char>(value);
    out[1] = static_cast<unsigned char>(value >> 8);
}

inline std::uint16_t GetLittleEndian16(const unsigned char* in)
{
    return static_cast<std::uint16_t>(in[0] | (in[1] << 8));
}

inline void PutLittleEndian32(unsigned char* out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * i));
}

inline std::uint32_t GetLittleEndian32(const unsigned char* in)
{
    std::uint32_t value = 0;
    // The cast comes before the shift: a byte promoted to int and shifted by 24 could reach the
    // sign bit.
    for (int i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    return value;
}

inline void PutDouble(unsigned char* out, double value)
{
    std::uint64_t bits;
    // memcpy takes the bits unconverted: 1.0 is 0x3FF0000000000000, stored as six zero bytes, then
    // F0 3F.
    std::memcpy(&bits, &value, sizeof bits);
    PutLittleEndian32(out, static_cast<std::uint32_t>(bits));
    PutLittleEndian32(out + 4, static_cast<std::uint32_t>(bits >> 32));
}

inline double GetDouble(const unsigned char* in)
{
    const std::uint64_t bits = GetLittleEndian32(in) | (static_cast<std::uint64_t>(GetLittleEndian32(in + 4)) << 32);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
