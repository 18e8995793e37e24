/*
 * Turns the CONTENT_ASSETS_PATH macro into an ordinary function call.
 */
#include "content/AssetsDir.hpp"

namespace content {
const char* AssetsDir() { return CONTENT_ASSETS_PATH; }
}  // namespace content
