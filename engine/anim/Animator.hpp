#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/AnimatorStateInfo.hpp"
#include "engine/core/Component.hpp"

namespace engine {

enum class AnimatorUpdateMode {
    Normal,       // scaled time: stops while the time scale is 0
    UnscaledTime, // real time
};

// Plays an AnimatorController: keeps its parameters and, per layer, the current state and its
// normalized time. The AnimatorSystem advances every enabled animator in the frame's animation
// phase (after Update and routines, before LateUpdate), so a trigger set in Update is taken the same
// frame and LateUpdate sees the new state. A disabled animator, or one on an inactive entity, does
// nothing; it keeps its state and parameters for when it is enabled again. Parameters that the
// controller does not declare, or of another type, are ignored with one warning per name.
class Animator : public Component {
    struct Parameter {
        int                   Hash;
        std::string           Name;
        AnimatorParameterType Type;
        bool                  Bool  = false;
        float                 Float = 0.0f;
    };
    struct Condition {
        int                   Parameter;
        AnimatorConditionMode Mode;
        float                 Threshold;
    };
    struct Transition {
        int                    From; // -1: any state
        int                    To;
        std::vector<Condition> Conditions;
        bool                   HasExitTime;
        float                  ExitTime;
        bool                   CanTransitionToSelf;
    };
    struct Layer {
        // The any-state transitions first, then each state's own, grouped by state in the controller's
        // order: a tick reads only those that can fire.
        std::vector<Transition> Transitions;
        std::vector<int>        StateBegin; // a state's own start in Transitions; one past the last state's end
        int                     AnyCount = 0;
        int                     State          = 0;
        float                   NormalizedTime = 0.0f;
        bool                    JustEntered    = true;
    };

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<Parameter>                    _parameters;
    std::vector<Layer>                        _layers;
    float                                     _speed      = 1.0f;
    AnimatorUpdateMode                        _updateMode = AnimatorUpdateMode::Normal;
    mutable std::vector<std::string>          _warned;

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    Animator() = default;
    explicit Animator(AnimatorController controller);

    // Validates the controller (see AnimatorController::Validate), then starts every layer in its
    // default state with the parameters at their defaults.
    void SetController(AnimatorController controller);
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return _controller.get(); }

    // A stable id for a parameter or state name, for the id overloads below.
    static constexpr int StringToHash(std::string_view name) {
        std::uint32_t h = 2166136261u; // FNV-1a
        for (char c : name) {
            h ^= static_cast<unsigned char>(c);
            h *= 16777619u;
        }
        return static_cast<int>(h);
    }

    // ---- parameters
    void  SetBool(std::string_view name, bool value);
    void  SetBool(int id, bool value);
    bool  GetBool(std::string_view name) const;
    bool  GetBool(int id) const;
    void  SetFloat(std::string_view name, float value);
    void  SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    // Stays set until a transition that tests it fires, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);
    bool HasParameter(std::string_view name) const { return Find(StringToHash(name)) != nullptr; }

    // ---- states
    // With no controller: an empty info and false for every layer. With one, a layer that does not
    // exist throws std::out_of_range.
    AnimatorStateInfo GetCurrentStateInfo(int layer) const;
    // The same facts without building the info's names, for readers that ask every frame. False when
    // there is no controller.
    bool CurrentState(int layer, const AnimatorState*& state, float& normalizedTime) const;
    // Whether `name` is the layer's current state, by its own name or its "Layer.State" path.
    bool IsCurrentState(int layer, std::string_view name) const;
    bool              IsInState(int layer, std::string_view stateName) const;
    int               layerCount() const { return static_cast<int>(_layers.size()); }
    // Jumps to a state at once. Throws std::invalid_argument for an unknown state.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);

    float              speed() const { return _speed; }
    void               SetSpeed(float speed) { _speed = speed; }
    AnimatorUpdateMode updateMode() const { return _updateMode; }
    void               SetUpdateMode(AnimatorUpdateMode mode) { _updateMode = mode; }

    // Advances time and takes at most one transition per layer. The AnimatorSystem calls it; it does
    // nothing while the animator is not active and enabled.
    void Tick(float deltaTime);

private:
    Parameter*       Find(int hash);
    const Parameter* Find(int hash) const;
    Parameter*       Expect(int hash, std::string_view name, AnimatorParameterType type);
    const Parameter* Expect(int hash, std::string_view name, AnimatorParameterType type) const;
    void             Warn(std::string_view name, const std::string& message) const;
    std::string      NameOf(int hash) const;
    const AnimatorLayer& LayerData(int layer) const;
    float            EffectiveSpeed(const AnimatorState& state) const;
    bool             Holds(const Transition& t) const;
    static bool      ExitReached(const Transition& t, bool loop, float previous, float now);
    void             Take(Layer& layer, const Transition& t);
};

} // namespace engine
