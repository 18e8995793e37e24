// The worlds' look: the six skies, each world's scenery with a variant per sky, platform blocks,
// decorations and portals.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/AssetsDir.hpp"
#include "content/levels/PlatformLook.hpp"
#include "content/levels/PortalModels.hpp"
#include "content/levels/Scenery.hpp"
#include "content/levels/SceneryDecorations.hpp"
#include "content/levels/SkyLooks.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"

namespace {

using LevelGame::Configs::AllSkyBoxes;
using LevelGame::Configs::SkyBoxes;
using LevelGame::Configs::SkyBoxesName;
using engine::Color;
using engine::Vector3;

// Weighted sum of the channels; the weights add up to 1, so white gives 1 and black 0. Alpha is
// not counted.
float Brightness(const Color& c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }
// Sum of the three channel differences: 0 for equal colours, 3 between black and white. Alpha is
// not counted here either.
float Distance(const Color& a, const Color& b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

class WorldLook : public testing::Test {
protected:
    engine::World world;
    // Runs before each test, so a test run on its own still finds its assets.
    void          SetUp() override { engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR); }
};

TEST_F(WorldLook, EverySkyHasItsOwnMaterialInTheOrderOfTheSkyValues) {
    const auto materials = content::levels::CreateSkyBoxMaterials();
    // Fatal on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(materials.size(), AllSkyBoxes.size());
    for (std::size_t i = 0; i < materials.size(); ++i) {
        const auto& sky = *materials[i];
        EXPECT_EQ(sky.Name, "Sky" + std::string(SkyBoxesName(AllSkyBoxes[i])));
        EXPECT_TRUE(sky.Fog && sky.FogEnd > sky.FogStart) << sky.Name;
        // Fatal, because the comparison of night with day below dereferences Ambient.
        ASSERT_TRUE(sky.Ambient.has_value()) << sky.Name;
        // Compares each pair once: with three skies the pairs are 1-0, 2-0 and 2-1. The horizon
        // and top differences are added, so two skies may share a horizon as long as their tops
        // are more than 0.3 apart.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GT(Distance(sky.Horizon, materials[j]->Horizon) + Distance(sky.Top, materials[j]->Top), 0.3f)
                << sky.Name << " looks like " << materials[j]->Name;
    }
    // The enum value serves directly as an index, so the materials have to stay in the order of
    // the SkyBoxes values.
    const auto& day   = *materials[static_cast<int>(SkyBoxes::Day)];
    const auto& night = *materials[static_cast<int>(SkyBoxes::Night)];
    // Night's top has to be under a quarter of day's: with day at 0.4, night must be below 0.1.
    EXPECT_LT(Brightness(night.Top) * 4.0f, Brightness(day.Top));
    EXPECT_GT(night.Stars, 0.5f);
    EXPECT_LT(Brightness(*night.Ambient), Brightness(*day.Ambient));
}

TEST_F(WorldLook, ASkyMissingFromTheAssetIsNamedInTheError) {
    // The registered text takes the place of the asset at this path and lists Day alone, so
    // looking up Night has nothing to find.
    engine::Resources::RegisterText(content::levels::SkyLooksPath, R"({"Skies": [{"Name": "Day"}]})");
    try {
        content::levels::SkyLookOf(SkyBoxes::Night);
        // Reached only when the lookup returns normally; without it a lookup that doesn't throw
        // would pass the test.
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("Night"), std::string::npos);
    }
    // The registration is held by the static Resources, not by this test's world, so it is dropped
    // here for later tests to read the real asset.
    engine::Resources::ForgetRegisteredTexts();
}

TEST_F(WorldLook, EveryWorldHasOneVariantPerSkyWithItsSunAndKeepsTheCorridorClear) {
    for (LevelModes mode : AllLevelModes) {
        engine::Entity& scenery = content::levels::BuildScenery(world, mode);
        EXPECT_EQ(scenery.name(), std::string(LevelModesName(mode)) + "Scenery");
        // Fatal, because each child's index is used below to look up the sky it should be named
        // after.
        ASSERT_EQ(scenery.transform().childCount(), static_cast<int>(AllSkyBoxes.size()));
        for (int i = 0; i < scenery.transform().childCount(); ++i) {
            engine::Entity& variant = scenery.transform().GetChild(i).entity();
            const std::string where = scenery.name() + "/" + variant.name();
            EXPECT_EQ(variant.name(), SkyBoxesName(AllSkyBoxes[static_cast<std::size_t>(i)]));
            // Of a fresh scenery only the first variant is active and has children; the others are
            // empty entities until they are activated.
            EXPECT_EQ(variant.activeSelf(), i == 0) << where;
            EXPECT_EQ(variant.transform().childCount() > 0, i == 0) << where << ": a variant is built when first shown";

            // Activating a later variant makes it build its children, so this must come before the
            // lights, renderers and blocks are counted.
            variant.SetActive(true);
            const auto lights = variant.GetComponentsInChildren<engine::Light>(true);
            ASSERT_EQ(lights.size(), 1u) << where;
            EXPECT_GT(variant.GetComponentsInChildren<engine::MeshRenderer>(true).size(), 150u) << where;
            const auto blocks = content::levels::SceneryObstacles(variant);
            EXPECT_GT(blocks.size(), 10u) << where;
            for (const engine::Bounds& box : blocks) {
                // A box counts as in the run when any of its length lies strictly between the
                // start and the end; one that merely touches either end does not.
                const bool inRun = box.max().z > content::levels::SceneryStart && box.min().z < content::levels::SceneryEnd;
                // The whole box must lie on one side. If the corridor value were 5, a box from x 5
                // to 8 would pass, but one from 4 to 8 would need its top at or under the floor
                // height.
                const bool beside = box.min().x >= content::levels::SceneryCorridor || box.max().x <= -content::levels::SceneryCorridor;
                const bool below  = box.max().y <= content::levels::SceneryFloor;
                EXPECT_TRUE(!inRun || beside || below) << where << " has a block in the corridor at x " << box.center.x << ", y "
                                                       << box.center.y << ", z " << box.center.z;
            }
            // Puts back the state of a fresh scenery, with only the first variant active, before
            // the next one is measured.
            variant.SetActive(i == 0);
        }
        // The scenery is destroyed and a frame run before the next mode builds its own, so they
        // don't pile up in the shared world.
        world.Destroy(scenery);
        world.Frames(1);
    }
}

TEST_F(WorldLook, TheVariantForNightIsDarkerThanTheDayOneInEveryWorld) {
    // Averages material colours with each renderer counting once, whatever its size. At least one
    // surface must be non-emissive: with none, the division by zero gives NaN and the comparisons
    // below fail.
    auto meanColor = [](const engine::Entity& variant) {
        Color sum(0, 0, 0, 0);
        int   n = 0;
        // Painted surfaces only: lamps and neon shine the same by day and night.
        for (const engine::MeshRenderer* r : variant.GetComponentsInChildren<engine::MeshRenderer>(true)) {
            if (Brightness(r->sharedMaterial()->emission()) > 0.0f) continue;
            const Color c = r->sharedMaterial()->color();
            sum           = Color(sum.r + c.r, sum.g + c.g, sum.b + c.b);
            ++n;
        }
        return Color(sum.r / n, sum.g / n, sum.b / n);
    };
    std::vector<Color> days;
    for (LevelModes mode : AllLevelModes) {
        engine::Entity& day   = content::levels::BuildSceneryVariant(world, mode, SkyBoxes::Day);
        engine::Entity& night = content::levels::BuildSceneryVariant(world, mode, SkyBoxes::Night);
        // A margin of a fifth: a day mean of 0.5 needs a night mean below 0.4.
        EXPECT_LT(Brightness(meanColor(night)), Brightness(meanColor(day)) * 0.8f) << LevelModesName(mode);
        // Kept in the order of AllLevelModes, so that an index into days also names the world in
        // the failure message.
        days.push_back(meanColor(day));
    }
    // Told apart at a glance: the worlds' day palettes differ from one another.
    for (std::size_t i = 0; i < days.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GT(Distance(days[i], days[j]), 0.08f) << LevelModesName(AllLevelModes[i]) << " and " << LevelModesName(AllLevelModes[j]);
}

TEST_F(WorldLook, PlatformBlocksHaveTheirTopAtTheRootACollisionBoxAndAClearMiddle) {
    for (LevelModes mode : AllLevelModes)
        for (Vector3 size : {Vector3(7, 6, 14), Vector3(4, 5, 5)}) {
            engine::Entity& block = content::levels::BuildPlatformBlock(world, mode, size);
            // Moved off the origin so that the checks cover world positions: the top is expected
            // at y 2 and the middle at x 3.
            block.transform().SetPosition(Vector3(3, 2, 10));
            const std::string where = std::string(LevelModesName(mode)) + " " + std::to_string(size.x);
            auto* collider = block.GetComponentInChildren<engine::BoxCollider>();
            ASSERT_NE(collider, nullptr) << where;
            const auto solids = content::levels::SceneryObstacles(block);
            ASSERT_FALSE(solids.empty()) << where;
            EXPECT_NEAR(solids.front().max().y, 2.0f, 1e-3f) << where;
            for (const engine::MeshRenderer* r : block.GetComponentsInChildren<engine::MeshRenderer>()) {
                const engine::Bounds b = r->bounds();
                // Skips whatever starts less than 0.15 above the top, such as the block itself and
                // low trim; only what stands higher can block the runner.
                if (b.min().y < 2.15f) continue;
                // Keeps the middle 60% of the width free. At width 7 the margin is 2.1, so nothing
                // may reach between x 0.9 and 5.1; at width 4 it is 1.2, giving 1.8 to 4.2.
                EXPECT_TRUE(b.min().x >= 3 + 0.3f * size.x || b.max().x <= 3 - 0.3f * size.x)
                    << where << ": " << r->entity().name() << " stands in the runner's way";
            }
        }
}

TEST_F(WorldLook, EveryWorldHasEachDecorationWithItsDrivenPart) {
    for (LevelModes mode : AllLevelModes)
        for (auto kind : {content::levels::DecorationKind::Billboard, content::levels::DecorationKind::BlinkingLight,
                          content::levels::DecorationKind::Graffiti, content::levels::DecorationKind::Spinner}) {
            const auto piece = content::levels::BuildDecoration(world, mode, kind);
            ASSERT_NE(piece.Root, nullptr);
            ASSERT_NE(piece.Part, nullptr);
            EXPECT_TRUE(piece.Part->transform().IsChildOf(piece.Root->transform()));
            // The part is what gets driven, so without a renderer at or below it the decoration's
            // effect could not be seen.
            EXPECT_FALSE(piece.Part->GetComponentsInChildren<engine::MeshRenderer>().empty())
                << LevelModesName(mode) << " " << piece.Root->name() << " has nothing to show";
        }
}

TEST_F(WorldLook, EachWorldHasARecognisablePortalRegisteredAsAPrefab) {
    std::vector<Color> veils;
    for (LevelModes mode : AllLevelModes) {
        const std::string path = content::levels::PortalModelPath(mode);
        // Fatal, because the next step instantiates the prefab by this path.
        ASSERT_TRUE(engine::Resources::HasPrefab(path)) << path;
        engine::Entity& fromPrefab = world.Instantiate(path);
        EXPECT_NE(fromPrefab.transform().Find("Spinner"), nullptr) << path;

        // Built directly as well, because the returned model hands out the Spinner itself, while
        // the prefab instance can only be searched by name.
        const auto model = content::levels::BuildPortalModel(world, mode);
        ASSERT_NE(model.Spinner, nullptr);
        EXPECT_TRUE(model.Spinner->transform().IsChildOf(model.Root->transform()));
        EXPECT_NEAR(model.Spinner->transform().localPosition().y, content::levels::PortalCenter, 1e-4f);
        engine::Transform* veil = model.Root->transform().Find("Veil");
        ASSERT_NE(veil, nullptr);
        // The veil's colour is what tells the portals apart; the loop below wants each pair more
        // than 0.4 apart on Distance's scale of 0 to 3.
        veils.push_back(veil->entity().GetComponent<engine::MeshRenderer>()->sharedMaterial()->color());
    }
    for (std::size_t i = 0; i < veils.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) EXPECT_GT(Distance(veils[i], veils[j]), 0.4f) << i << " and " << j;
}

} // namespace
