// A world's scenery: one variant per sky, of which only the one for the level's sky is shown.
#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/levels/Configs/SkyBoxes.hpp"

namespace LevelGame::Environment {

class Environment : public engine::Component {
public:
    std::vector<engine::Ref<engine::Entity>> environments; // in the order of the sky values

    void Init(Configs::SkyBoxes skyBox);
};

} // namespace LevelGame::Environment
