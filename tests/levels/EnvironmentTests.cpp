/*
 * Checks the scenery around a level: which sky and world variant are shown, how portals appear and
 * choose the next world, and how decorations move. The first fixture builds a bare controller
 * whose lists follow the order of the sky and world enumerations, so tests can refer to entries by
 * index. The portal fixture builds on it with a stored position at a cluster's fourth level, where
 * portals are shown. Portal tests start the run, clear both platforms and wait out the win delay
 * before a portal can be chosen. Results are read from active flags, stored progress and counted
 * log lines.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/levels/TransitionEffect.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/RenderSettings.hpp"
#include "game/levels/Environment/BGTwister.hpp"
#include "game/levels/Environment/Billboard.hpp"
#include "game/levels/Environment/BlinkingObject.hpp"
#include "game/levels/Environment/Environment.hpp"
#include "game/levels/Environment/EnvironmentController.hpp"
#include "game/levels/Environment/Portal.hpp"
#include "game/levels/Environment/PortalRotate.hpp"
#include "game/levels/Environment/PortalsModel.hpp"
#include "levels/RunnerFixture.hpp"

namespace level_flow_test {
namespace {

using LevelGame::Configs::SkyBoxes;
using LevelGame::Data::GameValues;
using LevelGame::Environment::EnvironmentController;
using LevelGame::Environment::Portal;
using engine::Vector3;

// Supplies an environment controller without real art. Tests that need a certain world must store
// it before the controller is asked to change, because the world is taken from the stored progress
// and not passed in.
class EnvironmentTest : public RunnerTest {
protected:
    // Makes one material per sky, in the order of AllSkyBoxes, so the index in the list is the
    // sky's place there: 0 is Day, 2 is Night, 4 is Past. Each call makes new materials, so
    // compare against the controller's own list and not against a second call.
    static std::vector<std::shared_ptr<engine::SkyMaterial>> Skies() {
        std::vector<std::shared_ptr<engine::SkyMaterial>> skies;
        for (SkyBoxes sky : LevelGame::Configs::AllSkyBoxes)
            skies.push_back(engine::SkyMaterial::Create(std::string(LevelGame::Configs::SkyBoxesName(sky)), engine::Color::white,
                                                        engine::Color::white, engine::Color::white));
        return skies;
    }
    // Bare sceneries: a root per world with an Environment over one plain variant per sky.
    EnvironmentController& BuildController() {
        // Both lists must keep the enumeration order, since the checks go by position: Future is
        // scenery 1 and Past is scenery 2.
        auto& controller           = World().CreateEntity("Environment").AddComponent<EnvironmentController>();
        controller.skyBoxMaterials = Skies();
        for (LevelModes mode : AllLevelModes) {
            engine::Entity& scenery     = World().CreateEntity(std::string(LevelModesName(mode)));
            auto&           environment = scenery.AddComponent<LevelGame::Environment::Environment>();
            for (SkyBoxes sky : LevelGame::Configs::AllSkyBoxes) {
                engine::Entity& variant = World().CreateEntity(std::string(LevelGame::Configs::SkyBoxesName(sky)), &scenery.transform());
                // Day starts as the active variant, so a change to another sky has to switch one
                // off as well as one on.
                variant.SetActive(sky == SkyBoxes::Day);
                environment.environments.push_back(variant);
            }
            controller.environmentTemplates.push_back(scenery);
        }
        return controller;
    }
    // Reads each entity's own flag, not its parents', so a variant can count as active inside a
    // hidden scenery.
    static std::vector<bool> Active(const std::vector<engine::Ref<engine::Entity>>& entities) {
        std::vector<bool> out;
        for (const auto& entity : entities) out.push_back(entity->activeSelf());
        return out;
    }
};

// World and sky are chosen separately: Past picks scenery 2 and Night picks variant 2 inside it.
// The exact lists also prove that the others are off.
TEST_F(EnvironmentTest, NightInThePastShowsTheThirdSkyAndThePastsNightVariantAlone) {
    Store(R"({"currentLevelMode":"Past"})");
    auto& controller = BuildController();
    controller.OnEnvironmentChange(SkyBoxes::Night);
    EXPECT_EQ(engine::RenderSettings::skybox(), controller.skyBoxMaterials[2]);
    EXPECT_EQ(controller.currentSkyBox, SkyBoxes::Night);
    EXPECT_EQ(Active(controller.environmentTemplates), (std::vector<bool>{false, false, true, false}));
    auto* past = controller.environmentTemplates[2]->GetComponent<LevelGame::Environment::Environment>();
    EXPECT_EQ(Active(past->environments), (std::vector<bool>{false, false, true, false, false, false}));
    // The next level, by day in the future.
    Store(R"({"currentLevelMode":"Future"})");
    // The second change starts from Past being shown, so this also checks that the earlier scenery
    // is hidden again.
    controller.OnEnvironmentChange(SkyBoxes::Day);
    EXPECT_EQ(Active(controller.environmentTemplates), (std::vector<bool>{false, true, false, false}));
}

// A gap in the list must do no harm until that very sky is asked for, which is why Night is tried
// first with entry 4 empty. Filling the entry then has to be enough, so a failed lookup may not be
// remembered.
TEST_F(EnvironmentTest, AMissingSkyIsAClearErrorAndTheListIsReadAgainNextTime) {
    auto& controller = BuildController();
    controller.skyBoxMaterials[4] = nullptr;
    EXPECT_NO_THROW(controller.OnEnvironmentChange(SkyBoxes::Night));
    // The inner catch inspects the message, which must name the sky, and throws again so that
    // EXPECT_THROW still sees the exception.
    EXPECT_THROW(
        try { controller.OnEnvironmentChange(SkyBoxes::Past); } catch (const std::out_of_range& error) {
            EXPECT_NE(std::string(error.what()).find("Past"), std::string::npos);
            throw;
        },
        std::out_of_range);
    controller.skyBoxMaterials[4] = Skies()[4];
    EXPECT_NO_THROW(controller.OnEnvironmentChange(SkyBoxes::Past));
}

// The controller is handed to the manager only after the run has started, so the first level was
// built without it. RefreshLevel builds a level again, and that build has to set the sky.
TEST_F(EnvironmentTest, TheGameManagerShowsEachBuiltLevelsSky) {
    Store(R"({"currentLevelMode":"Future"})");
    World().BeginBuild();
    auto& controller = BuildController();
    World().EndBuild();
    StartRun();
    Manager().environmentController = controller;
    LevelGame::GameEvents::RefreshLevel.Raise();
    EXPECT_EQ(engine::RenderSettings::skybox(), controller.skyBoxMaterials[0]);
    EXPECT_EQ(Active(controller.environmentTemplates), (std::vector<bool>{false, true, false, false}));
}

// Prepares a level of two platforms with one enemy each, at level index 3 of the Default world.
// The level text and the stored progress must be in place before StartRun reads them.
class PortalTest : public EnvironmentTest {
protected:
    void SetUp() override {
        EnvironmentTest::SetUp();
        engine::Resources::RegisterText(LevelPath("Default", 0, 3), LevelText({1, 1}, {}, true));
        Store(R"({"currentLevel":3,"currentLevelMode":"Default"})");
    }

    // Collects the portals from the level that stands now. The pointers belong to that level, so
    // ask again after a refresh.
    std::vector<Portal*> Portals() { return Manager().LevelObject()->GetComponentsInChildren<Portal>(true); }
    // Throws instead of returning null, so a level without the wanted portal fails with a clear
    // message and callers can use the reference directly.
    Portal& PortalTo(LevelModes mode) {
        for (Portal* portal : Portals())
            if (portal->mod == mode) return *portal;
        throw std::logic_error("no portal to that world");
    }

    // A bullet about to hit the portal's gate in the next physics step.
    void Shoot(const Portal& portal) {
        engine::Entity& bullet = World().CreateEntity("Bullet");
        bullet.SetTag("Bullet");
        // Starts 0.6 in front of the portal and two units up, at the height of its gate. At 20
        // units a second the bullet covers a third of a unit in a 60 Hz frame, so three frames
        // carry it a whole unit.
        bullet.transform().SetPosition(portal.transform().position() + Vector3(0, 2, -0.6f));
        bullet.AddComponent<engine::SphereCollider>(0.15f);
        auto& body = bullet.AddComponent<engine::Rigidbody>();
        // Without gravity the bullet keeps its height on the way to the gate.
        body.SetUseGravity(false);
        body.SetVelocity(Vector3(0, 0, 20));
    }

    // Plays the level up to its portals being shown.
    void ClearUpToThePortals() {
        Manager().StartGame();
        KillPlatform(0);
        ASSERT_GT(StepUntil([&] { return Manager().CurrentPlatform == 1; }), 0.0f);
        KillPlatform(1);
        // Portals are still inactive 1.5 s after the last kill and active at 2.1 s, so a shorter
        // wait here would leave them deaf to bullets.
        World().Seconds(2.1f);
    }
};

// Separates two moments: the models rise soon after the last enemy dies, but the portals can be
// used only once the win delay is over.
TEST_F(PortalTest, ThePortalModelsHideUntilTheLastEnemyDies) {
    StartRun();
    ASSERT_EQ(Portals().size(), 4u);
    auto* model = Portals()[0]->model.Get();
    ASSERT_NE(model, nullptr);
    // The model is turned so that its local z axis points up in the world. Lowering local z by the
    // hide distance therefore lowers world y by the same amount, and the next check confirms it.
    EXPECT_NEAR(model->transform().localPosition().z, model->ShownPosition().z - content::levels::PortalHideDistance, 1e-4f);
    EXPECT_NEAR(model->transform().position().y, Portals()[0]->transform().position().y - content::levels::PortalHideDistance, 1e-3f)
        << "sunk into the platform";
    Manager().StartGame();
    KillPlatform(0);
    ASSERT_GT(StepUntil([&] { return Manager().CurrentPlatform == 1; }), 0.0f);
    KillPlatform(1);
    World().Seconds(1.5f);
    EXPECT_NEAR(model->transform().localPosition().z, model->ShownPosition().z, 1e-4f);
    for (Portal* portal : Portals()) EXPECT_FALSE(portal->IsActive()) << "not before the win delay";
    World().Seconds(0.6f);
    for (Portal* portal : Portals()) EXPECT_TRUE(portal->IsActive());
}

// No platform is cleared, so the bullet meets a portal that is not active yet. The log is checked
// as well as the stored mode, so a choice that was made and then undone would also be noticed.
TEST_F(PortalTest, ABulletBeforeThePortalsAreActiveChangesNothing) {
    StartRun();
    Shoot(PortalTo(LevelModes::Past));
    World().Seconds(0.3f);
    EXPECT_EQ(GameValues::GetCurrentMode(), LevelModes::Default);
    EXPECT_EQ(LogCount("mode = Past"), 0);
}

// Both bullets are placed before any frame is stepped, so they arrive together. Which portal wins
// is left open; what matters is that the first choice shuts out the second.
TEST_F(PortalTest, TwoPortalsHitInOneStepChooseOneWorld) {
    StartRun();
    ClearUpToThePortals();
    auto& last = *Platforms().pathParts.back();
    ASSERT_EQ(last.PathElements.size(), 1u);
    Shoot(PortalTo(LevelModes::Future));
    Shoot(PortalTo(LevelModes::Fantasy));
    World().Frames(3);
    const int future = LogCount("mode = Future"), fantasy = LogCount("mode = Fantasy");
    EXPECT_EQ(future + fantasy, 1);
    // The counts add up to one, so a non-zero future count means Future won and zero means Fantasy
    // did.
    const LevelModes chosen = future ? LevelModes::Future : LevelModes::Fantasy;
    EXPECT_EQ(GameValues::GetCurrentMode(), chosen);
    EXPECT_EQ(GameValues::GetModeProgress(LevelModes::Default), 1) << "the cluster left counts as played";
    // The last path starts with one point and the chosen portal adds two. If both portals had
    // added theirs, there would be five.
    EXPECT_EQ(last.PathElements.size(), 3u) << "only the chosen portal's two points";
    for (Portal* portal : Portals()) EXPECT_FALSE(portal->IsActive());
    EXPECT_NE(PortalTo(chosen).TransitionEffect(), nullptr);
    EXPECT_EQ(PortalTo(chosen == LevelModes::Future ? LevelModes::Fantasy : LevelModes::Future).TransitionEffect(), nullptr);
}

// Calls ChangeMode directly, since the bullet plays no part here. Picking the world one is already
// in must still move its progress on.
TEST_F(PortalTest, ChoosingTheCurrentWorldPlaysItsNextCluster) {
    StartRun();
    ClearUpToThePortals();
    PortalTo(LevelModes::Default).ChangeMode();
    EXPECT_EQ(GameValues::GetCurrentMode(), LevelModes::Default);
    EXPECT_EQ(GameValues::GetModeProgress(LevelModes::Default), 1);
}

TEST_F(PortalTest, TheTransitionEffectGoesWithItsLevel) {
    StartRun();
    ClearUpToThePortals();
    Portal& portal = PortalTo(LevelModes::Past);
    portal.ChangeMode();
    // Held as a Ref so that it can be tested after the entity is gone. The portal belongs to the
    // old level too and is not touched after the refresh.
    engine::Ref<engine::Entity> effect = portal.TransitionEffect();
    ASSERT_TRUE(effect);
    LevelGame::GameEvents::RefreshLevel.Raise();
    World().Frames(1);
    EXPECT_FALSE(effect);
}

// Steps one frame and then half a second, so the expected angles use 0.5 + 1/60 s. The ring turns
// backwards by about 46.5 degrees and reads 313.5; the twister turns forwards by about 10.3.
TEST_F(LevelFlowTest, DecorationsSpinAndBlinkAtTheirRates) {
    engine::Entity& ring = World().CreateEntity("Ring");
    ring.AddComponent<LevelGame::Environment::PortalRotate>().speed = 90.0f;
    engine::Entity& twister = World().CreateEntity("Twister");
    twister.AddComponent<LevelGame::Environment::BGTwister>();
    engine::Entity& lamp = World().CreateEntity("Lamp");
    auto& light = lamp.AddComponent<engine::MeshRenderer>(engine::Mesh::Sphere(0.2f), nullptr);
    lamp.AddComponent<LevelGame::Environment::BlinkingObject>().spriteRen = light;
    engine::Entity& picture = World().CreateEntity("Picture");
    // Hidden first, so that the billboard has something to switch on.
    picture.SetActive(false);
    // Between BeginBuild and EndBuild the billboard can be given its picture before it comes to
    // life. Without the pair it would wake with the field still empty.
    World().BeginBuild();
    World().CreateEntity("Billboard").AddComponent<LevelGame::Environment::Billboard>().materialObj = picture;
    World().EndBuild();
    EXPECT_TRUE(picture.activeSelf()) << "a billboard shows its picture when it comes to life";
    World().Frames(1);
    World().Seconds(0.5f);
    EXPECT_NEAR(ring.transform().eulerAngles().z, 360.0f - 90.0f * (0.5f + 1.0f / 60.0f), 0.6f) << "about the back axis";
    EXPECT_NEAR(twister.transform().eulerAngles().z, 20.0f * (0.5f + 1.0f / 60.0f), 0.3f);
    EXPECT_TRUE(light.enabled());
    // The blink checks fall at about 0.52, 0.82 and 1.22 s: on, off after 0.7, and on again after
    // 1.1.
    World().Seconds(0.3f);
    EXPECT_FALSE(light.enabled()) << "off after 0.7 s";
    World().Seconds(0.4f);
    EXPECT_TRUE(light.enabled()) << "on again 0.4 s later";
}

} // namespace
} // namespace level_flow_test
