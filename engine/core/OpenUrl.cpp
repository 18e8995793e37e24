#include "engine/core/OpenUrl.hpp"

#include "engine/core/Log.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>
#include <thread>

extern char** environ;

namespace engine {
namespace {

std::function<bool(const std::string&)>& TestOpener() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool HasControlCharacter(std::string_view text) {
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) return true;
    }
    return false;
}

// Keeps a refused URL's control characters out of the log line itself.
std::string Printable(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string printable;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            printable += c;
            continue;
        }
        printable += "\\x";
        printable += Hex[byte >> 4];
        printable += Hex[byte & 0xF];
    }
    return printable;
}

bool LaunchSystemHandler(const std::string& url) {
    // An argument vector and no shell: nothing in the URL can be read as a command.
    std::string program = "xdg-open";
    std::string argument = url;
    char*       argv[] = {program.data(), argument.data(), nullptr};
    pid_t       pid = 0;
    int         error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Warning("Could not start " + program + " for " + url + ": " + std::strerror(error));
        return false;
    }
    // The handler may run for long (it can be the browser itself); a small thread reaps it so that
    // no zombie is left and the caller never waits.
    try {
        std::thread([pid] {
            int status = 0;
            while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {}
        }).detach();
    } catch (const std::system_error&) {
        // No thread to spare: the handler is running all the same, only its exit is not collected.
    }
    return true;
}

} // namespace

bool IsOpenableUrl(const std::string& url) {
    if (HasControlCharacter(url)) return false;
    for (std::string_view scheme : {"http://", "https://"})
        if (StartsWithIgnoringCase(url, scheme) && url.size() > scheme.size()) return true;
    return false;
}

bool OpenUrlWithSystemHandler(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Refused to open URL (only http and https without control characters): " + Printable(url));
        return false;
    }
    if (const auto& opener = TestOpener()) return opener(url);
    return LaunchSystemHandler(url);
}

void SetUrlOpenerForTests(std::function<bool(const std::string&)> opener) { TestOpener() = std::move(opener); }

} // namespace engine
