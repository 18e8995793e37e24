// A world and a hidden window for the drawn tests; skipped where there is no display.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "engine/platform/SdlPlatform.hpp"

namespace platformtest {

struct Pixel {
    int r, g, b;
};

// Screen points count y upwards while image rows run downwards, so y is flipped: in an image 100
// high, 0 reads row 99 and 99 reads row 0. Points outside are clamped to the nearest edge pixel,
// and the image must have at least one pixel.
inline Pixel At(const engine::ImagePixels& image, float xFromLeft, float yFromBottom) {
    const int x = std::clamp(static_cast<int>(xFromLeft), 0, image.Width - 1);
    const int y = std::clamp(image.Height - 1 - static_cast<int>(yFromBottom), 0, image.Height - 1);
    const std::uint8_t* p = &image.Rgba[(static_cast<std::size_t>(y) * image.Width + x) * 4];
    return {p[0], p[1], p[2]};
}

inline bool HasDisplay() { return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr; }

// The platform is released before the world in TearDown. That also runs after a skip, when both
// pointers are still null and resetting them does nothing.
class Drawn : public ::testing::Test {
protected:
    std::unique_ptr<engine::World>       world;
    std::unique_ptr<engine::SdlPlatform> platform;

    void SetUp() override {
        // GTEST_SKIP returns from SetUp here, and the test body is then not run.
        if (!HasDisplay()) GTEST_SKIP() << "no display: the drawn tests run under xvfb-run (CTest label 'drawn')";
        world = std::make_unique<engine::World>();
        engine::SdlPlatformOptions options;
        options.Hidden    = true;
        options.FixedStep = true;
        options.Audio     = false;
        platform          = std::make_unique<engine::SdlPlatform>(options);
    }
    void TearDown() override {
        platform.reset();
        world.reset();
    }

    // Runs frames the way the frame loop does, events and drawing included.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            platform->PollEvents(*world);
            world->Frame(platform->NextFrameStep(), [&] { platform->Draw(*world); });
        }
    }
    // Runs one full frame first, so what a test has just added goes through the world's frame
    // before the picture is taken.
    engine::ImagePixels Render() {
        Frames(1);
        return platform->RenderFrame(*world);
    }
};

} // namespace platformtest
