/*
 * Bridges Qt paths and messages to the std::string routines that read and write files;
 * WriteEquationFile encodes the settings and passes the bytes through WriteBytes.
 */
#include "docview/EquationFileIO.h"

#include <QFile>
#include <string>
#include <string_view>

#include "io/FileWrite.h"
#include "res/Messages.h"
#include "settings/EquationFile.h"
#include "settings/EquationFileRead.h"

bool ReadEquationFile(const QString& path, PlotSettings& settings, QString& errorMessage)
{
    std::string message;
    // The std::string arguments select the other overload, so this does not call itself.
    if (::ReadEquationFile(QFile::encodeName(path).toStdString(), settings, message))
        return true;
    errorMessage = QString::fromUtf8(message);
    return false;
}

bool WriteBytes(const QString& path, std::string_view bytes, QString& errorMessage)
{
    WriteError error;
    if (WriteFileContents(QFile::encodeName(path).toStdString(), bytes, error))
        return true;
    // The two-argument arg() fills both places in one pass, so a "%1" within path stays as it is.
    errorMessage = QString::fromUtf8(Messages::kFileCannotWrite).arg(path, QString::fromUtf8(WriteErrorReason(error)));
    return false;
}

bool WriteEquationFile(const QString& path, const PlotSettings& settings, QString& errorMessage)
{
    return WriteBytes(path, EncodeEquationFile(settings), errorMessage);
}
