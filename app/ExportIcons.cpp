// Writes the program's icons as PNG files in a freedesktop icon-theme tree, for installing.
// Usage: quelt-export-icons OUTPUT_DIR

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <cstdio>
#include <string_view>

#include "app/Icons.h"
#include "io/FileWrite.h"

namespace {

// Encodes the picture in memory before touching the file, so a failed encoding leaves an existing
// icon as it was. Each failure is reported on stderr and returns false.
bool Write(const QString& root, int size, const QString& context, const QString& name, const QImage& image)
{
    // One arg call fills both "%2" places: size 48 and context "apps" give
    // ROOT/hicolor/48x48/apps.
    const QString folder = QStringLiteral("%1/hicolor/%2x%2/%3").arg(root).arg(size).arg(context);
    const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
    // mkpath also makes missing parent folders and succeeds when the folder is already there.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "quelt-export-icons: cannot make the folder %s\n", QFile::encodeName(folder).constData());
        return false;
    }
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        std::fprintf(stderr, "quelt-export-icons: cannot encode %s\n", path.constData());
        return false;
    }
    WriteError error;
    if (!WriteFileContents(path.toStdString(), std::string_view(png.constData(), png.size()), error)) {
        std::fprintf(stderr, "quelt-export-icons: cannot write %s: %s\n", path.constData(),
                     WriteErrorReason(error).c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        // Wrong usage exits with 2, a failed icon with 1.
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    // 16 and 32 are drawn; larger sizes enlarge the 32-pixel drawing without blending. The sizes are
    // those desktops look for first.
    for (int size : {16, 32, 48, 64, 128, 256}) {
        // Write stands before "&& ok", so it runs even after an earlier failure: the remaining
        // icons are still written, while ok stays false once it has become so.
        ok = Write(root, size, QStringLiteral("apps"), QStringLiteral("quelt"), Icons::MainFrameImage(size)) && ok;
        ok = Write(root, size, QStringLiteral("mimetypes"), QStringLiteral("application-x-quelt-equation"),
                   Icons::PlotWindowImage(size)) &&
             ok;
    }
    return ok ? 0 : 1;
}
