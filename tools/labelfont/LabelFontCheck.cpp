// The embedded label font against Qt drawing the same text with DejaVu Sans Bold, as labels were drawn
// before the font was embedded: every pixel of the text's box, and its width, must agree.
// Qt's drawing depends on the installed Qt, FreeType and DejaVu, so this runs with the generator
// (cmake --build build --target label-font, or label-font-check alone), not in the test suite, whose
// reference pictures hold the labels as the core draws them.

#include <QtTest>

#include <QFontMetrics>
#include <random>
#include <string>

#include "device/RasterDC.h"
#include "platform/Cp1252Text.h"
#include "tools/labelfont/QtLabelText.h"

namespace {

struct Colours
{
    COLORREF under;
    COLORREF ink;
    COLORREF background;
};

const Colours kLabelColours{RGB(0, 0, 255), RGB(255, 255, 255), RGB(0, 0, 0)};

QString Hex(const std::string& text)
{
    return QString::fromLatin1(QByteArray(text.data(), static_cast<qsizetype>(text.size())).toHex(' '));
}

// Empty when Qt and the raster device draw text at (x, y) alike on a picture of the given size.
QString Difference(const std::string& text, int x, int y, QSize size, const Colours& colours = kLabelColours)
{
    const int length = static_cast<int>(text.size());
    QImage expected(size, QImage::Format_RGB32);
    expected.fill(PixelOf(colours.under));
    DrawQtLabel(expected, x, y, text.data(), length, PixelOf(colours.ink), PixelOf(colours.background));

    RasterDC dc(size.width(), size.height());
    dc.FillSolidRect(0, 0, size.width(), size.height(), colours.under);
    dc.SetBkColor(colours.background);
    dc.SetTextColor(colours.ink);
    dc.TextOut(x, y, text.data(), length);
    const PixelBuffer& buffer = dc.Buffer();
    const QImage actual(reinterpret_cast<const uchar*>(buffer.Bits()), buffer.Width(), buffer.Height(),
                        buffer.Stride() * 4, QImage::Format_RGB32);

    const QString where = QStringLiteral("text [%1] at %2,%3: ").arg(Hex(text)).arg(x).arg(y);
    const int qtWidth = QFontMetrics(*QtLabelFont()).horizontalAdvance(FromCp1252(text.data(), length));
    const CSize extent = dc.GetTextExtent(text.data(), length);
    if (extent.cx != qtWidth || extent.cy != 16)
        return where + QStringLiteral("extent %1x%2, Qt's %3x16").arg(extent.cx).arg(extent.cy).arg(qtWidth);
    for (int row = 0; row < size.height(); ++row)
        for (int column = 0; column < size.width(); ++column)
            if (actual.pixel(column, row) != expected.pixel(column, row))
                return where + QStringLiteral("pixel %1,%2 is %3, Qt's %4")
                                   .arg(column).arg(row)
                                   .arg(actual.pixel(column, row), 8, 16)
                                   .arg(expected.pixel(column, row), 8, 16);
    return QString();
}

std::string RandomText(std::mt19937& random, const std::string& alphabet, int longest)
{
    std::string text(std::uniform_int_distribution<int>(1, longest)(random), ' ');
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    for (char& c : text)
        c = alphabet[pick(random)];
    return text;
}

std::string EveryByte()
{
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        bytes += static_cast<char>(b);
    return bytes;
}

} // namespace

class LabelFontCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyByteAlone();
    void everyPairOfBytes();
    void randomTexts_data();
    void randomTexts();
    void anyColours();
};

void LabelFontCheck::initTestCase()
{
    if (QtLabelFont() == nullptr)
        QSKIP(qPrintable(QStringLiteral("%1 cannot be loaded (Debian package fonts-dejavu-core): nothing to "
                                        "compare the label font with")
                             .arg(QtLabelFontPath())));
}

void LabelFontCheck::everyByteAlone()
{
    for (int b = 0; b < 256; ++b) {
        const QString difference = Difference(std::string(1, static_cast<char>(b)), 3, 2, QSize(100, 20));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
}

// Two glyphs may overhang into each other or join into one.
void LabelFontCheck::everyPairOfBytes()
{
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            const std::string text{static_cast<char>(a), static_cast<char>(b)};
            const QString difference = Difference(text, 2, 1, QSize(180, 18));
            QVERIFY2(difference.isEmpty(), qPrintable(difference));
        }
}

void LabelFontCheck::randomTexts_data()
{
    QTest::addColumn<QByteArray>("alphabet");
    QTest::addColumn<int>("longest");
    QTest::addColumn<int>("count");
    const std::string every = EveryByte();
    QTest::newRow("any bytes") << QByteArray(every.data(), 256) << 120 << 1500;
    QTest::newRow("ligatures, soft hyphens, tabs") << QByteArray("ffffil\xAD\xAD\t.jZ=\n") << 40 << 3000;
    QTest::newRow("formulas") << QByteArray("Z=xy0123456789.^/*+-()sincoexpnlabtgh") << 92 << 1500;
}

// Anywhere on the picture or partly off it.
void LabelFontCheck::randomTexts()
{
    QFETCH(QByteArray, alphabet);
    QFETCH(int, longest);
    QFETCH(int, count);
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> column(-60, 400);
    std::uniform_int_distribution<int> row(-18, 40);
    for (int i = 0; i < count; ++i) {
        const std::string text = RandomText(random, alphabet.toStdString(), longest);
        const QString difference = Difference(text, column(random), row(random), QSize(420, 40));
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
}

void LabelFontCheck::anyColours()
{
    const Colours cases[] = {
        {RGB(0, 0, 0), RGB(0, 0, 0), RGB(0, 0, 0)},
        {RGB(10, 20, 30), RGB(200, 100, 0), RGB(0, 255, 255)},
        {RGB(255, 255, 255), RGB(1, 2, 3), RGB(255, 255, 254)},
    };
    for (const Colours& colours : cases) {
        const QString difference = Difference("Z=(sin(x)+cos(y))/60 \x80\xE9", 5, 4, QSize(220, 24), colours);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }
}

QTEST_MAIN(LabelFontCheck)
#include "LabelFontCheck.moc"
