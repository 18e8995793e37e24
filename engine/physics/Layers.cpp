/*
 * Keeps one table of layer names for the whole process, indexed by layer number, and turns names
 * into bit masks by scanning it. SetName refuses a name in use elsewhere, so a lookup has at most
 * one match.
 */
#include "engine/physics/Layers.hpp"

#include <array>
#include <stdexcept>

namespace engine {

namespace {

std::array<std::string, Layers::Count>& Names() {
    static std::array<std::string, Layers::Count> names = [] {
        std::array<std::string, Layers::Count> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

void CheckIndex(int layer) {
    if (layer < 0 || layer >= Layers::Count)
        throw std::out_of_range("Layer " + std::to_string(layer) + " is outside 0.." + std::to_string(Layers::Count - 1));
}

} // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < Count; ++i)
        if (names[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string_view Layers::LayerToName(int layer) {
    CheckIndex(layer);
    return Names()[static_cast<std::size_t>(layer)];
}

void Layers::SetName(int layer, std::string name) {
    CheckIndex(layer);
    // An empty name yields -1 here and so passes: it clears the layer, and many layers may be
    // unnamed.
    const int existing = NameToLayer(name);
    if (existing >= 0 && existing != layer)
        throw std::invalid_argument("Layer name \"" + name + "\" is already used by layer " + std::to_string(existing));
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        const int layer = Layers::NameToLayer(name);
        if (layer < 0) throw std::invalid_argument("No layer is named \"" + std::string(name) + "\"");
        // "Water" and "UI" give 16 | 32 = 48; a repeated name changes nothing, and an empty list
        // gives 0.
        mask |= Of(layer);
    }
    return mask;
}

} // namespace engine
