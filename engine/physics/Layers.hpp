#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// The names of the 32 entity layers, shared by the whole program. The first few are named as the games
// expect (0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"); games name the rest.
class Layers {
public:
    static constexpr int Count = 32;

    // -1 when no layer has that name.
    static int              NameToLayer(std::string_view name);
    // Empty when the layer has no name; throws std::out_of_range outside 0..31.
    static std::string_view LayerToName(int layer);
    // Throws std::out_of_range outside 0..31 and std::invalid_argument when another layer has the name.
    static void             SetName(int layer, std::string name);

    Layers() = delete;
};

// Bit masks over layers, as queries and the collision matrix take them.
struct LayerMask {
    static constexpr int Of(int layer) { return static_cast<int>(1u << static_cast<unsigned>(layer)); }
    // Throws std::invalid_argument naming the first unknown layer: a misspelt name would silently mask nothing.
    static int GetMask(std::initializer_list<std::string_view> names);

    LayerMask() = delete;
};

} // namespace engine
