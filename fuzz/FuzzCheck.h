#pragma once
// A broken promise of the code under test is a finding: say which, and abort so libFuzzer keeps the input.

#include <cstdio>
#include <cstdlib>

inline void Require(bool holds, const char* promise)
{
    if (holds)
        return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}
