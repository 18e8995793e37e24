// A failure that nothing in the frame catches still leaves the way a phone's app leaves: saved first.
#include "tests/arena/ArenaFixture.hpp"

#include <stdexcept>

#include "engine/core/Component.hpp"
#include "engine/platform/FrameLoop.hpp"
#include "engine/platform/HeadlessPlatform.hpp"
#include "game/arena/Data/DataExtensions.hpp"
#include "game/arena/Data/PlayerProgress.hpp"
#include "game/arena/Services/Money/IMoneyService.hpp"
#include "game/arena/Services/Weapon/IWeaponDamageEnhancerService.hpp"

namespace arena_test {
namespace {

class BrokenComponent final : public engine::Component {
    int _frames = 0;

public:
    void Update() override {
        if (++_frames == 3) throw std::runtime_error("a component broke");
    }
};

TEST_F(ArenaTest, AFailureInsideAFrameSavesTheSessionBeforeItReachesTheCaller) {
    StartGame();
    Service<Services::Money::IMoneyService>().Add(1000);
    Service<Services::Weapon::IWeaponDamageEnhancerService>().IncreaseUpgradeLevel(); // 240
    Service<Services::Money::IMoneyService>().Add(5); // after the purchase's own save: only the way out saves it
    _world->CreateEntity("Broken").AddComponent<BrokenComponent>();

    engine::HeadlessPlatform platform;
    try {
        engine::FrameLoop::Run(*_world, platform);
        FAIL() << "the failure was swallowed";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "a component broke");
    }
    const auto stored = Data::ToDeserialized<Data::PlayerProgress>(Store().GetString("Progress"));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->DamageUpgradeLevel, 1) << "the session's purchase";
    EXPECT_EQ(stored->MoneyCount, 765);
}

} // namespace
} // namespace arena_test
