#pragma once

namespace app {

// Running out of memory ends the game on its normal way out, not in an abort half-way through
// unwinding: a reserve is set aside at start; the first failed allocation frees it, asks the frame
// loop to stop (which saves), and lets the allocation succeed. Should the reserve run out as well,
// the process says so and ends at once.
void GuardAgainstRunningOutOfMemory();
bool RanOutOfMemory();

} // namespace app
