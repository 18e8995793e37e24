// The game's executable, for tests that run it as a child process. The path is compiled into one small
// library only, so that the test objects do not depend on where the checkout is.
#pragma once

namespace testsupport {
const char* ArenaExecutable();
}  // namespace testsupport

#define ARENA_EXECUTABLE (::testsupport::ArenaExecutable())
