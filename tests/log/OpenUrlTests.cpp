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
    engine::SetUrlOpenerForTests([](const std::string&) { return false; });
    EXPECT_FALSE(engine::OpenUrlWithSystemHandler("https://example.com"));
}

TEST_F(OpenUrlTest, OtherSchemesAndControlCharactersAreRefusedWithAWarning) {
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

// The real launcher, against a stand-in xdg-open placed first on PATH, so nothing real is started.
class SystemHandlerTest : public testing::Test {
protected:
    fs::path                   _dir;
    std::optional<std::string> _oldPath;

    void SetUp() override {
        Log::SetConsoleEnabled(false);
        Log::ClearCaptured();
        std::string pattern = (fs::temp_directory_path() / "openurl-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
        if (const char* path = std::getenv("PATH")) _oldPath = path;
    }
    void TearDown() override {
        if (_oldPath) setenv("PATH", _oldPath->c_str(), 1);
        Log::SetConsoleEnabled(true);
        fs::remove_all(_dir);
    }

    void InstallFakeHandler() {
        fs::path script = _dir / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << (_dir / "out.tmp").string()
                              << "\"\n/bin/mv \"" << (_dir / "out.tmp").string() << "\" \"" << (_dir / "out").string()
                              << "\"\n";
        fs::permissions(script, fs::perms::owner_all);
        setenv("PATH", _dir.c_str(), 1);
    }

    static int ZombieChildren() {
        int zombies = 0;
        for (const auto& entry : fs::directory_iterator("/proc")) {
            std::ifstream stat(entry.path() / "stat");
            std::string   line;
            if (!std::getline(stat, line)) continue;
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
    const std::string url = "https://example.com/a b?c=$(touch pwned);d='e'&f=\"g\"";
    ASSERT_TRUE(engine::OpenUrlWithSystemHandler(url));

    fs::path out = _dir / "out";
    for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(out)) << "the handler never ran";
    std::ifstream in(out);
    std::string   received((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(received, "1|" + url);
    EXPECT_FALSE(fs::exists(_dir / "pwned")) << "the URL went through a shell";

    int zombies = ZombieChildren();
    for (int i = 0; i < 200 && zombies > 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        zombies = ZombieChildren();
    }
    EXPECT_EQ(zombies, 0);
}

TEST_F(SystemHandlerTest, MissingHandlerReturnsFalseWithAWarning) {
    setenv("PATH", _dir.c_str(), 1); // holds no xdg-open
    EXPECT_FALSE(engine::OpenUrlWithSystemHandler("https://example.com"));
    EXPECT_TRUE(Log::Contains("Could not start xdg-open"));
}

} // namespace
