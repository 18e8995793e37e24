#pragma once
#include <string>
#include <string_view>

namespace engine {

// What one layer of an Animator is playing, as read at one moment.
class AnimatorStateInfo {
    std::string _name;
    std::string _fullPath; // "Layer.State"
    int         _shortNameHash  = 0;
    float       _length         = 0.0f;
    float       _normalizedTime = 0.0f;
    float       _speed          = 0.0f;
    bool        _loop           = false;

public:
    AnimatorStateInfo() = default;
    AnimatorStateInfo(std::string layer, std::string name, float length, float normalizedTime, float speed, bool loop);

    // True for the state's own name or its "Layer.State" path.
    bool IsName(std::string_view name) const { return !_name.empty() && (name == _name || name == _fullPath); }

    const std::string& name() const { return _name; }
    int                shortNameHash() const { return _shortNameHash; }
    // Seconds one pass of the state takes at its current speed (its set length when the speed is 0).
    float length() const { return _length; }
    // Passes so far: the fraction is the progress through the current one; it keeps growing past 1,
    // for looping and non-looping states alike.
    float normalizedTime() const { return _normalizedTime; }
    float speed() const { return _speed; }
    bool  loop() const { return _loop; }
};

} // namespace engine
