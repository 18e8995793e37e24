/*
 * Checks the log's three outputs: the captured lines kept in memory, an optional file and the
 * console. The log is shared by the whole process, so the fixture clears the capture before and
 * after each test and puts the file and console settings back at the end. The tests write lines,
 * then read them back through Entries, Lines and Contains, from the file, or from captured stderr.
 */
#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;

namespace {

class LogTest : public testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        Log::ClearCaptured();
    }
    void TearDown() override {
        // An empty path detaches the log file, so a test that stopped early can't leave later
        // tests writing into its directory.
        Log::SetFile({});
        Log::SetConsoleEnabled(true);
        Log::ClearCaptured();
    }

    // mkdtemp replaces the six X characters in place, which is why it gets the string's own
    // writable buffer; afterwards pattern holds the real directory name.
    static fs::path MakeTempDir() {
        std::string pattern = (fs::temp_directory_path() / "logtest-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        return pattern;
    }

    static std::string ReadFile(const fs::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(LogTest, CapturesLevelsAndTextVerbatim) {
    Log::Info("plain");
    // Messages are plain text and not format strings, so braces and percent signs have to come out
    // as they went in.
    Log::Warning("braces {} {0} {:>8} and percent %s %v stay");
    Log::Error("two\nlines");
    Log::Info("");

    auto entries = Log::Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].Level, LogLevel::Info);
    EXPECT_EQ(entries[1].Level, LogLevel::Warning);
    EXPECT_EQ(entries[2].Level, LogLevel::Error);
    // Four calls give four lines: the line break in the third doesn't split it and the empty
    // message isn't dropped.
    EXPECT_EQ(Log::Lines(),
              (std::vector<std::string>{"plain", "braces {} {0} {:>8} and percent %s %v stay", "two\nlines", ""}));
}

TEST_F(LogTest, ContainsFindsPartOfAnyLineAndClearForgetsThem) {
    Log::Error("[Update] Unhandled ex:: boom Stack: frame 1");
    EXPECT_TRUE(Log::Contains("Unhandled ex:: boom"));
    EXPECT_FALSE(Log::Contains("Unhandled ex:: bang"));
    Log::ClearCaptured();
    EXPECT_FALSE(Log::Contains("boom"));
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(LogTest, CaptureKeepsOnlyTheNewestLines) {
    // With 25 lines more than the limit, numbers 0 to 24 are pushed out, so the oldest line left
    // is number 25 and the newest is total - 1.
    const std::size_t total = Log::CapturedLimit + 25;
    for (std::size_t i = 0; i < total; ++i) Log::Info("line " + std::to_string(i));
    auto lines = Log::Lines();
    ASSERT_EQ(lines.size(), Log::CapturedLimit);
    EXPECT_EQ(lines.front(), "line 25");
    EXPECT_EQ(lines.back(), "line " + std::to_string(total - 1));
}

TEST_F(LogTest, FileGetsEveryLineWithItsLevelAfterWhatWasThere) {
    fs::path dir  = MakeTempDir();
    fs::path file = dir / "sub" / "run.log";
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "left from an earlier run\n";

    Log::SetFile(file);
    Log::Info("hello {}");
    Log::Error("broken");
    // Detaching the file before reading it back also marks the point after which nothing more may
    // arrive in it.
    Log::SetFile({});
    Log::Info("after closing");

    std::string text = ReadFile(file);
    // Position 0 means that the old text still opens the file, with the new lines behind it.
    EXPECT_EQ(text.find("left from an earlier run\n"), 0u) << "a log file is appended to, never cut: " << text;
    EXPECT_NE(text.find("[info] hello {}\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[error] broken\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("after closing"), std::string::npos) << text;
    fs::remove_all(dir);
}

TEST_F(LogTest, UnopenableFileThrowsNamingThePath) {
    fs::path dir = MakeTempDir();
    std::ofstream(dir / "plain") << "x";
    // A path below a regular file can't be opened by any user, while a directory without write
    // permission would still let root through.
    fs::path bad = dir / "plain" / "run.log"; // under a regular file
    try {
        Log::SetFile(bad);
        // Reached only if SetFile returned without throwing.
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(bad.string()), std::string::npos) << error.what();
    }
    // A failed SetFile must leave the log usable, at least for the capture.
    Log::Info("still logging");
    EXPECT_TRUE(Log::Contains("still logging"));
    fs::remove_all(dir);
}

TEST_F(LogTest, ConsoleCanBeSilenced) {
    Log::SetConsoleEnabled(true);
    // Redirects stderr until GetCapturedStderr, which ends the redirection and returns what was
    // written. Both lines fall within that stretch, so only the console switch can account for the
    // missing one.
    testing::internal::CaptureStderr();
    Log::Warning("to the console");
    Log::SetConsoleEnabled(false);
    Log::Warning("silenced line");
    std::string console = testing::internal::GetCapturedStderr();
    EXPECT_NE(console.find("to the console"), std::string::npos) << console;
    EXPECT_EQ(console.find("silenced line"), std::string::npos) << console;
    EXPECT_TRUE(Log::Contains("silenced line")) << "silencing the console keeps the capture";
}

} // namespace
