#include "app/StressScene.hpp"

#include "app/ScratchStore.hpp"
#include "app/AutoplayScreen.hpp"

#include <ctime>
#include <cmath>
#include <cstdio>
#include <stdexcept>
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
#include "game/arena/Infrastructure/States/GameLoopState.hpp"
#include "game/arena/Infrastructure/States/GameStateMachine.hpp"
#include "game/arena/Infrastructure/States/LobbyState.hpp"
#include "game/arena/Services/AllServices.hpp"
#include "game/arena/Services/TargetsObserver/ITargetsObserver.hpp"

namespace app::stress {

namespace {

using engine::Vector3;
using Infrastructure::States::GameStateMachine;

constexpr const char* StressGroupPath = "Prefabs/Groups/Stress";
constexpr float       FrameStep       = 1.0f / 60.0f;
constexpr int         BootFrameLimit  = 600;

// Rings round the player at local (0, 0, GroupDistance) of the group, the nearest ring as far away as
// the group's root; the kinds alternate so that fast and slow enemies mix.
void BuildStressGroup(engine::Entity& root, int count) {
    static const char* const kinds[] = {content::arena::WalkerEnemyPath, content::arena::RunnerEnemyPath,
                                        content::arena::WalkerEnemyPath, content::arena::BruteEnemyPath};
    engine::World&                         world = root.world();
    std::vector<Characters::Enemy::Enemy*> enemies;
    float                                  radius = StressScene::GroupDistance;
    for (int placed = 0; placed < count; radius += StressScene::RingSpacing) {
        const int onRing = static_cast<int>(2.0f * 3.14159265f * radius / StressScene::RingSpacing);
        for (int i = 0; i < onRing && placed < count; ++i, ++placed) {
            const float   angle = 2.0f * 3.14159265f * (static_cast<float>(i) + 0.5f * static_cast<float>(placed % 2)) /
                                  static_cast<float>(onRing);
            const Vector3 local(radius * std::cos(angle), 0.0f, StressScene::GroupDistance + radius * std::sin(angle));
            const Vector3 at = root.transform().TransformPoint(local);
            engine::Entity& enemy = world.Instantiate(engine::Resources::GetPrefab(kinds[placed % 4]), at,
                                                      root.transform().rotation(), &root.transform());
            enemies.push_back(enemy.GetComponent<Characters::Enemy::Enemy>());
        }
    }
    auto& group      = root.AddComponent<EnemyGroup::Group>();
    auto& multiplier = root.AddComponent<EnemyGroup::GroupHealthMultiplier>();
    multiplier.SetGroup(group);
    group.SetParts(enemies, multiplier);
}

// The shipped content with three changes: one group, the stress group, straight ahead at a fixed
// distance and never followed by another; and a player too tough to die.
void OverrideContent(int enemies) {
    engine::Resources::ForgetRegisteredTexts();
    engine::Resources::RegisterPrefab(engine::Prefab{StressGroupPath, "Stress", {}, engine::Quaternion::identity, {1, 1, 1},
                                                     [enemies](engine::Entity& root) { BuildStressGroup(root, enemies); }});
    engine::Resources::RegisterText("StaticData/Groups/Groups_01",
                                    R"({"Groups":[{"Template":"Prefabs/Groups/Stress","HealthCoefficient":0,"TriggersCount":0}]})");
    const float d = StressScene::GroupDistance;
    nlohmann::json spawner = {{"SpawnerConfig", {{"MaxRadius", d}, {"MinRadius", d}, {"AngleLimit", 0.0}}}};
    engine::Resources::RegisterText("StaticData/Groups/SpawnerData", spawner.dump());
    nlohmann::json player = nlohmann::json::parse(engine::Resources::LoadText("Tuning/Player"));
    player["Health"]      = 1000000000;
    engine::Resources::RegisterText("Tuning/Player", player.dump());
}

GameStateMachine* Machine() {
    return dynamic_cast<GameStateMachine*>(
        Services::AllServices::Container().Single<Infrastructure::States::IGameStateMachine>());
}

template <class TState>
bool InState() {
    const GameStateMachine* machine = Machine();
    return machine && dynamic_cast<TState*>(machine->ActiveState());
}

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
    for (int i = 0; i < BootFrameLimit && !InState<Infrastructure::States::LobbyState>(); ++i) _world->Frame(FrameStep);
    if (!InState<Infrastructure::States::LobbyState>()) throw std::runtime_error("The stress scene never reached the lobby");
    Machine()->Enter<Infrastructure::States::GameLoopState>();
    _world->Frame(FrameStep);
    if (LivingEnemies() == 0) throw std::runtime_error("The stress scene's run has no enemies");
}

StressScene::~StressScene() {
    _world.reset();
    engine::Resources::ForgetRegisteredTexts();
}

namespace {
// The frame's own work, which other programs on the machine do not stretch.
double ThreadCpuMs() {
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

// A level-up pauses the run behind the ability pop-up: take the first ability offered, as a player
// would, and let the frames until the run goes on pass unmeasured.
void StressScene::PassLevelUps() {
    for (int i = 0; i < BootFrameLimit; ++i) {
        if (engine::Time::timeScale() > 0.0f) return;
        const autoplay::ScreenView view = autoplay::LookAtScreen();
        // Retried now and then: the pop-up takes a moment to come up and take taps.
        if (const autoplay::ScreenButton* ability = view.Find(autoplay::ButtonRole::Ability); ability && i % 20 == 10)
            engine::ScriptedInput::Current().Tap(engine::ScriptedInput::NextFrame(), 0, ability->TapPoint, 2);
        engine::UIInput::Process();
        _world->Frame(FrameStep);
    }
    throw std::runtime_error("The stress scene's run stayed paused");
}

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
    times.Reserve(static_cast<std::size_t>(frames));
    const std::uint64_t allocationsBefore = AllocationCount();
    std::uint64_t       unmeasured        = 0;
    for (int i = 0; i < frames; ++i) {
        times.Add(StepMs());
        const std::uint64_t before = AllocationCount();
        PassLevelUps();
        unmeasured += AllocationCount() - before;
    }
    const std::uint64_t allocations = AllocationCount() - allocationsBefore - unmeasured;

    StressFigures figures;
    figures.Enemies             = _enemies;
    figures.LivingAtEnd         = LivingEnemies();
    figures.Frames              = times.count();
    figures.MeanMs              = times.MeanMs();
    figures.P99Ms               = times.PercentileMs(99.0);
    figures.MaxMs               = times.MaxMs();
    figures.AllocationsPerFrame = frames > 0 ? static_cast<double>(allocations) / frames : 0.0;
    figures.PeakResidentBytes   = PeakResidentBytes();
    return figures;
}

int RunFromCommandLine(int enemies) {
    app::ScratchStore store;
    StressScene   scene(enemies);
    // Four seconds for the rings to close in on the player, then ten seconds measured.
    const StressFigures figures = scene.Measure(240, 600);
    std::fputs(figures.ToText().c_str(), stdout);
    return 0;
}

} // namespace app::stress
