/*
 * Fetches the start of a file, hands the bytes to DecodeEquationFile and turns an error from
 * either step into a message. The settings go only to the decoder, which leaves them untouched on
 * an error, so a failed read never half-changes them. The message is written only on failure.
 */
#include "settings/EquationFileRead.h"

#include "io/FileRead.h"
#include "res/Messages.h"
#include "res/TextFormat.h"
#include "settings/EquationFile.h"

bool ReadEquationFile(const std::string& path, PlotSettings& settings, std::string& message)
{
    // The record and its extensions come to 112 + 48 + 12 + 28 + 16 + 140 = 356 bytes, so 357 at
    // most are asked for.
    std::string record;
    ReadError error;
    // One byte beyond the longest file shows bytes after the extension.
    if (!ReadFileStart(path, kEquationFileMaxSize + 1, record, error)) {
        message = FormatText(Messages::kFileCannotRead, {path, ReadErrorReason(error)});
        return false;
    }
    switch (DecodeEquationFile(reinterpret_cast<const unsigned char*>(record.data()), record.size(), settings)) {
    case EquationFileError::None:
        return true;
    case EquationFileError::TooShort:
        message = FormatText(Messages::kFileTooShort, {path});
        return false;
    case EquationFileError::NoTerminator:
        message = FormatText(Messages::kFileNoTerminator, {path});
        return false;
    // A cut in any extension shares the short record's message; damage has one message for each
    // extension.
    case EquationFileError::DomainCut:
    case EquationFileError::DrawingCut:
    case EquationFileError::ZRangeCut:
    case EquationFileError::ShapeCut:
    case EquationFileError::ParametersCut:
        message = FormatText(Messages::kFileTooShort, {path});
        return false;
    case EquationFileError::DomainBroken:
        message = FormatText(Messages::kFileBadDomain, {path});
        return false;
    case EquationFileError::DrawingBroken:
        message = FormatText(Messages::kFileBadDrawing, {path});
        return false;
    case EquationFileError::ZRangeBroken:
        message = FormatText(Messages::kFileBadZRange, {path});
        return false;
    case EquationFileError::ShapeBroken:
        message = FormatText(Messages::kFileBadShape, {path});
        return false;
    case EquationFileError::ParametersBroken:
        message = FormatText(Messages::kFileBadParameters, {path});
        return false;
    }
    // Every enumerator returns above; this line serves only values outside the enumeration.
    return false;
}
