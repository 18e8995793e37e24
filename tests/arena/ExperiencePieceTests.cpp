// The dropped piece's spin, on the real piece template.
#include <gtest/gtest.h>

#include "content/arena/EnemyPrefabs.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"

namespace {

using engine::Quaternion;
using engine::Vector3;

// The piece keeps its turn for a frame step between frames: through changes of the step and of the
// time scale (a pause included) it lands on what turning it afresh every frame gives, to the bit.
TEST(ExperiencePieceTest, TheLookSpinsAboutTheWorldUpByItsSpeedEveryFrame) {
    engine::World   world;
    engine::Entity& piece = world.Instantiate(engine::Resources::GetPrefab(content::arena::ExperiencePiecePath), Vector3(2, 0, 1),
                                              Quaternion::identity);
    engine::Transform& look = *piece.transform().Find("Look");
    engine::Entity&    twin = world.CreateEntity("twin");
    twin.transform().SetPosition(Vector3(2, 0, 1));
    engine::Transform& twinLook = world.CreateEntity("twin look", &twin.transform()).transform();
    twinLook.SetLocalPosition(look.localPosition());
    twinLook.SetLocalRotation(look.localRotation());

    struct Stretch {
        int   Frames;
        float Step;
        float TimeScale;
    };
    for (const Stretch& stretch : {Stretch{20, 1.0f / 60.0f, 1.0f}, Stretch{5, 1.0f / 30.0f, 1.0f}, Stretch{5, 1.0f / 60.0f, 0.0f},
                                   Stretch{10, 1.0f / 60.0f, 0.5f}, Stretch{10, 1.0f / 60.0f, 1.0f}}) {
        engine::Time::SetTimeScale(stretch.TimeScale);
        for (int frame = 0; frame < stretch.Frames; ++frame) {
            world.Frames(1, stretch.Step);
            twinLook.Rotate(Vector3(0.0f, 120.0f * engine::Time::deltaTime(), 0.0f), false);
            const Quaternion spun = look.localRotation(), turned = twinLook.localRotation();
            ASSERT_EQ(spun.x, turned.x);
            ASSERT_EQ(spun.y, turned.y);
            ASSERT_EQ(spun.z, turned.z);
            ASSERT_EQ(spun.w, turned.w);
        }
    }
    EXPECT_GT(Quaternion::Angle(look.localRotation(), Quaternion::identity), 10.0f) << "it did spin";
}

} // namespace
