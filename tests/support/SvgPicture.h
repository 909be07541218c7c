/*
 * Read parses the document with SvgReader, checks the root's namespace and size, then hands each
 * child of the root to one Builder, which appends to picture.elements in document order. That
 * order matters: a label arrives as a rect and then a text, and the text takes the place of the
 * fill that the rect has just left last in the list. The small parsers before Builder only return
 * false on bad input; Builder puts the reason in its error, and Read copies it out. A missing
 * attribute comes as an empty string, which Integer, Colour and Centre refuse.
 */
#pragma once
// Reads an SVG document the program wrote back into a vector picture (no Qt), so tests can hold it
// to the picture it was written from and to the raster. A label's text comes back in Windows-1252;
// a polygon not outlined in its own colour is refused.

#include <cmath>
#include <cstdlib>
#include <string>

#include "settings/Cp1252.h"
#include "tests/support/SvgReader.h"
#include "vector/VectorPicture.h"

namespace SvgPicture {

inline bool Integer(const std::string& text, int& value)
{
    // The whole text must be used up: "12px" stops at 'p' and is refused. An empty text also
    // leaves end at the terminator, so it needs its own test. On failure value keeps what it held.
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0')
        return false;
    value = static_cast<int>(parsed);
    return true;
}

inline bool Colour(const std::string& text, COLORREF& colour)
{
    // Only the form "#rrggbb" passes. The length is fixed first, so the six digits fit in the 24
    // bits taken apart below.
    if (text.size() != 7 || text[0] != '#')
        return false;
    char* end = nullptr;
    const unsigned long rgb = std::strtoul(text.c_str() + 1, &end, 16);
    if (*end != '\0')
        return false;
    // Red stands highest in the document's number: "#1A2B3C" is split into 0x1A, 0x2B and 0x3C,
    // and RGB puts them in the order COLORREF wants.
    colour = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
    return true;
}

// "x.5" to pixel x: every point must be a pixel centre.
inline bool Centre(const std::string& text, int& pixel)
{
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // "12.5" less a half is 12, the same as its floor, so it is pixel 12; "12" gives 11.5 against
    // 12 and is refused.
    if (text.empty() || *end != '\0' || value - 0.5 != std::floor(value))
        return false;
    // Floor rather than a plain cast, which rounds towards zero: "-0.5" is the centre of pixel -1,
    // not of pixel 0.
    pixel = static_cast<int>(std::floor(value));
    return true;
}

// Decodes one character at a time and adds one byte to the result for each. The lead byte tells
// how many bytes the character takes; a sequence cut off by the end of the text is decoded from
// the bytes that are there.
inline std::string FromUtf8(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask drops the length bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. For "é", bytes C3 A9, the lead leaves 3, and 3 << 6 with 0x29 makes 0xE9.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out += static_cast<char>(UnicodeToCp1252(c));
        i += length;
    }
    return out;
}

// Turns elements into picture entries, stopping at the first one it refuses. Its only state is the
// reason for that refusal; the picture belongs to the caller and may already hold the entries that
// came before.
class Builder
{
public:
    std::string error;

    bool Element(const SvgReader::Element& element, VectorPicture& picture)
    {
        // A group leaves no trace of its own: its children go into the same list in order, and its
        // attributes are not looked at.
        if (element.name == "g") {
            for (const auto& child : element.children)
                if (!Element(*child, picture))
                    return false;
            return true;
        }
        if (element.name == "rect") {
            VectorFill fill;
            int width = 0, height = 0;
            if (!Integer(element.Attribute("x"), fill.rect.left) || !Integer(element.Attribute("y"), fill.rect.top)
                || !Integer(element.Attribute("width"), width) || !Integer(element.Attribute("height"), height)
                || !Colour(element.Attribute("fill"), fill.colour))
                return Fail("bad rect");
            // The right and bottom edges are exclusive: x 10 and width 5 give left 10 and right
            // 15. The label's width test below counts on this.
            fill.rect.right = fill.rect.left + width;
            fill.rect.bottom = fill.rect.top + height;
            picture.elements.emplace_back(fill);
            return true;
        }
        if (element.name == "polygon") {
            VectorPolygon polygon;
            if (!Colour(element.Attribute("fill"), polygon.colour))
                return Fail("bad fill");
            // Outlined in its own colour, 3/4 of a pixel wide.
            COLORREF outline = 0;
            // The width is compared as text, so "0.75" is refused although it is the same number.
            if (!Colour(element.Attribute("stroke"), outline) || outline != polygon.colour
                || element.Attribute("stroke-width") != ".75")
                return Fail("polygon not outlined in its own colour");
            // Points has already set error, so its failure is passed on without another Fail,
            // which would overwrite the bad point's text.
            if (!Points(element.Attribute("points"), polygon.points))
                return false;
            // Points accepts an empty list, so this is also where a polygon without a points
            // attribute is refused.
            if (polygon.points.size() < 3)
                return Fail("polygon of fewer than three points");
            picture.elements.emplace_back(polygon);
            return true;
        }
        if (element.name == "polyline") {
            VectorLine line;
            if (!Colour(element.Attribute("stroke"), line.colour))
                return Fail("bad stroke");
            if (!Points(element.Attribute("points"), line.points))
                return false;
            if (line.points.size() < 2)
                return Fail("polyline of fewer than two points");
            picture.elements.emplace_back(line);
            return true;
        }
        if (element.name == "text") {
            // The label: its box just before it, then its text fitted to the box.
            VectorText label;
            int x = 0, width = 0;
            // The box must be the very last entry and still a plain fill; get_if gives nullptr for
            // an entry of another kind. The pointer reaches into picture.elements, so nothing may
            // be appended while it is in use.
            const VectorFill* box =
                picture.elements.empty() ? nullptr : std::get_if<VectorFill>(&picture.elements.back());
            if (!box || !Integer(element.Attribute("x"), x) || !Integer(element.Attribute("y"), label.baseline)
                || !Integer(element.Attribute("textLength"), width) || !Colour(element.Attribute("fill"), label.textColour)
                || x != box->rect.left || width != box->rect.right - box->rect.left)
                return Fail("bad text");
            label.background = box->colour;
            label.box = box->rect;
            // The scale is relative to a font size of 14: "28" gives 2.
            label.textScale = std::strtod(element.Attribute("font-size").c_str(), nullptr) / 14.0;
            label.text = FromUtf8(element.text);
            // Replaces the fill instead of adding to it, so box and text count as one entry, and a
            // second text straight after finds no fill to use. The box's colour and rectangle were
            // copied before this, as the assignment ends the fill's life.
            picture.elements.back() = label;
            return true;
        }
        return Fail("unexpected element <" + element.name + ">");
    }

private:
    // "x.5,y.5 x.5,y.5 ...", pixel centres.
    bool Points(const std::string& points, std::vector<PixelPoint>& out)
    {
        // For "1.5,2.5 3.5,4.5" the first space is at 7, so the first pair gives point (1, 2) and
        // the next search starts at 8. After the last pair at passes the size and the loop ends.
        // Two spaces in a row make an empty pair, which has no comma and is refused.
        std::size_t at = 0;
        while (at < points.size()) {
            std::size_t end = points.find(' ', at);
            if (end == std::string::npos)
                end = points.size();
            const std::string pair = points.substr(at, end - at);
            const std::size_t comma = pair.find(',');
            PixelPoint point;
            if (comma == std::string::npos || !Centre(pair.substr(0, comma), point.x)
                || !Centre(pair.substr(comma + 1), point.y))
                return Fail("bad point " + pair);
            out.push_back(point);
            at = end + 1;
        }
        return true;
    }

    // Returns false so that a caller can record the reason and leave in one statement.
    bool Fail(const std::string& why)
    {
        error = why;
        return false;
    }
};

// False, with a reason, when the document is not a picture as the program writes them.
inline bool Read(const std::string& document, VectorPicture& picture, std::string& error)
{
    SvgReader::Reader reader(document);
    const std::unique_ptr<SvgReader::Element> root = reader.Read();
    if (!root) {
        error = reader.error;
        return false;
    }
    // The namespace is compared as a plain attribute value, so it must be declared as the default
    // one on the root itself.
    if (root->name != "svg" || root->Attribute("xmlns") != "http://www.w3.org/2000/svg") {
        error = "the root is not an SVG element";
        return false;
    }
    // Clears what a reused picture held. A failure before this leaves the caller's picture
    // untouched; one after it leaves a partly filled picture, so the picture counts only when the
    // result is true.
    picture = VectorPicture{};
    // The order of the tests matters: width and height are read into picture.size first, and the
    // viewBox expected is then built from them. A size of 60 by 40 needs exactly "0 0 60 40".
    if (!Integer(root->Attribute("width"), picture.size.cx) || !Integer(root->Attribute("height"), picture.size.cy)
        || root->Attribute("viewBox")
               != "0 0 " + std::to_string(picture.size.cx) + " " + std::to_string(picture.size.cy)) {
        error = "bad size";
        return false;
    }
    Builder builder;
    for (const auto& child : root->children) {
        if (!builder.Element(*child, picture)) {
            error = builder.error;
            return false;
        }
    }
    return true;
}

} // namespace SvgPicture
