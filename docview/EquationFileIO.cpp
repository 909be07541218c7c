#include "docview/EquationFileIO.h"

#include <QFile>
#include <QSaveFile>

#include "res/Messages.h"
#include "settings/EquationFile.h"

bool ReadEquationFile(const QString& path, PlotSettings& settings, QString& errorMessage)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        errorMessage = QString::fromUtf8(Messages::kFileCannotRead).arg(path, file.errorString());
        return false;
    }
    const QByteArray data = file.read(kEquationRecordSize);
    if (file.error() != QFileDevice::NoError) {
        errorMessage = QString::fromUtf8(Messages::kFileCannotRead).arg(path, file.errorString());
        return false;
    }
    switch (DecodeEquationRecord(reinterpret_cast<const unsigned char*>(data.constData()),
                                 static_cast<std::size_t>(data.size()), settings)) {
    case EquationFileError::None:
        return true;
    case EquationFileError::TooShort:
        errorMessage = QString::fromUtf8(Messages::kFileTooShort).arg(path);
        return false;
    case EquationFileError::NoTerminator:
        errorMessage = QString::fromUtf8(Messages::kFileNoTerminator).arg(path);
        return false;
    }
    return false;
}

bool WriteEquationFile(const QString& path, const PlotSettings& settings, QString& errorMessage)
{
    unsigned char record[kEquationRecordSize];
    EncodeEquationRecord(settings, record);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(reinterpret_cast<const char*>(record), kEquationRecordSize)
               != static_cast<qint64>(kEquationRecordSize)
        // The record sits in the write buffer until here; commit would rename a short file into
        // place without noticing that this last write failed (a full disk).
        || !file.flush()
        || !file.commit()) {
        errorMessage = QString::fromUtf8(Messages::kFileCannotWrite).arg(path, file.errorString());
        return false;
    }
    return true;
}
