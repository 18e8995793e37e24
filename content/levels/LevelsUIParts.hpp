#pragma once
#include <string>

#include "engine/math/Color.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {
class Button;
class Canvas;
class Entity;
class Image;
class Text;
} // namespace engine

// Pieces the level game's screen templates share, in canvas units of the 1080 x 1920 reference.
namespace content::levels::uiparts {

inline const engine::Color Gold      = engine::Color(1.0f, 0.82f, 0.22f);
inline const engine::Color Shadow    = engine::Color(0.0f, 0.0f, 0.0f, 0.5f);
inline const engine::Color Faint     = engine::Color(1.0f, 1.0f, 1.0f, 0.9f);
inline const engine::Color PillColor = engine::Color(0.08f, 0.10f, 0.20f, 0.62f);
inline const engine::Color Green     = engine::Color(0.24f, 0.74f, 0.30f);
inline const engine::Color Orange    = engine::Color(0.98f, 0.55f, 0.12f);
inline const engine::Color Blue      = engine::Color(0.22f, 0.52f, 0.95f);
inline const engine::Color Red       = engine::Color(0.95f, 0.30f, 0.26f);
inline const engine::Color Dim       = engine::Color(0.02f, 0.03f, 0.08f, 0.72f);

inline const engine::Vector2 Top(0.5f, 1.0f), TopLeft(0.0f, 1.0f), TopRight(1.0f, 1.0f);
inline const engine::Vector2 Centre(0.5f, 0.5f), Bottom(0.5f, 0.0f), BottomLeft(0.0f, 0.0f), BottomRight(1.0f, 0.0f);

// Each screen is its own canvas under the UI root, so hiding one is switching its canvas off.
engine::Canvas& Page(engine::Entity& page);
void            ShadowedTitle(engine::Entity& page, const std::string& text, int size, engine::Color color, float fromTop);
// A dark rounded plate holding a short value, as mobile games show level and money.
engine::Entity& Pill(engine::Entity& parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 offset,
                     engine::Vector2 size);
engine::Image&  Picture(engine::Entity& parent, const std::string& name, const std::string& sprite, engine::Color color,
                        engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size);
// The stored money with a coin, counting when it changes.
engine::Entity& MoneyPanel(engine::Entity& page);
// The "LEVEL N" plate.
engine::Entity& LevelPanel(engine::Entity& page);
// A round button with an icon, as for settings.
engine::Button& RoundButton(engine::Entity& parent, const std::string& name, const std::string& icon, engine::Color color,
                            engine::Vector2 anchor, engine::Vector2 offset, float diameter);
// Button colours that leave the look to the face's own colour: a disabled button is greyed by its owner.
void            PlainTint(engine::Button& button);

// The icons drawn by code: "Levels/UI/Gear", "Levels/UI/Speaker", "Levels/UI/Vibration", "Levels/UI/Lock",
// "Levels/UI/Star" (white, so that a tint colours it).
void RegisterIcons();

} // namespace content::levels::uiparts

namespace content::levels {
// The screen templates, one file each.
void BuildLobbyScreen(engine::Entity& page);
void BuildGameScreen(engine::Entity& page);
void BuildWinScreen(engine::Entity& page);
void BuildFailScreen(engine::Entity& page);
void BuildShopScreen(engine::Entity& page);
void BuildRateUsScreen(engine::Entity& page);
} // namespace content::levels
