#pragma once
// Whether triangles close a volume, for the solid's tests and its fuzz target. No Qt, no test
// framework.

#include <array>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "solid/SurfaceSolid.h"

inline std::tuple<float, float, float> Key(const SolidPoint& p) { return {p.x, p.y, p.z}; }

// Twice the area's vector, by the right hand from the corners' order.
inline std::array<double, 3> AreaVector(const SolidTriangle& t)
{
    const double u[3] = {double(t.b.x) - t.a.x, double(t.b.y) - t.a.y, double(t.b.z) - t.a.z};
    const double v[3] = {double(t.c.x) - t.a.x, double(t.c.y) - t.a.y, double(t.c.z) - t.a.z};
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

// The volume the triangles enclose, positive when they face outwards (the divergence theorem).
inline double EnclosedVolume(const std::vector<SolidTriangle>& triangles)
{
    double volume = 0;
    for (const SolidTriangle& t : triangles) {
        const double ax = t.a.x, ay = t.a.y, az = t.a.z;
        const double bx = t.b.x, by = t.b.y, bz = t.b.z;
        const double cx = t.c.x, cy = t.c.y, cz = t.c.z;
        volume += ax * (by * cz - bz * cy) - ay * (bx * cz - bz * cx) + az * (bx * cy - by * cx);
    }
    return volume / 6;
}

// Empty for a closed surface with a side: every edge met by exactly two triangles, once each way (so
// their windings agree), and no triangle with two corners in one place or all three on a line.
// Otherwise what is wrong first.
inline std::string SolidTopologyFault(const std::vector<SolidTriangle>& triangles)
{
    using Point = std::tuple<float, float, float>;
    std::map<std::pair<Point, Point>, int> directed;
    for (std::size_t k = 0; k < triangles.size(); ++k) {
        const SolidTriangle& t = triangles[k];
        const std::array<double, 3> area = AreaVector(t);
        if (area[0] == 0 && area[1] == 0 && area[2] == 0)
            return "triangle " + std::to_string(k) + " has no area";
        const Point corners[3] = {Key(t.a), Key(t.b), Key(t.c)};
        for (int i = 0; i < 3; ++i)
            ++directed[{corners[i], corners[(i + 1) % 3]}];
    }
    for (const auto& [edge, uses] : directed) {
        const auto back = directed.find({edge.second, edge.first});
        const int backUses = back == directed.end() ? 0 : back->second;
        if (uses != 1 || backUses != 1) {
            const auto& [from, to] = edge;
            std::ostringstream text;
            text << "edge (" << std::get<0>(from) << ", " << std::get<1>(from) << ", " << std::get<2>(from) << ") to ("
                 << std::get<0>(to) << ", " << std::get<1>(to) << ", " << std::get<2>(to) << ") is met " << uses
                 << " times that way and " << backUses << " times the other";
            return text.str();
        }
    }
    return {};
}
