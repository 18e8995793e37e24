#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {
class GridLayoutGroup;
class RectTransform;
} // namespace engine

namespace LevelGame::UI::Screens {

// Sizes the shop grid for the screen's shape: small cells on tall phones, large ones on squarer
// screens and desktop windows. Follows the window when its shape changes.
class ShopContentScaler : public engine::Component {
    std::vector<engine::Ref<engine::RectTransform>> weaponItems;
    engine::Ref<engine::GridLayoutGroup>            gridLayoutGroup;
    std::optional<engine::Vector2>                  _editorCellSize;
    int                                             _width = 0, _height = 0;

public:
    struct Layout {
        std::optional<engine::Vector2> CellSize; // none: as the template sets it
        float                          ItemScale = 1.0f;
    };
    static Layout LayoutFor(int screenWidth, int screenHeight);

protected:
    void Start() override { Apply(); }
    void LateUpdate() override;

public:
    void SetParts(std::vector<engine::Ref<engine::RectTransform>> items, engine::GridLayoutGroup& grid);
    void Apply();
};

} // namespace LevelGame::UI::Screens
