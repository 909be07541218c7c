#pragma once
// DiskFiles.h for Qt tests: a file named by a QString, its bytes as a QByteArray.

#include <QByteArray>
#include <QFile>
#include <QString>

#include "tests/support/DiskFiles.h"

// The file's bytes, or "<unreadable>" when it cannot be opened.
inline QByteArray ReadFileBytes(const QString& path)
{
    return QByteArray::fromStdString(ReadFileBytes(QFile::encodeName(path).toStdString()));
}

// Writes bytes as the whole file; false when it cannot.
inline bool WriteFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
