/*
 * Stands in for the services and enemies around the player so that tests can drive player code
 * without the full game. Tests push input by setting public fields or raising events through Die
 * and Announce, step the world with StepUntil, then read what the recording types collected. The
 * fakes for input, search and spawning do nothing on their own, so anything that happens in a test
 * was started by the test or by the code under test. Recorded shot times and the StepUntil limit
 * share the engine's game clock, so they can be compared directly.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "game/arena/Characters/Enemy/IHittable.hpp"
#include "game/arena/Characters/Enemy/ITarget.hpp"
#include "game/arena/Infrastructure/IRoutineRunner.hpp"
#include "game/arena/Infrastructure/States/FailState.hpp"
#include "game/arena/Infrastructure/States/IGameStateMachine.hpp"
#include "game/arena/Services/DeadTargetCounter/IDeadTargetCounterService.hpp"
#include "game/arena/Services/GameReward/IGameRewardService.hpp"
#include "game/arena/Services/GroupSpawner/IGroupSpawnerService.hpp"
#include "game/arena/Services/Input/IInputService.hpp"
#include "game/arena/Services/Money/MoneyService.hpp"
#include "game/arena/Services/NearestEnemyFinder/INearestTargetFinderService.hpp"
#include "game/arena/Services/SaveLoad/ISaveLoadService.hpp"
#include "game/arena/Services/SaveLoad/SaveLoadSubject.hpp"
#include "game/arena/Services/Windows/IWindowService.hpp"
#include "game/arena/Weapon/Shooting/ShootingTypeBase.hpp"
#include "game/arena/Services/GameFail/IGameFailHandler.hpp"

namespace player_side {

// An enemy as targeting sees it: a point that can die once.
class FakeTarget : public engine::Component, public Characters::Enemy::ITarget {
    engine::Event<ITarget*> _onDisabled;
    bool                    _isActive = true;

public:
    // Only the first point is used for aiming; while the list is empty, BodyPartPosition falls
    // back to the entity's own position.
    std::vector<engine::Vector3> BodyPoints;

    engine::Event<ITarget*>& OnDisabled() override { return _onDisabled; }
    engine::Vector3          Position() const override { return transform().position(); }
    engine::Vector3          BodyPartPosition() const override { return BodyPoints.empty() ? Position() : BodyPoints.front(); }
    bool                     IsActive() const override { return _isActive; }

    // The flag drops before the event is raised, so a handler that asks IsActive() already gets
    // false. Nothing here sets it back, so another death needs another target.
    void Die() {
        _isActive = false;
        _onDisabled.Raise(this);
    }
};

// A body part that records the blows it takes.
class FakeHittable : public engine::Component, public Characters::Enemy::IHittable {
public:
    // Damages and Forces grow together: the same index in both is the same blow.
    std::vector<float>           Damages;
    std::vector<engine::Vector3> Forces;

    void Hit(float damage, engine::Vector3 force) override {
        Damages.push_back(damage);
        Forces.push_back(force);
    }
};

class FakeInput final : public Services::Input::IInputService {
public:
    engine::Vector3 Axis;
    engine::Vector3 JoystickAxis() const override { return Axis; }
};

// Searching finds nothing by itself; a target is reported only when a test calls Announce.
class FakeFinder final : public Services::NearestEnemyFinder::INearestTargetFinderService {
    engine::Event<Characters::Enemy::ITarget*> _onTargetFound;

public:
    engine::Event<Characters::Enemy::ITarget*>& OnTargetFound() override { return _onTargetFound; }
    void StartSearch() override {}
    void StopSearch() override {}
    void Clear() override {}
    void Announce(Characters::Enemy::ITarget* target) { _onTargetFound.Raise(target); }
};

class FakeGroupSpawner final : public Services::GroupSpawner::IGroupSpawnerService {
    engine::Event<EnemyGroup::Group*> _onGroupSpawned;

public:
    // SpawnNextGroup is empty, so a test that needs a spawned group raises it through this
    // reference.
    engine::Event<EnemyGroup::Group*>& OnGroupSpawned() override { return _onGroupSpawned; }
    void SpawnNextGroup() override {}
    void Clear() override {}
};

// Runs routines on a component of the test's world, as the entry component does in the game.
class RoutineHost : public engine::Component, public Infrastructure::IRoutineRunner {
public:
    // The Component:: prefix is required: without it the call would resolve to this override and
    // recurse without end.
    engine::RoutineHandle StartRoutine(engine::Routine routine) override { return Component::StartRoutine(std::move(routine)); }
    void                  StopRoutine(engine::RoutineHandle handle) override { Component::StopRoutine(handle); }
};

// Records every shot and the game time it was fired at.
class RecordingShootingType final : public Weapon::Shooting::ShootingTypeBase {
public:
    std::vector<float>                       ShotTimes;
    std::vector<Characters::Enemy::ITarget*> ShotTargets;

    void Shoot(Characters::Enemy::ITarget* target) override {
        // Game time and not wall time, so the gap between two entries is the firing interval in
        // stepped frames, however fast the machine runs.
        ShotTimes.push_back(engine::Time::time());
        ShotTargets.push_back(target);
    }
};

// Whatever is entered, the fail state is what the player's death asks for; it runs with real
// services and a window service that only records.
class RecordingStateMachine final : public Infrastructure::States::IGameStateMachine {
    class Windows final : public Services::Windows::IWindowService {
    public:
        // Dropping the request lets the fail state run without building any UI.
        void OpenWindow(Services::Windows::WindowId, bool) override {}
    };
    class NoKills final : public Services::DeadTargetCounter::IDeadTargetCounterService {
    public:
        int  DeadTargetsCount() const override { return 0; }
        void Clear() override {}
    };
    class SaveLoad final : public Services::SaveLoad::ISaveLoadService {
    public:
        void                                  SaveProgress() override {}
        std::shared_ptr<Data::PlayerProgress> LoadProgress() override { return nullptr; }
    };
    // Members are built from top to bottom and destroyed in reverse, so each service must stay
    // above the ones that take its address. The fail state uses five of them and therefore comes
    // last.
    Windows                                 _windows;
    NoKills                                 _kills;
    SaveLoad                                _saveLoad;
    Services::GameFail::GameFailHandler     _failHandler;
    Services::GameReward::GameRewardService _reward{&_kills};
    Services::SaveLoad::SaveLoadSubject     _subject;
    Services::Money::MoneyService           _money{&_subject};
    Infrastructure::States::FailState       _failState{&_windows, &_failHandler, &_reward, &_money, &_saveLoad};

public:
    std::vector<std::type_index> Entered;

protected:
    // The type is noted before the state is handed back, so Entered lists the requests in order.
    // The machine keeps ownership of the returned state.
    Infrastructure::States::IExitableState* ChangeState(std::type_index type) override {
        Entered.push_back(type);
        return &_failState;
    }
};

// The position is set before the component is added, so the target never exists anywhere else.
inline FakeTarget& MakeTarget(engine::World& world, const std::string& name, engine::Vector3 position) {
    engine::Entity& entity = world.CreateEntity(name);
    entity.transform().SetPosition(position);
    return entity.AddComponent<FakeTarget>();
}

// Steps whole frames until `done` holds or `seconds` of game time have passed; false on time-out.
inline bool StepUntil(engine::World& world, const std::function<bool()>& done, float seconds) {
    const float end = engine::Time::time() + seconds;
    while (!done()) {
        // The comparison is strict: with `seconds` at 0 one frame still runs before the time-out.
        if (engine::Time::time() > end) return false;
        world.Frame(1.0f / 60.0f);
    }
    return true;
}

} // namespace player_side
