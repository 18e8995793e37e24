/*
 * Builds the widgets that the level game's screens have in common, and draws their icons in code.
 * The widget functions create child entities under a given parent and return the part a caller
 * goes on to use; larger ones are put together from Pill and Picture. The icon functions each fill
 * a square pixel canvas by coordinates, and RegisterIcons stores the pixels under the sprite paths
 * that widgets such as RoundButton are given. A sprite path is the one link between the two
 * halves, so a renamed icon must change in both places.
 */
#include "content/levels/LevelsUIParts.hpp"

#include <cmath>
#include <numbers>
#include <vector>

#include "content/ui/UIWidgets.hpp"
#include "engine/core/Entity.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GeneratedSprites.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PixelCanvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/levels/UI/LevelTextCounter.hpp"
#include "game/levels/UI/SoftCurrencyPanel.hpp"

namespace content::levels::uiparts {

namespace ui = content::ui;
using engine::Color;
using engine::Vector2;

// The returned canvas is what a screen or pop-up passes to SetRoot, so a builder calls this first
// and keeps the reference.
engine::Canvas& Page(engine::Entity& page) {
    ui::Stretched(page);
    return page.AddComponent<engine::Canvas>();
}

void ShadowedTitle(engine::Entity& page, const std::string& text, int size, Color color, float fromTop) {
    // The shadow is created before the title so that the title draws over it. It sits 6 units to
    // the right and 8 lower: with fromTop 330 the title is at -330 and the shadow at -338. The box
    // is 1.5 times the font size high, so size 170 gets 255.
    ui::Label(page, "TitleShadow", text, size, Shadow, Top, Vector2(6, -fromTop - 8), Vector2(1040, size * 1.5f));
    ui::Label(page, "Title", text, size, color, Top, Vector2(0, -fromTop), Vector2(1040, size * 1.5f));
}

engine::Entity& Pill(engine::Entity& parent, const std::string& name, Vector2 anchor, Vector2 offset, Vector2 size) {
    engine::Entity& pill = ui::Placed(parent, name, anchor, offset, size);
    auto&           back = pill.AddComponent<engine::Image>(PillColor);
    back.SetSprite(engine::Sprite{"RoundedRect", {}, size});
    // The plate is decoration, so it must not catch taps meant for something behind it.
    back.SetRaycastTarget(false);
    return pill;
}

// The sprite is given the same size as the box, so both change together. Raycasts are off, which
// lets a picture lie on a button without taking its taps; RoundButton relies on this for its face
// and icon.
engine::Image& Picture(engine::Entity& parent, const std::string& name, const std::string& sprite, Color color,
                       Vector2 anchor, Vector2 offset, Vector2 size) {
    engine::Entity& entity = ui::Placed(parent, name, anchor, offset, size);
    auto&           image  = entity.AddComponent<engine::Image>(color);
    image.SetSprite(engine::Sprite{sprite, {}, size});
    image.SetRaycastTarget(false);
    return image;
}

engine::Entity& MoneyPanel(engine::Entity& page) {
    engine::Entity& money = Pill(page, "SoftCurrencyPanel", TopRight, Vector2(-40, -60), Vector2(330, 110));
    engine::Image&  coin  = Picture(money, "Coin", "Circle", Gold, Vector2(0.0f, 0.5f), Vector2(18, 0), Vector2(78, 78));
    ui::Label(coin.entity(), "CoinMark", "$", 50, Color(0.72f, 0.5f, 0.05f), Centre, Vector2(0, 0), Vector2(78, 78));
    engine::Text& amount = ui::Label(money, "SoftCurrencyText", "0", 58, Color::white, Vector2(1.0f, 0.5f), Vector2(-26, 0),
                                     Vector2(200, 100));
    // Right alignment keeps the last digit in place, and a longer amount grows to the left,
    // towards the coin.
    amount.SetAlignment(engine::TextAnchor::MiddleRight);
    money.AddComponent<LevelGame::UI::SoftCurrencyPanel>().SetLabel(amount);
    return money;
}

engine::Entity& LevelPanel(engine::Entity& page) {
    engine::Entity& level = Pill(page, "LevelPanel", TopLeft, Vector2(40, -60), Vector2(330, 110));
    engine::Text&   text  = ui::Label(level, "LevelText", "LEVEL 1", 58, Color::white, Centre, Vector2(0, 0), Vector2(310, 100));
    // The counter goes on the label's own entity, not on the plate, so it sits beside the Text
    // component.
    text.entity().AddComponent<LevelGame::UI::LevelTextCounter>();
    return level;
}

engine::Button& RoundButton(engine::Entity& parent, const std::string& name, const std::string& icon, Color color,
                            Vector2 anchor, Vector2 offset, float diameter) {
    engine::Entity& entity = ui::Placed(parent, name, anchor, offset, Vector2(diameter, diameter));
    // The rim is the face colour at 60 % brightness and always opaque, whatever alpha the colour
    // has. It is also the graphic that receives the taps, since Picture switches raycasts off for
    // the face and the icon.
    auto& rim = entity.AddComponent<engine::Image>(Color(color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, 1.0f));
    rim.SetSprite(engine::Sprite{"Circle", {}, Vector2(diameter, diameter)});
    // The face is 10 units less high than the rim and hangs from its top, so a darker edge remains
    // visible. For a diameter of 130 the face is 130 x 120 and the icon 75.4 square.
    engine::Image& face = Picture(entity, "Face", "Circle", color, Top, Vector2(0, 0), Vector2(diameter, diameter - 10));
    Picture(face.entity(), "Icon", icon, Color::white, Centre, Vector2(0, 0), Vector2(diameter * 0.58f, diameter * 0.58f));
    auto& button = entity.AddComponent<engine::Button>();
    // The state tints go to the face; the rim and the icon are separate images and are not the
    // target.
    button.SetTargetGraphic(&face);
    PlainTint(button);
    return button;
}

void PlainTint(engine::Button& button) {
    // The three tints are neutral greys at full alpha, so none of them shifts the hue of a face.
    button.SetColors(Color::white, Color(0.85f, 0.85f, 0.85f, 1.0f), Color(0.5f, 0.5f, 0.5f, 1.0f));
}

namespace {

// The coordinates below are written for this size, with 64 as the middle. Changing the constant
// alone resizes the canvas but not the shapes.
constexpr int IconSize = 128;
const Color   Ink      = Color::white;

// The loop is left open: with 40 steps the points are 9 degrees apart and the last lies at 351, so
// the first point is not repeated. Point 10 is at 90 degrees, which gives (c.x, c.y + r).
std::vector<Vector2> Circle(Vector2 c, float r, int steps = 40) {
    std::vector<Vector2> points;
    for (int i = 0; i < steps; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(steps);
        points.emplace_back(c.x + r * std::cos(a), c.y + r * std::sin(a));
    }
    return points;
}

engine::PixelCanvas Gear() {
    engine::PixelCanvas canvas(IconSize, IconSize);
    const Vector2        c(64, 64);
    std::vector<Vector2> outline;
    constexpr int        Teeth = 8;
    for (int i = 0; i < Teeth * 4; ++i) {
        // Each tooth takes four of the 32 points, two on radius 60 and two on radius 44. The half
        // step centres the points within their sectors: the first tooth has its outer points at
        // 5.625 and 16.875 degrees and its inner ones at 28.125 and 39.375.
        const float a = 2.0f * std::numbers::pi_v<float> * (static_cast<float>(i) + 0.5f) / (Teeth * 4);
        const float r = (i % 4 < 2) ? 60.0f : 44.0f;
        outline.emplace_back(c.x + r * std::cos(a), c.y + r * std::sin(a));
    }
    canvas.FillLoops({outline, Circle(c, 20)}, Ink);
    return canvas;
}

engine::PixelCanvas Speaker() {
    engine::PixelCanvas canvas(IconSize, IconSize);
    // All parts are mirrored about y = 64. The bars keep to that by starting higher as they grow:
    // 52 + 24 / 2, 38 + 52 / 2 and 26 + 76 / 2 all make 64.
    canvas.FillPolygon({{10, 44}, {36, 44}, {70, 14}, {70, 114}, {36, 84}, {10, 84}}, Ink);
    canvas.FillRoundedRect(82, 52, 10, 24, 5, Ink);
    canvas.FillRoundedRect(98, 38, 10, 52, 5, Ink);
    canvas.FillRoundedRect(114, 26, 10, 76, 5, Ink);
    return canvas;
}

engine::PixelCanvas Vibration() {
    engine::PixelCanvas canvas(IconSize, IconSize);
    canvas.FillLoops({{{40, 10}, {88, 10}, {88, 118}, {40, 118}}, {{48, 22}, {80, 22}, {80, 100}, {48, 100}}}, Ink);
    canvas.FillCircle({64, 109}, 4, Ink);
    // The bars are placed in pairs around x = 64: 22 to 30 and 98 to 106 each leave 10 pixels to
    // the body, and the shorter outer pair leaves 6 to the canvas edge.
    for (float x : {22.0f, 98.0f}) canvas.FillRoundedRect(x, 34, 8, 60, 4, Ink);
    for (float x : {6.0f, 114.0f}) canvas.FillRoundedRect(x, 46, 8, 36, 4, Ink);
    return canvas;
}

engine::PixelCanvas Lock() {
    engine::PixelCanvas canvas(IconSize, IconSize);
    canvas.FillRing({64, 50}, 34, 22, Ink);
    // Painted after the ring, so the body covers the ring from y = 52 on and only the upper arc is
    // left as the shackle. The keyhole follows last, because it is painted onto the body in a dark
    // colour.
    canvas.FillRoundedRect(22, 52, 84, 68, 12, Ink);
    canvas.FillCircle({64, 80}, 10, Color(0.2f, 0.21f, 0.27f));
    canvas.FillRect(60, 84, 8, 20, Color(0.2f, 0.21f, 0.27f));
    return canvas;
}

engine::PixelCanvas RatingStar() {
    engine::PixelCanvas  canvas(IconSize, IconSize);
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        // Ten points 36 degrees apart alternate between the tips and the notches. Subtracting 0.5
        // starts at -90 degrees, so the first tip is at (64, 10). The centre is at 68 because a
        // five-pointed star reaches less far on the side opposite its tip: the lower tips end near
        // y = 115.
        const float a = std::numbers::pi_v<float> * (static_cast<float>(i) / 5.0f - 0.5f);
        const float r = i % 2 == 0 ? 58.0f : 25.0f;
        points.emplace_back(64.0f + r * std::cos(a), 68.0f + r * std::sin(a));
    }
    canvas.FillPolygon(points, Ink);
    canvas.Outline(Color(0.25f, 0.22f, 0.30f), 5.0f);
    return canvas;
}

} // namespace

void RegisterIcons() {
    engine::GeneratedSprites::Register("Levels/UI/Star", RatingStar().ToPixels());
    engine::GeneratedSprites::Register("Levels/UI/Gear", Gear().ToPixels());
    engine::GeneratedSprites::Register("Levels/UI/Speaker", Speaker().ToPixels());
    engine::GeneratedSprites::Register("Levels/UI/Vibration", Vibration().ToPixels());
    engine::GeneratedSprites::Register("Levels/UI/Lock", Lock().ToPixels());
}

} // namespace content::levels::uiparts
