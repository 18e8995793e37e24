// Placing the warning markers of a full run's worth of groups each frame, and a crowd's world health bars
// in their shared layer. Goal: no allocation per frame; the allocations counter is the number of operator
// new calls per placement pass.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasFit.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UI.hpp"
#include "engine/ui/WorldAnchoredPanel.hpp"
#include "engine/ui/WorldPanelLayer.hpp"
#include "game/arena/Characters/Enemy/Enemy.hpp"
#include "game/arena/Characters/Enemy/EnemyAttack.hpp"
#include "game/arena/Characters/Enemy/EnemyDeath.hpp"
#include "game/arena/Characters/Enemy/EnemyHealth.hpp"
#include "game/arena/Characters/Enemy/EnemyMovement.hpp"
#include "game/arena/EnemyGroup/Group.hpp"
#include "game/arena/EnemyGroup/GroupHealthMultiplier.hpp"
#include "game/arena/Services/BehavioursProvider/BehavioursProvider.hpp"
#include "game/arena/Services/GroupSpawner/IGroupSpawnerService.hpp"
#include "game/arena/Services/UpdateSystem/IUpdateService.hpp"
#include "game/arena/Services/WarningMarkerFactory/MarkerFactory.hpp"
#include "game/arena/Services/WarningMarkerService/WarningMarkerService.hpp"
#include "game/arena/UI/UIContainer.hpp"

namespace {
std::atomic<long> g_allocations{0};

// Out of line, so the compiler pairs no malloc with a delete it can see.
[[gnu::noinline]] void* Allocate(std::size_t size) {
    // Relaxed order is enough: only the total matters, and no other data is published through the
    // counter.
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, while operator new must
    // give a real pointer even for size zero. Hence the one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t align   = static_cast<std::size_t>(alignment);
    // aligned_alloc is asked for a whole multiple of the alignment. For 100 bytes at 64: (100 +
    // 63) / 64 = 2, times 64 = 128. A size of zero rounds to zero, so the next line asks for one
    // alignment unit instead.
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, rounded ? rounded : align)) return p;
    throw std::bad_alloc();
}
} // namespace

// These replacements hold for the whole executable, so an engine or library call to operator new
// during a pass is counted too, not just those in the benchmark. A direct malloc is not.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return AllocateAligned(size, alignment); }
// Memory from malloc and from aligned_alloc both go back through free, which also accepts null.
// That is why the sized and aligned forms can ignore their extra arguments. A new allocation path
// above must stay compatible with free.
void  operator delete(void* p) noexcept { std::free(p); }
void  operator delete[](void* p) noexcept { std::free(p); }
void  operator delete(void* p, std::size_t) noexcept { std::free(p); }
void  operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void  operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void  operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void  operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void  operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using engine::Vector2;
using engine::Vector3;

// Stands in for the real group spawner: the benchmark builds its groups itself and announces them
// through Spawn, while the interface's own requests to spawn or clear do nothing.
class Spawner final : public Services::GroupSpawner::IGroupSpawnerService {
    engine::Event<EnemyGroup::Group*> _onGroupSpawned;

public:
    engine::Event<EnemyGroup::Group*>& OnGroupSpawned() override { return _onGroupSpawned; }
    void                               SpawnNextGroup() override {}
    void                               Clear() override {}
    void                               Spawn(EnemyGroup::Group& group) { _onGroupSpawned.Raise(&group); }
};

// Drops each registration, so nothing is updated through this service. The benchmark calls
// CustomUpdate itself, which makes one loop iteration exactly one placement pass.
class NoUpdates final : public Services::UpdateSystem::IUpdateService {
public:
    void StartUpdate(Services::UpdateSystem::IUpdatable&) override {}
    void StopUpdate(Services::UpdateSystem::IUpdatable&) override {}
};

// Builds an enemy with the parts a group needs. The build bracket holds back waking until the
// position is set and the parts are wired to each other, so keep SetParts before EndBuild.
Characters::Enemy::Enemy& MakeEnemy(engine::World& world, Vector3 position) {
    world.BeginBuild();
    engine::Entity& root = world.CreateEntity("Enemy");
    root.transform().SetPosition(position);
    auto& health = root.AddComponent<Characters::Enemy::EnemyHealth>();
    health.SetBaseHealth(100);
    health.CalculateHealth(0.0f);
    auto& movement   = root.AddComponent<Characters::Enemy::EnemyMovement>();
    auto& attack     = root.AddComponent<Characters::Enemy::EnemyAttack>();
    auto& controller = root.AddComponent<engine::CharacterController>();
    auto& death      = root.AddComponent<Characters::Enemy::EnemyDeath>();
    death.SetParts(health, movement, attack, nullptr, controller);
    auto& enemy = root.AddComponent<Characters::Enemy::Enemy>();
    enemy.SetParts({}, root.transform(), death, health);
    world.EndBuild();
    return enemy;
}

void BM_MarkerPlacement(benchmark::State& state) {
    const int groups = static_cast<int>(state.range(0));
    engine::World world;
    // The service and the factory are given the addresses of these locals. Being declared first,
    // they are destroyed last and outlive both.
    Services::BehavioursProvider::BehavioursProvider provider;
    Spawner   spawner;
    NoUpdates updates;

    engine::Entity& root = world.CreateEntity("UIContainer");
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>();
    engine::Entity& layer = world.CreateEntity("WarningMarkers", &root.transform());
    layer.AddComponent<engine::RectTransform>().Stretch();
    auto& container = root.AddComponent<UI::UIContainer>();
    container.SetWarningMarkersContainer(layer.transform());
    provider.SetUIContainer(&container);
    engine::Entity& cameraEntity = world.CreateEntity("Main Camera");
    cameraEntity.transform().SetPosition(Vector3(0, 16, -11));
    // From 16 up and 11 back, looking at a point 1.5 ahead of the origin, the camera pitches down
    // by about 52 degrees (16 over 12.5).
    cameraEntity.transform().LookAt(Vector3(0, 0, 1.5f));
    provider.SetMainCamera(&cameraEntity.AddComponent<engine::Camera>());
    engine::Entity& player = world.CreateEntity("Player");
    provider.SetPlayerTransform(&player.transform());

    Services::WarningMarkerFactory::MarkerFactory factory(&provider);
    // Done long before the counter is read, so whatever the pool allocates here stays out of the
    // reported figure.
    factory.WarmUpPool();
    Services::WarningMarkerService::WarningMarkerService service(&factory, &spawner, &updates, &provider);
    // Started before the first Spawn, because a group announced while nobody listens would be
    // missed.
    service.Start();
    for (int g = 0; g < groups; ++g) {
        std::vector<Characters::Enemy::Enemy*> enemies;
        // Steps of 0.7 radians, about 40 degrees, take nine groups almost once round the player.
        // With 15 groups the tenth lies at 6.3 radians, nearly in line with the first.
        const float angle = static_cast<float>(g) * 0.7f;
        // The six enemies of a group stand in a line outwards, 12 to 17 units from the centre.
        for (int e = 0; e < 6; ++e)
            enemies.push_back(&MakeEnemy(world, Vector3(std::sin(angle) * (12.0f + e), 0.0f, std::cos(angle) * (12.0f + e))));
        engine::Entity& groupEntity = world.CreateEntity("Group");
        auto&           group       = groupEntity.AddComponent<EnemyGroup::Group>();
        group.SetParts(enemies, groupEntity.AddComponent<EnemyGroup::GroupHealthMultiplier>());
        group.Construct(&player.transform(), 0);
        spawner.Spawn(group);
    }
    world.Frames(2);
    service.CustomUpdate(1.0f / 60.0f); // markers settle into their shown or hidden state

    // Read only after the settling pass, so building the scene and first-time growth don't count.
    const long before = g_allocations.load();
    float      turn   = 0.0f;
    for (auto _ : state) {
        turn += 3.0f; // the player turns, so the markers move every pass
        // At 3 degrees a pass the player turns full circle in 120 passes, so over a long run the
        // groups are met from all sides. Setting the rotation is inside the timed part.
        player.transform().SetRotation(engine::Quaternion::Euler(0.0f, turn, 0.0f));
        service.CustomUpdate(1.0f / 60.0f);
    }
    // The growth is divided by the iterations: 2000 calls over 1000 passes show as 2. Anything
    // above zero misses the goal.
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before),
                                                       benchmark::Counter::kAvgIterations);
    // Counting groups as items gives a rate that can be compared between the runs with 5 and 15
    // groups.
    state.SetItemsProcessed(state.iterations() * groups);
}
BENCHMARK(BM_MarkerPlacement)->Arg(5)->Arg(15)->Unit(benchmark::kMicrosecond);

// Out of line, so that a profiler can count one pass alone.
[[gnu::noinline]] void BarsPass(engine::World& world, std::vector<engine::UIDrawItem>& items) {
    world.Frame(1.0f / 60.0f); // the layer places the shown bars in the late phase
    // The caller keeps the vector from pass to pass, so the room it has already gained can be used
    // again.
    engine::UI::BuildDrawList(items);
}

// The measured passes of both bar benchmarks: the camera turns a little, and a frame is run and drawn.
void TurnAndDraw(benchmark::State& state, engine::World& world, engine::Entity& eye, std::vector<engine::UIDrawItem>& items) {
    // Half a degree a pass, pitched down by 20: the view needs 720 passes to come round, so the
    // number of bars in sight changes during a run.
    float turn = 0.0f;
    for (auto _ : state) {
        turn += 0.5f;
        eye.transform().SetRotation(engine::Quaternion::Euler(20.0f, turn, 0.0f));
        BarsPass(world, items);
        benchmark::DoNotOptimize(items.data());
    }
}

// A crowd of `count` characters with bars in the shared layer, `shown` of them wounded (their bars shown),
// seen by a turning camera: one pass runs a frame (the layer places the bars in its late phase), then builds
// the draw list as a drawn frame does.
void BM_WorldBars(benchmark::State& state) {
    const auto    count = static_cast<int>(state.range(0));
    const auto    shown = static_cast<int>(state.range(1));
    engine::World world;
    engine::Entity& eye = world.CreateEntity("Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<engine::Camera>();
    const engine::WorldPanelLayer::Settings bars{-10, nullptr, true};
    for (int i = 0; i < count; ++i) {
        engine::Entity& owner = world.CreateEntity("Enemy");
        // Rows of 40, one unit apart: x runs from -20 to 19 and z starts at 10. With 1000
        // characters the last row is at z = 34.
        owner.transform().SetPosition(Vector3(static_cast<float>(i % 40) - 20.0f, 0.0f, 10.0f + static_cast<float>(i / 40)));
        // The same world and settings are passed for each character, which is what puts all the
        // bars in one layer.
        engine::WorldPanelAnchor& anchor = engine::WorldPanelLayer::For(world, bars).Anchor(owner, Vector3(0.0f, 2.0f, 0.0f));
        // The bar hangs under the anchor's slot and not under its owner, so it is the layer that
        // has to move it along.
        engine::Entity& bar = world.CreateEntity("HpBar", &anchor.slot()->transform());
        auto&           rect = bar.AddComponent<engine::RectTransform>();
        rect.Place(Vector2(0, 0), Vector2(0, 0), Vector2(170, 30));
        bar.AddComponent<engine::Image>();
        engine::Entity& fill = world.CreateEntity("Fill", &bar.transform());
        fill.AddComponent<engine::RectTransform>().Stretch(Vector2(4, 4), Vector2(4, 4));
        fill.AddComponent<engine::Image>().SetType(engine::ImageType::Filled);
        anchor.SetPanel(rect);
        // Spreads the shown bars evenly: 200 and 20 give every tenth character, 1000 and 50 every
        // twentieth. The test for zero guards the division. Keep `shown` no larger than `count`,
        // or the step becomes zero, and make it divide `count`, or more bars than asked for are
        // shown.
        bar.SetActive(shown > 0 && i % (count / shown) == 0);
    }
    world.Frames(2);
    std::vector<engine::UIDrawItem> items;
    // Grows the vector to a first full list before the counter is read.
    engine::UI::BuildDrawList(items);

    const long before = g_allocations.load();
    TurnAndDraw(state, world, eye, items);
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before),
                                                       benchmark::Counter::kAvgIterations);
    // The length of the list from the last pass alone, so it can depend on where the camera
    // stopped turning.
    state.counters["drawn"] = static_cast<double>(items.size());
}
BENCHMARK(BM_WorldBars)->Args({200, 20})->Args({1000, 50})->Unit(benchmark::kMicrosecond);

// The same crowd with a fitted screen canvas per bar, each kept over its head by its own panel: what the
// shared layer replaces. One pass runs the late phase (fits and placements) and builds the draw list.
void BM_WorldBarsOwnCanvases(benchmark::State& state) {
    const auto    count = static_cast<int>(state.range(0));
    const auto    shown = static_cast<int>(state.range(1));
    engine::World world;
    engine::Entity& eye = world.CreateEntity("Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<engine::Camera>();
    for (int i = 0; i < count; ++i) {
        engine::Entity& owner = world.CreateEntity("Enemy");
        owner.transform().SetPosition(Vector3(static_cast<float>(i % 40) - 20.0f, 0.0f, 10.0f + static_cast<float>(i / 40)));
        engine::Entity& anchor = world.CreateEntity("HpBarAnchor", &owner.transform());
        // The same two units above the owner as in the shared layer, but here the anchor is the
        // owner's child and moves with it.
        anchor.transform().SetLocalPosition(Vector3(0.0f, 2.0f, 0.0f));
        anchor.AddComponent<engine::RectTransform>();
        // One canvas and one fit per character, hidden bars included: 1000 characters make 1000
        // canvases. This is the cost being compared.
        anchor.AddComponent<engine::Canvas>().SetSortingOrder(-10);
        anchor.AddComponent<engine::CanvasFit>();
        engine::Entity& bar  = world.CreateEntity("HpBar", &anchor.transform());
        auto&           rect = bar.AddComponent<engine::RectTransform>();
        rect.Place(Vector2(0, 0), Vector2(0, 0), Vector2(170, 30));
        bar.AddComponent<engine::Image>();
        engine::Entity& fill = world.CreateEntity("Fill", &bar.transform());
        fill.AddComponent<engine::RectTransform>().Stretch(Vector2(4, 4), Vector2(4, 4));
        fill.AddComponent<engine::Image>().SetType(engine::ImageType::Filled);
        anchor.AddComponent<engine::WorldAnchoredPanel>().SetParts(rect);
        // Must stay the same rule as in BM_WorldBars, or the two would show different crowds.
        bar.SetActive(shown > 0 && i % (count / shown) == 0);
    }
    world.Frames(2);
    std::vector<engine::UIDrawItem> items;
    engine::UI::BuildDrawList(items);
    TurnAndDraw(state, world, eye, items);
    state.counters["drawn"] = static_cast<double>(items.size());
}
// Keep these arguments equal to those of BM_WorldBars so that the rows pair up.
BENCHMARK(BM_WorldBarsOwnCanvases)->Args({200, 20})->Args({1000, 50})->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
