#include <cstring>

#include "io/FileWrite.h"
#include "res/Messages.h"

namespace {

// strerror_r comes in two forms, picked by the feature macros in force.
[[maybe_unused]] const char* SystemText(int result, const char* buffer) { return result == 0 ? buffer : "?"; }
[[maybe_unused]] const char* SystemText(const char* text, const char*) { return text; }

} // namespace

std::string WriteErrorReason(const WriteError& error)
{
    switch (error.failure) {
    case WriteFailure::None:
        return std::string();
    case WriteFailure::System: {
        char buffer[256] = {};
        return SystemText(strerror_r(error.systemError, buffer, sizeof buffer), buffer);
    }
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
    }
    return std::string();
}
