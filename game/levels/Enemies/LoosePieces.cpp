/*
 * Picks the parent for a detached piece, looking up through its own ancestors first and asking the
 * game manager second.
 */
#include "game/levels/Enemies/LoosePieces.hpp"

#include "engine/core/Component.hpp"
#include "game/levels/Managers/GameManager.hpp"
#include "game/levels/Managers/PlatformsManager.hpp"

namespace LevelGame::Enemies {

engine::Transform* LoosePiecesParent(const engine::Component& piece) {
    // This search succeeds only while the piece still hangs in its level, so ask before detaching
    // it.
    if (auto* own = piece.GetComponentInParent<Managers::PlatformsManager>()) return &own->TR();
    if (Managers::GameManager* manager = Managers::GameManager::Instance())
        if (Managers::PlatformsManager* platforms = manager->PlatformsManager()) return &platforms->TR();
    return nullptr;
}

} // namespace LevelGame::Enemies
