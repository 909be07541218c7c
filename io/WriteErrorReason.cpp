/*
 * Maps a recorded write failure to its text: a System failure takes its words from systemError,
 * the other kinds from fixed messages.
 */
#include "io/FileWrite.h"
#include "io/SystemErrorText.h"
#include "res/Messages.h"

std::string WriteErrorReason(const WriteError& error)
{
    switch (error.failure) {
    case WriteFailure::None:
        return std::string();
    case WriteFailure::System:
        return SystemErrorText(error.systemError);
    case WriteFailure::Folder:
        return Messages::kWriteTargetIsFolder;
    case WriteFailure::Socket:
        return Messages::kWriteTargetIsSocket;
    case WriteFailure::BlockDevice:
        return Messages::kWriteTargetIsBlockDevice;
    case WriteFailure::OtherNode:
        return Messages::kWriteTargetIsNotRegular;
    case WriteFailure::FifoWithoutReader:
        return Messages::kWriteFifoWithoutReader;
    case WriteFailure::NamedTwice:
        return Messages::kWriteNamedTwice;
    case WriteFailure::ForeignLink:
        return Messages::kWriteForeignLink;
    }
    // Reached only by a value outside the cases above. With no default label, a compiler can warn
    // when a new WriteFailure lacks its case.
    return std::string();
}
