#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/Touch.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {

class InputState;

// Input planned by frame number, for tests and the autoplay driver: each entry is fed when the input
// of frame `frame` (Time::frameCount() during that frame) is prepared; entries for frames already
// past are fed at the next preparation. Axis values hold from their frame until changed or cleared.
// Each World's InputState owns one: ScriptedInput::Current().
class ScriptedInput {
public:
    struct TouchEntry {
        std::uint64_t Frame;
        int           FingerId;
        Vector2       Position;
        TouchPhase    Phase;
    };
    struct AxisEntry {
        std::uint64_t Frame;
        std::string   Axis;
        float         Value;
        bool          Clear;
    };

private:
    std::vector<TouchEntry> _touches; // in the order they were put
    std::vector<AxisEntry>  _axes;

public:
    static ScriptedInput& Current();

    void PutTouch(std::uint64_t frame, int fingerId, const Vector2& position, TouchPhase phase);
    void PutAxis(std::uint64_t frame, std::string axis, float value);
    void ClearAxis(std::uint64_t frame, std::string axis);
    // A finger down on `frame` and up `holdFrames` frames later (at least one), at the same point.
    void Tap(std::uint64_t frame, int fingerId, const Vector2& position, int holdFrames = 1);
    // A finger down at `from`, moving in a straight line to `to` over `frames` frames, then up.
    void Drag(std::uint64_t frame, int fingerId, const Vector2& from, const Vector2& to, int frames);

    void Clear();
    bool empty() const { return _touches.empty() && _axes.empty(); }
    // The frame number of the next frame to run, for planning from between frames.
    static std::uint64_t NextFrame();

    // Feeds every entry up to and including `frame` into the state (InputState's side).
    void FeedUpTo(std::uint64_t frame, InputState& state);
};

} // namespace engine
