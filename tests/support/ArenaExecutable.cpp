/*
 * Returns the path from ARENA_EXECUTABLE_PATH, which must be defined at compile time.
 */
#include "support/ArenaExecutable.hpp"

namespace testsupport {
const char* ArenaExecutable() { return ARENA_EXECUTABLE_PATH; }
}  // namespace testsupport
