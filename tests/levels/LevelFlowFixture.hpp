#pragma once
#include "content/AssetsDir.hpp"
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/levels/LevelBuilder.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "game/levels/GameEvents.hpp"

namespace level_flow_test {

// The hub's flow events as their listeners heard them, with their argument when they carry an int. A raise
// made inside another event's handler is heard before that event's own record.
class EventLog {
    std::vector<std::string>              _events;
    std::vector<std::function<void()>>    _unsubscribe;

    template <class... Args>
    void Watch(engine::Event<Args...>& event, std::string name) {
        auto id = event.Subscribe([this, name](Args... args) { _events.push_back(Describe(name, args...)); });
        _unsubscribe.push_back([&event, id] { event.Unsubscribe(id); });
    }
    static std::string Describe(const std::string& name) { return name; }
    static std::string Describe(const std::string& name, int value) { return name + "(" + std::to_string(value) + ")"; }
    template <class T>
    static std::string Describe(const std::string& name, const T&) { return name; }

public:
    EventLog() {
        using LevelGame::GameEvents;
        Watch(GameEvents::GoToNextLevelPart, "GoToNextLevelPart");
        Watch(GameEvents::ChangeProgress, "ChangeProgress");
        Watch(GameEvents::ActivateLevelPartEnemy, "ActivateLevelPartEnemy");
        Watch(GameEvents::StartLevel, "StartLevel");
        Watch(GameEvents::StartGame, "StartGame");
        Watch(GameEvents::GameIsLoaded, "GameIsLoaded");
        Watch(GameEvents::Win, "Win");
        Watch(GameEvents::ActivatePortals, "ActivatePortals");
        Watch(GameEvents::AllEnemyDead, "AllEnemyDead");
        Watch(GameEvents::Fail, "Fail");
        Watch(GameEvents::LevelStartedAnalytic, "LevelStartedAnalytic");
    }
    ~EventLog() {
        for (auto& undo : _unsubscribe) undo();
    }
    EventLog(const EventLog&)            = delete;
    EventLog& operator=(const EventLog&) = delete;

    const std::vector<std::string>& Events() const { return _events; }
    // The raises of one event (with their arguments), in order.
    std::vector<std::string> Only(const std::string& name) const {
        std::vector<std::string> out;
        for (const std::string& event : _events)
            if (event.rfind(name, 0) == 0 && (event.size() == name.size() || event[name.size()] == '(')) out.push_back(event);
        return out;
    }
    int  Count(const std::string& name) const { return static_cast<int>(std::count(_events.begin(), _events.end(), name)); }
    void Clear() { _events.clear(); }
};

// A fresh world and the shipped assets per test; texts a test registers are forgotten afterwards.
class LevelFlowTest : public testing::Test {
protected:
    std::unique_ptr<engine::World> _world;

    void SetUp() override {
        engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
        engine::Resources::ForgetRegisteredTexts();
        engine::Log::ClearCaptured();
        content::levels::RegisterLevelTemplates();
        _world = std::make_unique<engine::World>();
    }

    void TearDown() override {
        _world.reset();
        engine::Resources::ForgetRegisteredTexts();
    }

    engine::World& World() { return *_world; }

    // How often exactly this line was logged.
    static int LogCount(const std::string& line) {
        const auto lines = engine::Log::Lines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
};

} // namespace level_flow_test
