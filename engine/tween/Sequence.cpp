/*
 * Forwards each timeline edit to the tween Get() finds, or does nothing when it finds none;
 * callbacks pass through tween_detail::Wrap first, and each method returns a copy of the handle
 * for chaining.
 */
#include "engine/tween/Sequence.hpp"

namespace engine {

Sequence Sequence::AppendInterval(float seconds) const {
    if (Tween* s = Get()) s->AppendInterval(seconds);
    return *this;
}

Sequence Sequence::PrependInterval(float seconds) const {
    if (Tween* s = Get()) s->PrependInterval(seconds);
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> call) const {
    if (Tween* s = Get()) s->AppendCallback(tween_detail::Wrap(std::move(call)));
    return *this;
}

Sequence Sequence::InsertCallback(float time, std::function<void()> call) const {
    if (Tween* s = Get()) s->InsertCallback(time, tween_detail::Wrap(std::move(call)));
    return *this;
}

} // namespace engine
