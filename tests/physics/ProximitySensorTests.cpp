// Proximity sensors: trigger spheres that watch one character controller without a Bullet object.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "PhysicsTestKit.hpp"
#include "engine/physics/ProximitySensor.hpp"

namespace {

using namespace physics_test;

class ProximitySensorTest : public testing::Test {
protected:
    World                    world;
    std::vector<std::string> lines;
    CharacterController*     player = nullptr;

    void SetUp() override { Physics::SetGravity(Vector3::zero); }

    // A capsule 2 high and 0.5 wide standing on `at`: its axis runs from y + 0.5 to y + 1.5.
    Entity& MakePlayer(const Vector3& at) {
        Entity& e = world.CreateEntity("Player");
        e.transform().SetPosition(at);
        player = &e.AddComponent<CharacterController>();
        player->SetCenter(Vector3(0, 1, 0));
        return e;
    }

    ProximitySensor& MakeSensor(const std::string& name, const Vector3& at, float radius) {
        Entity& e = world.CreateEntity(name);
        e.transform().SetPosition(at);
        e.AddComponent<NoticeLog>(lines);
        auto& sensor = e.AddComponent<ProximitySensor>(radius);
        sensor.SetTarget(player);
        return sensor;
    }
};

// The sensor must open exactly where a trigger sphere of the same size would: beside the capsule's side,
// over its caps, and with the entity's scale.
TEST_F(ProximitySensorTest, AgreesWithATriggerSphereOfTheSameSize) {
    struct Case {
        Vector3 At;
        float   Scale;
        bool    Inside;
    };
    const Case cases[] = {
        {{1.4f, 1.0f, 0.0f}, 1.0f, true},   // beside the side, 0.1 deep
        {{1.6f, 1.0f, 0.0f}, 1.0f, false},  // 0.1 short of it
        {{0.0f, 2.9f, 0.0f}, 1.0f, true},   // over the top cap
        {{0.0f, 3.1f, 0.0f}, 1.0f, false},
        {{0.0f, -0.9f, 0.0f}, 1.0f, true},  // under the bottom cap
        {{1.0f, 2.4f, 1.0f}, 1.0f, false},  // off the cap's rim: the box around it would say yes
        {{2.2f, 1.0f, 0.0f}, 2.0f, true},   // a sphere grown by its entity's scale
    };
    // Each case far from the others, with a capsule of its own.
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case&       c = cases[i];
        const std::string n = std::to_string(i);
        const Vector3     offset(100.0f * static_cast<float>(i), 0.0f, 0.0f);
        Entity&           p = world.CreateEntity("Player" + n);
        p.transform().SetPosition(offset);
        auto& controller = p.AddComponent<CharacterController>();
        controller.SetCenter(Vector3(0, 1, 0));
        for (const char* kind : {"Trigger", "Sensor"}) {
            Entity& e = world.CreateEntity(kind + n);
            e.transform().SetPosition(offset + c.At);
            e.transform().SetLocalScale(Vector3::one * c.Scale);
            e.AddComponent<NoticeLog>(lines);
            if (std::string(kind) == "Sensor")
                e.AddComponent<ProximitySensor>(1.0f).SetTarget(&controller);
            else
                e.AddComponent<SphereCollider>(1.0f).SetIsTrigger(true);
            if (c.Inside) expected.push_back(kind + n + " enter Player" + n);
        }
    }
    world.Frames(2, Step);
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lines, expected);
}

TEST_F(ProximitySensorTest, ExitsComeBeforeEntersEachInTheOrderTheSensorsWereEnabled) {
    MakePlayer(Vector3(0, 0, 0));
    MakeSensor("B", Vector3(0, 1, 0), 1.0f);
    MakeSensor("A", Vector3(0, 1, 0), 1.0f);
    MakeSensor("Far", Vector3(10, 1, 0), 1.0f);
    world.Frames(1, Step);
    EXPECT_EQ(lines, (std::vector<std::string>{"B enter Player", "A enter Player"}));

    lines.clear();
    world.Frames(1, Step);
    EXPECT_TRUE(lines.empty()) << "staying inside says nothing";

    player->transform().SetPosition(Vector3(10, 0, 0));
    world.Frames(1, Step);
    EXPECT_EQ(lines, (std::vector<std::string>{"B exit Player", "A exit Player", "Far enter Player"}));
}

TEST_F(ProximitySensorTest, SwitchedOffInsideItSaysItsExitAtOnceAndStartsAnewWhenBack) {
    MakePlayer(Vector3(0, 0, 0));
    ProximitySensor& sensor = MakeSensor("S", Vector3(0, 1, 0), 1.0f);
    world.Frames(1, Step);
    sensor.SetEnabled(false);
    EXPECT_EQ(lines, (std::vector<std::string>{"S enter Player", "S exit Player"}));
    EXPECT_FALSE(sensor.isTargetInside());

    sensor.SetEnabled(true);
    world.Frames(1, Step);
    EXPECT_EQ(lines.back(), "S enter Player");

    // An inactive entity hears nothing, as with a trigger collider.
    lines.clear();
    sensor.entity().SetActive(false);
    EXPECT_TRUE(lines.empty());
}

TEST_F(ProximitySensorTest, ATargetOutOfPhysicsOrOnAnIgnoredLayerIsNowhere) {
    MakePlayer(Vector3(0, 0, 0));
    ProximitySensor& sensor = MakeSensor("S", Vector3(0, 1, 0), 1.0f);
    world.Frames(1, Step);
    player->SetEnabled(false);
    world.Frames(1, Step);
    EXPECT_EQ(lines, (std::vector<std::string>{"S enter Player", "S exit Player"}));

    lines.clear();
    player->SetEnabled(true);
    sensor.entity().SetLayer(12);
    player->entity().SetLayer(13);
    Physics::IgnoreLayerCollision(12, 13, true);
    world.Frames(2, Step);
    EXPECT_TRUE(lines.empty());
    Physics::IgnoreLayerCollision(12, 13, false);
    world.Frames(1, Step);
    EXPECT_EQ(lines, (std::vector<std::string>{"S enter Player"}));
}

// A listener that switches a later sensor off before its enter went out: that sensor hears neither.
class SwitchOff : public Component {
public:
    ProximitySensor* Victim = nullptr;

protected:
    void OnTriggerEnter(Collider&) override {
        if (Victim) Victim->SetEnabled(false);
    }
};

TEST_F(ProximitySensorTest, ASensorSwitchedOffBeforeItsEnterWentOutHearsNoExit) {
    MakePlayer(Vector3(0, 0, 0));
    ProximitySensor& first  = MakeSensor("First", Vector3(0, 1, 0), 1.0f);
    ProximitySensor& second = MakeSensor("Second", Vector3(0, 1, 0), 1.0f);
    first.entity().AddComponent<SwitchOff>().Victim = &second;
    world.Frames(1, Step);
    EXPECT_EQ(lines, (std::vector<std::string>{"First enter Player"}));
}

} // namespace
