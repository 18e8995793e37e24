#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Image.hpp"

namespace engine {

// RGBA pixels, rows from the top, made by code rather than read from a file.
struct SpritePixels {
    int                       Width = 0, Height = 0;
    std::vector<std::uint8_t> Rgba;
};

// Sprites whose pixels a program made, by sprite name: the renderer finds them before the built-in
// shapes. Registering a name again replaces its pixels (the renderer notices through the version).
class GeneratedSprites {
public:
    // The sprite to put on an Image; its size is the pixels' size. Throws std::invalid_argument for an
    // empty name or pixels that do not match their size.
    static Sprite              Register(const std::string& name, SpritePixels pixels);
    static const SpritePixels* Find(std::string_view name);
    static std::uint64_t       Version(std::string_view name); // 0 when none is registered

    GeneratedSprites() = delete;
};

} // namespace engine
