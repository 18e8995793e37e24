#include "app/OutOfMemory.hpp"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "engine/platform/FrameLoop.hpp"

namespace app {

namespace {

constexpr std::size_t ReserveBytes = 32u << 20;

std::atomic<bool> g_ranOut{false};
char*             g_reserve = nullptr;

void Say(const char* text) {
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text, std::strlen(text));
}

void OnAllocationFailed() {
    g_ranOut.store(true);
    if (g_reserve) {
        std::free(g_reserve);
        g_reserve = nullptr;
        Say("arena: out of memory; saving and stopping\n");
        engine::FrameLoop::RequestStop();
        return; // the allocation is tried again, now with the reserve's room
    }
    // No room left even to unwind: leave without running destructors that would need memory.
    Say("arena: out of memory\n");
    std::_Exit(1);
}

} // namespace

void GuardAgainstRunningOutOfMemory() {
    // Address space only, never touched: it costs no resident memory and is what a memory limit counts.
    if (!g_reserve) g_reserve = static_cast<char*>(std::malloc(ReserveBytes));
    std::set_new_handler(OnAllocationFailed);
}

bool RanOutOfMemory() { return g_ranOut.load(); }

} // namespace app
