// The built executable played by its autoplay driver from end to end, in fresh data folders: the summary
// it prints and writes, the progress it stores, and what the next launch finds.
#include "content/AssetsDir.hpp"
#include <gtest/gtest.h>

#include "support/RunArena.hpp"
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "e2e/ArenaRules.hpp"
#include "engine/core/Resources.hpp"
#include "engine/storage/Json.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/arena/Data/PlayerProgress.hpp"

namespace {

using json = nlohmann::ordered_json; // member order is part of what is checked

// A guard only: three runs take a few minutes of game time.
constexpr const char* GameTimeLimit = "3600";

using testsupport::Outcome;
using testsupport::RunArena;

using testsupport::ReadFile;

class EndToEnd : public testing::Test {
protected:
    std::filesystem::path _dir;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "arena-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
        engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
    }

    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(_dir, ignored);
    }

    // One autoplay session; its summary, or an empty object when it failed (the failure is reported).
    json Autoplay(const std::string& name, const std::string& seed, int runs, std::vector<std::string> extra = {}) {
        const auto summaryFile = _dir / (name + ".json");
        std::vector<std::string> args = {"--headless", "--autoplay", "--runs", std::to_string(runs), "--seed", seed,
                                         "--data-dir", (_dir / name).string(), "--summary-json", summaryFile.string(),
                                         "--max-seconds", GameTimeLimit};
        args.insert(args.end(), extra.begin(), extra.end());
        const Outcome outcome = RunArena(args, _dir / (name + ".out"));
        EXPECT_EQ(outcome.ExitCode, 0) << outcome.Output;
        EXPECT_NE(outcome.Output.find("autoplay: seed " + seed), std::string::npos) << "a summary for people on standard output";
        try {
            return json::parse(ReadFile(summaryFile));
        } catch (const std::exception& e) {
            ADD_FAILURE() << "no readable summary in " << summaryFile << ": " << e.what() << "\n" << outcome.Output;
            return json::object();
        }
    }

    Data::PlayerProgress Stored(const std::string& name) {
        engine::KeyValueStore store(_dir / name);
        const auto            text = store.Get("Progress");
        EXPECT_TRUE(text.has_value()) << "the progress was saved on the way out";
        return text ? engine::FromJsonText<Data::PlayerProgress>(*text) : Data::PlayerProgress{};
    }
};

std::vector<std::string> Keys(const json& object) {
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it) keys.push_back(it.key());
    return keys;
}

TEST_F(EndToEnd, ThreeRunsFollowTheRulesOfMoneyUnlockingAndExperience) {
    const json summary = Autoplay("three", "20260", 3);
    ASSERT_TRUE(summary.contains("runs"));

    EXPECT_EQ(Keys(summary), (std::vector<std::string>{"game", "seed", "runs", "frames", "wall_seconds",
                                                       "game_seconds_per_wall_second"}));
    EXPECT_EQ(summary["game"], "arena");
    EXPECT_EQ(summary["seed"], 20260);
    ASSERT_EQ(summary["runs"].size(), 3u) << "three runs ended within " << GameTimeLimit << " s of game time";

    e2e::Unlocking           rules;
    int                      money    = 0;
    int                      upgrades = 0;
    const std::vector<int>   targets  = e2e::LevelTargets(12);
    std::vector<std::string> unlockedBefore = rules.Unlocked;
    for (std::size_t i = 0; i < 3; ++i) {
        const json& run = summary["runs"][i];
        SCOPED_TRACE("run " + std::to_string(i + 1));
        EXPECT_EQ(Keys(run), (std::vector<std::string>{"weapon", "kills", "game_seconds", "level_up_kills", "abilities", "reward",
                                                       "money_after", "upgrades_bought", "unlocked_after"}));
        // The lobby: every affordable upgrade is bought, then the newest weapon is taken.
        rules.EnterLobby();
        const int bought = run["upgrades_bought"];
        money -= e2e::UpgradesCost(upgrades, bought);
        upgrades += bought;
        EXPECT_GE(money, 0);
        EXPECT_LT(money, e2e::UpgradePrice(upgrades)) << "an upgrade that was affordable was left in the shop";
        EXPECT_EQ(run["weapon"], unlockedBefore.back()) << "the newest unlocked weapon";

        // The run: level-ups at the curve's kill counts, one ability each. An enemy that a bullet still in
        // flight kills after the last run ended keeps its point for this run (experience is cleared as a run
        // ends, the kill counter as the next one starts): the first level-up then comes one kill early.
        const int kills = run["kills"];
        const std::vector<int> levelUps = run["level_up_kills"];
        const int              carried  = i > 0 && !levelUps.empty() && levelUps.front() == 7 ? 1 : 0;
        int                    previous = -carried;
        for (std::size_t k = 0; k < levelUps.size(); ++k) {
            if (k == 0) {
                EXPECT_EQ(levelUps[k] + carried, 8) << "the first level-up comes at the 8th kill";
            }
            // More only when two enemies died in the same physics step at a threshold.
            EXPECT_GE(levelUps[k] - previous, targets[k]) << "level-up " << k + 1;
            previous = levelUps[k];
        }
        EXPECT_LE(previous, kills);
        EXPECT_EQ(run["abilities"].size(), levelUps.size());
        EXPECT_GT(run["game_seconds"].get<double>(), 0.0);

        // The fail: ten money per kill, one loss towards the next weapon.
        EXPECT_EQ(run["reward"], 10 * kills);
        money += 10 * kills;
        rules.LoseRun();
        EXPECT_EQ(run["money_after"], money);
        EXPECT_EQ(run["unlocked_after"].get<std::vector<std::string>>(), rules.Unlocked);
        unlockedBefore = rules.Unlocked;
    }

    const Data::PlayerProgress stored = Stored("three");
    EXPECT_FALSE(stored.IsFirstStart);
    EXPECT_EQ(stored.MoneyCount, money) << "10 x the kills of all runs minus what the upgrades cost";
    EXPECT_EQ(stored.DamageUpgradeLevel, upgrades);
    EXPECT_EQ(stored.WeaponId, rules.WeaponId);
    EXPECT_EQ(stored.LosesCount, rules.Loses);
    EXPECT_EQ(stored.UnlockedWeapons.size(), rules.Unlocked.size());
}

TEST_F(EndToEnd, ASecondLaunchOnTheSameFolderOpensTheLobby) {
    Autoplay("folder", "5", 1);
    const auto log = _dir / "second.log";
    const Outcome second = RunArena({"--headless", "--autoplay", "--seed", "5", "--data-dir", (_dir / "folder").string(),
                                     "--max-seconds", "3", "--log-file", log.string()},
                                    _dir / "second.out");
    ASSERT_EQ(second.ExitCode, 0) << second.Output;
    const std::string text   = ReadFile(log);
    const std::string marker = "[Autoplay] window: ";
    std::string       first;
    for (std::size_t at = text.find(marker); at != std::string::npos && first.empty(); at = text.find(marker, at + 1)) {
        const std::string window = text.substr(at + marker.size(), text.find('\n', at) - at - marker.size());
        if (window != "none") first = window;
    }
    EXPECT_EQ(first, "lobby") << text;
}

TEST_F(EndToEnd, TheSameSeedGivesTheSameSummary) {
    json first  = Autoplay("first", "77", 2);
    json second = Autoplay("second", "77", 2);
    // Only the wall clock may differ.
    for (json* s : {&first, &second}) {
        s->erase("wall_seconds");
        s->erase("game_seconds_per_wall_second");
    }
    EXPECT_EQ(first.dump(), second.dump());
    EXPECT_EQ(first["runs"].size(), 2u);
}

} // namespace
