#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// The built-in sprites, drawn procedurally so the build ships no image files: "Circle" (also "Knob"),
// "Ring", "RoundedRect" (also "UISprite", "Background"), "Triangle", "Diamond", "Star", "Heart",
// "Arrow" (pointing up), "Cross". Edges are anti-aliased; RGBA with white colour, rows from the top.
class SpriteShapes {
public:
    static constexpr int Size = 128;

    struct Image {
        int                       Width = 0, Height = 0;
        std::vector<std::uint8_t> Rgba;
    };

    static std::optional<Image> Make(std::string_view name); // nullopt for an unknown name
    // Shapes whose corners should keep their size when stretched (drawn nine-sliced).
    static bool IsSliced(std::string_view name);
    static std::vector<std::string_view> Names();
};

} // namespace engine
