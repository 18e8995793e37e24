/*
 * Checks how focus, pause and quit travel between the application, the components of a world and
 * the frame loop. A journal of strings collects what components hear and what subscribed listeners
 * hear, so one ordered comparison covers both who was told and when. Notices come from direct
 * raises or from a loop run on the headless platform, which ends on a time limit, a stop request,
 * a quit or a condition.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/FrameLoop.hpp"
#include "engine/platform/HeadlessPlatform.hpp"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// Records application notices, and can stop the frame loop after some frames.
class Saver : public Component {
public:
    // Not owned, and the notice hooks use it without a null check, so it has to be set before the
    // first notice.
    std::vector<std::string>* Journal  = nullptr;
    int                       StopAfter = -1;
    bool                      QuitInstead = false;

protected:
    void OnApplicationFocus(bool hasFocus) override { Journal->push_back(hasFocus ? "component:focus" : "component:unfocus"); }
    void OnApplicationPause(bool paused) override { Journal->push_back(paused ? "component:pause" : "component:resume"); }
    void Update() override {
        // Zero or less means no countdown, so the default of -1 never ends the loop. With 5, four
        // updates bring it to 1 and return; the fifth brings it to 0 and makes the request, after
        // which updates return early.
        if (StopAfter <= 0 || --StopAfter > 0) return;
        if (QuitInstead)
            Application::Quit();
        else
            FrameLoop::RequestStop();
    }
};

// Subscribes to both application events as well, so a notice leaves a component entry and an event
// entry. The listeners hold the journal by reference, and it must outlive any raise that reaches
// them.
Saver& AddSaver(World& world, std::vector<std::string>& journal) {
    Saver& saver  = world.CreateEntity("saver").AddComponent<Saver>();
    saver.Journal = &journal;
    Application::OnFocusChanged().Subscribe([&journal](bool f) { journal.push_back(f ? "event:focus" : "event:unfocus"); });
    Application::OnPauseChanged().Subscribe([&journal](bool p) { journal.push_back(p ? "event:pause" : "event:resume"); });
    return saver;
}

} // namespace

TEST(Application, PlatformNoticesReachLiveComponentsThenListeners) {
    std::vector<std::string> journal;
    World                    world;
    AddSaver(world, journal);
    // Shares the journal, so a notice wrongly delivered here would show up as an extra entry.
    Entity& asleep = world.CreateEntity("asleep");
    asleep.SetActive(false);
    asleep.AddComponent<Saver>().Journal = &journal; // inactive: hears nothing

    Application::RaisePause(true);
    EXPECT_TRUE(Application::isPaused());
    Application::RaiseFocus(false);
    EXPECT_FALSE(Application::isFocused());
    Application::RaiseFocus(true);
    Application::RaisePause(false);
    EXPECT_THAT(journal, ElementsAre("component:pause", "event:pause", "component:unfocus", "event:unfocus",
                                     "component:focus", "event:focus", "component:resume", "event:resume"));
}

TEST(Application, FrameLoopEndsAtMaxSecondsWithFocusLostThenPause) {
    std::vector<std::string> journal;
    World                    world;
    AddSaver(world, journal);
    HeadlessPlatform platform;
    RunLimits        limits;
    limits.MaxSeconds = 1.0;
    FrameLoop::Run(world, platform, limits);
    // One second is filled by 60 frames, a sixtieth of a second apiece.
    EXPECT_EQ(Time::frameCount(), 60u);
    EXPECT_THAT(journal, ElementsAre("component:unfocus", "event:unfocus", "component:pause", "event:pause"));
}

TEST(Application, FrameLoopEndsOnRequestStopWithTheSameNotices) {
    std::vector<std::string> journal;
    World                    world;
    AddSaver(world, journal).StopAfter = 5;
    HeadlessPlatform platform;
    FrameLoop::Run(world, platform);
    EXPECT_EQ(Time::frameCount(), 5u);
    EXPECT_THAT(journal, ElementsAre("component:unfocus", "event:unfocus", "component:pause", "event:pause"));
}

TEST(Application, FrameLoopEndingInTheBackgroundDoesNotRepeatTheNotices) {
    std::vector<std::string> journal;
    World                    world;
    AddSaver(world, journal);
    Application::RaiseFocus(false); // minimised, then the window is closed
    Application::RaisePause(true);
    // Drops the entries of the two raises above, so anything left came from the loop.
    journal.clear();
    HeadlessPlatform platform;
    RunLimits        limits;
    limits.MaxSeconds = 0.1;
    FrameLoop::Run(world, platform, limits);
    EXPECT_TRUE(journal.empty());
}

TEST(Application, FrameLoopEndsWhenTheApplicationQuitsOrAConditionHolds) {
    {
        std::vector<std::string> journal;
        World                    world;
        Saver&                   saver = AddSaver(world, journal);
        saver.StopAfter                = 3;
        saver.QuitInstead              = true;
        HeadlessPlatform platform;
        FrameLoop::Run(world, platform);
        EXPECT_EQ(Time::frameCount(), 3u);
        EXPECT_TRUE(Application::quitRequested());
    }
    {
        World            world;
        HeadlessPlatform platform;
        RunLimits        limits;
        limits.StopWhen = [] { return Time::frameCount() == 7; };
        // A quit was requested in the block above, yet this run has to reach frame 7, so an old
        // request must not end a new loop.
        FrameLoop::Run(world, platform, limits);
        EXPECT_EQ(Time::frameCount(), 7u);
    }
}

TEST(Application, DevelopmentFlagFollowsTheBuildKind) {
#if defined(ENGINE_DEVELOPMENT_BUILD)
    EXPECT_TRUE(Application::isDevelopmentBuild());
#else
    EXPECT_FALSE(Application::isDevelopmentBuild());
#endif
}
