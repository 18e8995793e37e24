#pragma once
#include <concepts>
#include <functional>

#include "engine/core/Object.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector2.hpp"
#include "engine/tween/Tweens.hpp"

namespace engine {

// Tweens of UI graphics (anything with a colour: images, texts), image fills and anchored positions. They
// work with any type that reads its colour as `color` or `color()` and writes it with `SetColor`
// or by assignment, so this module needs no UI header. Each is linked to the object (or its entity).

template <class T>
concept HasColor = requires(T& g) {
    { g.color } -> std::convertible_to<Color>;
} || requires(T& g) {
    { g.color() } -> std::convertible_to<Color>;
};

template <class T>
concept HasAnchoredPosition = requires(T& r) {
    { r.anchoredPosition } -> std::convertible_to<Vector2>;
} || requires(T& r) {
    { r.anchoredPosition() } -> std::convertible_to<Vector2>;
};

template <class T>
concept HasFillAmount = requires(T& g, float v) {
    { g.fillAmount() } -> std::convertible_to<float>;
    g.SetFillAmount(v);
};

namespace tween_detail {

template <class T> Color ReadColor(const T& g) {
    if constexpr (requires { { g.color() } -> std::convertible_to<Color>; }) return g.color();
    else return g.color;
}
template <class T> void WriteColor(T& g, const Color& c) {
    if constexpr (requires { g.SetColor(c); }) g.SetColor(c);
    else g.color = c;
}
template <class T> Vector2 ReadAnchored(const T& r) {
    if constexpr (requires { { r.anchoredPosition() } -> std::convertible_to<Vector2>; }) return r.anchoredPosition();
    else return r.anchoredPosition;
}
template <class T> void WriteAnchored(T& r, const Vector2& p) {
    if constexpr (requires { r.SetAnchoredPosition(p); }) r.SetAnchoredPosition(p);
    else r.anchoredPosition = p;
}
// The object whose destruction ends the tween: the thing itself, or the entity it belongs to.
template <class T> const Object& LinkOf(const T& thing) {
    if constexpr (std::derived_from<T, Object>) return thing;
    else return thing.entity();
}

} // namespace tween_detail

// Alpha only; the colour channels stay free.
template <HasColor G>
TweenHandle DOFade(G& graphic, float alpha, float duration) {
    return Tweens::To<float>(
        tween_detail::LinkOf(graphic), [&graphic] { return tween_detail::ReadColor(graphic).a; },
        [&graphic](const float& a) {
            Color c = tween_detail::ReadColor(graphic);
            c.a     = a;
            tween_detail::WriteColor(graphic, c);
        },
        alpha, duration).SetTarget(&graphic);
}

template <HasColor G>
TweenHandle DOColor(G& graphic, Color end, float duration) {
    return Tweens::To<Color>(
        tween_detail::LinkOf(graphic), [&graphic] { return tween_detail::ReadColor(graphic); },
        [&graphic](const Color& c) { tween_detail::WriteColor(graphic, c); }, end, duration).SetTarget(&graphic);
}

// The shown part of a filled image, 0..1.
template <HasFillAmount G>
TweenHandle DOFillAmount(G& image, float end, float duration) {
    return Tweens::To<float>(
        tween_detail::LinkOf(image), [&image] { return image.fillAmount(); },
        [&image](const float& v) { image.SetFillAmount(v); }, end, duration).SetTarget(&image);
}

// The same fade through a getter and a setter, for anything else with a colour.
inline TweenHandle DOFade(const Object& owner, std::function<Color()> get, std::function<void(const Color&)> set,
                          float alpha, float duration) {
    return Tweens::To<float>(
        owner, [get] { return get().a; },
        [get, set](const float& a) {
            Color c = get();
            c.a     = a;
            set(c);
        },
        alpha, duration);
}

template <HasAnchoredPosition R>
TweenHandle DOAnchorPos(R& rect, Vector2 end, float duration) {
    return Tweens::To<Vector2>(
        tween_detail::LinkOf(rect), [&rect] { return tween_detail::ReadAnchored(rect); },
        [&rect](const Vector2& p) { tween_detail::WriteAnchored(rect, p); }, end, duration).SetTarget(&rect);
}

template <HasAnchoredPosition R>
TweenHandle DOAnchorPosX(R& rect, float end, float duration) {
    return Tweens::To<float>(
        tween_detail::LinkOf(rect), [&rect] { return tween_detail::ReadAnchored(rect).x; },
        [&rect](const float& x) {
            Vector2 p = tween_detail::ReadAnchored(rect);
            p.x       = x;
            tween_detail::WriteAnchored(rect, p);
        },
        end, duration).SetTarget(&rect);
}

template <HasAnchoredPosition R>
TweenHandle DOAnchorPosY(R& rect, float end, float duration) {
    return Tweens::To<float>(
        tween_detail::LinkOf(rect), [&rect] { return tween_detail::ReadAnchored(rect).y; },
        [&rect](const float& y) {
            Vector2 p = tween_detail::ReadAnchored(rect);
            p.y       = y;
            tween_detail::WriteAnchored(rect, p);
        },
        end, duration).SetTarget(&rect);
}

} // namespace engine
