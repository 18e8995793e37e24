/*
 * Static access to the application state held through the current world, looked up on every call
 * so that a change of world takes effect at once. Focus and pause notices are handed to the world
 * to deliver.
 */
#include "engine/core/Application.hpp"

#include "engine/core/OpenUrl.hpp"
#include "engine/core/World.hpp"

namespace engine {

namespace {
Application::State& S() { return World::Current().ApplicationState(); }
} // namespace

Event<bool>& Application::OnFocusChanged() { return S().OnFocusChanged; }
Event<bool>& Application::OnPauseChanged() { return S().OnPauseChanged; }
bool         Application::isFocused() { return S().HasFocus; }
bool         Application::isPaused() { return S().Paused; }
void         Application::RaiseFocus(bool hasFocus) { World::Current().NotifyFocus(hasFocus); }
void         Application::RaisePause(bool paused) { World::Current().NotifyPause(paused); }
bool         Application::OpenURL(const std::string& url) { return OpenUrlWithSystemHandler(url); }
// Only sets a flag; nothing stops here, so the main loop has to read quitRequested.
void         Application::Quit() { S().QuitRequested = true; }
bool         Application::quitRequested() { return S().QuitRequested; }

bool Application::isDevelopmentBuild() {
#ifdef ENGINE_DEVELOPMENT_BUILD
    return true;
#else
    return false;
#endif
}

} // namespace engine
