/*
 * Lays out the page shown while a level is played: the level label near the top, a segmented
 * progress bar under it, the money panel and a hint at the bottom. The page builder makes the
 * canvas first, adds the pieces to the page, and last gives that canvas to the page's screen
 * component as its root. The bar is built once with a fixed number of segments, and its component
 * receives references to them, so later changes go through that component.
 */
#include <string>
#include <vector>

#include "content/levels/LevelsUIParts.hpp"
#include "content/ui/UIWidgets.hpp"
#include "engine/core/Entity.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "game/levels/UI/LevelTextCounter.hpp"
#include "game/levels/UI/ProgressBar.hpp"
#include "game/levels/UI/Screens/BaseScreen.hpp"

namespace content::levels {

namespace ui = content::ui;
using namespace uiparts;
using engine::Color;
using engine::Vector2;

namespace {

// Segments for the longest level the builder makes; a level shows as many as it has platforms.
constexpr int MaxSegments = 8;

void BuildProgressBar(engine::Entity& page) {
    engine::Entity& bar = Pill(page, "ProgressBar", Top, Vector2(0, -290), Vector2(700, 64));
    // The row is 676 by 40 inside a 700 by 64 pill, which leaves a margin of 12 on every side.
    engine::Entity& row = ui::Placed(bar, "Segments", Centre, Vector2(0, 0), Vector2(676, 40));
    auto&           layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    layout.SetSpacing(10);
    layout.SetChildControl(true, true);
    // Filled in one pass below, so index i means the same segment in both lists; keep them in
    // step.
    std::vector<engine::Ref<engine::Entity>> segments;
    std::vector<engine::Ref<engine::Image>>  images;
    for (int i = 0; i < MaxSegments; ++i) {
        // Eight segments of 60 with seven gaps of 10 take 550 of the row's 676.
        engine::Image& segment = Picture(row, "Segment" + std::to_string(i), "RoundedRect", Color::white, Centre, Vector2(0, 0),
                                         Vector2(60, 40));
        segments.emplace_back(segment.entity());
        images.emplace_back(segment);
    }
    auto& progress = bar.AddComponent<LevelGame::UI::ProgressBar>();
    progress.SetParts(bar, std::move(segments), std::move(images));
    // Comes after SetParts, so the component already holds its segments; 5 stays within the eight
    // made above.
    progress.PrepareProgress(5);
}

} // namespace

void BuildGameScreen(engine::Entity& page) {
    engine::Canvas& canvas = Page(page);
    engine::Entity& level  = ui::Placed(page, "LevelLabel", Top, Vector2(0, -180), Vector2(500, 100));
    // Made before the white text so that it lies beneath it, shifted by (4, -6).
    ui::Label(level, "LevelShadow", "LEVEL 1", 64, Shadow, Centre, Vector2(4, -6), Vector2(500, 100));
    ui::Label(level, "LevelText", "LEVEL 1", 64, Color::white, Centre, Vector2(0, 0), Vector2(500, 110))
        .entity()
        .AddComponent<LevelGame::UI::LevelTextCounter>();
    BuildProgressBar(page);
    MoneyPanel(page);
    ui::Label(page, "Hint", "Tap to shoot", 52, Faint, Bottom, Vector2(0, 160), Vector2(900, 80));
    page.AddComponent<LevelGame::UI::Screens::BaseScreen>().SetRoot(canvas);
}

} // namespace content::levels
