#pragma once
#include <filesystem>
#include <string>

namespace app {

// Why `logFile` must not be used as the log (it is one of the data folder's own files), or an empty
// string when it may.
std::string RefusedLogFile(const std::filesystem::path& logFile, const std::filesystem::path& dataDir);

} // namespace app
