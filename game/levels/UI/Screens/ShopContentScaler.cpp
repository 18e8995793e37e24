#include "game/levels/UI/Screens/ShopContentScaler.hpp"

#include <algorithm>

#include "engine/core/Transform.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace LevelGame::UI::Screens {

ShopContentScaler::Layout ShopContentScaler::Fit(engine::Vector2 area, engine::Vector2 tile, engine::Vector2 spacing, int count) {
    Layout best{tile, 1.0f, 1};
    if (count < 1 || tile.x <= 0.0f || tile.y <= 0.0f || area.x <= 0.0f || area.y <= 0.0f) return best;
    float bestScale = -1.0f;
    for (int columns = 1; columns <= count; ++columns) {
        const int   rows   = (count + columns - 1) / columns;
        const float byWide = (area.x - static_cast<float>(columns - 1) * spacing.x) / (static_cast<float>(columns) * tile.x);
        const float byHigh = (area.y - static_cast<float>(rows - 1) * spacing.y) / (static_cast<float>(rows) * tile.y);
        const float scale  = std::min({byWide, byHigh, MaxItemScale});
        // Ties go to fewer columns: the grid stays a block in the middle rather than a thin strip.
        if (scale > bestScale) {
            bestScale = scale;
            best      = Layout{tile * scale, scale, columns};
        }
    }
    // No room at all: the tiles keep a size they can be told apart at, rather than vanishing.
    if (bestScale <= 0.0f) return Layout{tile, 1.0f, best.Columns};
    return best;
}

void ShopContentScaler::SetParts(std::vector<engine::Ref<engine::RectTransform>> items, engine::GridLayoutGroup& grid) {
    weaponItems     = std::move(items);
    gridLayoutGroup = grid;
    _editorCellSize = grid.cellSize();
    _appliedArea    = engine::Vector2();
}

// The rect follows the window through the canvas, whose own fit may change a frame after the window did.
void ShopContentScaler::LateUpdate() {
    if (const auto* rect = GetComponent<engine::RectTransform>(); rect && rect->size() != _appliedArea) Apply();
}

void ShopContentScaler::Apply() {
    auto* grid = gridLayoutGroup.Get();
    auto* rect = GetComponent<engine::RectTransform>();
    if (!grid || !rect || !_editorCellSize) return;
    _appliedArea = rect->size();
    const engine::RectOffset& pad  = grid->padding();
    const engine::Vector2     room = _appliedArea - engine::Vector2(pad.Left + pad.Right, pad.Top + pad.Bottom);
    const Layout layout = Fit(room, *_editorCellSize, grid->spacing(), static_cast<int>(weaponItems.size()));
    grid->SetCellSize(layout.CellSize);
    // Fixed, so that rounding in the grid's own count cannot drop a column and push a row off the bottom.
    grid->SetConstraint(engine::GridConstraint::FixedColumnCount, layout.Columns);
    const float s = layout.ItemScale;
    for (const auto& item : weaponItems)
        if (auto* tile = item.Get()) tile->transform().SetLocalScale(engine::Vector3(s, s, s));
}

} // namespace LevelGame::UI::Screens
