#pragma once

namespace engine {

// The size of the window (or phone screen) in pixels and its density. The platform sets it; UI scaling
// and the camera's aspect read it. Each World starts from the headless default of 540 x 960 at 160 dpi.
class Screen {
public:
    static constexpr int   DefaultWidth  = 540;
    static constexpr int   DefaultHeight = 960;
    static constexpr float DefaultDpi    = 160.0f;

    static int   width();
    static int   height();
    static float dpi();
    static float aspect() { return static_cast<float>(width()) / static_cast<float>(height()); }

    // Throws std::invalid_argument for a size that is not positive.
    static void SetSize(int width, int height);
    // Throws std::invalid_argument for a density that is not positive.
    static void SetDpi(float dpi);
};

} // namespace engine
