#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/math/Color.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

// What a tween changes. Begin runs once, when the tween first starts after its delay, so start
// values are read then and not at creation; Render sets the value for an eased progress (0 at the
// start, 1 at the end; Back and Elastic eases go beyond on purpose).
class TweenAction {
public:
    virtual ~TweenAction() = default;

    virtual void Begin() {}
    virtual void Render(float progress) = 0;

    // The end value counts from the start value instead of being absolute.
    virtual void SetRelative(bool /*relative*/) {}
    // Swaps the ends: jumps to the given value now and goes back to the current one.
    virtual void SetFrom() {}
};

// How each tweenable type blends between two values and adds an offset to a start.
template <class T> struct TweenMath;
template <> struct TweenMath<float> {
    static float Blend(float a, float b, float t) { return a + (b - a) * t; }
    static float Add(float start, float offset) { return start + offset; }
};
template <> struct TweenMath<Vector2> {
    static Vector2 Blend(Vector2 a, Vector2 b, float t) { return Vector2::LerpUnclamped(a, b, t); }
    static Vector2 Add(Vector2 start, Vector2 offset) { return start + offset; }
};
template <> struct TweenMath<Vector3> {
    static Vector3 Blend(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
    static Vector3 Add(Vector3 start, Vector3 offset) { return start + offset; }
};
template <> struct TweenMath<Color> {
    static Color Blend(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); }
    static Color Add(Color start, Color offset) { return start + offset; }
};
// Rotations blend along the shortest arc; a relative end turns on from the start in local space.
template <> struct TweenMath<Quaternion> {
    static Quaternion Blend(Quaternion a, Quaternion b, float t) { return Quaternion::SlerpUnclamped(a, b, t); }
    static Quaternion Add(Quaternion start, Quaternion offset) { return start * offset; }
};

// A value read and written through a getter and a setter.
template <class T>
class ValueAction final : public TweenAction {
    std::function<T()>            _get;
    std::function<void(const T&)> _set;
    T                             _start{};
    T                             _end;
    bool                          _relative = false;
    bool                          _captured = false;

public:
    ValueAction(std::function<T()> get, std::function<void(const T&)> set, T end)
        : _get(std::move(get)), _set(std::move(set)), _end(end) {}

    void Begin() override {
        if (_captured) return;
        _captured = true;
        _start    = _get();
        if (_relative) _end = TweenMath<T>::Add(_start, _end);
    }
    void Render(float progress) override { _set(TweenMath<T>::Blend(_start, _end, progress)); }
    void SetRelative(bool relative) override { _relative = relative; }
    void SetFrom() override {
        const T current = _get();
        _start          = _relative ? TweenMath<T>::Add(current, _end) : _end;
        _end            = current;
        _captured       = true;
        _set(_start);
    }
};

// One axis of a vector; the other axes stay free for anyone else to change meanwhile.
class AxisAction final : public TweenAction {
    std::function<Vector3()>             _get;
    std::function<void(const Vector3&)>  _set;
    int                                  _axis;
    float                                _start = 0.0f;
    float                                _end;
    bool                                 _relative = false;
    bool                                 _captured = false;

public:
    AxisAction(std::function<Vector3()> get, std::function<void(const Vector3&)> set, int axis, float end);
    void Begin() override;
    void Render(float progress) override;
    void SetRelative(bool relative) override { _relative = relative; }
    void SetFrom() override;
};

// Euler angles blended one by one, so an end of (0, 720, 0) spins twice instead of not at all.
class EulerAction final : public TweenAction {
    std::function<Quaternion()>            _get;
    std::function<void(const Quaternion&)> _set;
    Vector3                                _start;
    Vector3                                _end;
    bool                                   _relative = false;
    bool                                   _captured = false;

public:
    EulerAction(std::function<Quaternion()> get, std::function<void(const Quaternion&)> set, Vector3 endEuler);
    void Begin() override;
    void Render(float progress) override;
    void SetRelative(bool relative) override { _relative = relative; }
};

// A straight move from start to end with `jumps` equal hops of `height` on top; it lands on the end.
class JumpAction final : public TweenAction {
    std::function<Vector3()>            _get;
    std::function<void(const Vector3&)> _set;
    Vector3                             _start;
    Vector3                             _end;
    float                               _height;
    int                                 _jumps;
    bool                                _relative = false;
    bool                                _captured = false;

public:
    JumpAction(std::function<Vector3()> get, std::function<void(const Vector3&)> set, Vector3 end, float height, int jumps);
    void Begin() override;
    void Render(float progress) override;
    void SetRelative(bool relative) override { _relative = relative; }
};

// Random back-and-forth offsets around the start, shrinking towards the end when fading out, and
// back on the start at the end. The offsets are drawn from the engine's Random when it starts.
class ShakeAction final : public TweenAction {
    std::function<Vector3()>            _get;
    std::function<void(const Vector3&)> _set;
    Vector3                             _strength;
    int                                 _shakes;
    float                               _randomness;
    bool                                _snapping;
    bool                                _fadeOut;
    Vector3                             _start;
    std::vector<Vector3>                _offsets; // path of offsets: zero, the shakes, zero
    bool                                _captured = false;

public:
    ShakeAction(std::function<Vector3()> get, std::function<void(const Vector3&)> set, float duration, Vector3 strength,
                int vibrato, float randomness, bool snapping, bool fadeOut);
    void Begin() override;
    void Render(float progress) override;
};

} // namespace engine
