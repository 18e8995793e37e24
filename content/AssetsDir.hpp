// Where the JSON assets live. The path is compiled into one object file only, so that moving the checkout
// leaves every other object file the same (and the compiler cache keeps them).
#pragma once

namespace content {
const char* AssetsDir();
}  // namespace content

#define CONTENT_ASSETS_DIR (::content::AssetsDir())
