/*
 * Builds UI entities in code, each with its RectTransform and whatever image, text or button it
 * needs. A bare child is created under the parent's transform, given a stretched or anchored
 * layout, and then given its graphics. The larger builders are made from the smaller ones, and
 * each returns a reference to the entity or component it set up, so callers can adjust it or nest
 * more under it.
 */
#include "content/ui/UIWidgets.hpp"

#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace content::ui {

namespace {
engine::Entity& Child(engine::Entity& parent, const std::string& name) {
    return parent.world().CreateEntity(name, &parent.transform());
}
} // namespace

engine::RectTransform& Stretched(engine::Entity& entity) {
    // An existing RectTransform is reused, so this also works on an entity that already has a
    // layout.
    auto* rect = entity.GetComponent<engine::RectTransform>();
    if (!rect) rect = &entity.AddComponent<engine::RectTransform>();
    rect->Stretch();
    return *rect;
}

engine::Entity& Panel(engine::Entity& parent, const std::string& name, engine::Color color) {
    engine::Entity& panel = Child(parent, name);
    Stretched(panel);
    panel.AddComponent<engine::Image>(color);
    return panel;
}

engine::Entity& Placed(engine::Entity& parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 offset,
                       engine::Vector2 size) {
    engine::Entity& entity = Child(parent, name);
    entity.AddComponent<engine::RectTransform>().Place(anchor, offset, size);
    return entity;
}

engine::Text& Label(engine::Entity& parent, const std::string& name, const std::string& text, int fontSize,
                    engine::Color color, engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size) {
    engine::Entity& entity = Placed(parent, name, anchor, offset, size);
    auto&           label  = entity.AddComponent<engine::Text>(text, fontSize);
    label.SetColor(color);
    label.SetBold(true);
    // Keeps text out of raycasts, so a caption lying across a button's face does not take the hit
    // itself.
    label.SetRaycastTarget(false);
    return label;
}

engine::Button& BigButton(engine::Entity& parent, const std::string& name, const std::string& caption,
                          engine::Color color, engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size) {
    constexpr float RimDepth = 14.0f;
    // A darker rim under the face gives the button some depth; children draw over their parents.
    engine::Entity& entity = Placed(parent, name, anchor, offset, size);
    auto& rim = entity.AddComponent<engine::Image>(engine::Color(color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, 1.0f));
    rim.SetSprite(engine::Sprite{"RoundedRect", {}, size});
    // A size of 400 x 140 gives a face of 400 x 126. The face is pinned to one edge by its anchor,
    // which leaves 14 units of rim showing at the other, and its caption gets font size 52 (126 *
    // 0.42, truncated).
    const engine::Vector2 faceSize(size.x, size.y - RimDepth);
    engine::Entity& faceEntity = Placed(entity, "Face", engine::Vector2(0.5f, 1.0f), engine::Vector2(0, 0), faceSize);
    auto&           face       = faceEntity.AddComponent<engine::Image>(color);
    face.SetSprite(engine::Sprite{"RoundedRect", {}, faceSize});
    auto& button = entity.AddComponent<engine::Button>();
    button.SetTargetGraphic(&face);
    Label(faceEntity, "Caption", caption, static_cast<int>(faceSize.y * 0.42f), engine::Color::white,
          engine::Vector2(0.5f, 0.5f), engine::Vector2(0, 0), faceSize);
    return button;
}

} // namespace content::ui
