/*
 * Checks the animator's state machine by running a small world and reading back the current state
 * and its normalized time, where 1 is one full length. The tests take the Fighter controller or a
 * smaller one, set parameters, let frames pass and look again, since a transition is taken during
 * a frame and not by the setter. The later part breaks a valid controller in one place at a time,
 * expecting Validate to name the problem, and loads a controller from JSON.
 */
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorSystem.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using namespace engine;
using Mode = AnimatorParameterType;
using C    = AnimatorCondition;

// A fighter: idles, runs while "Run" holds (at the "Speed" parameter's pace), attacks on the
// "Attack" trigger from any state and returns to idle when the swing is over, dies on "Dead".
AnimatorController Fighter() {
    AnimatorController c;
    // The fourth value is the float's default, so Run plays at its own pace until a test changes
    // Speed.
    c.Parameters = {{"Run", Mode::Bool}, {"Speed", Mode::Float, false, 1.0f}, {"Attack", Mode::Trigger}, {"Dead", Mode::Bool}};
    AnimatorLayer base;
    // Name, length in seconds, looping, speed and speed parameter. Order matters: with no default
    // state named, the layer starts in the first one listed.
    base.States      = {{"Idle", 2.0f}, {"Run", 0.8f, true, 1.0f, "Speed"}, {"Attack", 0.5f, false}, {"Die", 1.0f, false}};
    // Tests below address these by index: 1 is the any-state attack, 2 is Idle to Run, 4 is the
    // exit-time return from Attack. Reordering the list would make them change the wrong
    // transition.
    base.Transitions = {
        {"AnyState", "Die", {C::IsTrue("Dead")}},
        {"AnyState", "Attack", {C::Trigger("Attack")}},
        {"Idle", "Run", {C::IsTrue("Run")}},
        {"Run", "Idle", {C::IsFalse("Run")}},
        {"Attack", "Idle", {}, true, 1.0f},
    };
    c.Layers = {base};
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    // Members initialise in the order they are declared, so the world has to stand before its
    // entity and the entity before its animator.
    World     world;
    Entity&   body     = world.CreateEntity("Body");
    Animator& animator = body.AddComponent<Animator>(Fighter());

    std::string State(int layer = 0) const { return animator.GetCurrentStateInfo(layer).name(); }
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndAdvancesItsTime) {
    EXPECT_TRUE(animator.IsInState(0, "Idle"));
    EXPECT_TRUE(animator.IsInState(0, "Base Layer.Idle"));
    EXPECT_FALSE(animator.IsInState(0, "Run"));
    // One second of a two-second state gives a normalized time of 0.5.
    world.Seconds(1.0f);
    const AnimatorStateInfo info = animator.GetCurrentStateInfo(0);
    EXPECT_FLOAT_EQ(info.length(), 2.0f);
    EXPECT_NEAR(info.normalizedTime(), 0.5f, 1e-3f);
    EXPECT_EQ(info.shortNameHash(), Animator::StringToHash("Idle"));

    // The in-place reading agrees with the info, names and paths alike.
    const AnimatorState* state = nullptr;
    float                time  = 0.0f;
    ASSERT_TRUE(animator.CurrentState(0, state, time));
    EXPECT_EQ(state->Name, "Idle");
    EXPECT_FLOAT_EQ(time, info.normalizedTime());
    // Near misses sit beside real names: a wrong separator, a partial layer name, a path without
    // its state. The loop asks only that the two lookups agree on each.
    for (const char* name : {"Idle", "Base Layer.Idle", "Run", "Base Layer.Run", "Base LayerXIdle", "Layer.Idle", "", "Base Layer."})
        EXPECT_EQ(animator.IsCurrentState(0, name), animator.IsInState(0, name)) << name;
}

TEST_F(AnimatorTest, BoolParametersMoveBetweenStatesBothWays) {
    // Idle stands at 0.25 when Run begins, so time carried over would show up in the check for 0.
    world.Seconds(0.5f);
    animator.SetBool("Run", true);
    world.Frames(1);
    EXPECT_EQ(State(), "Run");
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo(0).normalizedTime(), 0.0f); // a new state starts at 0
    animator.SetBool("Run", false);
    world.Frames(1);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, TriggerIsTakenOnceAndTheExitTimeLeadsBack) {
    animator.SetTrigger("Attack");
    world.Frames(1);
    EXPECT_EQ(State(), "Attack");
    // The swing lasts 0.5 s: at 0.45 s it still runs, at 0.55 s its exit time of 1 has passed.
    world.Seconds(0.45f);
    EXPECT_EQ(State(), "Attack");
    world.Seconds(0.1f);
    EXPECT_EQ(State(), "Idle"); // consumed: the any-state transition does not fire again
    world.Seconds(1.0f);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, ATriggerWaitsUntilATransitionTakesIt) {
    AnimatorController c = Fighter();
    // Without an any-state entry, Attack can be reached from Idle alone, so a trigger set in Run
    // has to stay pending.
    c.Layers[0].Transitions = {{"Idle", "Attack", {C::Trigger("Attack")}}, {"Idle", "Run", {C::IsTrue("Run")}},
                               {"Run", "Idle", {C::IsFalse("Run")}}};
    animator.SetController(c);
    animator.SetBool("Run", true);
    world.Frames(1);
    animator.SetTrigger("Attack"); // nothing from Run takes it
    world.Seconds(0.5f);
    EXPECT_EQ(State(), "Run");
    animator.SetBool("Run", false);
    // Two frames for two transitions: Run to Idle, then Idle to Attack with the trigger still set.
    world.Frames(2);
    EXPECT_EQ(State(), "Attack");

    animator.Play("Idle");
    // Set and withdrawn before a frame runs, so no transition gets to see it.
    animator.SetTrigger("Attack");
    animator.ResetTrigger("Attack");
    world.Frames(2);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstInTheirListedOrder) {
    animator.SetBool("Run", true);
    animator.SetBool("Dead", true);
    animator.SetTrigger("Attack");
    world.Frames(1);
    EXPECT_EQ(State(), "Die"); // before Idle -> Run, and listed before Attack
}

// Transitions listed in any order: a state's own keep their listed order among themselves, and an
// any-state transition listed last still comes before them.
TEST_F(AnimatorTest, ListedOrderHoldsWithinAStateWhateverIsListedBetween) {
    AnimatorController c = Fighter();
    c.Layers[0].Transitions = {
        {"Idle", "Run", {C::IsTrue("Run")}},
        {"Run", "Attack", {C::Trigger("Attack")}},
        {"Idle", "Attack", {C::Trigger("Attack")}},
        {"Run", "Idle", {C::IsFalse("Run")}},
        {"AnyState", "Die", {C::IsTrue("Dead")}},
    };
    animator.SetController(c);
    animator.SetBool("Run", true);
    animator.SetTrigger("Attack");
    world.Frames(1);
    EXPECT_EQ(State(), "Run"); // Idle's first, though Idle -> Attack holds too
    world.Frames(1);
    EXPECT_EQ(State(), "Attack"); // the trigger waited for Run's own
    animator.SetBool("Dead", true);
    // Attack has no way out of its own in this list, so only the any-state entry can end it.
    world.Frames(1);
    EXPECT_EQ(State(), "Die");
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartTheStateItLeadsTo) {
    animator.SetBool("Dead", true);
    world.Frames(1);
    // Die lasts 1 s, so half a second reads 0.5; a restart on each frame would keep it near 0.
    world.Seconds(0.5f); // "Dead" keeps holding
    EXPECT_EQ(State(), "Die");
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime(), 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, AnyStateTransitionToSelfRestartsWhenAllowed) {
    AnimatorController c = Fighter();
    c.Layers[0].Transitions[1].CanTransitionToSelf = true;
    animator.SetController(c);
    animator.SetTrigger("Attack");
    // Attack is about half done after this, so a value under 0.05 later on has to come from a
    // restart.
    world.Seconds(0.25f);
    animator.SetTrigger("Attack");
    world.Frames(1);
    EXPECT_EQ(State(), "Attack");
    EXPECT_LT(animator.GetCurrentStateInfo(0).normalizedTime(), 0.05f);
}

TEST_F(AnimatorTest, SpeedParameterAndAnimatorSpeedScaleTimeAndLength) {
    animator.SetBool("Run", true);
    world.Frames(1);
    animator.SetFloat("Speed", 2.0f);
    // 0.8 s at double speed takes 0.4 s, so the 0.2 s that follow make half a pass.
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo(0).length(), 0.4f);
    world.Seconds(0.2f);
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime(), 0.5f, 0.01f);
    // The animator's own speed works on top of the parameter: at 0 the time stands still though
    // Speed is 2.
    animator.SetSpeed(0.0f);
    world.Seconds(1.0f);
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime(), 0.5f, 0.01f);
}

TEST_F(AnimatorTest, FloatConditionsCompareWithTheirThreshold) {
    AnimatorController c;
    c.Parameters = {{"Speed", Mode::Float}};
    AnimatorLayer layer;
    layer.States      = {{"Idle"}, {"Walk"}};
    // Both comparisons are strict, so at exactly 0.1 neither holds and the state does not flicker
    // between the two.
    layer.Transitions = {{"Idle", "Walk", {C::Greater("Speed", 0.1f)}}, {"Walk", "Idle", {C::Less("Speed", 0.1f)}}};
    c.Layers          = {layer};
    animator.SetController(c);
    animator.SetFloat("Speed", 0.1f); // neither above nor below
    world.Frames(2);
    EXPECT_EQ(State(), "Idle");
    animator.SetFloat(Animator::StringToHash("Speed"), 0.5f);
    world.Frames(1);
    EXPECT_EQ(State(), "Walk");
    animator.SetFloat("Speed", 0.0f);
    world.Frames(1);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, LoopingExitTimeBelowOneIsMetOncePerPass) {
    AnimatorController c;
    c.Parameters = {{"Stop", Mode::Bool}};
    AnimatorLayer layer;
    layer.States      = {{"Taunt", 1.0f, true}, {"Idle"}};
    // The exit point 0.5 comes round once a pass. Stop is set at 0.7, so the next chance is 1.5:
    // at 1.4 Taunt still plays, at 1.55 Idle has taken over.
    layer.Transitions = {{"Taunt", "Idle", {C::IsTrue("Stop")}, true, 0.5f}};
    c.Layers          = {layer};
    animator.SetController(c);
    world.Seconds(0.7f);
    animator.SetBool("Stop", true); // just past this pass's exit point
    world.Seconds(0.7f);
    EXPECT_EQ(State(), "Taunt");
    world.Seconds(0.15f); // the next pass's 0.5
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, ExitTimeZeroIsMetOnTheFirstFrameOfTheState) {
    AnimatorController c;
    AnimatorLayer      layer;
    layer.States      = {{"Flash", 1.0f, true}, {"Idle"}};
    // An exit point at the very start needs no elapsed time; a check that waited for the time to
    // cross it would miss the first pass.
    layer.Transitions = {{"Flash", "Idle", {}, true, 0.0f}};
    c.Layers          = {layer};
    animator.SetController(c);
    world.Frames(1);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, DisabledAnimatorDoesNothingUntilEnabledAgain) {
    world.Seconds(0.5f);
    animator.SetEnabled(false);
    animator.SetTrigger("Attack");
    // The disabled second does not count: 0.5 s of Idle's 2 s stays 0.25. The trigger set
    // meanwhile is kept and is taken once the animator runs again.
    world.Seconds(1.0f);
    EXPECT_EQ(State(), "Idle");
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime(), 0.25f, 0.01f);
    animator.Tick(1.0f); // a direct call does nothing either
    EXPECT_NEAR(animator.GetCurrentStateInfo(0).normalizedTime(), 0.25f, 0.01f);
    animator.SetEnabled(true);
    world.Frames(1);
    EXPECT_EQ(State(), "Attack");

    body.SetActive(false);
    // A running Attack would have ended within this second, so staying in it shows that an
    // inactive entity stops its animator too.
    world.Seconds(1.0f);
    EXPECT_EQ(State(), "Attack");
}

TEST_F(AnimatorTest, NormalModeStopsWithTheTimeScaleUnscaledModeDoesNot) {
    Entity&   other    = world.CreateEntity("Other");
    Animator& unscaled = other.AddComponent<Animator>(Fighter());
    unscaled.SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    // The time scale is not part of this world, so the test puts it back at the end; EXPECT checks
    // do not leave the test early, which lets it get there.
    Time::SetTimeScale(0.0f);
    world.Seconds(1.0f);
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo(0).normalizedTime(), 0.0f);
    EXPECT_NEAR(unscaled.GetCurrentStateInfo(0).normalizedTime(), 0.5f, 1e-3f);
    Time::SetTimeScale(1.0f);
}

TEST_F(AnimatorTest, ParametersReadBackByNameOrIdWithDefaults) {
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1.0f);
    animator.SetBool(Animator::StringToHash("Run"), true);
    EXPECT_TRUE(animator.GetBool("Run"));
    EXPECT_TRUE(animator.GetBool(Animator::StringToHash("Run")));
    EXPECT_TRUE(animator.HasParameter("Attack"));
    EXPECT_FALSE(animator.HasParameter("Jump"));
    static_assert(Animator::StringToHash("Run") != Animator::StringToHash("run"));
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreIgnoredWithOneWarningEach) {
    // Earlier lines must not enter the counts below.
    Log::ClearCaptured();
    animator.SetBool("Jump", true);
    animator.SetBool("Jump", true);
    animator.SetFloat("Run", 3.0f);
    EXPECT_FALSE(animator.GetBool("Jump"));
    EXPECT_FALSE(animator.GetBool("Run"));
    int jump = 0, mismatch = 0;
    for (const std::string& line : Log::Lines()) {
        // Each search adds 0 or 1. Two writes and one read of Jump still make a single warning,
        // and the mistyped float write leaves the bool Run false.
        jump += line.find("\"Jump\" does not exist") != std::string::npos;
        mismatch += line.find("\"Run\" is a bool, not a float") != std::string::npos;
    }
    EXPECT_EQ(jump, 1);
    EXPECT_EQ(mismatch, 1);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndRefusesUnknownOnes) {
    // The third argument is the normalized time to start at, and the jump shows without a frame in
    // between.
    animator.Play("Die", 0, 0.5f);
    EXPECT_EQ(State(), "Die");
    EXPECT_FLOAT_EQ(animator.GetCurrentStateInfo(0).normalizedTime(), 0.5f);
    EXPECT_THROW(animator.Play("Fly"), std::invalid_argument);
    // With a controller set, a layer past the end throws; Fighter has layer 0 alone.
    EXPECT_THROW(animator.GetCurrentStateInfo(1), std::out_of_range);
}

TEST_F(AnimatorTest, LayersRunSideBySideOverTheSameParameters) {
    AnimatorController c = Fighter();
    AnimatorLayer      upper;
    upper.Name        = "Upper";
    upper.States      = {{"Relaxed"}, {"Aim"}};
    upper.DefaultState = "Relaxed";
    upper.Transitions = {{"Relaxed", "Aim", {C::IsTrue("Run")}}};
    c.Layers.push_back(upper);
    animator.SetController(c);
    // The layers share one set of parameters, so a single change moves both in the same frame.
    animator.SetBool("Run", true);
    world.Frames(1);
    EXPECT_TRUE(animator.IsInState(0, "Run"));
    EXPECT_TRUE(animator.IsInState(1, "Aim"));
    EXPECT_TRUE(animator.IsInState(1, "Upper.Aim"));
    EXPECT_EQ(animator.layerCount(), 2);
}

TEST(AnimatorWithoutController, AnswersAsPlayingNothing) {
    World     world;
    Animator& a = world.CreateEntity("Bare").AddComponent<Animator>();
    world.Frames(2);
    EXPECT_FALSE(a.IsInState(0, "Idle"));
    // Layer 3 does not throw here, unlike on an animator that has a controller: the answer is an
    // empty reading.
    EXPECT_EQ(a.GetCurrentStateInfo(3).length(), 0.0f);
    a.SetTrigger("Attack");
    EXPECT_FALSE(a.HasParameter("Attack"));
}

TEST(AnimatorSystemTest, DestroyedAnimatorsLeaveTheSystem) {
    World   world;
    Entity& e = world.CreateEntity("A");
    e.AddComponent<Animator>(Fighter());
    ASSERT_NE(world.GetSubsystem<AnimatorSystem>(), nullptr);
    EXPECT_EQ(world.GetSubsystem<AnimatorSystem>()->count(), 1u);
    world.Destroy(e);
    // Frames pass before the count is read, giving the destruction time to reach the system.
    world.Frames(2);
    EXPECT_EQ(world.GetSubsystem<AnimatorSystem>()->count(), 0u);
}

// ---- controller data --------------------------------------------------------------------------

struct BadController {
    // Serves twice: as the fragment the exception text must contain and as the description when
    // nothing is thrown.
    const char*                             Problem;
    std::function<void(AnimatorController&)> Break;
};

class ControllerValidation : public ::testing::TestWithParam<BadController> {};

TEST_P(ControllerValidation, RejectsWithAMessageNamingTheProblem) {
    AnimatorController c = Fighter();
    // The controller is valid until this one change, so the message can be tied to it.
    GetParam().Break(c);
    try {
        c.Validate();
        // FAIL returns from the test instead of throwing invalid_argument, so the handler below
        // does not swallow it.
        FAIL() << "accepted a controller where " << GetParam().Problem;
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().Problem), std::string::npos) << e.what();
    }
}

// The cases alter Fighter by index, so \"leads to an unknown state\" concerns transition 2, Idle
// to Run. A condition can name a real parameter and still be refused, when its comparison does not
// fit the parameter's type.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControllerValidation,
    ::testing::Values(
        BadController{"there is no layer", [](AnimatorController& c) { c.Layers.clear(); }},
        BadController{"there is no state", [](AnimatorController& c) { c.Layers[0].States.clear(); }},
        BadController{"\"Idle\" in layer \"Base Layer\" is declared twice",
                      [](AnimatorController& c) { c.Layers[0].States.push_back({"Idle"}); }},
        BadController{"\"Run\" is declared twice", [](AnimatorController& c) { c.Parameters.push_back({"Run"}); }},
        BadController{"default state \"Sleep\"", [](AnimatorController& c) { c.Layers[0].DefaultState = "Sleep"; }},
        BadController{"leads to an unknown state", [](AnimatorController& c) { c.Layers[0].Transitions[2].To = "Fly"; }},
        BadController{"starts from an unknown state", [](AnimatorController& c) { c.Layers[0].Transitions[2].From = "Fly"; }},
        BadController{"unknown parameter \"Jump\"",
                      [](AnimatorController& c) { c.Layers[0].Transitions[2].Conditions = {C::IsTrue("Jump")}; }},
        BadController{"compares \"Run\", which is not a float",
                      [](AnimatorController& c) { c.Layers[0].Transitions[2].Conditions = {C::Greater("Run", 1)}; }},
        BadController{"tests the float \"Speed\" as a bool",
                      [](AnimatorController& c) { c.Layers[0].Transitions[2].Conditions = {C::IsTrue("Speed")}; }},
        BadController{"only a bool can be",
                      [](AnimatorController& c) { c.Layers[0].Transitions[2].Conditions = {C::IsFalse("Attack")}; }},
        BadController{"bad length", [](AnimatorController& c) { c.Layers[0].States[0].Length = -1.0f; }},
        BadController{"bad exit time", [](AnimatorController& c) { c.Layers[0].Transitions[4].ExitTime = -0.5f; }},
        BadController{"which is not a float parameter",
                      [](AnimatorController& c) { c.Layers[0].States[1].SpeedParameter = "Run"; }}));

TEST(AnimatorControllerData, LoadsFromAJsonAssetAndRefusesABadOne) {
    World world;
    Resources::RegisterText("Animators/Blinker", R"({
        "Parameters": [{"Name": "Blink", "Type": 2}],
        "Layers": [{"States": [{"Name": "Open", "Length": 3}, {"Name": "Shut", "Length": 0.1, "Loop": false}],
                    "Transitions": [{"From": "Open", "To": "Shut", "Conditions": [{"Parameter": "Blink"}]},
                                    {"From": "Shut", "To": "Open", "HasExitTime": true}]}]
    })");
    Animator& a = world.CreateEntity("Eye").AddComponent<Animator>(Resources::Load<AnimatorController>("Animators/Blinker"));
    a.SetTrigger("Blink");
    world.Frames(1);
    EXPECT_TRUE(a.IsInState(0, "Shut"));
    // Shut lasts 0.1 s, so after 0.12 s its exit-time transition has led back to Open.
    world.Seconds(0.12f);
    EXPECT_TRUE(a.IsInState(0, "Open"));

    Resources::RegisterText("Animators/Broken", R"({"Parameters": [], "Layers": [{"States": []}]})");
    EXPECT_THROW(a.SetController(Resources::Load<AnimatorController>("Animators/Broken")), std::invalid_argument);
    EXPECT_TRUE(a.IsInState(0, "Open")); // the old controller stays
    // Registered texts belong to Resources and not to this world, so they are dropped by hand.
    Resources::ForgetRegisteredTexts();
}

} // namespace
