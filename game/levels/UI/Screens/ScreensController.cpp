/*
 * Builds the screens from their templates and switches between them. Init has to run first, since
 * lookups and switching work on the _screens list it fills; a switch deactivates every live screen
 * and then activates the requested one.
 */
#include "game/levels/UI/Screens/ScreensController.hpp"

#include <string>

#include "engine/core/Entity.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace LevelGame::UI::Screens {

void ScreensController::Init() {
    _tr          = &transform();
    _screensData = screensData;
    CreateScreens();
    DeactivateAllScreens();
    // FirstScreen indexes the screens actually made, so if the first template is skipped, the next
    // usable one opens instead.
    if (!_screens.empty()) _screens[FirstScreen]->Activate();
}

void ScreensController::CreateScreens() {
    if (!_screensData) return;
    engine::World& world = entity().world();
    for (const ScreenData& data : _screensData->List()) {
        engine::Entity& copy   = world.Instantiate(data.Template(), _tr);
        auto*           screen = copy.GetComponent<BaseScreen>();
        if (!screen) {
            engine::Log::Error("ScreensController: the template \"" + data.Template().Path + "\" has no screen on it");
            // The copy is already in the world under _tr, so it has to be removed as well as
            // skipped.
            world.Destroy(copy);
            continue;
        }
        // The type comes from the data entry, and GetScreenByType finds the screen by it later.
        screen->Init(data.ScreenType());
        _screens.emplace_back(*screen);
    }
}

BaseScreen* ScreensController::GetScreenByType(Screens::ScreenType screenType) const {
    for (const auto& screen : _screens)
        if (screen && screen->ScreenType() == screenType) return screen.Get();
    return nullptr;
}

void ScreensController::DeactivateAllScreens() {
    for (const auto& screen : _screens)
        if (screen) screen->Deactivate();
}

void ScreensController::ActivateCertainScreen(Screens::ScreenType screenType) {
    // Looked up before anything is hidden, so a failed request cannot leave the interface blank.
    BaseScreen* screen = GetScreenByType(screenType);
    if (!screen) {
        engine::Log::Error("ScreensController: there is no screen of type " + std::string(ScreenTypeName(screenType)));
        return;
    }
    DeactivateAllScreens();
    screen->Activate();
}

BaseScreen* ScreensController::ActiveScreen() const {
    for (const auto& screen : _screens)
        if (screen && screen->IsActive()) return screen.Get();
    return nullptr;
}

} // namespace LevelGame::UI::Screens
