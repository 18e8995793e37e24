// The command line parser is part of the executable, not of a library: compile it in here.
#include "app/Options.cpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Puts a program name in front, as a real argv has, so the options start at index 1. The name must
// go in before the pointers are collected, because inserting moves the strings they point into;
// args then keeps them alive until parsing returns.
app::ParseResult Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "arena");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    return app::ParseOptions(static_cast<int>(argv.size()), argv.data());
}

} // namespace

TEST(Options, DefaultsWithoutArguments) {
    const app::ParseResult r = Parse({});
    // -1 means carry on and run. Any other code in these tests is one to exit with: 0 after help
    // or version, 2 after a bad option.
    EXPECT_EQ(r.ExitCode, -1);
    EXPECT_EQ(r.Value.Game, "arena");
    EXPECT_FALSE(r.Value.Headless);
    EXPECT_FALSE(r.Value.Seed.has_value());
    EXPECT_EQ(r.Value.MaxSeconds, 0.0);
    EXPECT_EQ(r.Value.WindowWidth, 540);
    EXPECT_EQ(r.Value.WindowHeight, 960);
}

TEST(Options, GoodOptionsAreRead) {
    const app::ParseResult r = Parse({"--game", "levels", "--headless", "--autoplay", "--seed", "12345", "--data-dir", "/tmp/x",
                                      "--max-seconds", "2.5", "--runs", "3", "--window", "720x1280", "--stress", "200", "--churn-minutes", "20",
                                      "--stats", "--screenshot", "shot.png", "--screenshot-at", "1.5", "--log-file", "run.log",
                                      "--summary-json", "summary.json"});
    ASSERT_EQ(r.ExitCode, -1) << r.Message;
    const app::Options& o = r.Value;
    EXPECT_EQ(o.Game, "levels");
    EXPECT_TRUE(o.Headless);
    EXPECT_TRUE(o.Autoplay);
    EXPECT_EQ(o.Seed, 12345u);
    EXPECT_EQ(o.DataDir, "/tmp/x");
    EXPECT_EQ(o.MaxSeconds, 2.5);
    EXPECT_EQ(o.Runs, 3);
    EXPECT_EQ(o.WindowWidth, 720);
    EXPECT_EQ(o.WindowHeight, 1280);
    EXPECT_EQ(o.Stress, 200);
    EXPECT_EQ(o.ChurnMinutes, 20);
    EXPECT_TRUE(o.Stats);
    EXPECT_EQ(o.Screenshot, "shot.png");
    EXPECT_EQ(o.ScreenshotAt, 1.5);
    EXPECT_EQ(o.LogFile, "run.log");
    EXPECT_EQ(o.SummaryJson, "summary.json");
}

TEST(Options, SeedZeroIsASeed) {
    // Seed is an optional, so a given 0 must be told apart from no seed at all, which the defaults
    // test expects to be empty.
    const app::ParseResult r = Parse({"--seed", "0"});
    ASSERT_EQ(r.ExitCode, -1) << r.Message;
    EXPECT_EQ(r.Value.Seed, 0u);
}

TEST(Options, HelpAndVersionStopWithSuccess) {
    for (const char* flag : {"--help", "-h", "--version"}) {
        const app::ParseResult r = Parse({flag});
        EXPECT_EQ(r.ExitCode, 0) << flag;
        EXPECT_FALSE(r.Message.empty()) << flag;
    }
    EXPECT_NE(Parse({"--help"}).Message.find("--max-seconds"), std::string::npos);
}

TEST(Options, BadValuesStopWithCodeTwoAndSayWhy) {
    // The second field is text the message must contain: just the option in some rows, the full
    // wording in others.
    struct Case {
        std::vector<std::string> args;
        std::string              mentions;
    };
    // Some rows hold a good value whose partner is missing: churn minutes of 5 are refused for
    // want of --stress, and a screenshot time for want of --screenshot. 1e999 is too large for a
    // double, so it is reported like inf, as not finite. Numbers past an integer's range, such as
    // the 23-digit seed, must get the range message and not wrap round to a value that looks
    // valid.
    const Case cases[] = {
        {{"--window", "12"}, "--window"},
        {{"--window", "540x"}, "--window"},
        {{"--window", "10x10"}, "--window"},
        {{"--window", "540x99999"}, "--window"},
        {{"--game", "chess"}, "chess"},
        {{"--max-seconds", "-1"}, "--max-seconds"},
        {{"--max-seconds", "soon"}, "--max-seconds"},
        {{"--runs", "-2"}, "--runs"},
        {{"--seed", "-5"}, "--seed"},
        {{"--stress", "0"}, "--stress"},
        {{"--churn-minutes", "5"}, "--stress"},
        {{"--stress", "50", "--churn-minutes", "0"}, "--churn-minutes"},
        {{"--screenshot-at", "2"}, "--screenshot"},
        {{"--fly"}, "--fly"},
        {{"stray"}, "stray"},
        {{"--game"}, "--game"},
        {{"--max-seconds", "nan"}, "--max-seconds must be a finite number"},
        {{"--max-seconds", "inf"}, "--max-seconds must be a finite number"},
        {{"--max-seconds", "1e999"}, "--max-seconds must be a finite number"},
        {{"--screenshot", "s.png", "--screenshot-at", "nan"}, "--screenshot-at"},
        {{"--seed", "99999999999999999999999"}, "--seed must lie between 0 and 18446744073709551615"},
        {{"--seed", "abc"}, "--seed: \"abc\" is not a number"},
        {{"--runs", "abc"}, "--runs: \"abc\" is not a number"},
        {{"--runs", "1.5"}, "--runs: \"1.5\" is not a number"},
        {{"--runs", "-1"}, "--runs cannot be negative"},
        {{"--stress", "2001"}, "--stress must lie between 1 and 2000"},
        {{"--stress", "100000000000"}, "--stress must lie between 1 and 2000"},
        {{"--data-dir", ""}, "--data-dir needs a value"},
        {{"--window", ""}, "--window needs a value"},
        {{"--screenshot", ""}, "--screenshot needs a value"},
        {{"--log-file", ""}, "--log-file needs a value"},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const std::string& a : c.args) joined += a + " ";
        // Adds the arguments to each failure below, since all rows share the same checks.
        SCOPED_TRACE(joined);
        const app::ParseResult r = Parse(c.args);
        EXPECT_EQ(r.ExitCode, 2);
        EXPECT_NE(r.Message.find(c.mentions), std::string::npos) << r.Message;
        EXPECT_LT(r.Message.size(), 200u) << "a short message";
    }
}

TEST(Options, ZeroMeansNoLimitAndTheLargestValuesAreTaken) {
    // The upper ends of the accepted ranges: the seed is 2^64 - 1, the largest 64-bit unsigned
    // value, and a stress of 2000 is the neighbour of the refused 2001. Zero is accepted for
    // seconds and runs, although the table above refuses it for stress.
    const app::ParseResult r = Parse({"--max-seconds", "0", "--runs", "0", "--seed", "18446744073709551615", "--stress", "2000"});
    ASSERT_EQ(r.ExitCode, -1) << r.Message;
    EXPECT_EQ(r.Value.MaxSeconds, 0.0);
    EXPECT_EQ(r.Value.Runs, 0);
    EXPECT_EQ(r.Value.Seed, 18446744073709551615u);
    EXPECT_EQ(r.Value.Stress, 2000);
}
