#pragma once
#include "engine/core/Component.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

// A directional light (the sun): it shines along its entity's forward direction. The renderer
// lights the scene with the first enabled one (RenderSettings::sun()), or a default sun without one.
class Light : public Component {
    Color _color     = Color(1.0f, 0.96f, 0.88f, 1.0f);
    float _intensity = 1.0f;
    bool  _shadows   = true;

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    const Color& color() const { return _color; }
    void         SetColor(const Color& color) { _color = color; }
    float        intensity() const { return _intensity; }
    void         SetIntensity(float intensity) { _intensity = intensity; }
    bool         shadows() const { return _shadows; }
    void         SetShadows(bool shadows) { _shadows = shadows; }
    Vector3      direction() const; // where the light travels, unit length
};

} // namespace engine
