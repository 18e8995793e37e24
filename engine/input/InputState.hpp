#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Subsystem.hpp"
#include "engine/input/Key.hpp"
#include "engine/input/ScriptedInput.hpp"
#include "engine/input/Touch.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {

// Something that turns the frame's touches into input of its own (the on-screen joystick). Called
// once per frame, right after the touches are prepared.
class ITouchProcessor {
public:
    virtual ~ITouchProcessor() = default;
    virtual void ProcessTouches(class InputState& state) = 0;
};

// The current World's input. Fed events queue up; a frame's input is prepared once, on the first of:
// UIInput::Process() from the platform before the frame, any read during the frame, or the World's
// animation phase. Preparing ages last frame's touches (Ended and Cancelled ones go, the others turn
// Stationary), feeds the scripted entries due, then applies the queued events in order:
// down -> Began, move -> Moved (a touch that began this frame stays Began), up -> Ended.
// A finger that goes down and up between two frames still shows Began for one frame and Ended
// the next: events that would end a touch in the frame it began wait for the next frame.
class InputState : public Subsystem {
public:
    enum class EventKind { Down, Move, Up, Cancel };
    struct FingerEvent {
        int       FingerId;
        Vector2   Position;
        EventKind Kind;
    };

private:
    struct AxisOverride {
        std::string Axis;
        float       Value;
    };
    std::vector<Touch>              _touches;
    std::vector<FingerEvent>        _pending;
    std::vector<FingerEvent>        _deferred;   // scratch, reused
    std::vector<int>                _ignored;    // fingers that do not count (multi-touch off)
    std::vector<std::pair<Key, bool>> _pendingKeys;
    std::array<bool, static_cast<int>(Key::Count)> _keys{};
    std::array<bool, static_cast<int>(Key::Count)> _keysDown{};
    std::array<bool, static_cast<int>(Key::Count)> _keysUp{};
    std::vector<AxisOverride>       _overrides;
    std::vector<ITouchProcessor*>   _processors;
    ScriptedInput                   _script;
    Vector2                         _controllerStick;
    Vector2                         _joystick;   // summed from the processors each frame
    bool                            _multiTouch     = true;
    bool                            _preparing      = false;
    std::uint64_t                   _preparedFrame  = 0;

    static InputState* s_instance;

public:
    static constexpr float ControllerDeadZone = 0.15f;

    InputState();
    ~InputState() override;

    static InputState& Current();
    static InputState* Existing() { return s_instance; }

    // Makes sure the input of `frame` is prepared (at most once per frame).
    void Prepare(std::uint64_t frame);
    // Prepares the running frame (Time::frameCount()).
    void PrepareCurrent();
    std::uint64_t preparedFrame() const { return _preparedFrame; }

    void Animate(float deltaTime, float unscaledDelta) override;

    // Reading (does not prepare; the Input facade does)
    const std::vector<Touch>& touches() const { return _touches; }
    const Touch*              FindTouch(int fingerId) const;
    bool                      multiTouchEnabled() const { return _multiTouch; }
    void                      SetMultiTouchEnabled(bool enabled) { _multiTouch = enabled; }
    float                     Axis(std::string_view name) const; // throws for an unknown axis
    bool                      IsKeyHeld(engine::Key key) const { return _keys[Index(key)]; }
    bool                      IsKeyDown(engine::Key key) const { return _keysDown[Index(key)]; }
    bool                      IsKeyUp(engine::Key key) const { return _keysUp[Index(key)]; }
    Vector2                   joystick() const { return _joystick; }
    Vector2                   controllerStick() const { return _controllerStick; }

    // Feeding
    void           Put(const FingerEvent& event) { _pending.push_back(event); }
    void           PutKey(engine::Key key, bool down) { _pendingKeys.emplace_back(key, down); }
    void           ReleaseAll();
    void           SetControllerStick(const Vector2& stick);
    void           SetAxisOverride(std::string_view axis, float value);
    void           ClearAxisOverride(std::string_view axis);
    ScriptedInput& script() { return _script; }

    // Touch processors (the joystick) add what they read here while processing.
    void AddProcessor(ITouchProcessor& processor);
    void RemoveProcessor(ITouchProcessor& processor);
    void AddJoystick(const Vector2& value) { _joystick += value; }

private:
    static int Index(engine::Key key) { return static_cast<int>(key); }
    static void CheckAxisName(std::string_view name);
    void AgeTouches();
    void ApplyFingerEvents();
    void ApplyKeys();
    bool IsIgnored(int fingerId) const;
    Touch* FindMutable(int fingerId);
};

} // namespace engine
