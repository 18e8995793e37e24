// Whole runs of the arena game: the real templates, services and flow, steered by scripted input.
#include "tests/arena/ArenaFixture.hpp"

#include <functional>
#include <set>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/render/Camera.hpp"
#include "game/arena/Characters/Enemy/Enemy.hpp"
#include "game/arena/Characters/Player/PlayerHealth.hpp"
#include "game/arena/Characters/Player/PlayerMovement.hpp"
#include "game/arena/Infrastructure/States/FailState.hpp"
#include "game/arena/Infrastructure/States/GameLoopState.hpp"
#include "game/arena/Infrastructure/States/LobbyState.hpp"
#include "game/arena/Services/BehavioursProvider/IBehaviourProvider.hpp"
#include "game/arena/Services/DeadTargetCounter/IDeadTargetCounterService.hpp"
#include "game/arena/Services/Experience/IExperienceService.hpp"
#include "game/arena/Services/NearestEnemyFinder/NearestTargetFinderService.hpp"
#include "game/arena/Weapon/Bullet.hpp"
#include "game/arena/Weapon/Shooting/WeaponShooting.hpp"
#include "game/arena/Weapon/WeaponBase.hpp"

namespace arena_test {
namespace {

using namespace Infrastructure::States;
using engine::Vector3;

// Starts the real game and steps it frame by frame through Frame and RunUntil. Tests must advance
// time through these two and not through the world, or _shots and _inFlight fall behind.
class CombatRunTest : public ArenaTest {
protected:
    // The bullets that were active at the end of the last counted frame; the pointers are not
    // owned.
    std::set<Weapon::Bullet*> _inFlight;
    int                       _shots = 0;

    Services::BehavioursProvider::IBehaviourProvider& Provider() {
        return Service<Services::BehavioursProvider::IBehaviourProvider>();
    }
    // The tests need members of the concrete class. The cast is to a reference, so another
    // implementation behind the interface would throw std::bad_cast.
    Services::NearestEnemyFinder::NearestTargetFinderService& Finder() {
        return dynamic_cast<Services::NearestEnemyFinder::NearestTargetFinderService&>(
            Service<Services::NearestEnemyFinder::INearestTargetFinderService>());
    }
    engine::Entity& Player() { return Provider().PlayerTransform()->entity(); }
    int             Kills() { return Service<Services::DeadTargetCounter::IDeadTargetCounterService>().DeadTargetsCount(); }

    // Enters the game loop state directly from the lobby, without going through its windows. It
    // returns void because ASSERT_TRUE requires that.
    void StartRun() {
        StartGame();
        ASSERT_TRUE(IsActive<LobbyState>());
        Machine().Enter<GameLoopState>();
    }

    // One frame, counting the bullets that left the pool during it.
    void Frame() {
        _world->Frame(1.0f / 60.0f);
        // Passing true includes inactive bullets, which the loop needs in order to notice those
        // that went back to the pool.
        for (Weapon::Bullet* bullet : _world->FindObjectsOfType<Weapon::Bullet>(true)) {
            // The insert succeeds only for a bullet not yet known to be flying, so a flight of
            // many frames counts once. Erasing it when it becomes inactive lets the same pooled
            // bullet count again on its next shot.
            if (bullet->IsActive() && _inFlight.insert(bullet).second) ++_shots;
            if (!bullet->IsActive()) _inFlight.erase(bullet);
        }
    }

    // Turns seconds into frames of 1/60, so 0.5 gives 30. The condition is tested before each
    // frame and once more after the last; one that already holds costs no frame. A condition that
    // stays false makes this a plain wait that still counts shots.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0f); ++frame) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
};

TEST_F(CombatRunTest, TheRunArmsThePlayerWhoTurnsToTheNearestEnemyAndShootsItDead) {
    StartRun();
    Weapon::WeaponBase* weapon = Provider().Weapon();
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->transform().parent(), &Player().transform());
    ASSERT_NE(Provider().MainCamera(), nullptr);
    EXPECT_TRUE(Provider().MainCamera()->transform().IsChildOf(Player().transform()));
    EXPECT_EQ(engine::Camera::main(), Provider().MainCamera()); // the follow camera is the one drawn
    ASSERT_NE(Finder().NearestTarget(), nullptr); // the first group was announced at once

    std::vector<Characters::Enemy::ITarget*> struck;
    // Subscribes to the inactive bullets of the pool too, since those are the ones about to be
    // fired.
    for (Weapon::Bullet* bullet : _world->FindObjectsOfType<Weapon::Bullet>(true))
        bullet->OnHit().Subscribe([&](Characters::Enemy::ITarget* enemy) { struck.push_back(enemy); });
    ASSERT_TRUE(RunUntil([&] { return Kills() >= 1; }, 20.0f));
    EXPECT_GE(_shots, 2);
    // Every bullet that struck a body part knew which enemy the part belongs to.
    ASSERT_FALSE(struck.empty());
    for (Characters::Enemy::ITarget* enemy : struck) EXPECT_NE(dynamic_cast<Characters::Enemy::Enemy*>(enemy), nullptr);
    Characters::Enemy::ITarget* target = Finder().NearestTarget();
    ASSERT_NE(target, nullptr);
    // After the kill the nearest target may be a different enemy, so the player gets 30 frames to
    // turn before the angle is measured.
    RunUntil([] { return false; }, 0.5f);
    Vector3 toTarget = target->Position() - Player().transform().position();
    EXPECT_LT(Vector3::Angle(Player().transform().forward(), toTarget), 20.0f);
}

TEST_F(CombatRunTest, TheJoystickWalksThePlayerInTheCamerasFrameWhateverItFaces) {
    StartRun();
    engine::ScriptedInput::Current().PutAxis(engine::ScriptedInput::NextFrame(), "Horizontal", 1.0f);
    const Vector3 start = Player().transform().position();
    RunUntil([] { return false; }, 1.0f);
    const Vector3 moved = Player().transform().position() - start;
    const float   speed = Player().GetComponent<Characters::Player::PlayerMovement>()->CurrentMovementSpeed();
    // The run lasted 60 frames of 1/60, one second, so the distance covered should equal the
    // speed. The tenth of tolerance leaves room for the start of the movement.
    EXPECT_NEAR(moved.x, speed, speed * 0.1f); // the rig does not turn with the body
    EXPECT_NEAR(moved.z, 0.0f, 0.2f);
    EXPECT_NEAR(Player().transform().position().y, 0.0f, 0.1f);
}

// The level-up pauses the game for the ability pop-up.
TEST_F(CombatRunTest, WhileALevelUpPausesTheGameNothingOnGameTimeMoves) {
    StartRun();
    // Waits for a shot so that there are bullets whose stillness can be checked once the game
    // pauses.
    ASSERT_TRUE(RunUntil([&] { return _shots >= 1; }, 10.0f));
    // Adds experience one point at a time until the time scale reaches zero, so the test needs no
    // knowledge of how much a level costs.
    auto& experience = Service<Services::Experience::IExperienceService>();
    while (engine::Time::timeScale() != 0.0f) experience.Add(1);

    // The stick is pushed during the pause, so a player who stays put is held by the pause and not
    // by a lack of input.
    engine::ScriptedInput::Current().PutAxis(engine::ScriptedInput::NextFrame(), "Vertical", 1.0f);
    const Vector3              player = Player().transform().position();
    const engine::Quaternion   facing = Player().transform().rotation();
    std::vector<Vector3>       bullets;
    // The positions are stored in the set's order and compared by index later. That pairing holds
    // as long as no bullet enters or leaves the set during the pause.
    for (Weapon::Bullet* bullet : _inFlight) bullets.push_back(bullet->transform().position());
    std::vector<Vector3> enemies;
    for (auto* enemy : _world->FindObjectsOfType<Characters::Enemy::Enemy>()) enemies.push_back(enemy->Position());
    const int shots = _shots;

    RunUntil([] { return false; }, 3.0f);
    EXPECT_EQ(Player().transform().position(), player);
    EXPECT_EQ(Player().transform().rotation(), facing);
    EXPECT_EQ(_shots, shots);
    std::size_t i = 0;
    for (Weapon::Bullet* bullet : _inFlight) {
        // Keeps the index within the stored positions if there are more bullets now than at the
        // snapshot.
        if (i < bullets.size()) {
            EXPECT_EQ(bullet->transform().position(), bullets[i]);
        }
        ++i;
    }
    i = 0;
    for (auto* enemy : _world->FindObjectsOfType<Characters::Enemy::Enemy>()) {
        if (i < enemies.size()) {
            EXPECT_EQ(enemy->Position(), enemies[i]);
        }
        ++i;
    }
}

TEST_F(CombatRunTest, ThePlayersDeathEndsTheRunInTheFailStateWithoutItsWeapon) {
    StartRun();
    // A Ref can be asked later whether its object still exists, which a raw pointer to a destroyed
    // weapon could not answer.
    const engine::Ref<Weapon::WeaponBase> weapon(Provider().Weapon());
    auto* health = Player().GetComponent<Characters::Player::PlayerHealth>();
    // Damage equal to the maximum kills in one blow. The state is checked right after, with no
    // frame between, so the death must switch it within this call.
    health->TakeDamage(health->Max());
    EXPECT_TRUE(IsActive<FailState>());
    EXPECT_FALSE(Player().GetComponent<Characters::Player::PlayerMovement>()->enabled());
    EXPECT_FALSE(Finder().IsSearching()); // the run's services were cleared on leaving it
    // A few frames pass before the weapon is looked for, so a removal that is not immediate has
    // time to finish.
    RunUntil([] { return false; }, 0.1f);
    EXPECT_FALSE(weapon);
    EXPECT_EQ(_world->FindObjectsOfType<Weapon::Shooting::WeaponShooting>().size(), 0u);
}

} // namespace
} // namespace arena_test
