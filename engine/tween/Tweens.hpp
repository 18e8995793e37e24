#pragma once
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/Object.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/TweenHandle.hpp"

namespace engine {

// The tween module's front door: generic tweens of any value through a getter and a setter,
// sequences, delayed calls, and control of whole groups. The runner is added to the current world
// on first use. New tweens play at once with Ease::OutQuad (see SetDefaultEase) and are killed when
// they complete. When a linked object (the target of the DO… helpers, or SetLink) is destroyed the
// tween ends quietly: no OnComplete and no OnKill, since whatever they would touch may be gone too.
class Tweens {
public:
    static TweenRunner& Runner();

    // A value of type float, Vector2, Vector3, Color or Quaternion (shortest arc). Read when the
    // tween starts, written every frame.
    template <class T>
    static TweenHandle To(std::type_identity_t<std::function<T()>> get, std::type_identity_t<std::function<void(const T&)>> set,
                          T end, float duration) {
        return Add(std::make_unique<ValueAction<T>>(std::move(get), std::move(set), end), duration, nullptr);
    }
    // The same, linked to `owner`: it ends quietly once the owner is destroyed, and Kill(&owner) reaches it.
    template <class T>
    static TweenHandle To(const Object& owner, std::type_identity_t<std::function<T()>> get,
                          std::type_identity_t<std::function<void(const T&)>> set, T end, float duration) {
        return Add(std::make_unique<ValueAction<T>>(std::move(get), std::move(set), end), duration, &owner)
            .SetLink(owner);
    }
    static TweenHandle Add(std::unique_ptr<TweenAction> action, float duration, const void* target);

    static engine::Sequence Sequence();
    // Calls `call` after `delay` seconds (real seconds when `unscaled`).
    static engine::Sequence DelayedCall(float delay, std::function<void()> call, bool unscaled = false);

    // Groups; each returns how many top-level tweens it reached. A null target matches nothing.
    static int KillAll(bool complete = false);
    static int Kill(const void* target, bool complete = false);
    static int Complete(const void* target);
    static int Pause(const void* target);
    static int Play(const void* target);
    static int ActiveCount();
    static int PlayingCount();

    static void SetDefaultEase(Ease ease);
    static Ease defaultEase();
};

} // namespace engine
