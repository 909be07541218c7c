#pragma once
// Shared by the tests that run quelt-render: running it with raw-byte arguments, and reading what
// it wrote by the names' bytes.

#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "tests/support/DiskFiles.h"
#include "tests/support/RunProgram.h"

namespace RenderTest {

inline const std::string& RendererPath()
{
    static const std::string path = QUELT_BINARY_DIR "/tools/quelt-render";
    return path;
}

// Runs quelt-render without the variables a desktop session would set, as a script run as root
// without a session does.
inline ProgramRun Render(const std::vector<std::string>& arguments, const std::string& workingDirectory = {})
{
    return RunProgram(RendererPath(), arguments, workingDirectory,
                      {"XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"});
}

inline bool WriteBytes(const std::string& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    return ::close(fd) == 0 && written;
}

// The picture in a PNG file named by bytes; null when there is none.
inline QImage PictureAt(const std::string& path)
{
    const std::string bytes = ReadFileBytes(path);
    return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()), "PNG");
}

// Empty when the two pictures are the same pixel for pixel, else where they first differ.
inline QString Difference(const QImage& actual, const QImage& expected)
{
    if (actual.isNull() || expected.isNull())
        return QStringLiteral("missing picture");
    if (actual.size() != expected.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width()).arg(actual.height()).arg(expected.width()).arg(expected.height());
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x)
            if ((actual.pixel(x, y) | 0xFF000000u) != (expected.pixel(x, y) | 0xFF000000u))
                return QStringLiteral("pixel (%1, %2) is %3, expected %4")
                    .arg(x).arg(y).arg(actual.pixel(x, y), 8, 16).arg(expected.pixel(x, y), 8, 16);
    return QString();
}

// A temporary folder, its path as bytes.
class Folder
{
public:
    bool Valid() const { return m_dir.isValid(); }
    std::string Path() const { return m_dir.path().toStdString(); }
    std::string Path(const std::string& name) const { return Path() + "/" + name; }

private:
    QTemporaryDir m_dir;
};

} // namespace RenderTest
