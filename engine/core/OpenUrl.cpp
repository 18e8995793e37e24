/*
 * Checks a URL against a narrow set of accepted forms and then starts a desktop program to open
 * it. OpenUrlWithSystemHandler drives the whole path: IsOpenableUrl decides, Open picks the test
 * opener or the system, and a store link that could not be opened is retried as its web page. The
 * parsers work on string views into the caller's URL and copy nothing. Child processes are started
 * in two ways: StartDetached leaves the handler running, while OutputOf waits for a short query
 * and reads its answer.
 */
#include "engine/core/OpenUrl.hpp"

#include "engine/core/Log.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

// Passed to both spawn calls so that the children inherit this process's environment.
extern char** environ;

namespace engine {
namespace {

// Must stay lower case: StartsWithIgnoringCase folds only the URL's side of the comparison.
// StorePage, by contrast, is compared exactly.
constexpr std::string_view StoreScheme     = "market://";
constexpr std::string_view StorePage       = "details?";
constexpr std::string_view StoreWebPage    = "https://play.google.com/store/apps/details?";
constexpr std::size_t      MaxPackageName  = 255;
constexpr auto             HandlerQueryTime = std::chrono::seconds(2);

// Holds the replacement opener; while it is empty, Open uses the system.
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
        // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass for a control
        // character; as unsigned it is 195 and is let through.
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
        // Writes the byte as two hex digits, high half first: a newline, 0x0A, becomes \x0A.
        printable += "\\x";
        printable += Hex[byte >> 4];
        printable += Hex[byte & 0xF];
    }
    return printable;
}

// ASCII only: the locale must not widen what a store link may hold.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsLetters(std::string_view text, std::size_t least, std::size_t most) {
    if (text.size() < least || text.size() > most) return false;
    for (char c : text)
        if (!IsLetter(c)) return false;
    return true;
}

// Cuts off one segment per pass. "com.app" yields "com" and "app" and is accepted; "app" has one
// segment and fails; "a..b" and "a." fail on an empty segment.
bool IsPackageName(std::string_view name) {
    if (name.size() > MaxPackageName) return false;
    std::size_t segments = 0;
    while (true) {
        const std::size_t dot     = name.find('.');
        // Without a dot the position is npos, and substr then takes all that is left, which is the
        // last segment.
        std::string_view  segment = name.substr(0, dot);
        if (segment.empty() || !IsLetter(segment.front())) return false;
        for (char c : segment)
            if (!IsLetter(c) && !IsDigit(c) && c != '_') return false;
        ++segments;
        if (dot == std::string_view::npos) break;
        name.remove_prefix(dot + 1);
    }
    return segments >= 2;
}

// "pt-BR" splits into "pt" and "BR" and passes. Only the first separator splits, so "en_US_x"
// leaves "US_x", which is too long.
bool IsLanguage(std::string_view code) {
    const std::size_t separator = code.find_first_of("-_");
    if (separator == std::string_view::npos) return IsLetters(code, 2, 3);
    return IsLetters(code.substr(0, separator), 2, 3) && IsLetters(code.substr(separator + 1), 2, 2);
}

bool IsCountry(std::string_view code) { return IsLetters(code, 2, 2); }

// The members of a store link's page address, checked; nothing when the URL is no acceptable store link.
std::optional<std::string_view> StoreQuery(std::string_view url) {
    if (!StartsWithIgnoringCase(url, StoreScheme)) return std::nullopt;
    url.remove_prefix(StoreScheme.size());
    // substr shortens itself to what is there, so a link that ends early simply compares unequal.
    if (url.substr(0, StorePage.size()) != StorePage) return std::nullopt;
    const std::string_view query = url.substr(StorePage.size());

    bool             seenId = false, seenLanguage = false, seenCountry = false;
    std::string_view rest = query;
    // Takes one member per pass: "id=a.b&hl=uk" gives "id=a.b" up to the '&' at index 6, then
    // "hl=uk". A trailing '&' leaves an empty member, which has no '=' and refuses the whole link.
    while (true) {
        const std::size_t      end    = rest.find('&');
        const std::string_view member = rest.substr(0, end);
        const std::size_t      equals = member.find('=');
        if (equals == std::string_view::npos) return std::nullopt;
        const std::string_view name  = member.substr(0, equals);
        const std::string_view value = member.substr(equals + 1);
        // exchange returns the old flag while setting it, so the first use of a name gives true
        // and a repeat gives false.
        auto once = [](bool& seen) { return !std::exchange(seen, true); };
        if (name == "id") {
            if (!once(seenId) || !IsPackageName(value)) return std::nullopt;
        } else if (name == "hl") {
            if (!once(seenLanguage) || !IsLanguage(value)) return std::nullopt;
        } else if (name == "gl") {
            if (!once(seenCountry) || !IsCountry(value)) return std::nullopt;
        } else {
            return std::nullopt;
        }
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    if (!seenId) return std::nullopt;
    // The result is a view into the URL passed in and must not outlive that string.
    return query;
}

bool IsWebUrl(std::string_view url) {
    for (std::string_view scheme : {"http://", "https://"})
        if (StartsWithIgnoringCase(url, scheme) && url.size() > scheme.size()) return true;
    return false;
}

// Runs `program` with `argument` (an argument vector and no shell: nothing in them can be read as a
// command) without waiting for it.
bool StartDetached(const std::string& program, const std::string& argument) {
    // The argument vector needs writable char pointers, so the constant inputs are copied into
    // local strings.
    std::string name = program;
    std::string value = argument;
    char*       argv[] = {name.data(), value.data(), nullptr};
    pid_t       pid = 0;
    // posix_spawnp searches PATH and returns the error number itself, which is why strerror gets
    // this value and not errno.
    int         error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Warning("Could not start " + program + " for " + argument + ": " + std::strerror(error));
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
    // True means that the program was started; whether it managed to open anything is not known
    // here.
    return true;
}

// Waits until the child ends, starting again when a signal interrupts the wait.
void Reap(pid_t pid, int& status) {
    while (waitpid(pid, &status, 0) == -1 && errno == EINTR) {}
}

// What `command` (program, then its arguments) writes to its standard output, when it ends well within the query time;
// nothing when it cannot start, fails or hangs (then it is killed).
std::optional<std::string> OutputOf(std::vector<std::string> command) {
    int pipeEnds[2];
    // Close-on-exec keeps both ends out of other programs started meanwhile; one holding the write
    // end would delay the end of output. The copy that dup2 makes as the child's standard output
    // does stay open.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // These pointers refer to the strings in command, which is held by value and must stay
    // unchanged until the spawn.
    std::vector<char*> argv;
    for (std::string& part : command) argv.push_back(part.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int   error = posix_spawnp(&pid, command.front().c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end, or read would never report the end of output and
    // each query would run to the deadline.
    close(pipeEnds[1]);
    if (error != 0) {
        close(pipeEnds[0]);
        return std::nullopt;
    }

    std::string output;
    bool        finished = false;
    const auto  deadline = std::chrono::steady_clock::now() + HandlerQueryTime;
    while (!finished) {
        // Recomputed on each pass against one fixed deadline, so output that trickles in cannot
        // extend the reading time. Less than a millisecond left counts as zero.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd ready{pipeEnds[0], POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR) continue;
        // Zero means that the time ran out and a negative value that poll failed; both leave
        // finished false, so the child is killed below.
        if (polled <= 0) break;
        char          buffer[512];
        const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        // End of output and a read error both end the loop. Once 4096 bytes are held, further
        // output is read but dropped, so the child does not block on a full pipe; the last append
        // can bring the total to 4607 at most.
        if (got <= 0) finished = true;
        else if (output.size() < 4096) output.append(buffer, static_cast<std::size_t>(got));
    }
    close(pipeEnds[0]);
    // Has to come before Reap, which would otherwise wait for as long as the hanging child lives.
    if (!finished) kill(pid, SIGKILL);
    int status = 0;
    Reap(pid, status);
    // The exit code has meaning only after a normal exit, so WIFEXITED is tested before it.
    if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return output;
}

// Blank output counts as no handler, and so does a query that could not be run or failed.
bool HasSchemeHandler(const std::string& scheme) {
    const auto handler = OutputOf({"xdg-mime", "query", "default", "x-scheme-handler/" + scheme});
    return handler && handler->find_first_not_of(" \t\r\n") != std::string::npos;
}

bool OpenWithSystem(const std::string& url) {
    // Only store links pay for the handler query; web URLs go straight to xdg-open. Returning
    // false here is what leads the caller to the web page.
    if (StoreQuery(url) && !HasSchemeHandler("market")) {
        Log::Info("No handler for market links is registered");
        return false;
    }
    return StartDetached("xdg-open", url);
}

bool Open(const std::string& url) {
    // A test opener replaces the handler query as well as the launch.
    if (const auto& opener = TestOpener()) return opener(url);
    return OpenWithSystem(url);
}

} // namespace

bool IsOpenableUrl(const std::string& url) {
    // IsWebUrl does not look past the scheme, so this check is what keeps control characters out
    // of web URLs.
    if (HasControlCharacter(url)) return false;
    return IsWebUrl(url) || StoreQuery(url).has_value();
}

std::optional<std::string> StoreWebPageUrl(const std::string& url) {
    if (HasControlCharacter(url)) return std::nullopt;
    const auto query = StoreQuery(url);
    if (!query) return std::nullopt;
    return std::string(StoreWebPage) + std::string(*query);
}

bool OpenUrlWithSystemHandler(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Refused to open URL (only http, https and store links without control characters): " +
                     Printable(url));
        return false;
    }
    if (Open(url)) return true;
    // An ordinary web URL yields nothing here and falls through to the warning. The page address
    // starts with https, so its own attempt skips the handler query.
    if (const auto webPage = StoreWebPageUrl(url)) {
        Log::Info("Opening the store's web page instead: " + *webPage);
        if (Open(*webPage)) return true;
    }
    // The URL is logged as it is, because one with control characters has already been refused
    // above.
    Log::Warning("Could not open URL: " + url);
    return false;
}

void SetUrlOpenerForTests(std::function<bool(const std::string&)> opener) { TestOpener() = std::move(opener); }

} // namespace engine
