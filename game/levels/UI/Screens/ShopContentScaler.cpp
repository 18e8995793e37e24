#include "game/levels/UI/Screens/ShopContentScaler.hpp"

#include "engine/core/Transform.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace LevelGame::UI::Screens {

ShopContentScaler::Layout ShopContentScaler::LayoutFor(int screenWidth, int screenHeight) {
    if (screenWidth <= 0 || screenHeight <= 0) return {};
    const float ratio = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
    if (ratio >= 1.5f) return {engine::Vector2(429.0f, 256.0f), 1.0f};
    if (ratio <= 1.4f) return {engine::Vector2(772.0f, 460.0f), 1.8f};
    return {std::nullopt, 1.0f};
}

void ShopContentScaler::SetParts(std::vector<engine::Ref<engine::RectTransform>> items, engine::GridLayoutGroup& grid) {
    weaponItems     = std::move(items);
    gridLayoutGroup = grid;
    _editorCellSize = grid.cellSize();
}

void ShopContentScaler::LateUpdate() {
    if (engine::Screen::width() != _width || engine::Screen::height() != _height) Apply();
}

void ShopContentScaler::Apply() {
    _width              = engine::Screen::width();
    _height             = engine::Screen::height();
    const Layout layout = LayoutFor(_width, _height);
    if (auto* grid = gridLayoutGroup.Get()) {
        if (layout.CellSize)
            grid->SetCellSize(*layout.CellSize);
        else if (_editorCellSize)
            grid->SetCellSize(*_editorCellSize);
    }
    const float s = layout.ItemScale;
    for (const auto& item : weaponItems)
        if (auto* rect = item.Get()) rect->transform().SetLocalScale(engine::Vector3(s, s, s));
}

} // namespace LevelGame::UI::Screens
