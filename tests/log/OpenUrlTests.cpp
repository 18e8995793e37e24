/*
 * Checks which addresses may be handed to the system, what is tried when a store link has no
 * handler, and how the real launcher behaves. OpenUrlTest swaps the opener for a function that
 * records addresses, so the rules are tested without starting a process. SystemHandlerTest leaves
 * the real opener in place and points PATH at a temporary directory with shell scripts, which
 * report through files what they were given. The opener, PATH and the log settings belong to the
 * whole process, so each fixture restores the ones it changes.
 */
#include "engine/core/OpenUrl.hpp"

#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using engine::Log;

namespace {

// The opener installed in SetUp records each address in _opened and reports success. A test that
// needs a failing or choosy opener installs its own over it.
class OpenUrlTest : public testing::Test {
protected:
    std::vector<std::string> _opened;

    void SetUp() override {
        Log::SetConsoleEnabled(false);
        Log::ClearCaptured();
        engine::SetUrlOpenerForTests([this](const std::string& url) {
            _opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        engine::SetUrlOpenerForTests({});
        Log::SetConsoleEnabled(true);
    }
};

TEST_F(OpenUrlTest, WebUrlsReachTheOpenerUnchanged) {
    // Spaces, quotes, shell characters and non-ASCII letters have to pass through untouched, and
    // the scheme may be in capitals.
    const std::string urls[] = {
        "https://example.com/path?q=1&r=$(rm -rf ~);echo 'x' \"y\"",
        "http://example.com",
        "HTTPS://Example.com/Größe",
    };
    for (const std::string& url : urls) EXPECT_TRUE(engine::OpenUrlWithSystemHandler(url)) << url;
    EXPECT_EQ(_opened, (std::vector<std::string>(std::begin(urls), std::end(urls))));
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(OpenUrlTest, OpenerFailureIsReported) {
    // The opener's own failure has to come back as the return value.
    engine::SetUrlOpenerForTests([](const std::string&) { return false; });
    EXPECT_FALSE(engine::OpenUrlWithSystemHandler("https://example.com"));
}

TEST_F(OpenUrlTest, OtherSchemesAndControlCharactersAreRefusedWithAWarning) {
    // The last entry is given its length because a plain literal would end at the zero byte: 20
    // characters up to the slash, the zero byte and "nul" make 24.
    const std::string refused[] = {
        "ftp://example.com",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "mailto:someone@example.com",
        "httpx://example.com",
        "https:example.com",
        "https://",
        "",
        " https://example.com",
        "https://example.com/\nsecond line",
        "https://example.com/\ttab",
        "https://example.com/\x7f",
        std::string("https://example.com/\0nul", 24),
    };
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        // Cleared for each address, so the single entry expected below belongs to this one.
        Log::ClearCaptured();
        EXPECT_FALSE(engine::OpenUrlWithSystemHandler(url));
        auto entries = Log::Entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].Level, engine::LogLevel::Warning);
        EXPECT_NE(entries[0].Text.find("Refused to open URL"), std::string::npos);
        EXPECT_EQ(entries[0].Text.find('\n'), std::string::npos) << "control characters are escaped in the log";
    }
    EXPECT_TRUE(_opened.empty());
}

constexpr const char* GameStoreLink = "market://details?id=com.brindlepop.arena&hl=uk&gl=US";

TEST_F(OpenUrlTest, StoreLinksWithAPackageNameAndSimpleCodesReachTheOpenerUnchanged) {
    // These show how far the rule stretches: the scheme in capitals, members in either order,
    // underscores and digits inside a segment, a language of two or three letters with a region
    // after a hyphen or an underscore, and a package name of 250 + 4 = 254 characters.
    const std::string urls[] = {
        GameStoreLink,
        "market://details?id=com.example",
        "MARKET://details?gl=de&id=org.my_app.v2&hl=pt-BR",
        "market://details?id=a.b_9.C&hl=fil_PH",
        "market://details?id=" + std::string(250, 'a') + ".bcd",
    };
    for (const std::string& url : urls) EXPECT_TRUE(engine::OpenUrlWithSystemHandler(url)) << url;
    EXPECT_EQ(_opened, (std::vector<std::string>(std::begin(urls), std::end(urls))));
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(OpenUrlTest, StoreLinksOutsideTheRuleAreRefused) {
    // Together with the accepted links above, these mark the edges of the rule. The scheme may be
    // in capitals, but "details" and the member names are matched exactly. An unknown, repeated or
    // empty member refuses the whole link instead of being skipped, and so does a percent escape
    // in the package name.
    const std::string refused[] = {
        "market://details",
        "market://details?",
        "market://details?hl=uk&gl=US",                // no app
        "market://details?id=arena",                   // one segment
        "market://details?id=com.9lives.arena",        // a segment starting with a digit
        "market://details?id=com._x",
        "market://details?id=com.brindle-pop.arena",
        "market://details?id=com..arena",
        "market://details?id=com.arena.",
        "market://details?id=.com.arena",
        "market://details?id=com.arena;reboot",
        "market://details?id=com.arena%26x",
        "market://details?id=com.arena#top",
        "market://details?id=com.arena&",
        "market://details?id=com.arena&&hl=uk",
        "market://details?id=com.arena&id=com.other",
        "market://details?id=com.arena&hl=uk&hl=en",
        "market://details?id=com.arena&referrer=x",
        "market://details?id=com.arena&hl",
        "market://details?id=com.arena&hl=",
        "market://details?id=com.arena&hl=english",
        "market://details?id=com.arena&hl=u",
        "market://details?id=com.arena&hl=pt-BRA",
        "market://details?id=com.arena&hl=pt-",
        "market://details?id=com.arena&gl=USA",
        "market://details?id=com.arena&gl=U1",
        "market://details?id=com.ärena",
        "market://details?id=" + std::string(252, 'a') + ".bcd", // 256 characters
        "market://search?q=arena",
        "market:details?id=com.arena",
        "market://Details?id=com.arena",
        "market://details?ID=com.arena",
        "market://details?id=com.arena&gl=US\n",
    };
    for (const std::string& url : refused) {
        SCOPED_TRACE(url);
        Log::ClearCaptured();
        // The check, the conversion to a web page and the opening itself have to agree, so that a
        // refused link can't get through by way of its web page.
        EXPECT_FALSE(engine::IsOpenableUrl(url));
        EXPECT_FALSE(engine::StoreWebPageUrl(url));
        EXPECT_FALSE(engine::OpenUrlWithSystemHandler(url));
        EXPECT_TRUE(Log::Contains("Refused to open URL"));
    }
    EXPECT_TRUE(_opened.empty());
}

TEST_F(OpenUrlTest, TheStoreWebPageKeepsTheAppAndItsMembers) {
    EXPECT_EQ(engine::StoreWebPageUrl(GameStoreLink),
              "https://play.google.com/store/apps/details?id=com.brindlepop.arena&hl=uk&gl=US");
    // The members keep the order they had in the link, so gl stays ahead of id.
    EXPECT_EQ(engine::StoreWebPageUrl("Market://details?gl=US&id=com.example"),
              "https://play.google.com/store/apps/details?gl=US&id=com.example");
    // Only a store link has a web page form; an address that is already a web page gives an empty
    // result.
    EXPECT_FALSE(engine::StoreWebPageUrl("https://play.google.com/store/apps/details?id=com.example"));
}

TEST_F(OpenUrlTest, AStoreLinkNoHandlerTakesOpensTheWebPageInstead) {
    // Stands for a system that opens web pages but knows no store. Searching backwards from
    // position 0 can only match at the very start, so this tests for a prefix.
    engine::SetUrlOpenerForTests([this](const std::string& url) {
        _opened.push_back(url);
        return url.rfind("https://", 0) == 0;
    });
    EXPECT_TRUE(engine::OpenUrlWithSystemHandler(GameStoreLink));
    // The order matters: the store link is tried first, and its web page only after the opener has
    // turned that down. Success with the second one counts as success, so no failure is logged.
    EXPECT_EQ(_opened, (std::vector<std::string>{
                           GameStoreLink, "https://play.google.com/store/apps/details?id=com.brindlepop.arena&hl=uk&gl=US"}));
    EXPECT_TRUE(Log::Contains("Opening the store's web page instead"));
    EXPECT_FALSE(Log::Contains("Could not open URL"));
}

TEST_F(OpenUrlTest, NothingToOpenWithIsLoggedAndReported) {
    // Every attempt fails, so _opened counts the attempts: two for the store link, then one more
    // for the web address. The last log entry therefore belongs to the web address.
    engine::SetUrlOpenerForTests([this](const std::string& url) {
        _opened.push_back(url);
        return false;
    });
    EXPECT_FALSE(engine::OpenUrlWithSystemHandler(GameStoreLink));
    EXPECT_EQ(_opened.size(), 2u) << "the store link, then its web page";
    EXPECT_FALSE(engine::OpenUrlWithSystemHandler("https://example.com"));
    EXPECT_EQ(_opened.size(), 3u) << "a web page has no second form";
    auto entries = Log::Entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().Level, engine::LogLevel::Warning);
    EXPECT_NE(entries.back().Text.find("Could not open URL: https://example.com"), std::string::npos);
}

// The real launcher, against a stand-in xdg-open placed first on PATH, so nothing real is started.
class SystemHandlerTest : public testing::Test {
protected:
    fs::path                   _dir;
    // PATH belongs to the whole process. Its text is copied because the pointer from getenv may no
    // longer be valid after setenv.
    std::optional<std::string> _oldPath;

    void SetUp() override {
        Log::SetConsoleEnabled(false);
        Log::ClearCaptured();
        std::string pattern = (fs::temp_directory_path() / "openurl-XXXXXX").string();
        // mkdtemp fills in the name in place, so _dir is set from pattern only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
        if (const char* path = std::getenv("PATH")) _oldPath = path;
    }
    void TearDown() override {
        if (_oldPath) setenv("PATH", _oldPath->c_str(), 1);
        Log::SetConsoleEnabled(true);
        fs::remove_all(_dir);
    }

    // A stand-in xdg-mime that records its arguments and answers `answer` (a desktop file, or nothing).
    void InstallFakeMimeQuery(const std::string& answer) {
        fs::path script = _dir / "xdg-mime";
        // The script writes each argument followed by a space into mime-args, then prints the
        // answer. The answer sits between single quotes as a printf format, so a backslash and n
        // written in a case become a line break, and a quote in it ends the string and lets
        // further commands follow.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s ' \"$@\" > \"" << (_dir / "mime-args").string() << "\"\nprintf '"
                              << answer << "'\n";
        fs::permissions(script, fs::perms::owner_all);
    }

    // Waits up to 500 times 10 ms, about 5 seconds, because the handler runs as a separate
    // process. The file is removed after reading, so the next call waits for a new one. If the
    // handler never runs, the result is empty and the caller's comparison fails.
    std::string WaitForHandledUrl() {
        fs::path out = _dir / "out";
        for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        std::string   received((std::istreambuf_iterator<char>(in)), {});
        fs::remove(out);
        return received;
    }

    void InstallFakeHandler() {
        fs::path script = _dir / "xdg-open";
        // Writes the argument count, a bar and the first argument. The text goes to out.tmp and is
        // then renamed within the same directory, so a test that sees "out" never reads it half
        // written. mv has an absolute path because PATH no longer leads to it.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << (_dir / "out.tmp").string()
                              << "\"\n/bin/mv \"" << (_dir / "out.tmp").string() << "\" \"" << (_dir / "out").string()
                              << "\"\n";
        fs::permissions(script, fs::perms::owner_all);
        // PATH is replaced, not extended, so a real xdg-open or xdg-mime on the machine can't be
        // found, even in the case where no xdg-mime is installed.
        setenv("PATH", _dir.c_str(), 1);
    }

    // Counts this process's children that have ended but haven't been waited for, by reading the
    // stat file of each entry under /proc. Entries without a readable one, which aren't processes,
    // are skipped.
    static int ZombieChildren() {
        int zombies = 0;
        for (const auto& entry : fs::directory_iterator("/proc")) {
            std::ifstream stat(entry.path() / "stat");
            std::string   line;
            if (!std::getline(stat, line)) continue;
            // The program name stands in brackets and may itself hold spaces or brackets, so the
            // last closing one is the only reliable end. For "812 (xdg-open) Z 640", skipping two
            // characters from there leaves "Z 640", the state and the parent's id.
            std::size_t close = line.rfind(')');
            if (close == std::string::npos) continue;
            std::istringstream rest(line.substr(close + 2));
            char               state = 0;
            long               parent = 0;
            rest >> state >> parent;
            if (state == 'Z' && parent == getpid()) ++zombies;
        }
        return zombies;
    }
};

TEST_F(SystemHandlerTest, PassesTheUrlAsOneArgumentAndLeavesNoZombie) {
    InstallFakeHandler();
    // A shell would split this at the space, run the part in brackets and strip the quotes. Passed
    // directly it stays one argument, so the script has to report "1|" and the same text.
    const std::string url = "https://example.com/a b?c=$(touch pwned);d='e'&f=\"g\"";
    ASSERT_TRUE(engine::OpenUrlWithSystemHandler(url));

    fs::path out = _dir / "out";
    for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(out)) << "the handler never ran";
    std::ifstream in(out);
    std::string   received((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(received, "1|" + url);
    EXPECT_FALSE(fs::exists(_dir / "pwned")) << "the URL went through a shell";

    // A child that has just ended is a zombie until it is waited for, so a count above zero is
    // allowed at first and has 200 times 10 ms, about 2 seconds, to drop.
    int zombies = ZombieChildren();
    for (int i = 0; i < 200 && zombies > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        zombies = ZombieChildren();
    }
    EXPECT_EQ(zombies, 0);
}

TEST_F(SystemHandlerTest, MissingHandlerReturnsFalseWithAWarning) {
    setenv("PATH", _dir.c_str(), 1); // holds no xdg-open
    // The address itself is acceptable, so the false result comes from the launch: a program that
    // can't be found has to be noticed before the call returns.
    EXPECT_FALSE(engine::OpenUrlWithSystemHandler("https://example.com"));
    EXPECT_TRUE(Log::Contains("Could not start xdg-open"));
}

// Before a store link is launched, xdg-mime is asked whether a program is registered for the
// market scheme. Only a real answer sends the link itself to xdg-open; otherwise the web page is
// sent.
TEST_F(SystemHandlerTest, AStoreLinkGoesToItsHandlerOrElseToTheWebPage) {
    const std::string webPage = "https://play.google.com/store/apps/details?id=com.brindlepop.arena&hl=uk&gl=US";
    struct Case {
        const char* Name;
        bool        MimeQueryInstalled;
        std::string Answer;
        std::string Expected;
    };
    // An answer of only white space counts as none. In the last case the script prints a handler
    // and then sleeps for 30 seconds; since the web page is expected, a query that doesn't finish
    // is given up even though it has already printed something. exec makes the sleep take the
    // place of the shell, so no second process is involved.
    const Case cases[] = {
        {"a registered handler", true, "store-app.desktop\\n", GameStoreLink},
        {"no handler registered", true, "", webPage},
        {"a blank answer", true, " \\n", webPage},
        {"no xdg-mime at all", false, "", webPage},
        {"a query that hangs", true, "store-app.desktop\\n'; exec /bin/sleep 30; printf '", webPage},
    };
    // Installed once, because the same xdg-open serves all the cases; only xdg-mime changes
    // between them.
    InstallFakeHandler();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both files are left over from the previous case. A remaining xdg-mime would spoil the
        // case that has none, and old arguments could hide that the query wasn't made.
        fs::remove(_dir / "xdg-mime");
        fs::remove(_dir / "mime-args");
        if (c.MimeQueryInstalled) InstallFakeMimeQuery(c.Answer);
        ASSERT_TRUE(engine::OpenUrlWithSystemHandler(GameStoreLink));
        EXPECT_EQ(WaitForHandledUrl(), "1|" + c.Expected);
        if (c.MimeQueryInstalled) {
            std::ifstream args(_dir / "mime-args");
            std::string   line;
            std::getline(args, line);
            // The script puts a space after each argument, hence the one at the end.
            EXPECT_EQ(line, "query default x-scheme-handler/market ");
        }
    }
}

} // namespace
