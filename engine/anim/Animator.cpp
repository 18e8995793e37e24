/*
 * Runs layered state machines from a shared, read-only controller. Setting a controller compiles
 * its names into indices and groups each layer's transitions. From then on gameplay code writes
 * parameters through a checked lookup, and each tick advances a layer's normalized time, tests the
 * any-state transitions and then the current state's own, and takes the first that passes.
 * Parameters are shared by all layers, while state and time are kept per layer. A controller has
 * to be set before parameters or states can be used; without one, calls warn or return defaults.
 */
#include "engine/anim/Animator.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/anim/AnimatorSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace engine {
namespace {

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Bool: return "a bool";
        case AnimatorParameterType::Float: return "a float";
        case AnimatorParameterType::Trigger: return "a trigger";
    }
    return "unknown";
}

// Returns the first match, or -1 when no state has the name.
int StateIndex(const AnimatorLayer& layer, std::string_view name) {
    for (std::size_t i = 0; i < layer.States.size(); ++i)
        if (layer.States[i].Name == name) return static_cast<int>(i);
    return -1;
}

} // namespace

Animator::Animator(AnimatorController controller) { SetController(std::move(controller)); }

void Animator::OnEnable() { AnimatorSystem::Current().Register(*this); }

void Animator::OnDisable() {
    // The world may have no animator system at this point, and then there is nothing to unregister
    // from.
    if (auto* system = entity().world().GetSubsystem<AnimatorSystem>()) system->Unregister(*this);
}

// ---- controller ----------------------------------------------------------------

void Animator::SetController(AnimatorController controller) {
    // Each call makes a new shared object, so the controller is validated every time. Animators
    // that should share one controller and its check need the pointer overload.
    SetController(std::make_shared<const AnimatorController>(std::move(controller)));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (!controller) {
        _controller.reset();
        _parameters.clear();
        _layers.clear();
        return;
    }
    // A controller is immutable: one shared by a whole horde is checked once.
    static std::weak_ptr<const AnimatorController> s_checked;
    // Two pointers share an owner when neither orders before the other. The weak pointer keeps the
    // control block alive, so a new controller cannot be mistaken for an old one that was freed.
    // Only the last one checked is remembered: setting A, B, A validates three times. If Validate
    // throws, the record and this animator stay as they were.
    if (s_checked.owner_before(controller) || controller.owner_before(s_checked)) {
        controller->Validate();
        s_checked = controller;
    }

    // Everything is built in locals and moved into the members at the end, so an exception on the
    // way leaves the previous controller in place and playing.
    std::vector<Parameter> parameters;
    for (const AnimatorParameter& p : controller->Parameters)
        parameters.push_back(Parameter{StringToHash(p.Name), p.Name, p.Type, p.DefaultBool, p.DefaultFloat});
    // Lookups compare the hash alone, so two parameters with equal hashes could not be told apart.
    // Each pair is compared once.
    for (std::size_t i = 0; i < parameters.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (parameters[i].Hash == parameters[j].Hash)
                throw std::invalid_argument("AnimatorController: the parameters \"" + parameters[j].Name + "\" and \"" +
                                            parameters[i].Name + "\" share an id");

    auto parameterIndex = [&](const std::string& name) {
        for (std::size_t i = 0; i < parameters.size(); ++i)
            if (parameters[i].Name == name) return static_cast<int>(i);
        return -1;
    };
    std::vector<Layer> layers;
    for (const AnimatorLayer& data : controller->Layers) {
        Layer layer;
        // An empty default name means the first state.
        layer.State = data.DefaultState.empty() ? 0 : StateIndex(data, data.DefaultState);
        std::vector<Transition> compiledAll;
        for (const AnimatorTransition& t : data.Transitions) {
            // Names become indices here, so testing a transition during a tick compares no
            // strings. A From of -1 marks an any-state transition.
            Transition compiled{t.From == AnimatorTransition::AnyState ? -1 : StateIndex(data, t.From),
                                StateIndex(data, t.To),
                                {},
                                t.HasExitTime,
                                t.ExitTime,
                                t.CanTransitionToSelf};
            for (const AnimatorCondition& c : t.Conditions)
                compiled.Conditions.push_back(Condition{parameterIndex(c.Parameter), c.Mode, c.Threshold});
            compiledAll.push_back(std::move(compiled));
        }
        // Stable grouping: within a group the controller's order decides which transition wins.
        const int states = static_cast<int>(data.States.size());
        // With two states and From values 1, -1, 0, 1, the result is the any-state entry, state
        // 0's entry, then state 1's two in their original order. AnyCount is 1 and StateBegin is
        // {1, 2, 4}.
        for (Transition& t : compiledAll)
            if (t.From < 0) layer.Transitions.push_back(std::move(t));
        layer.AnyCount = static_cast<int>(layer.Transitions.size());
        for (int s = 0; s < states; ++s) {
            layer.StateBegin.push_back(static_cast<int>(layer.Transitions.size()));
            // Moving an entry empties its conditions but leaves the From integer readable, so
            // later passes can still test it and each entry is placed in one group.
            for (Transition& t : compiledAll)
                if (t.From == s) layer.Transitions.push_back(std::move(t));
        }
        // The closing entry lets the last state use StateBegin[s + 1] as its end, like the others.
        // A state without transitions gets an empty range.
        layer.StateBegin.push_back(static_cast<int>(layer.Transitions.size()));
        layers.push_back(std::move(layer));
    }
    _controller = std::move(controller);
    _parameters = std::move(parameters);
    // The new layers start in their default states, so setting the same controller again also
    // restarts playback and resets the parameters.
    _layers     = std::move(layers);
    _warned.clear();
}

// ---- parameters ----------------------------------------------------------------

Animator::Parameter* Animator::Find(int hash) {
    for (Parameter& p : _parameters)
        if (p.Hash == hash) return &p;
    return nullptr;
}

const Animator::Parameter* Animator::Find(int hash) const {
    for (const Parameter& p : _parameters)
        if (p.Hash == hash) return &p;
    return nullptr;
}

void Animator::Warn(std::string_view name, const std::string& message) const {
    // The key is the name alone, whatever the message: once a name has been reported, a different
    // problem with it stays silent until another controller is set.
    if (std::find(_warned.begin(), _warned.end(), name) != _warned.end()) return;
    _warned.emplace_back(name);
    Log::Warning("Animator on \"" + entity().name() + "\": " + message);
}

// A hash cannot be turned back into its name, so "#" and the number stand in for it. That text is
// also the warning key, so using one missing parameter by name and by id gives two warnings.
std::string Animator::NameOf(int hash) const { return "#" + std::to_string(hash); }

// The typed setters and getters all pass through here. A null result makes setters do nothing and
// getters return false or 0.
const Animator::Parameter* Animator::Expect(int hash, std::string_view name, AnimatorParameterType type) const {
    const Parameter* p = Find(hash);
    if (!p) {
        Warn(name, _controller ? "parameter \"" + std::string(name) + "\" does not exist"
                               : "no controller, so no parameter \"" + std::string(name) + "\"");
        return nullptr;
    }
    if (p->Type != type) {
        Warn(name, "parameter \"" + p->Name + "\" is " + TypeName(p->Type) + ", not " + TypeName(type));
        return nullptr;
    }
    return p;
}

Animator::Parameter* Animator::Expect(int hash, std::string_view name, AnimatorParameterType type) {
    // Casting const away is valid because this overload runs on a non-const animator, whose
    // parameters are modifiable.
    return const_cast<Parameter*>(static_cast<const Animator&>(*this).Expect(hash, name, type));
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = Expect(StringToHash(name), name, AnimatorParameterType::Bool)) p->Bool = value;
}
void Animator::SetBool(int id, bool value) {
    if (Parameter* p = Expect(id, NameOf(id), AnimatorParameterType::Bool)) p->Bool = value;
}
bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Expect(StringToHash(name), name, AnimatorParameterType::Bool);
    return p && p->Bool;
}
bool Animator::GetBool(int id) const {
    const Parameter* p = Expect(id, NameOf(id), AnimatorParameterType::Bool);
    return p && p->Bool;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = Expect(StringToHash(name), name, AnimatorParameterType::Float)) p->Float = value;
}
void Animator::SetFloat(int id, float value) {
    if (Parameter* p = Expect(id, NameOf(id), AnimatorParameterType::Float)) p->Float = value;
}
float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Expect(StringToHash(name), name, AnimatorParameterType::Float);
    return p ? p->Float : 0.0f;
}
float Animator::GetFloat(int id) const {
    const Parameter* p = Expect(id, NameOf(id), AnimatorParameterType::Float);
    return p ? p->Float : 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
    // A trigger is stored in the same Bool field as a bool parameter; its type is what lets Take
    // clear it after use.
    if (Parameter* p = Expect(StringToHash(name), name, AnimatorParameterType::Trigger)) p->Bool = true;
}
void Animator::SetTrigger(int id) {
    if (Parameter* p = Expect(id, NameOf(id), AnimatorParameterType::Trigger)) p->Bool = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = Expect(StringToHash(name), name, AnimatorParameterType::Trigger)) p->Bool = false;
}
void Animator::ResetTrigger(int id) {
    if (Parameter* p = Expect(id, NameOf(id), AnimatorParameterType::Trigger)) p->Bool = false;
}

// ---- states --------------------------------------------------------------------

const AnimatorLayer& Animator::LayerData(int layer) const {
    // With no controller layerCount is 0, so any index would throw; callers therefore check for a
    // controller first.
    if (layer < 0 || layer >= layerCount())
        throw std::out_of_range("Animator on \"" + entity().name() + "\": there is no layer " + std::to_string(layer) +
                                " (the controller has " + std::to_string(layerCount()) + ")");
    return _controller->Layers[static_cast<std::size_t>(layer)];
}

float Animator::EffectiveSpeed(const AnimatorState& state) const {
    // The factors multiply: animator speed 2, state speed 0.5 and a speed parameter of 3 give 3. A
    // parameter that is not found is left out without a warning.
    float speed = _speed * state.Speed;
    if (!state.SpeedParameter.empty())
        if (const Parameter* p = Find(StringToHash(state.SpeedParameter))) speed *= p->Float;
    return speed;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (!_controller) return {};
    const AnimatorLayer& data  = LayerData(layer);
    const Layer&         run   = _layers[static_cast<std::size_t>(layer)];
    const AnimatorState& state = data.States[static_cast<std::size_t>(run.State)];
    const float          speed = EffectiveSpeed(state);
    // Reports the length as played: 3 at speed -2 becomes 1.5. At speed 0 the plain length is
    // kept, which avoids dividing by zero.
    const float          length = speed != 0.0f ? state.Length / std::abs(speed) : state.Length;
    return AnimatorStateInfo(data.Name, state.Name, length, run.NormalizedTime, speed, state.Loop);
}

bool Animator::CurrentState(int layer, const AnimatorState*& state, float& normalizedTime) const {
    if (!_controller) return false;
    const AnimatorLayer& data = LayerData(layer);
    const Layer&         run  = _layers[static_cast<std::size_t>(layer)];
    // The pointer leads into the controller's own data, so it must not be kept past a change of
    // controller. When the call returns false, both outputs are left untouched.
    state          = &data.States[static_cast<std::size_t>(run.State)];
    normalizedTime = run.NormalizedTime;
    return true;
}

bool Animator::IsCurrentState(int layer, std::string_view name) const {
    const AnimatorState* state = nullptr;
    float                time  = 0.0f;
    if (!CurrentState(layer, state, time) || state->Name.empty()) return false;
    if (name == state->Name) return true;
    const std::string& layerName = LayerData(layer).Name;
    // Compares the path piece by piece without building a string. The length test comes first and
    // keeps the later indexing in range: "Base.Run" must have 4 + 1 + 3 characters.
    return name.size() == layerName.size() + 1 + state->Name.size() && name.substr(0, layerName.size()) == layerName &&
           name[layerName.size()] == '.' && name.substr(layerName.size() + 1) == state->Name;
}

bool Animator::IsInState(int layer, std::string_view stateName) const {
    return GetCurrentStateInfo(layer).IsName(stateName);
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!_controller) {
        Warn(stateName, "no controller, so no state \"" + std::string(stateName) + "\" to play");
        return;
    }
    const AnimatorLayer& data  = LayerData(layer);
    const int            index = StateIndex(data, stateName);
    // An unknown state throws and leaves the layer as it was, whereas a missing controller above
    // only warns.
    if (index < 0)
        throw std::invalid_argument("Animator on \"" + entity().name() + "\": there is no state \"" + std::string(stateName) +
                                    "\" in layer \"" + data.Name + "\"");
    Layer& run         = _layers[static_cast<std::size_t>(layer)];
    run.State          = index;
    // Negative, infinite and NaN times become 0. Values above 1 are kept and count as completed
    // passes.
    run.NormalizedTime = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f;
    run.JustEntered    = true;
}

// ---- the step ------------------------------------------------------------------

bool Animator::Holds(const Transition& t) const {
    // All conditions must hold, so a transition without conditions passes and depends on its exit
    // time alone.
    for (const Condition& c : t.Conditions) {
        const Parameter& p = _parameters[static_cast<std::size_t>(c.Parameter)];
        switch (c.Mode) {
            case AnimatorConditionMode::If:
                if (!p.Bool) return false;
                break;
            case AnimatorConditionMode::IfNot:
                if (p.Bool) return false;
                break;
            case AnimatorConditionMode::Greater:
                // Written as a negated comparison so that a NaN parameter fails the condition;
                // Less does the same.
                if (!(p.Float > c.Threshold)) return false;
                break;
            case AnimatorConditionMode::Less:
                if (!(p.Float < c.Threshold)) return false;
                break;
        }
    }
    return true;
}

bool Animator::ExitReached(const Transition& t, bool loop, float previous, float now) {
    if (!t.HasExitTime) return true;
    // Here the test stays true once the time has passed, so a condition that becomes true later
    // can still fire the transition.
    if (!loop || t.ExitTime >= 1.0f) return now >= t.ExitTime;
    // A looping state meets an exit time below 1 once per pass, as its time goes past it.
    return now >= t.ExitTime && std::floor(now - t.ExitTime) > std::floor(previous - t.ExitTime);
}

void Animator::Take(Layer& layer, const Transition& t) {
    // Only triggers tested by this transition are cleared; others stay set for later ticks. Layers
    // share the parameters, so a trigger used up here is already unset for the layers that follow
    // in the same tick.
    for (const Condition& c : t.Conditions) {
        Parameter& p = _parameters[static_cast<std::size_t>(c.Parameter)];
        if (p.Type == AnimatorParameterType::Trigger) p.Bool = false;
    }
    layer.State          = t.To;
    // Time that ran past the exit point is not carried over into the new state.
    layer.NormalizedTime = 0.0f;
    layer.JustEntered    = true;
}

void Animator::Tick(float deltaTime) {
    if (!_controller || !isActiveAndEnabled()) return;
    for (std::size_t li = 0; li < _layers.size(); ++li) {
        Layer&               layer = _layers[li];
        const AnimatorLayer& data  = _controller->Layers[li];
        const AnimatorState& state = data.States[static_cast<std::size_t>(layer.State)];

        // A state just entered counts as from before its start, so an exit time of 0 is met.
        const float previous = layer.JustEntered ? -1.0f : layer.NormalizedTime;
        layer.JustEntered    = false;
        const float speed    = EffectiveSpeed(state);
        // With length 2 and speed 1, a step of 0.5 adds 0.25. Looping states are not wrapped back
        // to 0, because ExitReached needs the whole passes: 2.3 means the third pass.
        if (state.Length > 0.0f) layer.NormalizedTime += deltaTime * speed / state.Length;
        else if (deltaTime > 0.0f) layer.NormalizedTime = std::max(layer.NormalizedTime, 1.0f); // an instant state
        // Playing backwards stops at the start of the state.
        layer.NormalizedTime = std::max(0.0f, layer.NormalizedTime);

        // Any-state transitions are tried before the state's own.
        const Transition* chosen = nullptr;
        const auto        tryRange = [&](int begin, int end) {
            for (int i = begin; i < end && !chosen; ++i) {
                const Transition& t = layer.Transitions[static_cast<std::size_t>(i)];
                // Without this check, an any-state transition whose conditions keep holding would
                // restart its own target on every tick.
                if (t.From < 0 && t.To == layer.State && !t.CanTransitionToSelf) continue;
                if (!Holds(t) || !ExitReached(t, state.Loop, previous, layer.NormalizedTime)) continue;
                chosen = &t;
            }
        };
        tryRange(0, layer.AnyCount);
        const auto own = static_cast<std::size_t>(layer.State);
        // The state's own transitions are looked at only when no any-state transition was chosen.
        if (!chosen) tryRange(layer.StateBegin[own], layer.StateBegin[own + 1]);
        // Taken after the search, so a layer changes state at most once per tick, and the new
        // state's time first advances on the next one.
        if (chosen) Take(layer, *chosen);
    }
}

} // namespace engine
