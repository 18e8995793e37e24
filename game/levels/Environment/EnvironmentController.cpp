/*
 * Dresses the scene for a level: the sky's material is looked up in a table filled on demand, and
 * then the current world's scenery is switched on and told the sky. The world is read from the
 * game values, so the mode must be set before OnEnvironmentChange is called. A missing material or
 * scenery ends in an exception.
 */
#include "game/levels/Environment/EnvironmentController.hpp"

#include <stdexcept>
#include <string>

#include "engine/core/Entity.hpp"
#include "engine/render/RenderSettings.hpp"
#include "game/levels/Data/GameValues.hpp"
#include "game/levels/Environment/Environment.hpp"

namespace LevelGame::Environment {

void EnvironmentController::FillSkies() {
    // A full table is kept, while an incomplete one is rebuilt on the next call and so picks up
    // materials added since.
    if (templatesDict.size() == Configs::AllSkyBoxes.size()) return;
    templatesDict.clear();
    for (std::size_t i = 0; i < Configs::AllSkyBoxes.size(); ++i) {
        // Filling stops at the first gap: with entry 1 empty only the first sky gets in, even if
        // entry 2 is set.
        if (i >= skyBoxMaterials.size() || !skyBoxMaterials[i]) break;
        templatesDict[Configs::AllSkyBoxes[i]] = skyBoxMaterials[i];
    }
}

void EnvironmentController::OnEnvironmentChange(Configs::SkyBoxes skyBox) {
    FillSkies();
    auto sky = templatesDict.find(skyBox);
    if (sky == templatesDict.end())
        throw std::out_of_range("The environment controller has no sky material for the sky " +
                                std::string(Configs::SkyBoxesName(skyBox)));
    engine::RenderSettings::SetSkybox(sky->second);
    // Stored before the scenery is changed, because ChangeEnvironment passes it on to the variant
    // choice.
    currentSkyBox = skyBox;
    ChangeEnvironment(Data::GameValues::GetCurrentMode());
}

void EnvironmentController::ChangeEnvironment(LevelModes levelMode) {
    // A negative mode becomes a huge index here and so fails the range check below.
    const auto index = static_cast<std::size_t>(levelMode);
    for (const auto& scenery : environmentTemplates)
        if (engine::Entity* entity = scenery.Get(); entity && entity->activeSelf()) entity->SetActive(false);
    if (index >= environmentTemplates.size() || !environmentTemplates[index])
        throw std::out_of_range("The environment controller has no scenery for the world " +
                                std::string(LevelModesName(levelMode)));
    engine::Entity& scenery = *environmentTemplates[index];
    scenery.SetActive(true);
    if (Environment* environment = scenery.GetComponent<Environment>()) environment->Init(currentSkyBox);
}

} // namespace LevelGame::Environment
