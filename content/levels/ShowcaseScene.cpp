#include "content/levels/ShowcaseScene.hpp"

#include <vector>

#include "content/GameCatalog.hpp"
#include "content/levels/CharacterPrefab.hpp"
#include "content/levels/PlatformLook.hpp"
#include "content/levels/PortalModels.hpp"
#include "content/levels/Scenery.hpp"
#include "content/levels/SceneryDecorations.hpp"
#include "content/levels/SceneryKit.hpp"
#include "content/levels/ShowcaseRunner.hpp"
#include "content/levels/SkyLooks.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"
#include "engine/core/World.hpp"
#include "engine/render/FollowCamera.hpp"
#include "engine/render/RenderSettings.hpp"

namespace content::levels {

namespace {

using LevelGame::Configs::SkyBoxes;
using engine::Entity;
using engine::Vector3;
using Step = ShowcaseRunner::Step;
using Kind = ShowcaseRunner::StepKind;

struct SamplePlatform {
    Vector3 Center; // of the top face
    Vector3 Size;
};

// Rises, a drop, a short jump platform, and a wide last one for the portals.
const std::vector<SamplePlatform>& Chain() {
    static const std::vector<SamplePlatform> chain = {
        {Vector3(0, 0, 7), Vector3(7, 6, 14)},     {Vector3(0.5f, 1.5f, 25), Vector3(6, 6, 10)},
        {Vector3(-0.5f, 0, 43), Vector3(7, 6, 14)}, {Vector3(0, -1, 58), Vector3(4, 5, 5)},
        {Vector3(0, 0.5f, 72), Vector3(12, 6, 16)},
    };
    return chain;
}

std::vector<Step> Course() {
    std::vector<Step> steps;
    const auto&       chain = Chain();
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const SamplePlatform& p     = chain[i];
        const float           start = p.Center.z - p.Size.z * 0.5f + 1.0f, end = p.Center.z + p.Size.z * 0.5f - 1.0f;
        if (i > 0) steps.push_back({Kind::Jump, Vector3(p.Center.x, p.Center.y, start)});
        steps.push_back({Kind::Stand, Vector3::zero, i == 0 ? 1.0f : 0.7f});
        steps.push_back({Kind::Run, Vector3(p.Center.x, p.Center.y, i + 1 == chain.size() ? p.Center.z : end)});
    }
    return steps;
}

void Decorate(engine::World& world, LevelModes mode, SkyBoxes sky, Entity& level) {
    auto place = [&](DecorationKind kind, Vector3 at, float yaw, float scale = 1.0f) {
        Decoration d = BuildDecoration(world, mode, kind, &level.transform(), sky);
        d.Root->transform().SetLocalPosition(at);
        d.Root->transform().SetLocalEulerAngles(Vector3(0, yaw, 0));
        d.Root->transform().SetLocalScale(Vector3(scale, scale, scale));
    };
    place(DecorationKind::Billboard, Vector3(-3.2f, 1.5f, 28.0f), -35.0f, 0.6f);
    place(DecorationKind::Graffiti, Vector3(2.6f, 0.0f, 48.0f), 30.0f, 0.7f);
    place(DecorationKind::Spinner, Vector3(9.0f, -1.0f, 62.0f), 0.0f, 1.2f);
    for (const SamplePlatform& p : Chain())
        for (float side : {-1.0f, 1.0f})
            place(DecorationKind::BlinkingLight, p.Center + Vector3(side * (p.Size.x * 0.5f - 0.3f), 0, -p.Size.z * 0.5f + 0.3f), 0.0f, 0.6f);
}

void BuildLevel(engine::World& world, LevelModes mode, SkyBoxes sky, Entity& level) {
    for (const SamplePlatform& p : Chain()) {
        Entity& block = BuildPlatformBlock(world, mode, p.Size, &level.transform(), sky);
        block.transform().SetLocalPosition(p.Center);
    }
    Decorate(world, mode, sky, level);
    const SamplePlatform& last = Chain().back();
    float                 x    = -4.5f;
    for (LevelModes portal : AllLevelModes) {
        PortalModel model = BuildPortalModel(world, portal, &level.transform());
        model.Root->transform().SetLocalPosition(last.Center + Vector3(x, 0, last.Size.z * 0.5f - 1.2f));
        model.Root->transform().SetLocalScale(Vector3(0.62f, 0.62f, 0.62f));
        x += 3.0f;
    }
}

void Boot(LevelModes mode, SkyBoxes sky) {
    const std::string name = ShowcaseSceneName(mode, sky);
    if (!engine::SceneManager::HasScene(name))
        engine::SceneManager::RegisterScene(name, [mode, sky](engine::Scene& scene) { BuildShowcase(scene, mode, sky); });
    engine::SceneManager::LoadScene(name);
}

// The world's own sky, for the short game names.
SkyBoxes SignatureSky(LevelModes mode) {
    switch (mode) {
        case LevelModes::Default: return SkyBoxes::Day;
        case LevelModes::Future: return SkyBoxes::Future;
        case LevelModes::Past: return SkyBoxes::Past;
        case LevelModes::Fantasy: return SkyBoxes::Fantasy;
    }
    return SkyBoxes::Day;
}

const bool Registered = [] {
    GameCatalog::Register({"levels-showcase", [] { Boot(LevelModes::Default, SkyBoxes::Day); }});
    for (LevelModes mode : AllLevelModes) {
        const std::string world(LevelModesName(mode));
        GameCatalog::Register({"levels-showcase-" + world, [mode] { Boot(mode, SignatureSky(mode)); }});
        for (SkyBoxes sky : LevelGame::Configs::AllSkyBoxes)
            GameCatalog::Register({"levels-showcase-" + world + "-" + std::string(LevelGame::Configs::SkyBoxesName(sky)),
                                   [mode, sky] { Boot(mode, sky); }});
    }
    return true;
}();

} // namespace

std::string ShowcaseSceneName(LevelModes mode, SkyBoxes sky) {
    return "LevelsShowcase_" + std::string(LevelModesName(mode)) + "_" + std::string(LevelGame::Configs::SkyBoxesName(sky));
}

void BuildShowcase(engine::Scene& scene, LevelModes mode, SkyBoxes sky) {
    engine::World& world = engine::World::Current();
    engine::RenderSettings::SetSkybox(CreateSkyMaterial(sky));

    Entity& scenery = BuildScenery(world, mode);
    for (int i = 0; i < scenery.transform().childCount(); ++i)
        scenery.transform().GetChild(i).entity().SetActive(i == static_cast<int>(sky));
    Entity& level = scene.CreateEntity("Level");
    BuildLevel(world, mode, sky, level);

    Entity& player = world.Instantiate(LevelPlayerPath);
    player.AddComponent<ShowcaseRunner>().Setup(*player.GetComponent<engine::Animator>(), Vector3(0, 0, 1), Course());

    Entity& camera = BuildRunnerCamera(world, player, &scenery);
    auto*   follow = camera.GetComponent<engine::FollowCamera>();
    for (const engine::Bounds& box : SceneryObstacles(level)) follow->AddObstacle(box);
}

} // namespace content::levels
