/*
 * Turns the calling thread's call stack into text, one line a frame; where the backtrace header is
 * not found the result is an empty string.
 */
#include "game/arena/Tools/StackTrace.hpp"

#include <cstdlib>

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define ARENA_HAS_BACKTRACE 1
#endif

namespace Tools {

std::string CurrentStackTrace() {
#ifdef ARENA_HAS_BACKTRACE
    void*     frames[64];
    const int count   = backtrace(frames, 64);
    char**    symbols = backtrace_symbols(frames, count);
    if (!symbols) return {};
    std::string text;
    for (int i = 1; i < count; ++i) { // frame 0 is this function
        if (!text.empty()) text += '\n';
        text += symbols[i];
    }
    // The array and its strings are one allocated block, so a single free releases everything.
    std::free(symbols);
    return text;
#else
    return {};
#endif
}

} // namespace Tools
