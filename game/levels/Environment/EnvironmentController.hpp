// Shows, for each level built, the level's sky and the current world's scenery in its variant for that sky.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/levels/Configs/SkyBoxes.hpp"
#include "game/levels/LevelModes.hpp"

namespace engine {
struct SkyMaterial;
}

namespace LevelGame::Environment {

class EnvironmentController : public engine::Component {
public:
    bool                                              EnvironmentChange = false;
    Configs::SkyBoxes                                 currentSkyBox     = Configs::SkyBoxes::Day;
    std::vector<std::shared_ptr<engine::SkyMaterial>> skyBoxMaterials;      // one per sky, in the order of the values
    int                                               currentEnvironment = 0;
    std::vector<engine::Ref<engine::Entity>>          environmentTemplates; // one scenery per world, in the order of the worlds
    std::map<Configs::SkyBoxes, std::shared_ptr<engine::SkyMaterial>> templatesDict;

    void OnEnvironmentChange(Configs::SkyBoxes skyBox);
    void ChangeEnvironment(LevelModes levelMode);

private:
    void FillSkies();
};

} // namespace LevelGame::Environment
