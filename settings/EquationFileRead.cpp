#include "settings/EquationFileRead.h"

#include "io/FileRead.h"
#include "io/SystemErrorText.h"
#include "res/Messages.h"
#include "res/TextFormat.h"
#include "settings/EquationFile.h"

bool ReadEquationFile(const std::string& path, PlotSettings& settings, std::string& message)
{
    std::string record;
    int reason = 0;
    if (!ReadFileStart(path, kEquationRecordSize, record, reason)) {
        message = FormatText(Messages::kFileCannotRead, {path, SystemErrorText(reason)});
        return false;
    }
    switch (DecodeEquationRecord(reinterpret_cast<const unsigned char*>(record.data()), record.size(), settings)) {
    case EquationFileError::None:
        return true;
    case EquationFileError::TooShort:
        message = FormatText(Messages::kFileTooShort, {path});
        return false;
    case EquationFileError::NoTerminator:
        message = FormatText(Messages::kFileNoTerminator, {path});
        return false;
    }
    return false;
}
