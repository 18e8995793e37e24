#pragma once
#include <memory>
#include <string>

#include "engine/math/Color.hpp"

namespace engine {

// How a surface is shaded: a base colour, optional emission, and whether light affects it.
// Materials are shared through std::shared_ptr so that the renderer can batch everything drawn with
// one material; MeshRenderer::material() makes a private copy before a change, as in Unity.
class Material {
    std::string _name;
    Color       _color    = Color::white;
    Color       _emission = Color::black;
    bool        _unlit    = false;

public:
    Material() = default;
    explicit Material(Color color, std::string name = {}) : _name(std::move(name)), _color(color) {}

    static std::shared_ptr<Material> Create(Color color, std::string name = {}) {
        return std::make_shared<Material>(color, std::move(name));
    }

    const std::string& name() const { return _name; }
    void               SetName(std::string name) { _name = std::move(name); }
    const Color&       color() const { return _color; }
    void               SetColor(const Color& color) { _color = color; }
    const Color&       emission() const { return _emission; }
    void               SetEmission(const Color& emission) { _emission = emission; }
    bool               unlit() const { return _unlit; }
    void               SetUnlit(bool unlit) { _unlit = unlit; }
};

} // namespace engine
