/*
 * Checks a controller's data and looks parameters up by name. Validate takes the parameters first,
 * then for each layer the states, the default state and the transitions, so that a reference is
 * looked up only among names already known to be unique and not empty. The first problem ends the
 * pass with an exception whose text says where it lies; the controller itself is never changed.
 */
#include "engine/anim/AnimatorController.hpp"

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// Never returns, so callers can use what they tested without an else: ValidateCondition reads
// p->Type right after failing on a null p.
[[noreturn]] void Fail(const std::string& message) { throw std::invalid_argument("AnimatorController: " + message); }

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// The result points into layer.States and lasts only until that vector changes. Names must match
// exactly, case included.
const AnimatorState* FindState(const AnimatorLayer& layer, std::string_view name) {
    for (const AnimatorState& s : layer.States)
        if (s.Name == name) return &s;
    return nullptr;
}

void ValidateCondition(const AnimatorController& c, const AnimatorCondition& condition, const std::string& where) {
    const AnimatorParameter* p = c.FindParameter(condition.Parameter);
    if (!p) Fail(where + " tests the unknown parameter " + Quote(condition.Parameter));
    const bool isFloat = p->Type == AnimatorParameterType::Float;
    switch (condition.Mode) {
        // A trigger passes here as a bool does; only a float is refused.
        case AnimatorConditionMode::If:
            if (isFloat) Fail(where + " tests the float " + Quote(p->Name) + " as a bool");
            break;
        // Stricter than If: a trigger can be tested for being set, but not for being unset.
        case AnimatorConditionMode::IfNot:
            if (p->Type != AnimatorParameterType::Bool) Fail(where + " tests " + Quote(p->Name) + " for false, which only a bool can be");
            break;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
            if (!isFloat) Fail(where + " compares " + Quote(p->Name) + ", which is not a float");
            // A comparison with NaN is always false, so such a condition could never hold.
            if (!std::isfinite(condition.Threshold)) Fail(where + " has a threshold that is not finite");
            break;
        default: Fail(where + " has an unknown condition mode");
    }
}

} // namespace

const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const AnimatorParameter& p : Parameters)
        if (p.Name == name) return &p;
    return nullptr;
}

void AnimatorController::Validate() const {
    for (std::size_t i = 0; i < Parameters.size(); ++i) {
        const AnimatorParameter& p = Parameters[i];
        if (p.Name.empty()) Fail("parameter " + std::to_string(i) + " has no name");
        // Looks only at earlier entries, so each pair is compared once. A duplicate must be
        // refused because FindParameter returns the first match and would never reach the second.
        for (std::size_t j = 0; j < i; ++j)
            if (Parameters[j].Name == p.Name) Fail("the parameter " + Quote(p.Name) + " is declared twice");
        if (p.Type != AnimatorParameterType::Bool && p.Type != AnimatorParameterType::Float &&
            p.Type != AnimatorParameterType::Trigger)
            Fail("the parameter " + Quote(p.Name) + " has an unknown type");
    }
    if (Layers.empty()) Fail("there is no layer");
    for (const AnimatorLayer& layer : Layers) {
        const std::string in = " in layer " + Quote(layer.Name);
        if (layer.States.empty()) Fail("there is no state" + in);
        for (std::size_t i = 0; i < layer.States.size(); ++i) {
            const AnimatorState& s = layer.States[i];
            if (s.Name.empty()) Fail("state " + std::to_string(i) + in + " has no name");
            // The name is reserved: as a transition's From it stands for every state, so a state
            // called that could not be told apart as a source.
            if (s.Name == AnimatorTransition::AnyState) Fail("a state" + in + " may not be called " + Quote(s.Name));
            for (std::size_t j = 0; j < i; ++j)
                if (layer.States[j].Name == s.Name) Fail("the state " + Quote(s.Name) + in + " is declared twice");
            // Zero is accepted. The finite test is needed beside the sign test, since NaN < 0 is
            // false and would slip through.
            if (!std::isfinite(s.Length) || s.Length < 0.0f) Fail("the state " + Quote(s.Name) + in + " has a bad length");
            // Zero and negative speeds pass; only NaN and the infinities are refused.
            if (!std::isfinite(s.Speed)) Fail("the state " + Quote(s.Name) + in + " has a speed that is not finite");
            if (!s.SpeedParameter.empty()) {
                const AnimatorParameter* p = FindParameter(s.SpeedParameter);
                if (!p || p->Type != AnimatorParameterType::Float)
                    Fail("the state " + Quote(s.Name) + in + " takes its speed from " + Quote(s.SpeedParameter) +
                         ", which is not a float parameter");
            }
        }
        // An empty default means the first state, which exists because a layer without states has
        // failed above.
        if (!layer.DefaultState.empty() && !FindState(layer, layer.DefaultState))
            Fail("the default state " + Quote(layer.DefaultState) + in + " does not exist");
        for (std::size_t i = 0; i < layer.Transitions.size(); ++i) {
            const AnimatorTransition& t     = layer.Transitions[i];
            // Built before the checks so that they all name the transition alike, for example:
            // transition 0 (Idle -> Walk) in layer "Base Layer".
            const std::string         where = "transition " + std::to_string(i) + " (" + t.From + " -> " + t.To + ")" + in;
            if (t.From != AnimatorTransition::AnyState && !FindState(layer, t.From)) Fail(where + " starts from an unknown state");
            // AnyState is no exception here: it is valid only as a source, and no state can bear
            // the name.
            if (!FindState(layer, t.To)) Fail(where + " leads to an unknown state");
            // ExitTime is looked at only when HasExitTime is set. Values above 1 are accepted, as
            // normalized time keeps growing past the first pass.
            if (t.HasExitTime && (!std::isfinite(t.ExitTime) || t.ExitTime < 0.0f)) Fail(where + " has a bad exit time");
            for (const AnimatorCondition& condition : t.Conditions) ValidateCondition(*this, condition, where);
        }
    }
}

} // namespace engine
