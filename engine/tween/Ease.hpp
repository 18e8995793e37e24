#pragma once

namespace engine {

// The easing kinds a tween can use: Robert Penner's equations, in, out and in-out.
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// Shape parameters of the Back and Elastic kinds; the other kinds ignore them.
struct EaseShape {
    static constexpr float DefaultOvershoot = 1.70158f;

    float Overshoot = DefaultOvershoot; // Back: how far it pulls back or overshoots
    float Amplitude = 1.0f;             // Elastic: peak height, at least 1
    float Period    = 0.0f;             // Elastic: oscillation period in progress units; 0 picks the classic one
};

// Maps a progress t in 0..1 to an eased progress. Every kind gives exactly 0 at t <= 0 and 1 at
// t >= 1; in between, Back and Elastic leave 0..1 on purpose.
float EaseValue(Ease ease, float t, const EaseShape& shape = {});

} // namespace engine
