#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/Json.hpp"

namespace engine {

enum class AnimatorParameterType { Bool, Float, Trigger };

// A named value that transitions test; triggers are bools that a transition clears when it fires.
struct AnimatorParameter {
    std::string           Name;
    AnimatorParameterType Type         = AnimatorParameterType::Bool;
    bool                  DefaultBool  = false;
    float                 DefaultFloat = 0.0f;
};

enum class AnimatorConditionMode {
    If,      // a bool is true, or a trigger is set
    IfNot,   // a bool is false
    Greater, // a float is above the threshold
    Less,    // a float is below the threshold
};

struct AnimatorCondition {
    AnimatorConditionMode Mode = AnimatorConditionMode::If;
    std::string           Parameter;
    float                 Threshold = 0.0f;

    static AnimatorCondition IsTrue(std::string parameter) { return {AnimatorConditionMode::If, std::move(parameter), 0.0f}; }
    static AnimatorCondition IsFalse(std::string parameter) { return {AnimatorConditionMode::IfNot, std::move(parameter), 0.0f}; }
    static AnimatorCondition Trigger(std::string parameter) { return IsTrue(std::move(parameter)); }
    static AnimatorCondition Greater(std::string parameter, float threshold) {
        return {AnimatorConditionMode::Greater, std::move(parameter), threshold};
    }
    static AnimatorCondition Less(std::string parameter, float threshold) {
        return {AnimatorConditionMode::Less, std::move(parameter), threshold};
    }
};

// A move from one state (or from any state) to another, taken at once when every condition holds and,
// with an exit time, once the state's normalized time has reached it: for a looping state an exit time
// below 1 is met once per loop, as the time passes it. Transitions are instant (no blending).
struct AnimatorTransition {
    static constexpr std::string_view AnyState = "AnyState";

    std::string                    From;
    std::string                    To;
    std::vector<AnimatorCondition> Conditions;
    bool                           HasExitTime = false;
    float                          ExitTime    = 1.0f;
    // For transitions from any state: whether it may restart the state it leads to. Off by default,
    // so a bool condition that stays true does not restart the state every frame.
    bool CanTransitionToSelf = false;
};

// A named state and the length of the motion it plays. Speed multiplies the playback; with a
// SpeedParameter, that float parameter multiplies it too.
struct AnimatorState {
    std::string Name;
    float       Length = 1.0f; // seconds at speed 1
    bool        Loop   = true;
    float       Speed  = 1.0f;
    std::string SpeedParameter;
};

// One state machine; the layers of a controller run side by side over the same parameters.
struct AnimatorLayer {
    std::string                     Name = "Base Layer";
    std::string                     DefaultState; // empty: the first state
    std::vector<AnimatorState>      States;
    std::vector<AnimatorTransition> Transitions;
};

// The data an Animator plays: parameters and layers of states and transitions. Plain records, so a
// controller can live in a JSON asset.
struct AnimatorController {
    std::vector<AnimatorParameter> Parameters;
    std::vector<AnimatorLayer>     Layers;

    // Throws std::invalid_argument naming the first problem: no layer, a layer without states,
    // duplicate or empty names, a transition to or from an unknown state, a condition on an unknown
    // parameter or of the wrong kind for it, a length, speed or exit time that is negative or not finite.
    void Validate() const;

    const AnimatorParameter* FindParameter(std::string_view name) const;
};

ENGINE_JSON_RECORD(AnimatorParameter, Name, Type, DefaultBool, DefaultFloat)
ENGINE_JSON_RECORD(AnimatorCondition, Mode, Parameter, Threshold)
ENGINE_JSON_RECORD(AnimatorTransition, From, To, Conditions, HasExitTime, ExitTime, CanTransitionToSelf)
ENGINE_JSON_RECORD(AnimatorState, Name, Length, Loop, Speed, SpeedParameter)
ENGINE_JSON_RECORD(AnimatorLayer, Name, DefaultState, States, Transitions)
ENGINE_JSON_RECORD(AnimatorController, Parameters, Layers)

} // namespace engine
