/*
 * Turns a solid into a binary STL file, delivered in pieces. StlPieces returns a function that,
 * when called, puts the header with the triangle count first, then the triangles in full pieces
 * and a last one with the rest. A false from put ends the work at once and is passed on. The
 * function holds the solid by reference, so the solid must outlive it, while the header is its own
 * copy.
 */
#include "solid/StlFile.h"

#include <cmath>
#include <cstring>

#include "res/SolidTexts.h"

namespace {

// Triangles gathered into one piece.
constexpr std::size_t kPieceTriangles = 4096;

// Low byte first, whatever the machine; returns the next free place, so calls chain.
char* PutWord(char* at, std::uint32_t word)
{
    at[0] = static_cast<char>(word & 0xFF);
    at[1] = static_cast<char>((word >> 8) & 0xFF);
    at[2] = static_cast<char>((word >> 16) & 0xFF);
    at[3] = static_cast<char>(word >> 24);
    return at + 4;
}

char* PutPoint(char* at, const SolidPoint& point)
{
    for (const float value : {point.x, point.y, point.z}) {
        std::uint32_t word;
        std::memcpy(&word, &value, sizeof word);
        at = PutWord(at, word);
    }
    return at;
}

// By the right hand from the corners' order, of unit length.
SolidPoint UnitNormal(const SolidTriangle& t)
{
    const double ux = static_cast<double>(t.b.x) - t.a.x;
    const double uy = static_cast<double>(t.b.y) - t.a.y;
    const double uz = static_cast<double>(t.b.z) - t.a.z;
    const double vx = static_cast<double>(t.c.x) - t.a.x;
    const double vy = static_cast<double>(t.c.y) - t.a.y;
    const double vz = static_cast<double>(t.c.z) - t.a.z;
    const double nx = uy * vz - uz * vy;
    const double ny = uz * vx - ux * vz;
    const double nz = ux * vy - uy * vx;
    const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
    // Corners in a line or coinciding give length 0 and so a zero normal instead of a division by
    // zero; the negated test catches a NaN too.
    if (!(length > 0))
        return {0, 0, 0};
    return {static_cast<float>(nx / length), static_cast<float>(ny / length), static_cast<float>(nz / length)};
}

} // namespace

std::string StlHeaderText(std::string_view formula)
{
    std::string header = SolidTexts::kStlHeaderStart;
    header.append(formula.data(), formula.size());
    return header.substr(0, kStlHeaderBytes);
}

ContentPieces StlPieces(const SurfaceSolid& solid, std::string header)
{
    header.resize(kStlHeaderBytes, '\0');
    return [&solid, header](const PutPiece& put) {
        const std::uint64_t count = solid.TriangleCount();
        // Checked before the first put, so a solid with too many triangles for the count produces
        // no output.
        if (count > kStlMaxTriangles)
            return false;
        std::string head = header;
        head.resize(kStlHeaderBytes + 4);
        PutWord(&head[kStlHeaderBytes], static_cast<std::uint32_t>(count));
        if (!put(head))
            return false;
        // The one buffer is refilled after each put, so put must be done with the bytes when it
        // returns.
        std::string piece(kPieceTriangles * kStlTriangleBytes, '\0');
        char* const first = &piece[0];
        char* at = first;
        const bool all = solid.ForEachTriangle([&](const SolidTriangle& triangle) {
            at = PutPoint(at, UnitNormal(triangle));
            at = PutPoint(at, triangle.a);
            at = PutPoint(at, triangle.b);
            at = PutPoint(at, triangle.c);
            // Twelve floats and these two zero bytes make a triangle's 50 bytes, so at lands
            // exactly on the end of a full piece.
            at[0] = 0;
            at[1] = 0;
            at += 2;
            if (at < first + piece.size())
                return true;
            at = first;
            return put(piece);
        });
        // 5000 triangles leave 904 for this put; an exact multiple of 4096 leaves an empty piece.
        return all && put(std::string_view(first, static_cast<std::size_t>(at - first)));
    };
}
