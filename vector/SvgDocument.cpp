#include "vector/SvgDocument.h"

#include <charconv>
#include <cstdint>

#include "device/LabelFont.h"
#include "settings/Cp1252.h"

namespace {

void AppendInt(std::string& out, long long value)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// The centre of pixel v: v + 0.5, written without floating point.
void AppendCentre(std::string& out, int v)
{
    if (v >= 0) {
        AppendInt(out, v);
    } else {
        out += '-';
        AppendInt(out, -static_cast<long long>(v) - 1);
    }
    out += ".5";
}

void AppendColour(std::string& out, COLORREF colour)
{
    static const char kHex[] = "0123456789abcdef";
    out += '#';
    for (unsigned component : {GetRValue(colour), GetGValue(colour), GetBValue(colour)}) {
        out += kHex[component >> 4];
        out += kHex[component & 0xFu];
    }
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Windows-1252 text as XML character data. Control characters, which XML cannot hold, become U+FFFD.
void AppendText(std::string& out, const std::string& text)
{
    for (char byte : text) {
        const char32_t c = Cp1252ToUnicode(static_cast<unsigned char>(byte));
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            AppendUtf8(out, (c < 0x20 && c != '\t' && c != '\n' && c != '\r') ? char32_t{0xFFFD} : c);
            break;
        }
    }
}

void AppendAttribute(std::string& out, const char* name, long long value)
{
    out += ' ';
    out += name;
    out += "=\"";
    AppendInt(out, value);
    out += '"';
}

void AppendRect(std::string& out, const CRect& rect, COLORREF colour)
{
    out += "<rect";
    AppendAttribute(out, "x", rect.left);
    AppendAttribute(out, "y", rect.top);
    AppendAttribute(out, "width", static_cast<long long>(rect.right) - rect.left);
    AppendAttribute(out, "height", static_cast<long long>(rect.bottom) - rect.top);
    out += " fill=\"";
    AppendColour(out, colour);
    out += "\" shape-rendering=\"crispEdges\"/>\n";
}

void AppendPoints(std::string& out, const std::vector<PixelPoint>& points)
{
    out += "\" points=\"";
    bool first = true;
    for (const PixelPoint& point : points) {
        if (!first)
            out += ' ';
        first = false;
        AppendCentre(out, point.x);
        out += ',';
        AppendCentre(out, point.y);
    }
    out += "\"/>\n";
}

void AppendLine(std::string& out, const VectorLine& line)
{
    out += "<polyline stroke=\"";
    AppendColour(out, line.colour);
    AppendPoints(out, line.points);
}

// Through the pixel centres the raster tests. Crisp, as its group says, neighbouring polygons meet
// without a seam. A viewer that smooths instead covers the pixels along a shared edge only in part
// from each side, and the background shows through between them. An outline in the polygon's own
// colour, 3/4 of a pixel wide, covers such a seam when the nearer cell is drawn over the further one.
// A crisp viewer gives the outline only pixel centres within 3/8 of a pixel of an edge, none beside
// an edge that runs straight, diagonally or at a slope of 1/2, so the picture stays within a pixel of
// the raster's; the group's round joins keep sharp corners within that too.
void AppendPolygon(std::string& out, const VectorPolygon& polygon)
{
    out += "<polygon fill=\"";
    AppendColour(out, polygon.colour);
    out += "\" stroke=\"";
    AppendColour(out, polygon.colour);
    out += "\" stroke-width=\".75";
    AppendPoints(out, polygon.points);
}

void AppendNumber(std::string& out, double value)
{
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

// The box is the text's whole cell; the picture's edges clip it as they clip the raster's.
void AppendLabel(std::string& out, const VectorText& label)
{
    AppendRect(out, label.box, label.background);
    // The label font, bold, with common stand-ins; the text is stretched to the box, so another
    // font still fills it and nothing spills out.
    out += "<text";
    AppendAttribute(out, "x", label.box.left);
    AppendAttribute(out, "y", label.baseline);
    AppendAttribute(out, "textLength", static_cast<long long>(label.box.right) - label.box.left);
    out += " lengthAdjust=\"spacingAndGlyphs\" font-family=\"";
    out += kLabelFontFamily;
    out += ", Verdana, sans-serif\" font-weight=\"bold\" font-size=\"";
    AppendNumber(out, kLabelFontPixelSize * label.textScale);
    out += "\" fill=\"";
    AppendColour(out, label.textColour);
    out += "\" xml:space=\"preserve\">";
    AppendText(out, label.text);
    out += "</text>\n";
}

} // namespace

std::string SvgDocument(const VectorPicture& picture)
{
    std::string out;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"";
    AppendAttribute(out, "width", picture.size.cx);
    AppendAttribute(out, "height", picture.size.cy);
    out += " viewBox=\"0 0 ";
    AppendInt(out, picture.size.cx);
    out += ' ';
    AppendInt(out, picture.size.cy);
    out += "\">\n";

    // Lines and polygons that follow one another share a group that holds the lines' attributes:
    // a polygon gives its own fill and outline.
    bool inGroup = false;
    for (const VectorElement& element : picture.elements) {
        const auto* line = std::get_if<VectorLine>(&element);
        const auto* polygon = std::get_if<VectorPolygon>(&element);
        const bool grouped = line != nullptr || polygon != nullptr;
        if (grouped && !inGroup)
            out += "<g fill=\"none\" stroke-width=\"1\" stroke-linecap=\"square\" stroke-linejoin=\"round\" "
                   "shape-rendering=\"crispEdges\">\n";
        else if (!grouped && inGroup)
            out += "</g>\n";
        inGroup = grouped;
        if (line)
            AppendLine(out, *line);
        else if (polygon)
            AppendPolygon(out, *polygon);
        else if (const auto* fill = std::get_if<VectorFill>(&element))
            AppendRect(out, fill->rect, fill->colour);
        else if (const auto* text = std::get_if<VectorText>(&element))
            AppendLabel(out, *text);
    }
    if (inGroup)
        out += "</g>\n";
    out += "</svg>\n";
    return out;
}
