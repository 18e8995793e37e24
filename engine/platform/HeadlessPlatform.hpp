#pragma once
#include "engine/platform/Platform.hpp"

namespace engine {

// No window and no input of its own: every frame is the same fixed step, run as fast as the
// machine allows, so the same seed gives the same run.
class HeadlessPlatform : public Platform {
    float _frameStep;

public:
    static constexpr float DefaultFrameStep = 1.0f / 60.0f;

    explicit HeadlessPlatform(float frameStep = DefaultFrameStep) : _frameStep(frameStep) {}

    void  PollEvents(World&) override {}
    float NextFrameStep() override { return _frameStep; }
};

} // namespace engine
