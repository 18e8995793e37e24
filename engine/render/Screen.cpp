/*
 * Keeps the screen's size and density in a subsystem of the World and serves them through static
 * calls. The getters go through Find, which creates nothing, and fall back to the defaults while
 * no state exists. The setters check their input first and then go through Current, which adds the
 * subsystem on first use, so a rejected value changes nothing.
 */
#include "engine/render/Screen.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Subsystem.hpp"
#include "engine/core/World.hpp"

namespace engine {

namespace {

// Per-World screen values, so that every World starts from the defaults.
class ScreenState : public Subsystem {
public:
    static ScreenState* s_instance;

    int   Width  = Screen::DefaultWidth;
    int   Height = Screen::DefaultHeight;
    float Dpi    = Screen::DefaultDpi;

    ScreenState() { s_instance = this; }
    ~ScreenState() override {
        // A newer state may already have taken over the pointer, which must then stay.
        if (s_instance == this) s_instance = nullptr;
    }

    static ScreenState* Find() { return s_instance; }
    static ScreenState& Current() {
        // The constructor sets s_instance, which makes the dereference below valid.
        if (!s_instance) World::Current().AddSubsystem<ScreenState>();
        return *s_instance;
    }
};

ScreenState* ScreenState::s_instance = nullptr;

} // namespace

int Screen::width() {
    const ScreenState* state = ScreenState::Find();
    return state ? state->Width : DefaultWidth;
}

int Screen::height() {
    const ScreenState* state = ScreenState::Find();
    return state ? state->Height : DefaultHeight;
}

float Screen::dpi() {
    const ScreenState* state = ScreenState::Find();
    return state ? state->Dpi : DefaultDpi;
}

void Screen::SetSize(int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("Screen size must be positive, got " + std::to_string(width) + " x " +
                                    std::to_string(height));
    ScreenState& state = ScreenState::Current();
    state.Width        = width;
    state.Height       = height;
}

void Screen::SetDpi(float dpi) {
    // Written as a negated comparison so that NaN, which compares false, is rejected too.
    if (!(dpi > 0.0f) || !std::isfinite(dpi))
        throw std::invalid_argument("Screen dpi must be positive, got " + std::to_string(dpi));
    ScreenState::Current().Dpi = dpi;
}

} // namespace engine
