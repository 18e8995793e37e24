// Frame time of the windowed renderer under the machine's GL (llvmpipe under Xvfb here): a scene of
// many meshes with shadows plus a full game UI at 540 x 960, and draw calls per frame.
// Run under a display: xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_render
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Entity.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/SdlPlatform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

using namespace engine;

namespace {

// Either variable counts as soon as it is set, even to an empty value, because only the null that
// getenv gives for an unset name is tested.
bool HasDisplay() { return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr; }

// Adds a T built from args to a new child of parent, then places the entity's RectTransform. No
// RectTransform is added here and the pointer is not checked, so T must be a component whose
// entity has one once T is attached. The reference returned lets the caller set what the
// constructor does not take.
template <class T, class... Args>
T& Element(Transform& parent, Vector2 anchor, Vector2 position, Vector2 size, Args&&... args) {
    Entity& e = World::Current().CreateEntity("UI", &parent);
    T&      t = e.AddComponent<T>(std::forward<Args>(args)...);
    e.GetComponent<RectTransform>()->Place(anchor, position, size);
    return t;
}

// A field of enemies, props and pick-ups seen from the game's high camera.
void BuildScene(World& world, int meshes) {
    Entity& camera = world.CreateEntity("Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition(Vector3(0, 22, -18));
    // The view drops 22 units over 20 units of ground, so the camera looks down at about 48
    // degrees.
    camera.transform().LookAt(Vector3(0, 0, 2));
    camera.AddComponent<Camera>();
    Entity& sun = world.CreateEntity("Sun");
    sun.transform().SetRotation(Quaternion::Euler(50, -30, 0));
    sun.AddComponent<Light>();
    world.CreateEntity("Ground").AddComponent<MeshRenderer>(Mesh::Plane(80, 80), Material::Create(Color(0.45f, 0.6f, 0.4f)));

    // Four meshes and eight materials are made once and shared out below, so a larger count adds
    // entities and renderers but no new shapes or colours.
    const Mesh kinds[] = {Mesh::Capsule(0.4f, 1.6f), Mesh::Box(Vector3(1, 1, 1)), Mesh::Sphere(0.4f), Mesh::Cylinder(0.3f, 1.0f)};
    std::shared_ptr<Material> materials[8];
    for (int i = 0; i < 8; ++i) materials[i] = Material::Create(Color(0.3f + 0.08f * i, 0.9f - 0.1f * i, 0.4f));
    const int side = 50;
    for (int i = 0; i < meshes; ++i) {
        Entity& e = world.CreateEntity("Thing");
        // The integer sums come first, then the 0.8 spacing. Thing 0 stands at x = -20, z = -16
        // and thing 1999 at x = 19.2, z = 15.2, so 2000 things fill 40 rows around the origin,
        // while 500 fill just the first 10 rows, up to z = -8.8.
        e.transform().SetPosition(Vector3((i % side - side / 2) * 0.8f, 0.8f, (i / side - 20) * 0.8f));
        // Eight is a multiple of four, so a material always meets the same mesh: material 5 goes
        // only with kind 1. That makes 8 pairs of mesh and material, not 32, which matters when
        // reading the draw call count.
        e.AddComponent<MeshRenderer>(kinds[i % 4], materials[i % 8]);
    }
    Entity& sparks = world.CreateEntity("Sparks");
    auto&   ps     = sparks.AddComponent<ParticleSystem>();
    ps.SetEmissionRate(100);
    ps.SetMaxParticles(200);
}

// A HUD and a window of buttons, as a running game shows them.
void BuildUi(World& world) {
    Canvas&    canvas = world.CreateEntity("Canvas").AddComponent<Canvas>();
    Transform& root   = canvas.transform();
    Element<Image>(root, Vector2(0.5f, 1), Vector2(0, -80), Vector2(1000, 60), Color(0.1f, 0.1f, 0.1f, 0.8f));
    // Has the same anchor, position and size as the dark bar before it, so at a fill of 0.7 the
    // dark one shows in the remaining 0.3.
    auto& hp = Element<Image>(root, Vector2(0.5f, 1), Vector2(0, -80), Vector2(1000, 60), Color(0.9f, 0.2f, 0.2f));
    hp.SetType(ImageType::Filled);
    hp.SetFillAmount(0.7f);
    Element<Text>(root, Vector2(0, 1), Vector2(160, -170), Vector2(300, 80), "1,250", 60);
    Element<Text>(root, Vector2(1, 1), Vector2(-160, -170), Vector2(300, 80), "Wave 12", 60);
    Element<Text>(root, Vector2(0.5f, 1), Vector2(0, -260), Vector2(900, 80), "03:27", 70).SetBold(true);
    for (int i = 0; i < 6; ++i) {
        // The icons sit at x = 80, 210 and so on up to 730; at 110 wide they leave gaps of 20.
        auto& icon = Element<Image>(root, Vector2(0, 1), Vector2(80.0f + i * 130.0f, -360), Vector2(110, 110), Color(1, 1, 1, 0.9f));
        icon.SetSprite(Sprite{i % 2 ? "Star" : "Circle", "", Vector2(128, 128)});
    }
    auto& panel = Element<Image>(root, Vector2(0.5f, 0.5f), Vector2(0, -200), Vector2(900, 900), Color(0.1f, 0.12f, 0.2f, 0.9f));
    panel.SetSprite(Sprite{"RoundedRect", "", Vector2(128, 128)});
    Element<Text>(panel.transform(), Vector2(0.5f, 1), Vector2(0, -80), Vector2(800, 100), "Choose an ability", 64).SetBold(true);
    for (int i = 0; i < 4; ++i) {
        // The rows step down from y = -250 to -760. A step of 170 with a height of 140 leaves 30
        // between buttons; a fifth row would no longer fit the panel's height of 900.
        auto& b = Element<Image>(panel.transform(), Vector2(0.5f, 1), Vector2(0, -250.0f - i * 170.0f), Vector2(760, 140),
                                 Color(0.95f, 0.75f, 0.2f));
        b.SetSprite(Sprite{"RoundedRect", "", Vector2(128, 128)});
        b.entity().AddComponent<Button>();
        Element<Text>(b.transform(), Vector2(0.5f, 0.5f), Vector2::zero, Vector2(700, 120), "Ability number " + std::to_string(i + 1), 48);
    }
}

// The shared body of both benchmarks. With meshes at 0 the whole scene is left out, camera, light
// and ground included, so only the UI is there to draw.
void RunFrames(benchmark::State& state, int meshes, bool ui) {
    if (!HasDisplay()) {
        // SkipWithError only marks the run as failed and does not leave the function, so the
        // return is what keeps the platform from being created without a display.
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    World world;
    SdlPlatformOptions options;
    options.Hidden    = true;
    options.FixedStep = true;
    options.Audio     = false;
    SdlPlatform platform(options);
    if (meshes > 0) BuildScene(world, meshes);
    if (ui) BuildUi(world);
    for (int i = 0; i < 5; ++i) { // uploads and first-use compiles happen here, not in the timing
        platform.PollEvents(world);
        world.Frame(platform.NextFrameStep(), [&] { platform.Draw(world); });
    }
    // The same steps as the warm-up, so the time covers event polling and the world's update as
    // well as drawing.
    for (auto _ : state) {
        platform.PollEvents(world);
        world.Frame(platform.NextFrameStep(), [&] { platform.Draw(world); });
    }
    // Read once after the loop, so the three counts below are not averages over the iterations.
    const RenderStats& stats  = platform.LastFrameStats();
    state.counters["draw_calls"] = stats.DrawCalls;
    state.counters["meshes_drawn"] = stats.Instances;
    state.counters["ui_triangles"] = stats.UiTriangles;
    // kIsRate divides by the measured time: 300 iterations in 5 seconds show as 60.
    state.counters["fps"]          = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_FrameOfMeshesAndFullUi(benchmark::State& state) { RunFrames(state, static_cast<int>(state.range(0)), true); }
void BM_FrameOfUiOnly(benchmark::State& state) { RunFrames(state, 0, true); }

} // namespace

// Wall time is used because llvmpipe rasterises on worker threads, whose work the benchmark
// thread's CPU time would miss. It is also the time the fps counter is divided by.
BENCHMARK(BM_FrameOfMeshesAndFullUi)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FrameOfUiOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
