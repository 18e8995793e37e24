#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel    Level;
    std::string Text;
};

// The engine's one log. Every line goes to the console (stderr), to the log file when one is set, and to
// an in-memory capture that tests read back; the capture keeps only the newest CapturedLimit lines so that
// runs of many hours stay bounded. Messages are written verbatim: braces in them are never format fields.
class Log {
public:
    static constexpr std::size_t CapturedLimit = 10'000;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Sinks.
    static void SetConsoleEnabled(bool enabled);
    static bool IsConsoleEnabled();
    // Appends to the file at `path`, never truncating it (its folder is created); an empty path closes the file.
    // Throws std::runtime_error naming the path when the file cannot be opened.
    static void SetFile(const std::filesystem::path& path);

    // The in-memory capture, oldest first.
    static std::vector<LogEntry>    Entries();
    static std::vector<std::string> Lines();
    // True when any captured line contains `text`.
    static bool Contains(std::string_view text);
    static void ClearCaptured();

    Log() = delete;
};

} // namespace engine
