// The level game played by its autoplay driver, run as the executable: what it reports, what it stores,
// what it logs, and that a second launch goes on from the first.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/KeyValueStore.hpp"
#include "support/RunArena.hpp"

namespace {

using nlohmann::json;

constexpr const char* RecordKey = "6670108972";

struct Session {
    testsupport::Outcome Outcome;
    json                 Summary;
    json                 Record;
};

class LevelAutoplay : public testing::Test {
protected:
    std::filesystem::path _dir;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "levels-autoplay-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(_dir, ignored);
    }

    Session Play(const std::string& data, int runs, std::uint64_t seed, const std::string& name) {
        Session s;
        const auto summary = _dir / (name + ".json");
        s.Outcome = testsupport::RunArena({"--headless", "--autoplay", "--game", "levels", "--runs", std::to_string(runs), "--seed",
                                           std::to_string(seed), "--data-dir", (_dir / data).string(), "--summary-json",
                                           summary.string()},
                                          _dir / (name + ".txt"), true);
        if (s.Outcome.ExitCode != 0) return s;
        s.Summary = json::parse(testsupport::ReadFile(summary), nullptr, false);
        engine::KeyValueStore store(_dir / data);
        if (const auto record = store.Get(RecordKey)) s.Record = json::parse(*record, nullptr, false);
        return s;
    }

    static int Wins(const json& levels) {
        int won = 0;
        for (const json& l : levels) won += l["result"] == "Win" ? 1 : 0;
        return won;
    }
    // The summary without the figures that depend on the machine.
    static json Played(json summary) {
        summary.erase("wall_seconds");
        summary.erase("game_seconds_per_wall_second");
        return summary;
    }
};

TEST_F(LevelAutoplay, EightLevelsOfSeedSixAreReportedStoredAndLogged) {
    const Session s = Play("data", 8, 6, "first");
    ASSERT_EQ(s.Outcome.ExitCode, 0) << s.Outcome.Output;
    ASSERT_TRUE(s.Summary.is_object()) << s.Outcome.Output;
    EXPECT_EQ(s.Summary["game"], "levels");
    EXPECT_EQ(s.Summary["seed"], 6);
    EXPECT_GT(s.Summary["frames"].get<int>(), 0);
    const json& levels = s.Summary["levels"];
    ASSERT_EQ(levels.size(), 8u);
    EXPECT_NE(s.Outcome.Output.find("autoplay: seed 6, 8 level(s)"), std::string::npos) << "the human summary";

    // Each level follows from the one before: a win moves on and pays, a loss retries the same level for nothing.
    int                   expectedLevel = 1;
    int                   money         = 0;
    std::set<std::string> weapons;
    for (const json& l : levels) {
        EXPECT_EQ(l["level"], expectedLevel) << l.dump();
        EXPECT_TRUE(l["result"] == "Win" || l["result"] == "Lose") << l.dump();
        EXPECT_GT(l["game_seconds"].get<double>(), 0.0);
        EXPECT_LE(l["head_shots"].get<int>(), l["kills"].get<int>());
        if (l["result"] == "Win") {
            EXPECT_GT(l["reward"].get<int>(), 0);
            ++expectedLevel;
        } else
            EXPECT_EQ(l["reward"], 0);
        // Money only drops in the shop, between levels, by what the next weapon cost.
        EXPECT_LE(l["money_after"].get<int>(), money + l["reward"].get<int>()) << l.dump();
        money = l["money_after"].get<int>();
        weapons.insert(l["weapon"].get<std::string>());
    }

    const json& r = s.Record;
    ASSERT_TRUE(r.is_object()) << "the record is stored on the way out";
    EXPECT_EQ(r["currentLevel"], Wins(levels));
    EXPECT_EQ(r["levelCount"], 8) << "every level played was built once, and the driver stopped before the next";
    EXPECT_EQ(r["softCurrency"], money);
    std::set<std::string> world;
    for (const json& l : levels) world.insert(l["world"].get<std::string>());
    // Seed 6 wins the city's fourth level and picks another world's portal (all four are in view, and the city's
    // own would keep it in the city): the eight levels cross into a second world, and the city's cluster counts
    // as played.
    ASSERT_EQ(world.size(), 2u) << "the run crosses a cluster's end into another world";
    ASSERT_EQ(levels[0]["world"], "N");
    const std::map<std::string, std::string> mode = {{"N", "Default"}, {"F", "Future"}, {"P", "Past"}, {"C", "Fantasy"}};
    // The stored world is the last level's, unless that level won a cluster's fourth level (clusters hold
    // four): then its portal was shot and the next level is in another world.
    const json& last              = levels.back();
    const bool  leftThroughPortal = last["result"] == "Win" && last["level"].get<int>() % 4 == 0;
    if (leftThroughPortal)
        EXPECT_NE(r["currentLevelMode"], mode.at(last["world"].get<std::string>()));
    else
        EXPECT_EQ(r["currentLevelMode"], mode.at(last["world"].get<std::string>()));
    EXPECT_EQ(r["levelClustersProgress"][0], 1) << "the city's first cluster was left through a portal";
    EXPECT_EQ(r["levelModeLoops"], json::parse("[0,0,0,0]"));
    for (const std::string& weapon : weapons)
        EXPECT_NE(std::find(r["boughtWeapons"].begin(), r["boughtWeapons"].end(), weapon), r["boughtWeapons"].end()) << weapon;
    // The prompt comes only after the seventh won level.
    if (Wins(levels) < 7) {
        EXPECT_EQ(r["alreadyRateUs"], false);
        EXPECT_EQ(r["firstRateUs"], true);
    }

    // One start and one finish line per level, well formed, the finish carrying the level's result.
    static const std::regex started(
        R"(Level Started; Level Name level_(\d+); Level Number (\d+); Level Count (\d+); Level Loop (\d+); Level Random 0; Level Type normal; Level World ([NFPC]); Level Weapon (\d\d);)");
    static const std::regex finished(
        R"(Level Finished; Level Name level_(\d+); Level Number (\d+); Level Count (\d+); Level Loop (\d+); Level Random 0; Level Type normal; Level World ([NFPC]); Level Weapon (\d\d); Level Result (Win|Lose); Level Time (\d+); Level Progress ([0-9.]+);)");
    std::vector<std::smatch> starts, finishes;
    const std::string&       log = s.Outcome.Output;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), started); it != std::sregex_iterator(); ++it) starts.push_back(*it);
    for (auto it = std::sregex_iterator(log.begin(), log.end(), finished); it != std::sregex_iterator(); ++it) finishes.push_back(*it);
    ASSERT_EQ(starts.size(), 8u) << log;
    ASSERT_EQ(finishes.size(), 8u) << log;
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(std::stoi(starts[i][2]), levels[i]["level"].get<int>());
        EXPECT_EQ(starts[i][3], std::to_string(i + 1)) << "the level count rises with every build";
        EXPECT_EQ(starts[i][5], levels[i]["world"].get<std::string>());
        EXPECT_EQ(finishes[i][2], starts[i][2]);
        EXPECT_EQ(finishes[i][7], levels[i]["result"].get<std::string>());
        // The log counts scaled seconds, which slow motion stretches less than the summary's real ones.
        EXPECT_LE(std::stoi(finishes[i][8]), static_cast<int>(levels[i]["game_seconds"].get<double>()));
        EXPECT_GE(std::stoi(finishes[i][8]), static_cast<int>(levels[i]["game_seconds"].get<double>() * 0.8) - 1);
    }
}

TEST_F(LevelAutoplay, TheSameSeedPlaysTheSameLevelsAndASecondLaunchGoesOn) {
    const Session a = Play("a", 5, 3, "a");
    const Session b = Play("b", 5, 3, "b");
    ASSERT_EQ(a.Outcome.ExitCode, 0) << a.Outcome.Output;
    ASSERT_EQ(b.Outcome.ExitCode, 0) << b.Outcome.Output;
    EXPECT_EQ(Played(a.Summary), Played(b.Summary));

    const Session next = Play("a", 3, 4, "next");
    ASSERT_EQ(next.Outcome.ExitCode, 0) << next.Outcome.Output;
    const json& before = a.Summary["levels"];
    const json& after  = next.Summary["levels"];
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0]["level"], a.Record["currentLevel"].get<int>() + 1) << "the level after the stored wins";
    // In the stored world: the same as the last level's, unless that level ended a cluster through a portal.
    const std::map<std::string, std::string> code = {{"Default", "N"}, {"Future", "F"}, {"Past", "P"}, {"Fantasy", "C"}};
    EXPECT_EQ(after[0]["world"], code.at(a.Record["currentLevelMode"].get<std::string>()));
    if (before.back()["result"] != "Win" || before.back()["level"].get<int>() % 4 != 0) {
        EXPECT_EQ(after[0]["world"], before.back()["world"]);
    }
    EXPECT_GE(after[0]["money_after"].get<int>(), 0);
    EXPECT_EQ(next.Record["levelCount"], a.Record["levelCount"].get<int>() + 3);
    EXPECT_EQ(next.Record["softCurrency"], after.back()["money_after"]);
    EXPECT_EQ(next.Record["currentLevel"], a.Record["currentLevel"].get<int>() + Wins(after));
}

} // namespace
