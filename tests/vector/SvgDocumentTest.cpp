/*
 * Builds small vector pictures by hand, writes each with SvgDocument and checks the resulting
 * string. SvgReader parses that string into a tree of elements, so names, attributes and nesting
 * can be compared as written. SvgPicture goes further and turns the SVG back into a VectorPicture,
 * which shows that boxes, points and colours survive the round trip. The tests find elements by
 * position, so they depend on the order in which a picture's elements are added.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/SvgPicture.h"
#include "tests/support/SvgReader.h"
#include "vector/SvgDocument.h"

namespace {

// A 120 by 40 picture of a background, two lines and a label. The label is added last, and the
// tests below rely on that when they take the last element or the last child as the text.
VectorPicture Labelled(const std::string& text, CRect box)
{
    VectorPicture picture;
    picture.size = CSize{120, 40};
    picture.elements.emplace_back(VectorFill{CRect{0, 0, 120, 40}, RGB(0, 0, 128)});
    picture.elements.emplace_back(VectorLine{RGB(255, 255, 0), {{0, 1}, {119, 39}, {3, 3}}});
    // Two equal points stand for a run of a single pixel.
    picture.elements.emplace_back(VectorLine{RGB(255, 0, 0), {{7, 7}, {7, 7}}});
    VectorText label;
    label.box = box;
    // The baseline lies 13 pixels below the top of the box, so a box starting at 24 puts the text
    // at y 37.
    label.baseline = box.top + 13;
    label.textColour = RGB(255, 255, 255);
    label.background = RGB(0, 0, 0);
    label.text = text;
    picture.elements.emplace_back(label);
    return picture;
}

} // namespace

TEST(SvgDocument, ElementsInDrawingOrder)
{
    const std::string svg = SvgDocument(Labelled("Z=x", CRect{90, 24, 118, 40}));
    SvgReader::Reader reader(svg);
    const auto root = reader.Read();
    // The assertion ends the test when parsing fails, since the lines below dereference the root.
    ASSERT_NE(root, nullptr) << reader.error;
    EXPECT_EQ(root->name, "svg");
    EXPECT_EQ(root->Attribute("width"), "120");
    EXPECT_EQ(root->Attribute("height"), "40");
    EXPECT_EQ(root->Attribute("viewBox"), "0 0 120 40");
    // Four elements also give four children, but not one for one: both lines share a single group,
    // and the label becomes a rectangle and a text.
    ASSERT_EQ(root->children.size(), 4u);
    EXPECT_EQ(root->children[0]->name, "rect");
    EXPECT_EQ(root->children[0]->Attribute("fill"), "#000080");

    // Lines one pixel wide through pixel centres; square caps cover the end pixels, and a run of one
    // pixel is a square of its own.
    const SvgReader::Element& lines = *root->children[1];
    EXPECT_EQ(lines.name, "g");
    EXPECT_EQ(lines.Attribute("stroke-width"), "1");
    EXPECT_EQ(lines.Attribute("stroke-linecap"), "square");
    EXPECT_EQ(lines.Attribute("fill"), "none");
    ASSERT_EQ(lines.children.size(), 2u);
    EXPECT_EQ(lines.children[0]->Attribute("stroke"), "#ffff00");
    // Half a pixel is added to each coordinate to reach the pixel's centre: (119, 39) becomes
    // 119.5,39.5.
    EXPECT_EQ(lines.children[0]->Attribute("points"), "0.5,1.5 119.5,39.5 3.5,3.5");
    EXPECT_EQ(lines.children[1]->Attribute("points"), "7.5,7.5 7.5,7.5");

    // The label: its black box, then white text from the box's left edge on the baseline, fitted to the box.
    EXPECT_EQ(root->children[2]->name, "rect");
    EXPECT_EQ(root->children[2]->Attribute("x"), "90");
    EXPECT_EQ(root->children[2]->Attribute("y"), "24");
    // The right and bottom edges are exclusive: 118 - 90 gives 28, and 40 - 24 gives 16.
    EXPECT_EQ(root->children[2]->Attribute("width"), "28");
    EXPECT_EQ(root->children[2]->Attribute("height"), "16");
    EXPECT_EQ(root->children[2]->Attribute("fill"), "#000000");
    const SvgReader::Element& text = *root->children[3];
    EXPECT_EQ(text.name, "text");
    EXPECT_EQ(text.text, "Z=x");
    EXPECT_EQ(text.Attribute("x"), "90");
    EXPECT_EQ(text.Attribute("y"), "37");
    EXPECT_EQ(text.Attribute("textLength"), "28");
    EXPECT_EQ(text.Attribute("fill"), "#ffffff");
    // The label font, bold, with stand-ins for a viewer without it.
    EXPECT_EQ(text.Attribute("font-family"), "DejaVu Sans, Verdana, sans-serif");
    EXPECT_EQ(text.Attribute("font-weight"), "bold");
    EXPECT_EQ(text.Attribute("font-size"), "14");
}

// The label's box is its whole cell, which the picture's edges clip as they clip the raster's; the
// font is enlarged with the text.
TEST(SvgDocument, LabelBoxIsTheWholeCell)
{
    VectorPicture read;
    std::string error;
    // This box starts 40 pixels left of the picture and ends 6 below it. It must be written
    // unclipped, 110 - -40 = 150 wide, or the text fitted to it would be squeezed.
    const std::string svg = SvgDocument(Labelled("Z=(sin(x)+cos(y))/60", CRect{-40, 30, 110, 46}));
    ASSERT_TRUE(SvgPicture::Read(svg, read, error)) << error;
    SvgReader::Reader reader(svg);
    const auto root = reader.Read();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->children[2]->Attribute("x"), "-40");
    EXPECT_EQ(root->children[2]->Attribute("width"), "150");
    EXPECT_EQ(root->children[2]->Attribute("height"), "16");
    EXPECT_EQ(root->children[3]->Attribute("font-size"), "14");
    const auto& label = std::get<VectorText>(read.elements.back());
    EXPECT_EQ(label.box.left, -40);
    EXPECT_EQ(label.box.right, 110);
    EXPECT_EQ(label.text, "Z=(sin(x)+cos(y))/60");

    VectorPicture enlarged = Labelled("Z=x", CRect{0, 0, 56, 32});
    // Twice the scale turns the font size of 14 into 28.
    std::get<VectorText>(enlarged.elements.back()).textScale = 2.0;
    const std::string enlargedSvg = SvgDocument(enlarged);
    SvgReader::Reader twice(enlargedSvg);
    const auto twiceRoot = twice.Read();
    ASSERT_NE(twiceRoot, nullptr);
    EXPECT_EQ(twiceRoot->children[3]->Attribute("font-size"), "28");
}

// Windows-1252 text becomes UTF-8 character data: markup characters escaped, characters XML cannot
// hold replaced, everything else as it reads.
TEST(SvgDocument, LabelTextIsEscapedUtf8)
{
    // Each case holds the Windows-1252 bytes given, the exact bytes expected in the file, and the
    // UTF-8 text after a parser has resolved the entities. For example, the byte E9 is written as
    // C3 A9. The last case matters because XML forbids a bare "]]>" in character data.
    const struct
    {
        std::string text;
        std::string written;
        std::string read;
    } cases[] = {
        {"Z=a<b&c>d", "Z=a&lt;b&amp;c&gt;d", "Z=a<b&c>d"},
        {"Z=\"'", "Z=&quot;&apos;", "Z=\"'"},
        {"Z=\xE9\xF1\xFC", "Z=\xC3\xA9\xC3\xB1\xC3\xBC", "Z=\xC3\xA9\xC3\xB1\xC3\xBC"},
        {"Z=\x80\x99\xA0", "Z=\xE2\x82\xAC\xE2\x84\xA2\xC2\xA0", "Z=\xE2\x82\xAC\xE2\x84\xA2\xC2\xA0"},
        {std::string("Z=\x01\x1F", 4), "Z=\xEF\xBF\xBD\xEF\xBF\xBD", "Z=\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"Z=]]>", "Z=]]&gt;", "Z=]]>"},
    };
    for (const auto& c : cases) {
        const std::string svg = SvgDocument(Labelled(c.text, CRect{0, 0, 60, 16}));
        // The raw string is searched because the parsed text would look the same however a
        // character was escaped. The closing bracket before and the end tag after make the match
        // cover the whole content.
        EXPECT_NE(svg.find(">" + c.written + "</text>"), std::string::npos) << c.written;
        SvgReader::Reader reader(svg);
        const auto root = reader.Read();
        ASSERT_NE(root, nullptr) << reader.error;
        EXPECT_EQ(root->children.back()->text, c.read);
    }
}

// A picture with no size and no elements still gives a well-formed root, without an empty group
// inside it.
TEST(SvgDocument, EmptyPicture)
{
    VectorPicture empty;
    const std::string svg = SvgDocument(empty);
    SvgReader::Reader reader(svg);
    const auto root = reader.Read();
    ASSERT_NE(root, nullptr) << reader.error;
    EXPECT_EQ(root->Attribute("viewBox"), "0 0 0 0");
    EXPECT_TRUE(root->children.empty());
}

// Polygons are filled through the pixel centres of their points and outlined in their own colour, 3/4
// of a pixel wide with the group's round joins, among the lines in drawing order, and read back as
// they were.
TEST(SvgDocument, PolygonsAreFilledThroughPixelCentres)
{
    VectorPicture picture;
    picture.size = CSize{20, 10};
    picture.elements.emplace_back(VectorFill{CRect{0, 0, 20, 10}, RGB(0, 0, 0)});
    // The last point lies one pixel left of the picture and must be kept: -1 is written as -0.5.
    picture.elements.emplace_back(VectorPolygon{RGB(68, 1, 84), {{0, 0}, {5, 0}, {5, 4}, {-1, 4}}});
    picture.elements.emplace_back(VectorPolygon{RGB(253, 231, 37), {{5, 0}, {9, 1}, {9, 4}}});
    picture.elements.emplace_back(VectorLine{RGB(255, 255, 255), {{0, 0}, {5, 0}}});
    picture.elements.emplace_back(VectorPolygon{RGB(33, 145, 140), {{1, 1}, {3, 1}, {3, 3}}});

    const std::string svg = SvgDocument(picture);
    SvgReader::Reader reader(svg);
    const auto root = reader.Read();
    ASSERT_NE(root, nullptr) << reader.error;
    // The background is one child; the three polygons and the line share the other.
    ASSERT_EQ(root->children.size(), 2u);
    const SvgReader::Element& group = *root->children[1];
    EXPECT_EQ(group.name, "g");
    // The group's fill of none keeps polylines open, so each polygon has to name its own fill.
    EXPECT_EQ(group.Attribute("fill"), "none");
    ASSERT_EQ(group.children.size(), 4u);
    EXPECT_EQ(group.children[0]->name, "polygon");
    EXPECT_EQ(group.children[0]->Attribute("fill"), "#440154");
    EXPECT_EQ(group.children[0]->Attribute("stroke"), "#440154");
    // Attributes are compared as text, so the missing leading zero is part of what is expected.
    EXPECT_EQ(group.children[0]->Attribute("stroke-width"), ".75");
    EXPECT_EQ(group.Attribute("stroke-linejoin"), "round");
    EXPECT_EQ(group.children[0]->Attribute("points"), "0.5,0.5 5.5,0.5 5.5,4.5 -0.5,4.5");
    EXPECT_EQ(group.children[1]->Attribute("fill"), "#fde725");
    EXPECT_EQ(group.children[1]->Attribute("stroke"), "#fde725");
    // The line stays between the second and third polygons. SVG paints in document order, so
    // gathering the polygons together would change what covers what.
    EXPECT_EQ(group.children[2]->name, "polyline");
    EXPECT_EQ(group.children[3]->name, "polygon");
    EXPECT_EQ(group.children[3]->Attribute("points"), "1.5,1.5 3.5,1.5 3.5,3.5");

    VectorPicture read;
    std::string error;
    ASSERT_TRUE(SvgPicture::Read(svg, read, error)) << error;
    // Reading flattens the group again: the background plus its four members.
    ASSERT_EQ(read.elements.size(), 5u);
    const auto* first = std::get_if<VectorPolygon>(&read.elements[1]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->colour, RGB(68, 1, 84));
    // Here -0.5 has to come back as -1; cutting off the fraction would give 0.
    EXPECT_TRUE(first->points == (std::vector<PixelPoint>{{0, 0}, {5, 0}, {5, 4}, {-1, 4}}));
    EXPECT_TRUE(std::holds_alternative<VectorPolygon>(read.elements[4]));
}
