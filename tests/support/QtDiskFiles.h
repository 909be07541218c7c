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
