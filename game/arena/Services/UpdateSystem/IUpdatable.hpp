#pragma once

namespace Services::UpdateSystem {

// A plain object that wants a tick every frame.
class IUpdatable {
public:
    virtual ~IUpdatable() = default;

    virtual void CustomUpdate(float deltaTime) = 0;
};

} // namespace Services::UpdateSystem
