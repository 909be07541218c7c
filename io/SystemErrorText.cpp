#include "io/SystemErrorText.h"

#include <cstring>

namespace {

// strerror_r comes in two forms, picked by the feature macros in force.
[[maybe_unused]] const char* SystemText(int result, const char* buffer) { return result == 0 ? buffer : "?"; }
[[maybe_unused]] const char* SystemText(const char* text, const char*) { return text; }

} // namespace

std::string SystemErrorText(int systemError)
{
    char buffer[256] = {};
    return SystemText(strerror_r(systemError, buffer, sizeof buffer), buffer);
}
