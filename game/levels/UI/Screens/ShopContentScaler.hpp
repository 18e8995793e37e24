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

// Sizes the shop grid so that every tile shows whole inside the grid's own rect, whatever the window's
// shape: the tiles grow as large as the room allows (up to the desktop size) in the number of columns
// that lets them grow most. Follows the window when the rect changes.
class ShopContentScaler : public engine::Component {
    std::vector<engine::Ref<engine::RectTransform>> weaponItems;
    engine::Ref<engine::GridLayoutGroup>            gridLayoutGroup;
    std::optional<engine::Vector2>                  _editorCellSize;
    engine::Vector2                                 _appliedArea;

public:
    // Tiles above this scale stop reading better and only push the grid about.
    static constexpr float MaxItemScale = 1.8f;

    struct Layout {
        engine::Vector2 CellSize;
        float           ItemScale = 1.0f;
        int             Columns   = 1;
    };
    // The largest layout of `count` tiles, each `tile` at scale 1, `spacing` apart, inside `area`.
    static Layout Fit(engine::Vector2 area, engine::Vector2 tile, engine::Vector2 spacing, int count);

protected:
    void Start() override { Apply(); }
    void LateUpdate() override;

public:
    void SetParts(std::vector<engine::Ref<engine::RectTransform>> items, engine::GridLayoutGroup& grid);
    void Apply();
};

} // namespace LevelGame::UI::Screens
