// quelt-labelfont: writes device/LabelFontGlyphs.cpp, the label font as bitmaps, from Qt's own
// drawing of DejaVu Sans Bold. Run once; the pictures then no longer depend on installed fonts.
//
// Every byte's glyph is drawn alone, without a clip, and its ink kept as rows of the cell. Qt sets
// text by shaping it, so the generator also asks the shaper which runs of bytes it draws as one
// glyph (ligatures), which bytes a ligature forms across, and which bytes move the pen to a tab stop
// rather than by a fixed advance; an advance that depends on the neighbours in any other way stops
// it. The label font's test then holds the result to Qt drawing every pair of bytes and random texts.

#include <QFontMetrics>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPainter>
#include <QTextLayout>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "device/LabelFont.h"
#include "io/FileWrite.h"
#include "platform/Cp1252Text.h"
#include "tools/labelfont/QtLabelText.h"

namespace {

constexpr int kCellHeight = 16;
constexpr int kAscent = 13;
// Room on the canvas around the pen: ink found at its edge would mean a glyph larger than assumed.
constexpr int kMarginX = 48;
constexpr int kMarginY = 24;

enum class Kind { Ink, Tab, Ignorable };

const char* KindName(Kind kind)
{
    switch (kind) {
    case Kind::Tab: return "LabelGlyph::kTab";
    case Kind::Ignorable: return "LabelGlyph::kIgnorable";
    default: return "LabelGlyph::kInk";
    }
}

struct Glyph
{
    std::string bytes;
    Kind kind = Kind::Ink;
    int advance = 0;
    int left = 0;
    int top = 0;
    std::vector<std::string> rows; // from row top of the cell, '#' for ink
};

QString Text(const std::string& bytes)
{
    return FromCp1252(bytes.data(), static_cast<int>(bytes.size()));
}

int Advance(const std::string& bytes)
{
    return QFontMetrics(*QtLabelFont()).horizontalAdvance(Text(bytes));
}

QList<quint32> Shaped(const std::string& bytes)
{
    QTextLayout layout(Text(bytes), *QtLabelFont());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QList<quint32> glyphs;
    for (const QGlyphRun& run : layout.glyphRuns())
        glyphs += run.glyphIndexes();
    return glyphs;
}

[[noreturn]] void Stop(const std::string& why)
{
    std::fprintf(stderr, "quelt-labelfont: %s\n", why.c_str());
    std::exit(1);
}

std::string Hex(const std::string& bytes)
{
    std::string hex;
    for (unsigned char c : bytes) {
        char part[8];
        std::snprintf(part, sizeof part, "%s0x%02X", hex.empty() ? "" : " ", c);
        hex += part;
    }
    return hex;
}

// The ink of bytes drawn alone at a pen position, in rows of the cell.
Glyph Draw(const std::string& bytes)
{
    Glyph glyph;
    glyph.bytes = bytes;
    glyph.advance = Advance(bytes);
    const int width = 2 * kMarginX + glyph.advance;
    const int height = 2 * kMarginY + kCellHeight;
    QImage canvas(width, height, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    {
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(*QtLabelFont());
        painter.setPen(Qt::white);
        painter.drawText(kMarginX, kMarginY + kAscent, Text(bytes));
    }
    int first = width, last = -1, top = kCellHeight, bottom = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = canvas.pixel(x, y);
            if (pixel != 0xFF000000u && pixel != 0xFFFFFFFFu)
                Stop("a grey pixel in " + Hex(bytes) + ": the font is drawn with anti-aliasing");
            if (pixel == 0xFF000000u)
                continue;
            if (x == 0 || y == 0 || x == width - 1 || y == height - 1)
                Stop("the ink of " + Hex(bytes) + " reaches the edge of the canvas");
            const int row = y - kMarginY;
            if (row < 0 || row >= kCellHeight)
                continue; // the text's box is the cell: ink outside it never shows
            first = std::min(first, x);
            last = std::max(last, x);
            top = std::min(top, row);
            bottom = std::max(bottom, row);
        }
    if (last < 0)
        return glyph;
    if (last - first >= 32)
        Stop("the ink of " + Hex(bytes) + " is wider than 32 pixels");
    glyph.left = first - kMarginX;
    glyph.top = top;
    for (int row = top; row <= bottom; ++row) {
        std::string line;
        for (int x = first; x <= last; ++x)
            line += canvas.pixel(x, kMarginY + row) == 0xFFFFFFFFu ? '#' : '.';
        glyph.rows.push_back(line);
    }
    return glyph;
}

// A tab moves the pen to the next multiple of its advance alone; any other byte moves it by its
// advance whatever stands before it.
void ClassifyAdvance(Glyph& glyph)
{
    const int stop = glyph.advance;
    bool tab = false;
    for (int n = 0; n < 40; ++n) {
        const std::string prefix(static_cast<std::size_t>(n), '.');
        const int before = Advance(prefix);
        const int after = Advance(prefix + glyph.bytes) - before;
        if (after == stop)
            continue;
        if (stop <= 0 || after != stop - before % stop || !glyph.rows.empty())
            Stop("the advance of " + Hex(glyph.bytes) + " depends on the text before it in a way not modelled");
        tab = true;
    }
    if (tab)
        glyph.kind = Kind::Tab;
}

// Runs of two or three bytes that the shaper draws as one glyph of their own.
std::vector<std::string> FindLigatures(const std::vector<Glyph>& glyphs)
{
    std::vector<QList<quint32>> single(256);
    for (int b = 0; b < 256; ++b)
        single[b] = Shaped(std::string(1, static_cast<char>(b)));
    auto isLigature = [](const QList<quint32>& shaped, const QList<quint32>& a, const QList<quint32>& b) {
        return shaped.size() == 1 && shaped != a && shaped != b;
    };
    std::vector<std::string> pairs, triples;
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            const std::string pair{static_cast<char>(a), static_cast<char>(b)};
            if (isLigature(Shaped(pair), single[a], single[b]))
                pairs.push_back(pair);
        }
    for (const std::string& pair : pairs) {
        const QList<quint32> shapedPair = Shaped(pair);
        for (int c = 0; c < 256; ++c) {
            const std::string triple = pair + static_cast<char>(c);
            if (isLigature(Shaped(triple), shapedPair, single[c]))
                triples.push_back(triple);
        }
    }
    for (const std::string& run : pairs)
        if (glyphs[static_cast<unsigned char>(run[0])].kind != Kind::Ink)
            Stop("a ligature starts with " + Hex(run.substr(0, 1)) + ", which is not plain ink");
    triples.insert(triples.end(), pairs.begin(), pairs.end());
    return triples;
}

// Bytes without ink or advance that a ligature still forms across.
void MarkIgnorables(std::vector<Glyph>& glyphs, const std::vector<std::string>& ligatures)
{
    if (ligatures.empty())
        return;
    const std::string& sample = ligatures.back();
    const QList<quint32> joined = Shaped(sample);
    for (Glyph& glyph : glyphs) {
        if (glyph.advance != 0 || !glyph.rows.empty())
            continue;
        const std::string split = sample.substr(0, 1) + glyph.bytes + sample.substr(1);
        if (Shaped(split).contains(joined.first()))
            glyph.kind = Kind::Ignorable;
    }
}

QString Escaped(const std::string& bytes)
{
    QString text;
    for (unsigned char c : bytes)
        text += (c >= 0x20 && c < 0x7F && c != '\\' && c != '"' && c != '?')
                    ? QString(QChar(c))
                    : QStringLiteral("\\x%1").arg(c, 2, 16, QLatin1Char('0'));
    return text;
}

void WriteGlyph(QTextStream& out, const Glyph& glyph, const QString& indent)
{
    out << "MakeLabelGlyph(" << KindName(glyph.kind) << ", " << glyph.advance << ", " << glyph.left << ", " << glyph.top
        << ", {";
    for (const std::string& row : glyph.rows)
        out << "\n" << indent << "    \"" << QString::fromStdString(row) << "\",";
    out << (glyph.rows.empty() ? "})" : "\n" + indent + "})");
}

QByteArray Source(const std::vector<Glyph>& glyphs, const std::vector<Glyph>& ligatures)
{
    QString text;
    QTextStream out(&text);
    out << "// Generated by quelt-labelfont (tools/labelfont) from " << QtLabelFontPath()
        << "\n// at " << kLabelFontPixelSize << " pixels, fully hinted, without anti-aliasing, as Qt " << qVersion()
        << " drew it. Do not edit; run the generator.\n\n"
        << "#include \"device/LabelFont.h\"\n\n"
        << "const LabelGlyph kLabelGlyphs[256] = {\n";
    for (const Glyph& glyph : glyphs) {
        const unsigned char byte = static_cast<unsigned char>(glyph.bytes[0]);
        out << "    // " << QString::asprintf("0x%02X", byte);
        const QChar shown = FromCp1252(glyph.bytes.data(), 1).at(0);
        if (shown.isPrint() && !shown.isSpace())
            out << " '" << shown << "'";
        out << "\n    ";
        WriteGlyph(out, glyph, QStringLiteral("    "));
        out << ",\n";
    }
    out << "};\n\nconst LabelLigature kLabelLigatures[] = {\n";
    for (const Glyph& ligature : ligatures) {
        out << "    {\"" << Escaped(ligature.bytes) << "\",\n     ";
        WriteGlyph(out, ligature, QStringLiteral("     "));
        out << "},\n";
    }
    out << "};\n\nconst int kLabelLigatureCount = " << ligatures.size() << ";\n";
    out.flush();
    return text.toUtf8();
}

} // namespace

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quelt-labelfont OUTPUT.cpp\n");
        return 2;
    }
    if (QtLabelFont() == nullptr)
        Stop("cannot load " + QtLabelFontPath().toStdString());
    const QFontMetrics metrics(*QtLabelFont());
    if (metrics.height() != kCellHeight || metrics.ascent() != kAscent)
        Stop("the font's cell is not 16 pixels high with a 13-pixel ascent");

    std::vector<Glyph> glyphs;
    for (int b = 0; b < 256; ++b) {
        glyphs.push_back(Draw(std::string(1, static_cast<char>(b))));
        ClassifyAdvance(glyphs.back());
    }
    std::vector<Glyph> ligatures;
    const std::vector<std::string> runs = FindLigatures(glyphs);
    for (const std::string& run : runs)
        ligatures.push_back(Draw(run));
    MarkIgnorables(glyphs, runs);

    const QByteArray source = Source(glyphs, ligatures);
    WriteError error;
    if (!WriteFileContents(argv[1], std::string_view(source.constData(), source.size()), error))
        Stop(std::string("cannot write ") + argv[1] + ": " + WriteErrorReason(error));
    return 0;
}
