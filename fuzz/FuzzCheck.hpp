#pragma once
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

// A broken promise of the code under test: libFuzzer keeps the input that led here as a crash.
inline void Require(bool condition, std::string_view promise, std::string_view detail = {}) {
    if (condition) return;
    std::fprintf(stderr, "fuzz: broken promise: %.*s\n", static_cast<int>(promise.size()), promise.data());
    if (!detail.empty()) std::fprintf(stderr, "fuzz: %.*s\n", static_cast<int>(detail.size()), detail.data());
    std::abort();
}

} // namespace fuzz
