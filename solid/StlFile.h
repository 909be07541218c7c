#pragma once
// A solid as a binary STL file: an 80-byte header, the number of triangles as 32 bits, then 50 bytes
// a triangle (its unit normal and its three corners, twelve 32-bit floats, then two bytes of zero),
// every number little-endian. Slicers read its lengths as millimetres.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "io/FileWrite.h"
#include "solid/SurfaceSolid.h"

inline constexpr std::size_t kStlHeaderBytes = 80;
inline constexpr std::size_t kStlTriangleBytes = 50;
// A file holds at most this many triangles, and its size is kStlHeaderBytes + 4 + 50 per triangle.
inline constexpr std::uint64_t kStlMaxTriangles = 0xFFFFFFFFu;

// The header of a surface's file: the program, the unit and the picture's label, for a person who
// looks inside; cut to kStlHeaderBytes. formula is the label's (8-bit) text.
std::string StlHeaderText(std::string_view formula);

// The file's bytes, made a few thousand triangles at a time as they are written, so that a dense
// mesh is never held whole; header is padded with zeros or cut to kStlHeaderBytes. solid must
// outlive the pieces. A solid of more than kStlMaxTriangles (none that a grid of the program makes)
// gives no pieces at all and fails.
ContentPieces StlPieces(const SurfaceSolid& solid, std::string header);
