#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Quaternion.hpp"

namespace ExperienceLogic {

class ExperiencePiece;

// The dropped piece's look: it spins where it lies and shrinks away once picked up, then leaves the
// scene. A piece nobody walks over goes the same way after a while: it grants nothing, and a long
// run would otherwise strew the floor with them.
class ExperiencePieceView : public engine::Component {
    engine::Ref<ExperiencePiece> _piece;
    engine::Ref<engine::Entity>  _visual;
    float                        _spinSpeed    = 120.0f; // degrees per second
    float                        _vanishSeconds = 0.25f;
    float                        _lifetimeSeconds = 45.0f; // unpicked
    float                        _age             = 0.0f;
    bool                         _isVanishing     = false;
    bool                         _isSubscribed = false;
    engine::Quaternion           _spinStep;               // the turn of a frame _spinStepSeconds long
    float                        _spinStepSeconds = 0.0f; // a zero step is no turn, as identity is

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

public:
    void SetParts(ExperiencePiece& piece, engine::Entity& visual);
    void SetLifetime(float seconds) { _lifetimeSeconds = seconds; }

private:
    void                      Vanish();
    const engine::Quaternion& SpinStep(float deltaTime);
};

} // namespace ExperienceLogic
