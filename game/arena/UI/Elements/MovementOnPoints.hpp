#pragma once
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {
class Entity;
}

namespace UI::Elements {

// The tutorial hand: travels from point to point around a loop for ever, on real time. Points and hand
// are placed by their screen position when they are UI elements, by their world position otherwise.
class MovementOnPoints : public engine::Component {
public:
    static constexpr float MinDistance = 0.01f;

private:
    std::vector<engine::Ref<engine::Entity>> _points;
    engine::Ref<engine::Entity>              _handTransform;
    float                                    _speed = 600.0f;
    engine::Vector3                          _currentPosition;
    int                                      _currentPositionIndex = 0;

protected:
    void Awake() override;
    void Update() override;

public:
    void SetParts(std::vector<engine::Transform*> points, engine::Transform& handTransform, float speed);

    int CurrentPositionIndex() const { return _currentPositionIndex; }

private:
    engine::Vector3 PointPosition(int index) const;
};

} // namespace UI::Elements
