/*
 * Steps a world frame by frame and checks how real frame time becomes scaled game time and a count
 * of fixed steps. A probe component records the deltas its callbacks see, and the tests compare
 * its counter before and after a stretch of frames. Time is read through static calls, yet each
 * table row expects its clocks to start from zero with a new World.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Component.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

class FixedCounter : public Component {
public:
    int   FixedSteps = 0;
    // Starts at -1, which no step yields, so a callback that never ran cannot pass for a zero
    // delta.
    float FixedDelta = -1.0f;
    float UpdateDelta = -1.0f;

protected:
    void FixedUpdate() override {
        ++FixedSteps;
        FixedDelta = Time::deltaTime();
    }
    void Update() override { UpdateDelta = Time::deltaTime(); }
};

} // namespace

TEST(Time, OneSecondAtSixtyFramesGivesFiftyFixedSteps) {
    World         world;
    FixedCounter& counter = world.CreateEntity("c").AddComponent<FixedCounter>();
    world.Frames(1); // the first frame starts the component
    const int before = counter.FixedSteps;
    world.Seconds(1.0f);
    EXPECT_EQ(counter.FixedSteps - before, 50);
    EXPECT_FLOAT_EQ(counter.FixedDelta, Time::FixedDeltaTime) << "deltaTime inside a fixed step is the fixed step";
    EXPECT_FLOAT_EQ(counter.UpdateDelta, 1.0f / 60.0f);
    EXPECT_EQ(Time::frameCount(), 61u);
}

TEST(Time, FrameStepIsScaledClampedAndNeverNegative) {
    struct Case {
        float timeScale, frameStep, deltaTime, unscaledDeltaTime;
    };
    // The clamp comes before the scale: at scale 2 a step of 1 s is cut to 1/3 s and then doubled
    // to 2/3 s, while the unscaled delta keeps the full second. A negative or non-finite step
    // counts as zero on both clocks.
    const Case cases[] = {
        {1.0f, 1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 60.0f},
        {0.5f, 0.1f, 0.05f, 0.1f},
        {2.0f, 0.1f, 0.2f, 0.1f},
        {0.0f, 0.1f, 0.0f, 0.1f},
        {1.0f, 1.0f, 1.0f / 3.0f, 1.0f},       // a long hitch moves the game at most a third of a second
        {2.0f, 1.0f, 2.0f / 3.0f, 1.0f},
        {1.0f, -0.5f, 0.0f, 0.0f},
        {1.0f, std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f},
        {1.0f, std::numeric_limits<float>::infinity(), 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        World world;
        Time::SetTimeScale(c.timeScale);
        world.Frame(c.frameStep);
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << ", step " << c.frameStep);
        EXPECT_FLOAT_EQ(Time::deltaTime(), c.deltaTime);
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), c.unscaledDeltaTime);
        EXPECT_FLOAT_EQ(Time::time(), c.deltaTime);
        EXPECT_FLOAT_EQ(Time::unscaledTime(), c.unscaledDeltaTime);
    }
}

TEST(Time, NoFixedStepWhileTheTimeScaleIsZero) {
    World         world;
    FixedCounter& counter = world.CreateEntity("c").AddComponent<FixedCounter>();
    world.Seconds(0.5f);
    const int before = counter.FixedSteps;
    Time::SetTimeScale(0.0f);
    world.Seconds(2.0f);
    EXPECT_EQ(counter.FixedSteps, before);
    EXPECT_NEAR(Time::time(), 0.5f, 1e-4f);
    EXPECT_NEAR(Time::unscaledTime(), 2.5f, 1e-4f);

    Time::SetTimeScale(1.0f);
    world.Seconds(0.2f);
    // Only the new 0.2 s count, as 10 steps of 0.02 s. Had the 2 s at scale zero been saved up,
    // 100 more would follow here.
    EXPECT_EQ(counter.FixedSteps, before + 10);
}

TEST(Time, FixedStepsFollowTheTimeScale) {
    World         world;
    FixedCounter& counter = world.CreateEntity("c").AddComponent<FixedCounter>();
    world.Frames(1);
    const int before = counter.FixedSteps;
    Time::SetTimeScale(2.0f);
    world.Seconds(1.0f);
    EXPECT_EQ(counter.FixedSteps - before, 100);
}

TEST(Time, TimeScaleOutsideItsRangeIsRefused) {
    World world;
    // NaN needs its own entry because it compares false with both bounds, so a check for "too low
    // or too high" would let it through.
    for (float bad : {-0.1f, 101.0f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_THROW(Time::SetTimeScale(bad), std::invalid_argument) << bad;
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}
