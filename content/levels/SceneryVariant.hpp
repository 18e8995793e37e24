#pragma once
#include "engine/core/Component.hpp"
#include "game/levels/Configs/SkyBoxes.hpp"
#include "game/levels/LevelModes.hpp"

namespace content::levels {

// A world's scenery under one sky that builds its buildings, decorations and sun the first time it is
// shown. A scene holds every world under every sky; only the variants actually shown cost memory.
class SceneryVariant : public engine::Component {
    LevelModes                   _mode  = LevelModes::Default;
    LevelGame::Configs::SkyBoxes _sky   = LevelGame::Configs::SkyBoxes::Day;
    bool                         _built = false;

protected:
    void OnEnable() override;

public:
    void Setup(LevelModes mode, LevelGame::Configs::SkyBoxes sky);
    bool built() const { return _built; }
};

} // namespace content::levels
