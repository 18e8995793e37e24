#pragma once

namespace engine {

// Whoever moves a carrier's bodies and may leave their poses to be worked out later (see
// PartCarrier::Defer): asked to place them whenever something needs them.
class CarriedPoses {
public:
    virtual void PlaceCarried() = 0;

protected:
    ~CarriedPoses() = default;
};

} // namespace engine
