#pragma once
#include <string>

namespace Tools {

// The calling thread's stack as text, one frame a line, as far as the platform can tell; empty when
// it cannot.
std::string CurrentStackTrace();

} // namespace Tools
