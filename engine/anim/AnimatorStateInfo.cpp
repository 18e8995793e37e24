/*
 * Builds the snapshot of a playing state; _name is declared first and so initialized first, which
 * the path and the hash rely on when they read it.
 */
#include "engine/anim/AnimatorStateInfo.hpp"

#include "engine/anim/Animator.hpp"

namespace engine {

AnimatorStateInfo::AnimatorStateInfo(std::string layer, std::string name, float length, float normalizedTime, float speed,
                                     bool loop)
    : _name(std::move(name)),
      _fullPath(std::move(layer) + "." + _name),
      _shortNameHash(Animator::StringToHash(_name)),
      _length(length),
      _normalizedTime(normalizedTime),
      _speed(speed),
      _loop(loop) {}

} // namespace engine
