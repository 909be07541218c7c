#pragma once
// The system's own words for an errno value, in the locale's language.

#include <string>

std::string SystemErrorText(int systemError);
