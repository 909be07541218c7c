#include "docview/EquationFileIO.h"

#include <QFile>
#include <string_view>

#include "io/FileWrite.h"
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
    const std::string_view bytes(reinterpret_cast<const char*>(record), kEquationRecordSize);
    WriteError error;
    if (!WriteFileContents(QFile::encodeName(path).toStdString(), bytes, error)) {
        errorMessage =
            QString::fromUtf8(Messages::kFileCannotWrite).arg(path, QString::fromUtf8(WriteErrorReason(error)));
        return false;
    }
    return true;
}
