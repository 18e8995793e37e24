/*
 * Builds one pop-up per entry of the data and then switches them by type. Init must run first,
 * because it sets the parent for the copies and fills the list that the other methods search.
 * References that have gone empty are skipped.
 */
#include "game/levels/UI/PopUps/PopUpsController.hpp"

#include <string>

#include "engine/core/Entity.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace LevelGame::UI::PopUps {

void PopUpsController::Init() {
    _tr         = &transform();
    _popUpsData = popUpsData;
    CreatePopUps();
    // Runs after creation so that each pop-up starts hidden, whatever its template shows.
    DeactivateAllPopUps();
}

void PopUpsController::CreatePopUps() {
    if (!_popUpsData) return;
    engine::World& world = entity().world();
    for (const PopUpData& data : _popUpsData->List()) {
        engine::Entity& copy  = world.Instantiate(data.Template(), _tr);
        auto*           popUp = copy.GetComponent<BasePopUp>();
        if (!popUp) {
            engine::Log::Error("PopUpsController: the template \"" + data.Template().Path + "\" has no pop-up on it");
            // Without a pop-up component the copy could never be found or hidden, so it is removed
            // and the loop goes on.
            world.Destroy(copy);
            continue;
        }
        // Lookup compares this type, which is Undefined until set here.
        popUp->Init(data.PopUpType());
        _popUps.emplace_back(*popUp);
    }
}

// If two entries share a type, the first one created wins.
BasePopUp* PopUpsController::GetPopUpByType(PopUps::PopUpType popUpType) const {
    for (const auto& popUp : _popUps)
        if (popUp && popUp->PopUpType() == popUpType) return popUp.Get();
    return nullptr;
}

void PopUpsController::ActivateCertainPopUp(PopUps::PopUpType popUpType) {
    BasePopUp* popUp = GetPopUpByType(popUpType);
    if (!popUp) {
        engine::Log::Error("PopUpsController: there is no pop-up of type " + std::string(PopUpTypeName(popUpType)));
        return;
    }
    popUp->Activate();
}

void PopUpsController::DeactivateAllPopUps() {
    for (const auto& popUp : _popUps)
        if (popUp) popUp->Deactivate();
}

} // namespace LevelGame::UI::PopUps
