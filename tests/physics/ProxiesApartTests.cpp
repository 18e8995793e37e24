#include <gtest/gtest.h>

#include "engine/physics/BulletWorld.hpp"

namespace {

struct ApartCase {
    const char* Name;
    btVector3   Half; // both boxes
    btScalar    Gap;  // between their broadphase boxes
    bool        Apart;
};

// Pairs whose broadphase boxes are apart skip the narrow phase, unless both shapes are so big that a
// manifold between them keeps contacts farther off than the boxes' growth.
TEST(ProxiesApart, OnlyWhereNoContactCouldBe) {
    const ApartCase cases[] = {
        {"overlapping", btVector3(0.2f, 0.2f, 0.2f), -0.01f, false},
        {"limbs a hair apart", btVector3(0.2f, 0.2f, 0.2f), 0.001f, true},
        {"crates far apart", btVector3(2, 2, 2), 1.0f, true},
        {"crates a hair apart", btVector3(4, 4, 4), 0.001f, false},
    };
    for (const ApartCase& c : cases) {
        btBoxShape        shape(c.Half);
        btCollisionObject a, b;
        a.setCollisionShape(&shape);
        b.setCollisionShape(&shape);
        const btVector3   grown = c.Half + btVector3(1, 1, 1) * gContactBreakingThreshold;
        const btVector3   shift(2 * grown.x() + c.Gap, 0, 0);
        btBroadphaseProxy first(-grown, grown, &a, 1, -1), second(shift - grown, shift + grown, &b, 1, -1);
        EXPECT_EQ(engine::ProxiesApart(first, second), c.Apart) << c.Name;
        EXPECT_EQ(engine::ProxiesApart(second, first), c.Apart) << c.Name;
    }
}

} // namespace
