#include "content/levels/SceneryVariant.hpp"

#include "content/levels/Scenery.hpp"

namespace content::levels {

void SceneryVariant::Setup(LevelModes mode, LevelGame::Configs::SkyBoxes sky) {
    _mode = mode;
    _sky  = sky;
}

void SceneryVariant::OnEnable() {
    if (_built) return;
    _built = true;
    FillSceneryVariant(entity(), _mode, _sky);
}

} // namespace content::levels
