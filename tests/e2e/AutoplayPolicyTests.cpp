// The autoplay player's decisions: which button it taps in each window and how it walks in a run.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/AutoplayPolicy.hpp"
#include "engine/math/Quaternion.hpp"

namespace {

using app::autoplay::ArenaView;
using app::autoplay::AutoplayPolicy;
using app::autoplay::ButtonRole;
using app::autoplay::ScreenButton;
using app::autoplay::ScreenView;
using app::autoplay::ShownWindow;
using engine::Vector2;
using engine::Vector3;

ScreenButton Shown(ButtonRole role, bool interactable = true, std::string name = {}) {
    ScreenButton b;
    b.Role         = role;
    b.Interactable = interactable;
    // An empty name becomes "button", so only tests that tell buttons apart by name have to give
    // one.
    b.Name         = name.empty() ? "button" : std::move(name);
    return b;
}

// `shown` is an index from zero, so with three cards the newest is 2. An upgrade that cannot be
// afforded is still in the list but takes no taps.
ScreenView Lobby(bool upgradeAffordable, int cards, int shown) {
    ScreenView view;
    view.Window  = ShownWindow::Lobby;
    view.Buttons = {Shown(ButtonRole::PreviousWeapon), Shown(ButtonRole::NextWeapon), Shown(ButtonRole::UpgradeDamage, upgradeAffordable),
                    Shown(ButtonRole::Vibration), Shown(ButtonRole::Start)};
    view.Cards   = {cards, shown};
    return view;
}

// Keeps "no tap" apart from every role, so a test can expect either with one comparison.
std::optional<ButtonRole> TapRole(AutoplayPolicy& policy, const ScreenView& view) {
    const auto tap = policy.ChooseTap(view);
    return tap ? std::optional<ButtonRole>(tap->Role) : std::nullopt;
}

TEST(AutoplayPolicyTaps, LobbyBuysUpgradesThenPicksTheNewestWeaponThenStarts) {
    struct Case {
        const char*               Name;
        bool                      Affordable;
        int                       Cards, Shown;
        std::optional<ButtonRole> Expected;
    } cases[] = {
        {"an affordable upgrade comes first", true, 3, 0, ButtonRole::UpgradeDamage},
        {"then the newest (last) card", false, 3, 0, ButtonRole::NextWeapon},
        {"a middle card is not the newest", false, 3, 1, ButtonRole::NextWeapon},
        {"the newest card shown: start", false, 3, 2, ButtonRole::Start},
        {"a single card: start", false, 1, 0, ButtonRole::Start},
    };
    // One policy serves all rows, so each answer has to follow from the view and not from what was
    // tapped before.
    AutoplayPolicy policy(1);
    for (const Case& c : cases) EXPECT_EQ(TapRole(policy, Lobby(c.Affordable, c.Cards, c.Shown)), c.Expected) << c.Name;
}

TEST(AutoplayPolicyTaps, EachWindowGetsItsOwnButtonAndNothingElseIsTapped) {
    AutoplayPolicy policy(1);
    ScreenView     view;
    // All three buttons are offered in every window at first, so a right answer can only come from
    // the window. In the game window the policy must refuse even though each of them would take a
    // tap.
    view.Buttons = {Shown(ButtonRole::Vibration), Shown(ButtonRole::Start), Shown(ButtonRole::Restart)};
    view.Window  = ShownWindow::FirstStartLobby;
    EXPECT_EQ(TapRole(policy, view), ButtonRole::Start);
    view.Window = ShownWindow::Fail;
    EXPECT_EQ(TapRole(policy, view), ButtonRole::Restart);
    view.Window = ShownWindow::Game;
    EXPECT_EQ(TapRole(policy, view), std::nullopt) << "a run is played with the stick";
    view.Window  = ShownWindow::Fail;
    view.Buttons = {Shown(ButtonRole::Restart, false)};
    EXPECT_EQ(TapRole(policy, view), std::nullopt) << "a button that takes no taps is left alone";
}

TEST(AutoplayPolicyTaps, AbilityChoiceWaitsForTheSlideInAndFollowsTheSeed) {
    ScreenView sliding;
    sliding.Window  = ShownWindow::AbilityPopup;
    sliding.Buttons = {Shown(ButtonRole::Ability, false, "Rebound"), Shown(ButtonRole::Ability, false, "Piercing")};
    AutoplayPolicy policy(7);
    EXPECT_EQ(TapRole(policy, sliding), std::nullopt);

    ScreenView arrived = sliding;
    // Only this flag differs from the sliding view, so it alone accounts for a tap being made now.
    for (ScreenButton& b : arrived.Buttons) b.Interactable = true;
    auto choices = [&](std::uint64_t seed) {
        // A new policy for each call starts the sequence from its seed again. A shared one would
        // carry on where the last call stopped, and equal seeds could not be compared.
        AutoplayPolicy      p(seed);
        std::vector<std::string> names;
        // Forty picks between two offers make chance agreement very unlikely: fair picks would all
        // fall on one side about once in 2^39. The seeds are fixed, so the outcome does not vary
        // between runs.
        for (int i = 0; i < 40; ++i) names.push_back(p.ChooseTap(arrived)->Name);
        return names;
    };
    EXPECT_EQ(choices(7), choices(7));
    EXPECT_NE(choices(7), choices(8));
    const auto                  names = choices(7);
    const std::set<std::string> distinct(names.begin(), names.end());
    EXPECT_EQ(distinct.size(), 2u) << "both offers get taken over a session";
}

// The game walks along right * h + forward * v of the camera, flattened onto the ground.
Vector2 Walked(const Vector2& stick, const Vector3& right, const Vector3& forward) {
    const Vector3 w = right * stick.x + forward * stick.y;
    // Dropping the height shortens the camera's forward: at a pitch of 80 degrees only about 0.17
    // of it is left on the ground. Using the wanted direction as the stick directly would
    // therefore bend the walk sideways.
    return Vector2(w.x, w.z);
}

TEST(AutoplayPolicySteering, TheStickWalksTheWantedGroundDirectionWhateverTheCamera) {
    const float pitches[] = {0.0f, 35.0f, 57.0f, 80.0f};
    const float yaws[]    = {0.0f, 30.0f, 180.0f};
    const Vector2 wanted[] = {Vector2(1, 0), Vector2(0, 1), Vector2(-0.6f, 0.8f), Vector2(0.3f, -0.2f)};
    for (float pitch : pitches)
        for (float yaw : yaws)
            for (const Vector2& ground : wanted) {
                const engine::Quaternion camera = engine::Quaternion::Euler(pitch, yaw, 0.0f);
                const Vector3 right = camera * Vector3::right, forward = camera * Vector3::forward;
                const Vector2 stick  = AutoplayPolicy::StickFor(ground, right, forward);
                const Vector2 walked = Walked(stick, right, forward);
                EXPECT_LE(stick.magnitude(), 1.0f + 1e-5f);
                // Only the direction is compared. The length cannot always match, because the
                // stick is limited to 1 while a steep camera shortens its forward part.
                EXPECT_NEAR(Vector2::Angle(walked, ground), 0.0f, 0.5f) << "pitch " << pitch << " yaw " << yaw;
            }
}

ArenaView Arena(Vector3 player, std::vector<Vector3> enemies) {
    ArenaView view;
    view.HasPlayer = true;
    view.Player    = player;
    view.Enemies   = std::move(enemies);
    return view;
}

TEST(AutoplayPolicySteering, BacksAwayFromANearEnemyAndOnlyDriftsRoundAFarOne) {
    AutoplayPolicy policy(1);
    const Vector2  nearStep = policy.KitingDirection(Arena(Vector3(0, 0, 0), {Vector3(2, 0, 0)}));
    // With a length of 1, x below -0.6 leaves at most 0.8 for the sideways part, so some circling
    // is allowed but the retreat has to be clear.
    EXPECT_LT(nearStep.x, -0.6f) << "mostly straight away from an enemy within reach";
    EXPECT_NEAR(nearStep.magnitude(), 1.0f, 1e-4f);

    const Vector2 farStep = policy.KitingDirection(Arena(Vector3(0, 0, 0), {Vector3(7, 0, 0)}));
    EXPECT_LT(farStep.magnitude(), 0.5f) << "an enemy beyond the keeping distance may come into the weapon's reach";
    EXPECT_LT(std::fabs(farStep.x), 0.1f) << "neither towards it nor away: round it";
}

TEST(AutoplayPolicySteering, PressedAgainstAWallOrIntoACornerItSlipsAlongTheWall) {
    // One unit inside the edge, taken from the policy's own settings so that the cases stay at the
    // wall if the arena size changes.
    const float edge = AutoplayPolicy(1).settings().ArenaHalfSize - 1.0f;
    struct Case {
        const char* Name;
        Vector3     Player, Enemy;
        Vector2     Outward; // the wall's outward normal(s)
    } cases[] = {
        {"east wall, enemy from the centre", Vector3(edge, 0, 0), Vector3(edge - 2.5f, 0, 0), Vector2(1, 0)},
        {"south wall, enemy from the centre", Vector3(3, 0, -edge), Vector3(3, 0, -edge + 2.5f), Vector2(0, -1)},
        {"north-west corner, enemy on the diagonal", Vector3(-edge, 0, edge), Vector3(-edge + 2, 0, edge - 2),
         Vector2(-1, 1)},
    };
    for (const Case& c : cases) {
        // A new policy per case but the same one for its five steps, so anything it carries from
        // step to step must not turn it back into the wall.
        AutoplayPolicy policy(1);
        // A few steps in a row, as frames follow one another.
        for (int i = 0; i < 5; ++i) {
            const Vector2 step = policy.KitingDirection(Arena(c.Player, {c.Enemy}));
            EXPECT_GT(step.magnitude(), 0.5f) << c.Name;
            // In the corner the outward vector is the sum of both normals, so a step along one
            // wall deeper into the corner fails too: (0, 1) gives 1. Walking out of the corner
            // gives a negative value.
            EXPECT_LE(Vector2::Dot(step, c.Outward), 0.05f) << c.Name << ": not into the wall";
        }
    }
}

TEST(AutoplayPolicySteering, WithNoEnemyInSightItWalksARingRoundTheCentre) {
    AutoplayPolicy policy(1);
    const Vector2  outside = policy.KitingDirection(Arena(Vector3(20, 0, 0), {}));
    EXPECT_LT(outside.x, 0.0f) << "far out: back towards the ring";
    const float    r    = policy.settings().CircleRadius;
    const Vector2  onIt = policy.KitingDirection(Arena(Vector3(r, 0, 0), {}));
    // At (r, 0, 0) the ring runs along world z, which is y in the ground vector. A ratio of 5
    // keeps the step within about 11 degrees of it, in either sense of rotation.
    EXPECT_GT(std::fabs(onIt.y), 5.0f * std::fabs(onIt.x)) << "on the ring: along it";
    EXPECT_EQ(policy.KitingDirection(ArenaView{}), Vector2::zero) << "no player, no walking";
}

} // namespace
