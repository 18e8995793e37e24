#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class Text;
}

namespace LevelGame::UI {

// The level number label: the stored counter when it is enabled, the counter + 1 from the next level
// start on (the flow connects StartLevel to LevelChanged).
class LevelTextCounter : public engine::Component {
    std::string preText        = "LEVEL ";
    std::string afterLevelText = "";

    engine::Ref<engine::Text> _levelText;

protected:
    void Awake() override;
    void OnEnable() override;

public:
    void SetTexts(std::string before, std::string after);
    void LevelChanged();

private:
    void Write(int level);
};

} // namespace LevelGame::UI
