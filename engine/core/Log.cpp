/*
 * Sends each message through one spdlog logger to a memory capture, the console and an optional
 * file. All shared state sits in a single LogState, and the public functions fetch it with State()
 * and hold its mutex while they work. A change of outputs replaces the logger but keeps the sinks,
 * so captured lines survive it. Reads of the capture return copies made under the lock.
 */
#include "engine/core/Log.hpp"

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <deque>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace engine {
namespace {

// Folds spdlog's finer levels into three: critical joins Error, while trace and debug become Info.
LogLevel ToLogLevel(spdlog::level::level_enum level) {
    if (level >= spdlog::level::err) return LogLevel::Error;
    if (level == spdlog::level::warn) return LogLevel::Warning;
    return LogLevel::Info;
}

spdlog::level::level_enum ToSpdlogLevel(LogLevel level) {
    switch (level) {
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    case LogLevel::Info: break;
    }
    return spdlog::level::info;
}

// Keeps the newest lines exactly as logged, without any prefix. Guarded by the log's own mutex.
class MemorySink final : public spdlog::sinks::base_sink<spdlog::details::null_mutex> {
public:
    std::deque<LogEntry> Captured;

protected:
    // The payload is the message before any pattern is applied. It is a view that may not outlive
    // this call, so the text is copied into the entry.
    void sink_it_(const spdlog::details::log_msg& message) override {
        // Dropping before adding keeps the size within the limit: with 10,000 lines held, the next
        // one pushes out the oldest.
        if (Captured.size() == Log::CapturedLimit) Captured.pop_front();
        Captured.push_back(LogEntry{ToLogLevel(message.level), std::string(message.payload.data(), message.payload.size())});
    }
    void flush_() override {}
};

constexpr const char* LinePattern = "[%Y-%m-%d %H:%M:%S.%e] [%l] %v";

// The sinks are the kinds without locks of their own, so they and the logger may be touched only
// while Mutex is held.
struct LogState {
    std::mutex                                   Mutex;
    std::shared_ptr<MemorySink>                  Memory  = std::make_shared<MemorySink>();
    std::shared_ptr<spdlog::sinks::sink>         Console = std::make_shared<spdlog::sinks::stderr_color_sink_st>();
    std::shared_ptr<spdlog::sinks::sink>         File;
    std::unique_ptr<spdlog::logger>              Logger;
    bool                                         ConsoleEnabled = true;

    LogState() {
        Console->set_pattern(LinePattern);
        RebuildLogger();
    }

    // Callers hold Mutex, apart from the constructor, which runs before anyone else can reach the
    // state. The capture is always included; the console and file join only when enabled or set.
    void RebuildLogger() {
        std::vector<spdlog::sink_ptr> sinks{Memory};
        if (ConsoleEnabled) sinks.push_back(Console);
        if (File) sinks.push_back(File);
        Logger = std::make_unique<spdlog::logger>("engine", sinks.begin(), sinks.end());
        // The lowest level lets everything through; the logger's default would drop trace and
        // debug lines.
        Logger->set_level(spdlog::level::trace);
        // A crash must not lose the lines before it.
        Logger->flush_on(spdlog::level::trace);
    }
};

// Built on first use, so static initialisers elsewhere may log safely.
LogState& State() {
    // The language makes this initialisation happen once even when several threads log first at
    // the same moment.
    static LogState state;
    return state;
}

} // namespace

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    LogState&        state = State();
    std::scoped_lock lock(state.Mutex);
    // The string_view overload does no formatting, so the message stays verbatim.
    state.Logger->log(spdlog::source_loc{}, ToSpdlogLevel(level), spdlog::string_view_t(message.data(), message.size()));
}

void Log::SetConsoleEnabled(bool enabled) {
    LogState&        state = State();
    std::scoped_lock lock(state.Mutex);
    // Nothing changes for a repeated value, so the logger is not rebuilt.
    if (state.ConsoleEnabled == enabled) return;
    state.ConsoleEnabled = enabled;
    state.RebuildLogger();
}

bool Log::IsConsoleEnabled() {
    LogState&        state = State();
    std::scoped_lock lock(state.Mutex);
    return state.ConsoleEnabled;
}

void Log::SetFile(const std::filesystem::path& path) {
    LogState&        state = State();
    std::scoped_lock lock(state.Mutex);
    // The new sink is built in a local first. If opening fails, the exception leaves with the
    // previous file still in use and the lock released.
    std::shared_ptr<spdlog::sinks::sink> file;
    if (!path.empty()) {
        try {
            file = std::make_shared<spdlog::sinks::basic_file_sink_st>(path.string(), /*truncate=*/false);
        } catch (const std::exception& e) {
            throw std::runtime_error("cannot open log file '" + path.string() + "': " + e.what());
        }
        file->set_pattern(LinePattern);
    }
    // The old logger still shares the previous file sink, so that file is closed only once
    // RebuildLogger replaces the logger. After an empty path File is null and the rebuild leaves
    // it out.
    state.File = std::move(file);
    state.RebuildLogger();
}

// Returns a copy, so the caller can walk it without the lock while others keep logging.
std::vector<LogEntry> Log::Entries() {
    LogState&        state = State();
    std::scoped_lock lock(state.Mutex);
    return {state.Memory->Captured.begin(), state.Memory->Captured.end()};
}

std::vector<std::string> Log::Lines() {
    LogState&        state = State();
    std::scoped_lock lock(state.Mutex);
    std::vector<std::string> lines;
    lines.reserve(state.Memory->Captured.size());
    for (const LogEntry& entry : state.Memory->Captured) lines.push_back(entry.Text);
    return lines;
}

// The search is case-sensitive and looks at one entry at a time. An empty text matches as soon as
// any line is captured.
bool Log::Contains(std::string_view text) {
    LogState&        state = State();
    std::scoped_lock lock(state.Mutex);
    for (const LogEntry& entry : state.Memory->Captured)
        if (entry.Text.find(text) != std::string::npos) return true;
    return false;
}

// Empties the memory capture only; the console and the log file keep what they were given.
void Log::ClearCaptured() {
    LogState&        state = State();
    std::scoped_lock lock(state.Mutex);
    state.Memory->Captured.clear();
}

} // namespace engine
