#include <gtest/gtest.h>

#include "engine/core/World.hpp"

namespace {

using engine::Subsystem;
using engine::World;

struct Counter : Subsystem {
    int Animated = 0;
    void Animate(float, float) override { ++Animated; }
};

// Adds a module of its own the first time it animates, as lazily created engine modules do.
struct Spawner : Subsystem {
    void Animate(float, float) override {
        World& world = World::Current();
        if (!world.GetSubsystem<Counter>())
            for (int i = 0; i < 64; ++i) world.AddSubsystem<Counter>(); // enough to force the list to grow
    }
};

TEST(Subsystems, AModuleAddedWhileTheOthersRunTakesPartFromThenOn) {
    World world;
    world.AddSubsystem<Spawner>();
    world.Frames(1);
    Counter* counter = world.GetSubsystem<Counter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->Animated, 1); // added in this frame's phase, reached by the same walk
    world.Frames(2);
    EXPECT_EQ(counter->Animated, 3);
}

} // namespace
