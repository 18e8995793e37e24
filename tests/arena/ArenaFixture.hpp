#pragma once
#include "content/AssetsDir.hpp"
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/arena/ArenaContent.hpp"
#include "engine/core/DebugActions.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/World.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/arena/Infrastructure/GameBootstrapper.hpp"
#include "game/arena/Infrastructure/States/GameStateMachine.hpp"
#include "game/arena/Services/AllServices.hpp"

namespace arena_test {

// A fresh data folder and asset root per test; the world is made by the test (one at a time), so a
// test can start the game twice on the same folder.
class ArenaTest : public testing::Test {
protected:
    std::filesystem::path          _dataDir;
    std::unique_ptr<engine::World> _world;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "arena-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dataDir = pattern;
        engine::KeyValueStore::OpenDefault(_dataDir);
        engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
        engine::Resources::ForgetRegisteredTexts();
        engine::Log::ClearCaptured();
        content::arena::RegisterContent();
    }

    void TearDown() override {
        _world.reset();
        engine::Resources::ForgetRegisteredTexts();
        engine::KeyValueStore::CloseDefault();
        std::error_code ignored;
        std::filesystem::remove_all(_dataDir, ignored);
    }

    engine::World& NewWorld() {
        _world.reset();
        _world = std::make_unique<engine::World>();
        return *_world;
    }

    // Starts the arena game as the executable does and lets the arena scene load.
    engine::World& StartGame() {
        engine::World& world = NewWorld();
        engine::SceneManager::LoadScene(content::arena::BootSceneName);
        world.Frames(2);
        return world;
    }

    // Ends the process's use of this world as the frame loop does on the way out.
    void QuitGame() {
        _world->NotifyFocus(false);
        _world->NotifyPause(true);
        _world.reset();
    }

    engine::KeyValueStore& Store() { return engine::KeyValueStore::Default(); }

    template <class TService>
    TService& Service() {
        TService* service = Services::AllServices::Container().Single<TService>();
        EXPECT_NE(service, nullptr);
        return *service;
    }

    Infrastructure::States::GameStateMachine& Machine() {
        return dynamic_cast<Infrastructure::States::GameStateMachine&>(Service<Infrastructure::States::IGameStateMachine>());
    }

    template <class TState>
    bool IsActive() {
        return dynamic_cast<TState*>(Machine().ActiveState()) != nullptr;
    }
};

} // namespace arena_test
