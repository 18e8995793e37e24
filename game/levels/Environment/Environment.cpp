/*
 * Shows the variant whose place in the list equals the sky's number and hides the others, so sky 1
 * shows environments[1].
 */
#include "game/levels/Environment/Environment.hpp"

#include "engine/core/Entity.hpp"

namespace LevelGame::Environment {

void Environment::Init(Configs::SkyBoxes skyBox) {
    for (std::size_t i = 0; i < environments.size(); ++i) {
        engine::Entity* variant = environments[i].Get();
        // An empty entry is skipped without shifting the numbers of those after it.
        if (!variant) continue;
        if (static_cast<int>(i) == static_cast<int>(skyBox))
            variant->SetActive(true);
        else if (variant->activeSelf())
            variant->SetActive(false);
    }
}

} // namespace LevelGame::Environment
