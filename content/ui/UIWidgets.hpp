#pragma once
#include <string>

#include "engine/math/Color.hpp"
#include "engine/math/Vector2.hpp"

namespace engine {
class Button;
class Entity;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace content {

// Small builders for window templates of both games, in canvas units of the 1080 x 1920 reference screen.
namespace ui {

// A child filling its parent, inset by the margins.
engine::RectTransform& Stretched(engine::Entity& entity);
engine::Entity&        Panel(engine::Entity& parent, const std::string& name, engine::Color color);
// A child pinned at `anchor` of its parent (0..1 on both axes, also the pivot), moved by `offset`.
engine::Entity& Placed(engine::Entity& parent, const std::string& name, engine::Vector2 anchor, engine::Vector2 offset,
                       engine::Vector2 size);
engine::Text&   Label(engine::Entity& parent, const std::string& name, const std::string& text, int fontSize,
                      engine::Color color, engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size);
// A large rounded, tinted button with a bold caption.
engine::Button& BigButton(engine::Entity& parent, const std::string& name, const std::string& caption,
                          engine::Color color, engine::Vector2 anchor, engine::Vector2 offset, engine::Vector2 size);

} // namespace ui

} // namespace content
