// The enemies' marks in the world: a health bar over the head and the head-shot reward where the head was,
// all on one screen canvas of the engine's world panel layer, each kept over its world point.
#include <string>

#include "content/levels/EnemyParts.hpp"
#include "content/ui/UIWidgets.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/WorldPanelLayer.hpp"
#include "game/levels/Enemies/Enemy.hpp"
#include "game/levels/Enemies/EnemyHealthBar.hpp"
#include "game/levels/Enemies/HealthBarPosition.hpp"
#include "game/levels/Enemies/HedshotsRewarded.hpp"

namespace content::levels::enemy_parts {

namespace {

using engine::Color;
using engine::Entity;
using engine::Vector2;

const Vector2 Centre(0.5f, 0.5f);

// Under the HUD: the screens and pop-ups draw over these marks.
constexpr int MarkSortingOrder = -20;

// An entity at the owner's place that the game moves to its world point, with a panel (returned) kept over
// that point in the layer of the enemies' marks while the entity is active.
Entity& AnchoredPanel(Entity& owner, const std::string& name, Vector2 size, Entity*& panelOut, bool keepOnScreen = false) {
    Entity& anchor = owner.world().CreateEntity(name, &owner.transform());
    const engine::WorldPanelLayer::Settings marks{MarkSortingOrder, nullptr, false};
    engine::WorldPanelAnchor& mark  = engine::WorldPanelLayer::For(owner.world(), marks).Anchor(anchor);
    mark.SetKeepOnScreen(keepOnScreen);
    Entity& panel = ui::Placed(*mark.slot(), "Panel", Vector2(0, 0), Vector2(0, 0), size);
    auto&   rect  = *panel.GetComponent<engine::RectTransform>();
    rect.SetPivot(Centre);
    mark.SetPanel(rect);
    panelOut = &panel;
    return anchor;
}

} // namespace

void BuildHealthBar(Body& body, engine::Entity& over, float above, bool boss) {
    const Vector2 size = boss ? Vector2(230, 34) : Vector2(150, 26);
    Entity*       panel = nullptr;
    Entity&       anchor = AnchoredPanel(body.Root, "HealthBar", size, panel);
    auto& back = panel->AddComponent<engine::Image>(Color(0.06f, 0.05f, 0.08f, 0.85f));
    back.SetSprite(engine::Sprite{"RoundedRect", {}, size});
    back.SetRaycastTarget(false);
    Entity& fillEntity = body.Root.world().CreateEntity("Fill", &panel->transform());
    fillEntity.AddComponent<engine::RectTransform>().Stretch(Vector2(4, 4), Vector2(4, 4));
    auto& fill = fillEntity.AddComponent<engine::Image>(boss ? Color(0.95f, 0.55f, 0.10f) : Color(0.90f, 0.16f, 0.14f));
    fill.SetType(engine::ImageType::Filled);
    fill.SetRaycastTarget(false);

    auto& holder           = anchor.AddComponent<LevelGame::Enemies::HealthBarPosition>();
    holder.targetPosition  = over;
    holder.imageList       = {back, fill};
    holder.positionOffsetY = -above; // over the head, not under the point
    auto& bar    = body.Root.AddComponent<LevelGame::Enemies::EnemyHealthBar>();
    bar.enemy    = body.Owner;
    bar.position = holder;
    bar.bar      = anchor;
    bar.fill     = fill;
}

LevelGame::Enemies::HedshotsRewarded& BuildHeadshotReward(Body& body, engine::Entity& head) {
    Entity* panel  = nullptr;
    const Vector2 size(640, 110);
    Entity& anchor = AnchoredPanel(body.Root, "HeadshotReward", size, panel, true); // read whole, even by an edge
    engine::Text& text = ui::Label(*panel, "Text", "HEADSHOT +5", 64, Color(1.0f, 0.72f, 0.08f), Centre, Vector2(0, 0), size);
    text.SetWrap(false);
    auto& reward          = anchor.AddComponent<LevelGame::Enemies::HedshotsRewarded>();
    reward.targetPosition = head;
    reward._text          = text;
    reward.fadeMOde       = engine::Ease::InQuad;
    anchor.SetActive(false);
    return reward;
}

} // namespace content::levels::enemy_parts
