// A first start of either game, run as the executable: the level game's record holder is created in every
// process, and the record it stores on the way out is the first-start record, byte for byte.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/storage/KeyValueStore.hpp"
#include "support/RunArena.hpp"

namespace {

constexpr const char* FirstStartRecord =
    R"({"id":"","sound":true,"vibration":true,"currentLevel":0,"currentLevelMode":"Default","levelClustersProgress":[],)"
    R"("levelModeLoops":[],"currentClusterLevel":0,"hasNoAds":false,"levelCount":0,"softCurrency":0,"alreadyRateUs":false,)"
    R"("firstRateUs":true,"currentEquipWeapon":0,"boughtWeapons":["001"]})";

// The level game builds its first level at once: the level is counted and the world lists are filled.
constexpr const char* FirstLevelBuiltRecord =
    R"({"id":"","sound":true,"vibration":true,"currentLevel":0,"currentLevelMode":"Default","levelClustersProgress":[0,0,0,0],)"
    R"("levelModeLoops":[0,0,0,0],"currentClusterLevel":0,"hasNoAds":false,"levelCount":1,"softCurrency":0,"alreadyRateUs":false,)"
    R"("firstRateUs":true,"currentEquipWeapon":0,"boughtWeapons":["001"]})";

class LevelRecordFirstStart : public testing::TestWithParam<const char*> {
protected:
    std::filesystem::path _dir;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "levels-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
    }

    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(_dir, ignored);
    }
};

TEST_P(LevelRecordFirstStart, StoresTheFirstStartRecordOnTheWayOut) {
    const std::string game = GetParam();
    const auto outcome = testsupport::RunArena(
        {"--headless", "--game", game, "--data-dir", (_dir / "data").string(), "--max-seconds", "2", "--seed", "7"}, _dir / "out.txt");
    ASSERT_EQ(outcome.ExitCode, 0) << outcome.Output;
    EXPECT_NE(outcome.Output.find("No data stored under the key 6670108972"), std::string::npos) << outcome.Output;

    engine::KeyValueStore store(_dir / "data");
    EXPECT_EQ(store.Get("6670108972"), std::string(game == "levels" ? FirstLevelBuiltRecord : FirstStartRecord));
    EXPECT_FALSE(store.Has("6670108972.unreadable"));
}

INSTANTIATE_TEST_SUITE_P(Games, LevelRecordFirstStart, testing::Values("arena", "levels"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
