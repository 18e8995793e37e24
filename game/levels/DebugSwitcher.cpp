/*
 * On waking, switches the console log on in development builds and off in all others.
 */
#include "game/levels/DebugSwitcher.hpp"

#include "engine/core/Application.hpp"
#include "engine/core/Log.hpp"

namespace LevelGame {

void DebugSwitcher::Awake() { engine::Log::SetConsoleEnabled(engine::Application::isDevelopmentBuild()); }

} // namespace LevelGame
