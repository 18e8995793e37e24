/*
 * Runs the arena game without a window under a chosen number of enemies and turns the cost of its
 * frames into figures and report text. The constructor swaps in content of its own, boots the
 * game, takes the state machine to the run and checks that enemies are there. Measure and
 * MeasureChurn then step that same world, the first letting the horde shrink, the second refilling
 * it. Both call PassLevelUps after a timed frame, so that paused frames stay out of the figures.
 * The registered content and the newcomers counter belong to the process, not to a scene, so two
 * scenes at once would disturb each other.
 */
#include "app/StressScene.hpp"

#include "app/ScratchStore.hpp"
#include "app/AutoplayScreen.hpp"

#include <ctime>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/GameCatalog.hpp"
#include "content/arena/EnemyPrefabs.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/ui/UIInput.hpp"
#include "game/arena/Characters/Enemy/Enemy.hpp"
#include "game/arena/EnemyGroup/Group.hpp"
#include "game/arena/EnemyGroup/GroupHealthMultiplier.hpp"
#include "game/arena/EnemyGroup/SpentGroupRemoval.hpp"
#include "game/arena/Infrastructure/States/GameLoopState.hpp"
#include "game/arena/Infrastructure/States/GameStateMachine.hpp"
#include "game/arena/Infrastructure/States/LobbyState.hpp"
#include "game/arena/Services/AllServices.hpp"
#include "game/arena/Services/GroupSpawner/IGroupSpawnerService.hpp"
#include "game/arena/Services/TargetsObserver/ITargetsObserver.hpp"

namespace app::stress {

namespace {

using engine::Vector3;
using Infrastructure::States::GameStateMachine;

// Both group paths are written out again in the group list that OverrideContent registers, so a
// change here has to be made there too.
constexpr const char* StressGroupPath = "Prefabs/Groups/Stress";
constexpr const char* NewcomerPath    = "Prefabs/Groups/StressNewcomer";
constexpr float       NewcomerRadius  = 16.0f; // from the player, a little beyond the first rings
// Sixty of these steps make one second of game time; the 3600 frames of a churn minute rest on
// this value.
constexpr float       FrameStep       = 1.0f / 60.0f;
// Ten seconds of game time, used both for reaching the lobby and for getting past a level-up.
constexpr int         BootFrameLimit  = 600;

// The group's own parts on its root, once its enemies are made.
EnemyGroup::Group& AssembleGroup(engine::Entity& root, std::vector<Characters::Enemy::Enemy*> enemies) {
    // The group and the multiplier refer to each other, so both components are on the root before
    // either is told of the other.
    auto& group      = root.AddComponent<EnemyGroup::Group>();
    auto& multiplier = root.AddComponent<EnemyGroup::GroupHealthMultiplier>();
    multiplier.SetGroup(group);
    group.SetParts(std::move(enemies), multiplier);
    return group;
}

// Rings round the player at local (0, 0, GroupDistance) of the group, the nearest ring as far away as
// the group's root; the kinds alternate so that fast and slow enemies mix.
void BuildStressGroup(engine::Entity& root, int count) {
    static const char* const kinds[] = {content::arena::WalkerEnemyPath, content::arena::RunnerEnemyPath,
                                        content::arena::WalkerEnemyPath, content::arena::BruteEnemyPath};
    engine::World&                         world = root.world();
    std::vector<Characters::Enemy::Enemy*> enemies;
    float                                  radius = StressScene::GroupDistance;
    for (int placed = 0; placed < count; radius += StressScene::RingSpacing) {
        // How many places of RingSpacing fit on the circle, rounded down: at radius 12 it is 75.4
        // / 1.5 = 50, on the next ring, at 13.5, it is 56. The radius only grows, so this is never
        // zero and the outer loop always gets on.
        const int onRing = static_cast<int>(2.0f * 3.14159265f * radius / StressScene::RingSpacing);
        // The angle is worked out from the full ring, so a last ring that runs short fills only an
        // arc: of 100 enemies, 50 close the first ring and the other 50 take 50 of the 56 places
        // on the second.
        for (int i = 0; i < onRing && placed < count; ++i, ++placed) {
            const float   angle = 2.0f * 3.14159265f * (static_cast<float>(i) + 0.5f * static_cast<float>(placed % 2)) /
                                  static_cast<float>(onRing);
            const Vector3 local(radius * std::cos(angle), 0.0f, StressScene::GroupDistance + radius * std::sin(angle));
            // Worked out in the group's own space, where the player's place is known, and turned
            // into a world position for Instantiate.
            const Vector3 at = root.transform().TransformPoint(local);
            engine::Entity& enemy = world.Instantiate(engine::Resources::GetPrefab(kinds[placed % 4]), at,
                                                      root.transform().rotation(), &root.transform());
            enemies.push_back(enemy.GetComponent<Characters::Enemy::Enemy>());
        }
    }
    AssembleGroup(root, enemies);
}

// Newcomers so far: each comes at the next place of a golden-angle turn round the player, and of the
// next kind, so that they neither stack up nor all come the same way.
int newcomers = 0;

// A group of one, made and taken away again as the shipped groups are.
void BuildNewcomer(engine::Entity& root) {
    static const char* const kinds[] = {content::arena::WalkerEnemyPath, content::arena::RunnerEnemyPath,
                                        content::arena::WalkerEnemyPath, content::arena::BruteEnemyPath};
    // Newcomer 0 stands at local (16, 0, 12); newcomer 1, turned by about 137.5 degrees, at about
    // (-11.8, 0, 22.8).
    const float     angle = 2.39996323f * static_cast<float>(newcomers);
    const Vector3   local(NewcomerRadius * std::cos(angle), 0.0f, StressScene::GroupDistance + NewcomerRadius * std::sin(angle));
    engine::Entity& enemy = root.world().Instantiate(engine::Resources::GetPrefab(kinds[newcomers % 4]),
                                                     root.transform().TransformPoint(local), root.transform().rotation(),
                                                     &root.transform());
    // Raised only after the angle and the kind have both used the old value. MeasureChurn reads
    // this counter as its number of kills, so it must go up exactly once for each enemy made here.
    ++newcomers;
    EnemyGroup::Group& group = AssembleGroup(root, {enemy.GetComponent<Characters::Enemy::Enemy>()});
    root.AddComponent<EnemyGroup::SpentGroupRemoval>().SetGroup(group);
}

// The shipped content with three changes: the stress group first, straight ahead at a fixed distance,
// and never followed by another unless the scene asks for newcomers; and a player too tough to die.
void OverrideContent(int enemies) {
    // Comes first so that texts left by an earlier scene are gone before Tuning/Player is read
    // below.
    engine::Resources::ForgetRegisteredTexts();
    // The builder runs later, when the prefab is instantiated, so it holds its own copy of the
    // number and not a reference to this function's parameter.
    engine::Resources::RegisterPrefab(engine::Prefab{StressGroupPath, "Stress", {}, engine::Quaternion::identity, {1, 1, 1},
                                                     [enemies](engine::Entity& root) { BuildStressGroup(root, enemies); }});
    engine::Resources::RegisterPrefab(engine::Prefab{NewcomerPath, "StressNewcomer", {}, engine::Quaternion::identity, {1, 1, 1},
                                                     BuildNewcomer});
    // The counter outlives a scene; without this a second scene would start with the kills and the
    // angles of the one before.
    newcomers = 0;
    // The order matters: the run opens with the first entry, and MeasureChurn counts on each
    // further spawn bringing the group of one.
    engine::Resources::RegisterText("StaticData/Groups/Groups_01",
                                    R"({"Groups":[{"Template":"Prefabs/Groups/Stress","HealthCoefficient":0,"TriggersCount":0},)"
                                    R"({"Template":"Prefabs/Groups/StressNewcomer","HealthCoefficient":0,"TriggersCount":0}]})");
    // Equal radii and an angle limit of 0 leave no spread in where a group's root goes. Both
    // builders rely on that when they take local (0, 0, 12) for the player's place.
    const float d = StressScene::GroupDistance;
    nlohmann::json spawner = {{"SpawnerConfig", {{"MaxRadius", d}, {"MinRadius", d}, {"AngleLimit", 0.0}}}};
    engine::Resources::RegisterText("StaticData/Groups/SpawnerData", spawner.dump());
    // Loaded, changed in one field and registered again, so the rest of the player's tuning stays
    // as it was.
    nlohmann::json player = nlohmann::json::parse(engine::Resources::LoadText("Tuning/Player"));
    player["Health"]      = 1000000000;
    engine::Resources::RegisterText("Tuning/Player", player.dump());
}

// The container knows the machine by its interface, while ActiveState and Enter are used on the
// concrete type. The result is null if the cast fails.
GameStateMachine* Machine() {
    return dynamic_cast<GameStateMachine*>(
        Services::AllServices::Container().Single<Infrastructure::States::IGameStateMachine>());
}

// False as well while there is no machine or no active state, so it can be asked at any point of
// the boot.
template <class TState>
bool InState() {
    const GameStateMachine* machine = Machine();
    return machine && dynamic_cast<TState*>(machine->ActiveState());
}

// A megabyte here is 1024 * 1024 bytes: 209715200 bytes give "200.0 MB".
std::string Megabytes(std::size_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
    return text;
}

} // namespace

std::string StressFigures::ToText() const {
    char line[320];
    std::snprintf(line, sizeof line,
                  "stress: %d enemies (%d alive at the end), %zu frames: update + physics (thread CPU time) mean %.3f ms, p99 %.3f ms, max %.3f ms; "
                  "%.1f heap allocations per frame; peak memory %s\n",
                  Enemies, LivingAtEnd, Frames, MeanMs, P99Ms, MaxMs, AllocationsPerFrame, Megabytes(PeakResidentBytes).c_str());
    return line;
}

StressScene::StressScene(int enemies) : _enemies(enemies) {
    if (enemies <= 0) throw std::invalid_argument("The stress scene needs at least one enemy");
    _world = std::make_unique<engine::World>();
    const content::GameEntry* game = content::GameCatalog::Find("arena");
    if (!game) throw std::runtime_error("The arena game is not part of this build");
    // Before the boot, whose services load the configuration at once.
    OverrideContent(enemies);
    game->Boot();
    // The state is tested before each frame, so no further lobby frame runs once the lobby is
    // reached. The loop also ends at the limit, hence the second test below.
    for (int i = 0; i < BootFrameLimit && !InState<Infrastructure::States::LobbyState>(); ++i) _world->Frame(FrameStep);
    if (!InState<Infrastructure::States::LobbyState>()) throw std::runtime_error("The stress scene never reached the lobby");
    // Machine() cannot be null here: InState has just returned true, which needs a machine.
    Machine()->Enter<Infrastructure::States::GameLoopState>();
    // The enemies are counted only after the run has had one frame.
    _world->Frame(FrameStep);
    if (LivingEnemies() == 0) throw std::runtime_error("The stress scene's run has no enemies");
}

StressScene::~StressScene() {
    // Done by hand because members are destroyed after the destructor's body: the world has to go
    // while the registered texts are still there.
    _world.reset();
    engine::Resources::ForgetRegisteredTexts();
}

namespace {
// The frame's own work, which other programs on the machine do not stretch.
double ThreadCpuMs() {
    // Only differences between two readings mean anything. 2 s and 500000 ns read as 2000.5 ms.
    // Work done on other threads is not in it.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) * 1e-6;
}
} // namespace

double StressScene::StepMs() {
    const double start = ThreadCpuMs();
    _world->Frame(FrameStep);
    return ThreadCpuMs() - start;
}

// Without noinline the compiler could fold this into Measure and the name would be lost to the
// tool. The warm-up calls StepMs directly and so stays out of the count.
__attribute__((noinline)) double StressScene::MeasuredStepMs() { return StepMs(); }

// A level-up pauses the run behind the ability pop-up: take the first ability offered, as a player
// would, and let the frames until the run goes on pass unmeasured.
void StressScene::PassLevelUps() {
    for (int i = 0; i < BootFrameLimit; ++i) {
        // In a run that is not paused this returns at once without playing a frame, which makes it
        // cheap to call after every step.
        if (engine::Time::timeScale() > 0.0f) return;
        // Looked at afresh each frame, since the buttons change as the pop-up comes up. Taps go
        // out at i = 10, 30, 50 and so on up to 590, at most 30 in all.
        const autoplay::ScreenView view = autoplay::LookAtScreen();
        // Retried now and then: the pop-up takes a moment to come up and take taps.
        if (const autoplay::ScreenButton* ability = view.Find(autoplay::ButtonRole::Ability); ability && i % 20 == 10)
            engine::ScriptedInput::Current().Tap(engine::ScriptedInput::NextFrame(), 0, ability->TapPoint, 2);
        engine::UIInput::Process();
        _world->Frame(FrameStep);
    }
    // Going on regardless would fill the figures with frames in which the game stands still.
    throw std::runtime_error("The stress scene's run stayed paused");
}

// Without an observer the answer is 0, which the constructor takes for a failed start.
int StressScene::LivingEnemies() const {
    const auto* observer = Services::AllServices::Container().Single<Services::TargetsObserver::ITargetsObserver>();
    return observer ? static_cast<int>(observer->ActiveTargets().size()) : 0;
}

StressFigures StressScene::Measure(int warmupFrames, int frames) {
    for (int i = 0; i < warmupFrames; ++i) {
        StepMs();
        PassLevelUps();
    }
    FrameTimes times;
    // Room is made before the allocation count is read, so that the growth of this list is not put
    // down to the game.
    times.Reserve(static_cast<std::size_t>(frames));
    const std::uint64_t allocationsBefore = AllocationCount();
    std::uint64_t       unmeasured        = 0;
    for (int i = 0; i < frames; ++i) {
        times.Add(MeasuredStepMs());
        const std::uint64_t before = AllocationCount();
        PassLevelUps();
        // What the level-up frames allocate is added up apart and taken off below: 5000 in all
        // with 800 of them here leaves 4200, or 7.0 per frame over 600 frames.
        unmeasured += AllocationCount() - before;
    }
    const std::uint64_t allocations = AllocationCount() - allocationsBefore - unmeasured;

    StressFigures figures;
    figures.Enemies             = _enemies;
    // Can be lower than Enemies, as nobody replaces the dead during Measure.
    figures.LivingAtEnd         = LivingEnemies();
    figures.Frames              = times.count();
    figures.MeanMs              = times.MeanMs();
    figures.P99Ms               = times.PercentileMs(99.0);
    figures.MaxMs               = times.MaxMs();
    figures.AllocationsPerFrame = frames > 0 ? static_cast<double>(allocations) / frames : 0.0;
    figures.PeakResidentBytes   = PeakResidentBytes();
    return figures;
}

std::string ChurnFigures::ToText() const {
    std::string text;
    char        line[320];
    // Numbering goes on from the warm-up: after 8 warm-up minutes the first line reads minute 9.
    for (std::size_t i = 0; i < Minutes.size(); ++i) {
        const ChurnMinute& m = Minutes[i];
        std::snprintf(line, sizeof line, "churn minute %zu: %d kills (%d in all), mean %.3f ms, p99 %.3f ms, %zu entities\n",
                      static_cast<std::size_t>(WarmupMinutes) + i + 1, m.Kills, m.KillsSoFar, m.MeanMs, m.P99Ms, m.Entities);
        text += line;
    }
    // front() and back() need at least one minute.
    if (Minutes.empty()) return text;
    const ChurnMinute& first = Minutes.front();
    const ChurnMinute& last  = Minutes.back();
    // KillsSoFar less Kills of the first measured minute gives the kills of the warm-up: 500 - 60
    // = 440. The change in p99 is relative to the first minute, so 2.0 ms to 2.1 ms prints +5.0 %.
    std::snprintf(line, sizeof line,
                  "churn: %d enemies kept alive, %d kills by the last minute (after %d warm-up minutes: %d); update + physics "
                  "(thread CPU time) p99 %.3f ms in the first measured minute, %.3f ms in the last (%+.1f %%), mean %.3f / %.3f ms; "
                  "peak memory %s\n",
                  Enemies, last.KillsSoFar, WarmupMinutes, first.KillsSoFar - first.Kills, first.P99Ms, last.P99Ms,
                  first.P99Ms > 0.0 ? (last.P99Ms / first.P99Ms - 1.0) * 100.0 : 0.0, first.MeanMs, last.MeanMs,
                  Megabytes(PeakResidentBytes).c_str());
    return text + line;
}

ChurnFigures StressScene::MeasureChurn(int warmupMinutes, int minutes) {
    constexpr int FramesInMinute = 3600;
    auto* spawner = Services::AllServices::Container().Single<Services::GroupSpawner::IGroupSpawnerService>();
    if (!spawner) throw std::runtime_error("The stress scene's run has no group spawner");
    ChurnFigures figures;
    figures.Enemies       = _enemies;
    figures.WarmupMinutes = warmupMinutes;
    FrameTimes times;
    times.Reserve(FramesInMinute);
    for (int m = 0; m < warmupMinutes + minutes; ++m) {
        times.Clear();
        // Kills are counted by their replacements. Enemies lost in an earlier Measure are refilled
        // on the first frame here and so count in the first minute.
        const int killsBefore = newcomers;
        // Counts timed frames only; those that PassLevelUps plays come on top of the 3600.
        while (static_cast<int>(times.count()) < FramesInMinute) {
            const double start = ThreadCpuMs();
            // The shortfall is read once, before the first spawn, so the loop does not depend on
            // when the observer takes notice of a newcomer.
            for (int missing = _enemies - LivingEnemies(); missing > 0; --missing) spawner->SpawnNextGroup();
            _world->Frame(FrameStep);
            times.Add(ThreadCpuMs() - start);
            PassLevelUps();
        }
        // With 8 warm-up minutes and 2 measured, m = 0 to 7 are played but not kept, and 8 and 9
        // are.
        if (m >= warmupMinutes)
            figures.Minutes.push_back(
                ChurnMinute{newcomers - killsBefore, newcomers, times.MeanMs(), times.PercentileMs(99.0), _world->EntityCount()});
    }
    figures.PeakResidentBytes = PeakResidentBytes();
    return figures;
}

int RunFromCommandLine(int enemies, int churnMinutes, int measuredFrames) {
    app::ScratchStore store;
    // Declared after the store, so the scene is destroyed first and has an open store to its end.
    StressScene   scene(enemies);
    // Four seconds for the rings to close in on the player, then (by default) ten seconds measured.
    const StressFigures figures = scene.Measure(240, measuredFrames);
    // Printed before the churn, which plays on in the same scene with whatever enemies are left.
    std::fputs(figures.ToText().c_str(), stdout);
    if (churnMinutes > 0) std::fputs(scene.MeasureChurn(ChurnWarmupMinutes, churnMinutes).ToText().c_str(), stdout);
    return 0;
}

} // namespace app::stress
