/*
 * Shows a reward text at its target's place, fades it out over hideDuration seconds and then
 * switches its entity off; without a text nothing happens.
 */
#include "game/levels/Enemies/HedshotsRewarded.hpp"

#include "engine/core/Entity.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/tween/GraphicTweens.hpp"
#include "engine/ui/Text.hpp"
#include "game/levels/Managers/GameManager.hpp"
#include "game/levels/Player/Player.hpp"

namespace LevelGame::Enemies {

void HedshotsRewarded::Awake() { _tr = &transform(); }

void HedshotsRewarded::RewardedDisplay() {
    engine::Text* text = _text.Get();
    if (!text) return;
    entity().SetActive(true);
    text->SetEnabled(true);
    // With no target left the text appears wherever it last stood.
    if (engine::Entity* target = targetPosition.Get()) _tr->SetPosition(target->transform().position());
    Managers::GameManager* manager = Managers::GameManager::Instance();
    if (engine::Entity* player = manager && manager->Player ? &manager->Player->entity() : nullptr) {
        const engine::Vector3 away = _tr->position() - player->transform().position();
        // A player at the same spot gives no direction to look along: closer than 0.0001 units
        // (1e-8 squared) the old rotation stays.
        if (away.sqrMagnitude() > 1e-8f) _tr->SetRotation(engine::Quaternion::LookRotation(away));
    }
    engine::Entity* own = &entity();
    engine::DOFade(*text, 0.0f, hideDuration).SetEase(fadeMOde).OnComplete([own] { own->SetActive(false); });
}

} // namespace LevelGame::Enemies
