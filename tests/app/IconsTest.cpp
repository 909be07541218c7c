// The program's icons and toolbar images.

#include <QSet>
#include <QtTest>

#include "app/Icons.h"
#include "res/Resource.h"

// Gathers the window icons at two sizes and the toolbar images, then scans their pixels to check
// that each picture is drawn only in a fixed set of sixteen opaque colours.
class IconsTest : public QObject
{
    Q_OBJECT

private slots:
    void iconsUseTheSixteenColours()
    {
        // QImage::pixel returns alpha in the top byte, so entries are stored opaque: 0x800000
        // becomes 0xFF800000. A partly transparent pixel therefore matches none of them.
        QSet<QRgb> palette;
        for (QRgb colour : {0x000000u, 0x800000u, 0x008000u, 0x808000u, 0x000080u, 0x800080u, 0x008080u, 0xC0C0C0u,
                            0x808080u, 0xFF0000u, 0x00FF00u, 0xFFFF00u, 0x0000FFu, 0xFF00FFu, 0x00FFFFu, 0xFFFFFFu})
            palette.insert(colour | 0xFF000000u);
        QList<QImage> images = {Icons::MainFrameImage(32), Icons::MainFrameImage(16), Icons::PlotWindowImage(32),
                                Icons::PlotWindowImage(16)};
        for (int command : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE,
                            ID_FILE_PRINT, ID_APP_ABOUT, ID_PLOT}) {
            const QImage image = Icons::ToolBarImage(command);
            QCOMPARE(image.size(), QSize(16, 15));
            images << image;
        }
        for (const QImage& image : images) {
            QSet<QRgb> used;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (qAlpha(image.pixel(x, y)) != 0)
                        used.insert(image.pixel(x, y));
            // Fully transparent pixels were left out above, so a null, empty or single-coloured
            // image fails here.
            QVERIFY2(used.size() >= 2, "a picture, not a blank square");
            // Subset test: a single colour outside the palette fails it.
            QVERIFY(palette.contains(used));
        }
    }
};

QTEST_MAIN(IconsTest)
#include "IconsTest.moc"
