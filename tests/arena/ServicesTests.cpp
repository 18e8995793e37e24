// The service container, the behaviours provider and the update loop.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Entity.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "game/arena/Infrastructure/IRoutineRunner.hpp"
#include "game/arena/Infrastructure/States/FailState.hpp"
#include "game/arena/Infrastructure/States/GameLoopState.hpp"
#include "game/arena/Infrastructure/States/LobbyState.hpp"
#include "game/arena/Services/DeadTargetCounter/DeadTargetCounterService.hpp"
#include "game/arena/Services/GameReward/IGameRewardService.hpp"
#include "game/arena/Services/TargetsObserver/TargetsObserver.hpp"
#include "game/arena/Services/AllServices.hpp"
#include "game/arena/Services/BehavioursProvider/BehavioursProvider.hpp"
#include "game/arena/Services/UpdateSystem/UpdateService.hpp"

namespace arena_test {
namespace {

using Services::AllServices;

// ProbeService below implements both probe interfaces, so a test can tell the type a service was
// registered as from another type it also implements. It holds two separate IService bases, which
// makes a direct conversion from ProbeService to IService ambiguous.
struct IProbeService : Services::IService {
    virtual int Id() const = 0;
};
struct IOtherProbeService : Services::IService {};
struct ProbeService final : IProbeService, IOtherProbeService {
    int _id;
    explicit ProbeService(int id) : _id(id) {}
    int Id() const override { return _id; }
};
struct IUnregisteredService : Services::IService {};

// Container() hands out one object for the whole process, so what a test registers outlives it.
// That is why this test empties its slot again at the end.
TEST(AllServicesTest, SlotsHoldExactlyTheTypeRegisteredAndASecondRegistrationReplacesTheFirst) {
    AllServices& c = AllServices::Container();
    EXPECT_EQ(&c, &AllServices::Container());
    EXPECT_EQ(c.Single<IUnregisteredService>(), nullptr);

    c.RegisterSingle<IProbeService>(std::make_shared<ProbeService>(1));
    c.RegisterSingle<IProbeService>(std::make_shared<ProbeService>(2));
    ASSERT_NE(c.Single<IProbeService>(), nullptr);
    EXPECT_EQ(c.Single<IProbeService>()->Id(), 2);
    // Found under the interface it was registered as, not under another one it implements.
    EXPECT_EQ(c.Single<IOtherProbeService>(), nullptr);

    // Registering an empty pointer is accepted and makes the lookup return null, just as for a
    // slot that was not filled.
    c.RegisterSingle<IProbeService>(std::shared_ptr<IProbeService>());
    EXPECT_EQ(c.Single<IProbeService>(), nullptr);
}

// A slot nobody filled is a wiring fault: where the service is used, the error names it and its user
// instead of the run going on without it (or with a stand-in weapon).
TEST(AllServicesTest, AMissingServiceFailsWhereItIsUsedNamingIt) {
    struct Case {
        const char*           Use;
        std::function<void()> Call;
        const char*           Named;
    };
    // The first two cases capture this by reference, so it has to outlive the loop that calls
    // them.
    const Infrastructure::States::GameLoopState::Services none;
    // With no service given, the error names the one whose check comes first on that path. Enter
    // and Exit of the same state therefore expect different names, and reordering those checks
    // changes the text expected here.
    const std::vector<Case> cases = {
        {"entering a run", [&] { Infrastructure::States::GameLoopState(none).Enter(); },
         "GameLoopState) needs the service Services::DeadTargetCounter::IDeadTargetCounterService"},
        {"leaving a run", [&] { Infrastructure::States::GameLoopState(none).Exit(); },
         "GameLoopState) needs the service Services::GroupSpawner::IGroupSpawnerService"},
        {"the run's end", [] { Infrastructure::States::FailState(nullptr, nullptr, nullptr, nullptr, nullptr).Enter(); },
         "FailState) needs the service Services::Money::IMoneyService"},
        {"the lobby", [] { Infrastructure::States::LobbyState(nullptr, nullptr, nullptr, nullptr, nullptr).Enter(); },
         "LobbyState) needs the service Services::PersistentProgress::IPersistentProgressService"},
        {"the reward", [] { (void)Services::GameReward::GameRewardService(nullptr).GetReward(); },
         "needs the service Services::DeadTargetCounter::IDeadTargetCounterService"},
        {"the targets observer", [] { Services::TargetsObserver::TargetsObserver observer(nullptr); },
         "needs the service Services::GroupSpawner::IGroupSpawnerService"},
        {"the kill counter", [] { Services::DeadTargetCounter::DeadTargetCounterService counter(nullptr); },
         "needs the service Services::TargetsObserver::ITargetsObserver"},
    };
    for (const Case& c : cases) {
        try {
            c.Call();
            // ADD_FAILURE records the fault without leaving the function, so the remaining cases
            // still run.
            ADD_FAILURE() << c.Use << " went on without its service";
        } catch (const std::logic_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.Named), std::string::npos) << c.Use << ": " << error.what();
        }
    }
}

TEST(BehavioursProviderTest, SettersAnnounceEveryValueAndGettersForgetDestroyedObjects) {
    engine::World                                  world;
    Services::BehavioursProvider::BehavioursProvider provider;
    EXPECT_EQ(provider.PlayerTransform(), nullptr);
    EXPECT_EQ(provider.UIContainer(), nullptr);
    EXPECT_EQ(provider.Weapon(), nullptr);
    EXPECT_EQ(provider.MainCamera(), nullptr);

    std::vector<engine::Transform*> announced;
    provider.OnPlayerTransformInitialized().Subscribe([&](engine::Transform* t) { announced.push_back(t); });
    engine::Entity& player = world.CreateEntity("Player");
    provider.SetPlayerTransform(&player.transform());
    provider.SetPlayerTransform(&player.transform());
    provider.SetPlayerTransform(nullptr);
    EXPECT_EQ(announced, (std::vector<engine::Transform*>{&player.transform(), &player.transform(), nullptr}));

    provider.SetPlayerTransform(&player.transform());
    // Destroy takes effect at the end of the frame. The getter goes on returning the transform
    // until Frames(1) has run and returns null from then on, with no setter called.
    world.Destroy(player);
    EXPECT_EQ(provider.PlayerTransform(), &player.transform()) << "still readable until the frame ends";
    world.Frames(1);
    EXPECT_EQ(provider.PlayerTransform(), nullptr);
}

// Runs routines the way the entry component does.
class Runner : public engine::Component, public Infrastructure::IRoutineRunner {
public:
    // The base is named explicitly because an unqualified StartRoutine would pick this override
    // and call itself without end. StopRoutine below needs the same.
    engine::RoutineHandle StartRoutine(engine::Routine routine) override {
        return engine::Component::StartRoutine(std::move(routine));
    }
    void StopRoutine(engine::RoutineHandle routine) override { engine::Component::StopRoutine(routine); }
};

struct Recorder : Services::UpdateSystem::IUpdatable {
    std::vector<float>    Ticks;
    std::function<void()> OnTick;
    void CustomUpdate(float deltaTime) override {
        // The step is stored before OnTick runs, so a tick whose callback throws or unsubscribes
        // still counts in Ticks.
        Ticks.push_back(deltaTime);
        if (OnTick) OnTick();
    }
};

class UpdateServiceTest : public testing::Test {
protected:
    // Members are built in this order: the world, the runner inside it, then the service that is
    // given the runner. Destruction runs in reverse, so the service goes before its runner.
    engine::World                                         _world;
    Runner&                                               _runner = _world.CreateEntity("Runner").AddComponent<Runner>();
    Services::UpdateSystem::UpdateService                 _service{_runner};
    Recorder                                              _a, _b;

    void SetUp() override { engine::Log::ClearCaptured(); }
};

TEST_F(UpdateServiceTest, SubscribingTwiceTicksOncePerFrameAndStoppingAStrangerDoesNothing) {
    _service.StartUpdate(_a);
    _service.StartUpdate(_a);
    _service.StopUpdate(_b);
    _world.Frames(3);
    EXPECT_EQ(_a.Ticks.size(), 3u);
    EXPECT_TRUE(_b.Ticks.empty());
}

// In frame 1 a is ticked first and asks for both to be stopped, yet b still gets its tick. Frames
// 2 and 3 tick neither, which leaves one entry each.
TEST_F(UpdateServiceTest, StoppingFromInsideATickTakesEffectFromTheNextTick) {
    _service.StartUpdate(_a);
    _service.StartUpdate(_b);
    _a.OnTick = [&] {
        _service.StopUpdate(_a);
        _service.StopUpdate(_b); // b may still be ticked in this tick
    };
    _world.Frames(3);
    EXPECT_EQ(_a.Ticks.size(), 1u);
    EXPECT_EQ(_b.Ticks.size(), 1u);
}

// Start and stop requests wait until the next tick, where removals go first. a is taken out and
// then put back, so it ticks in the last two frames as well, 1 + 2 = 3. The other order would
// leave it out and stop the count at 1.
TEST_F(UpdateServiceTest, RemovalsApplyBeforeInsertionsWhicheverCameFirst) {
    _service.StartUpdate(_a);
    _world.Frames(1);
    _service.StartUpdate(_a);
    _service.StopUpdate(_a);
    _world.Frames(2);
    EXPECT_EQ(_a.Ticks.size(), 3u);
}

TEST_F(UpdateServiceTest, AThrowingSubscriberIsLoggedOnceDroppedAndMayComeBack) {
    int calls = 0;
    _a.OnTick = [&] {
        ++calls;
        throw std::runtime_error("boom");
    };
    _service.StartUpdate(_a);
    _service.StartUpdate(_b);
    // Frame 1 throws and drops a, so the other three frames do not reach it, while b ticks in all
    // four.
    _world.Frames(4);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(_b.Ticks.size(), 4u) << "the others go on";
    int failures = 0;
    for (const auto& entry : engine::Log::Entries()) {
        // Searching backwards from position 0 can match just at the start of the text, so this is
        // a prefix test. What follows the prefix is left unchecked.
        if (entry.Text.rfind("[Update] Unhandled ex:: boom Stack: ", 0) != 0) continue;
        EXPECT_EQ(entry.Level, engine::LogLevel::Error);
        ++failures;
    }
    EXPECT_EQ(failures, 1);

    _service.StartUpdate(_a);
    _world.Frames(1);
    EXPECT_EQ(calls, 2);
}

TEST_F(UpdateServiceTest, AStoppedClockStillTicksWithAZeroStep) {
    _service.StartUpdate(_a);
    // A time scale of 0 makes the step zero but does not skip the tick. The scale is a global
    // setting, so it is put back to 1 before the checks, where a failed ASSERT would leave the
    // test.
    engine::Time::SetTimeScale(0.0f);
    _world.Frames(2);
    engine::Time::SetTimeScale(1.0f);
    _world.Frames(1);
    ASSERT_EQ(_a.Ticks.size(), 3u);
    EXPECT_EQ(_a.Ticks[0], 0.0f);
    EXPECT_EQ(_a.Ticks[1], 0.0f);
    EXPECT_FLOAT_EQ(_a.Ticks[2], 1.0f / 60.0f);
}

} // namespace
} // namespace arena_test
