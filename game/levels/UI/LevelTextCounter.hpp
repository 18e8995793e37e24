#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/levels/Configs/LevelConfig.hpp"

namespace engine {
class Text;
}

namespace LevelGame::UI {

// The level number label: the stored counter when it is enabled, the counter + 1 from the next level
// start on.
class LevelTextCounter : public engine::Component {
    std::string preText        = "LEVEL ";
    std::string afterLevelText = "";

    engine::Ref<engine::Text> _levelText;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

public:
    void SetTexts(std::string before, std::string after);
    void LevelChanged();

private:
    void OnStartLevel(const Configs::LevelConfig& /*config*/) { LevelChanged(); }
    void Write(int level);
};

} // namespace LevelGame::UI
