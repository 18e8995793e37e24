/*
 * Gives each test its own store and world, and clears the engine's registered texts and captured
 * log, which would otherwise carry over from one test to the next. A test writes a stored record
 * with Put, calls CreateProfile to load it, and reads the result back with Stored; Restart repeats
 * the start on the same store.
 */
#pragma once
#include "content/AssetsDir.hpp"
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/levels/Data/EarlyObjectCreator.hpp"
#include "game/levels/Data/GameValues.hpp"
#include "game/levels/Data/KeyValueSerialization.hpp"

namespace levels_test {

// A fresh data folder, asset root and world per test; the player profile is created by the test, after it
// has put whatever it needs into the store.
class LevelsTest : public testing::Test {
protected:
    std::filesystem::path          _dataDir;
    std::unique_ptr<engine::World> _world;

    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and the
        // string holds the real folder name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "levels-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dataDir = pattern;
        engine::KeyValueStore::OpenDefault(_dataDir);
        engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
        engine::Resources::ForgetRegisteredTexts();
        engine::Log::ClearCaptured();
        _world = std::make_unique<engine::World>();
    }

    void TearDown() override {
        // The world goes first, so that anything its objects do while being destroyed still finds
        // the store open.
        _world.reset();
        engine::Resources::ForgetRegisteredTexts();
        engine::KeyValueStore::CloseDefault();
        // With an error code remove_all reports a failure instead of throwing, so a leftover
        // folder does not fail the test.
        std::error_code ignored;
        std::filesystem::remove_all(_dataDir, ignored);
    }

    static engine::KeyValueStore& Store() { return engine::KeyValueStore::Default(); }
    static std::optional<std::string> Stored() { return Store().Get(LevelGame::Data::KeyValueSerialization::KeyToData); }
    static void Put(const std::string& text) { Store().Set(LevelGame::Data::KeyValueSerialization::KeyToData, text); }

    // A second start of the application on the same store.
    void Restart() {
        // Assigning the new world directly would construct it while the old one was still alive;
        // the reset keeps the two apart.
        _world.reset();
        _world = std::make_unique<engine::World>();
    }

    void CreateProfile() { LevelGame::Data::EarlyObjectCreator::CreatePlayerProfile(); }
};

// Compared as text with what the game writes, so the order of the members and the spacing count as
// much as the values.
inline constexpr const char* FirstStartRecord =
    R"({"id":"","sound":true,"vibration":true,"currentLevel":0,"currentLevelMode":"Default","levelClustersProgress":[],)"
    R"("levelModeLoops":[],"currentClusterLevel":0,"hasNoAds":false,"levelCount":0,"softCurrency":0,"alreadyRateUs":false,)"
    R"("firstRateUs":true,"currentEquipWeapon":0,"boughtWeapons":["001"]})";

} // namespace levels_test
