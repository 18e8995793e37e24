#pragma once
#include "engine/core/Component.hpp"

namespace ShieldLogic {

// Keeps the entity's world rotation fixed (identity) whatever its parent does, after everything has turned.
class RotationLocker : public engine::Component {
protected:
    void OnEnable() override;
    void LateUpdate() override;
};

} // namespace ShieldLogic
