// The autoplay driver in the arena game, in this process: lobby -> start -> run -> fail -> restart, with
// the runs cut short by the debug panel's EndRun (the driver itself never uses it: it only taps).
#include "content/AssetsDir.hpp"
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>

#include "app/AutoplayDriver.hpp"
#include "content/GameCatalog.hpp"
#include "e2e/ArenaRules.hpp"
#include "engine/core/DebugActions.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/FrameLoop.hpp"
#include "engine/platform/HeadlessPlatform.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "game/arena/Data/PlayerProgress.hpp"

namespace {

using app::autoplay::AutoplayDriver;
using app::autoplay::ShownWindow;

// Gives every test a store in a new temporary folder, so that progress saved by one session cannot
// change the first lobby of the next.
class AutoplayLoop : public testing::Test {
protected:
    std::filesystem::path _dataDir;

    void SetUp() override {
        // mkdtemp writes the chosen name over the trailing X's, so the string has to be writable
        // and the path is taken from it only after the call.
        std::string pattern = (std::filesystem::temp_directory_path() / "arena-autoplay-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dataDir = pattern;
        engine::KeyValueStore::OpenDefault(_dataDir);
        engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
        engine::Resources::ForgetRegisteredTexts();
    }

    void TearDown() override {
        // The store is closed while its folder still exists. The error code overload below keeps a
        // failed clean-up from throwing.
        engine::KeyValueStore::CloseDefault();
        std::error_code ignored;
        std::filesystem::remove_all(_dataDir, ignored);
    }

    struct Session {
        std::vector<app::autoplay::RunRecord> Runs;
        std::vector<ShownWindow>              Windows; // each window as it was first seen
        std::uint64_t                         Frames = 0;
        bool                                  StickHeldOutsideRuns = false;
    };

    // Plays as the executable does: a headless frame loop with the driver fed after the platform's events.
    // Each run is ended by EndRun once the driver has seen the game window for `runFrames` frames.
    Session Play(int runs, int runFrames, double maxSeconds = 600.0) {
        Session        session;
        engine::World  world;
        AutoplayDriver driver(AutoplayDriver::Settings{42, runs});
        content::GameCatalog::Find("arena")->Boot();
        engine::HeadlessPlatform platform;
        int                      framesInRun = 0;
        engine::RunLimits        limits;
        limits.MaxSeconds  = maxSeconds;
        limits.StopWhen    = [&] { return driver.Finished(); };
        // Runs inside the frame loop and writes to the locals by reference, which is sound because
        // Run returns before they go. The driver is fed first, so the view read next belongs to
        // this frame.
        limits.AfterEvents = [&] {
            driver.Feed();
            const ShownWindow shown = driver.lastView().Window;
            // Recorded only when it differs from the last entry, so a window that stays up for
            // many frames appears once.
            if (session.Windows.empty() || session.Windows.back() != shown) session.Windows.push_back(shown);
            // The ability popup is exempt along with the game window: it interrupts a run, so a
            // stick still held there is no fault.
            if (shown != ShownWindow::Game && shown != ShownWindow::AbilityPopup && engine::Input::GetAxis("Horizontal") != 0.0f)
                session.StickHeldOutsideRuns = true;
            // Counts frames in a row. Any other window, the ability popup included, sets the count
            // back to zero, so a run may last longer than `runFrames`.
            framesInRun = shown == ShownWindow::Game ? framesInRun + 1 : 0;
            // Equality makes this fire once per stretch: if the game window stays up on the next
            // frame, the count has already passed `runFrames`.
            if (framesInRun == runFrames) engine::DebugActions::Invoke("EndRun");
        };
        engine::FrameLoop::Run(world, platform, limits);
        session.Runs   = driver.runs();
        session.Frames = engine::Time::frameCount();
        return session;
    }

    Data::PlayerProgress StoredProgress() {
        const auto text = engine::KeyValueStore::Default().Get("Progress");
        // A fatal assertion cannot be used in a function that returns a value, so a missing entry
        // is reported here and default progress is returned.
        EXPECT_TRUE(text.has_value()) << "the way out saves the progress";
        return text ? engine::FromJsonText<Data::PlayerProgress>(*text) : Data::PlayerProgress{};
    }
};

TEST_F(AutoplayLoop, PlaysThreeRunsThroughTheWindowsAndStopsAfterTheThird) {
    const Session session = Play(3, 120);

    ASSERT_EQ(session.Runs.size(), 3u);
    // The reload after a restart may pass between two glances; the session stops as the third run ends.
    std::vector<std::string> seen;
    for (ShownWindow w : session.Windows)
        if (w != ShownWindow::None) seen.push_back(app::autoplay::ToString(w));
    // There are three games but only two fail windows, because reaching the run limit ends the
    // session before the third is seen.
    const std::vector<std::string> expected = {"first-start lobby", "game", "fail", "lobby", "game", "fail", "lobby", "game"};
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(session.StickHeldOutsideRuns);
    for (const auto& run : session.Runs) {
        EXPECT_EQ(run.Reward, 10 * run.Kills);
        EXPECT_GT(run.GameSeconds, 1.5) << "each run lasted its 120 frames at least";
    }
}

TEST_F(AutoplayLoop, TheStoredProgressFollowsTheUnlockingRulesAfterThreeLosses) {
    const Session session = Play(3, 30);
    ASSERT_EQ(session.Runs.size(), 3u);

    e2e::Unlocking rules;
    int            money    = 0;
    int            upgrades = 0;
    // Replays each run in the game's order: the lobby may move on to the next weapon, upgrades are
    // paid for before the run, and the loss and its reward come after. Swapping the lobby and the
    // loss would compare the loss count with the wrong weapon's threshold.
    for (std::size_t i = 0; i < session.Runs.size(); ++i) {
        const auto& run = session.Runs[i];
        rules.EnterLobby();
        // Prices depend on how many upgrades were bought earlier. Two bought at the start cost 240
        // + 360 = 600, and a third bought later continues from there.
        money -= e2e::UpgradesCost(upgrades, run.UpgradesBought);
        upgrades += run.UpgradesBought;
        rules.LoseRun();
        money += 10 * run.Kills;
        EXPECT_EQ(run.MoneyAfter, money) << "run " << i + 1;
        EXPECT_EQ(run.UnlockedAfter, rules.Unlocked) << "run " << i + 1;
    }
    const Data::PlayerProgress stored = StoredProgress();
    EXPECT_FALSE(stored.IsFirstStart);
    EXPECT_EQ(stored.MoneyCount, money);
    EXPECT_EQ(stored.DamageUpgradeLevel, upgrades);
    EXPECT_EQ(stored.WeaponId, rules.WeaponId);
    EXPECT_EQ(stored.LosesCount, rules.Loses);
    EXPECT_EQ(stored.UnlockedWeapons.size(), rules.Unlocked.size());
}

TEST_F(AutoplayLoop, WithoutARunLimitTheSessionEndsAtTheTimeLimit) {
    const Session session = Play(0, 60, 20.0);
    // A run limit of 0 never finishes the driver, so only the clock stops the loop: 20 s at 60
    // frames a second is exactly 1200 frames.
    EXPECT_EQ(session.Frames, 20u * 60u);
    EXPECT_GE(session.Runs.size(), 2u) << "runs kept coming until the time was up";
}

} // namespace
