#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace ExperienceLogic {

class ExperiencePiece;

// The dropped piece's look: it spins where it lies and shrinks away once picked up.
class ExperiencePieceView : public engine::Component {
    engine::Ref<ExperiencePiece> _piece;
    engine::Ref<engine::Entity>  _visual;
    float                        _spinSpeed    = 120.0f; // degrees per second
    float                        _vanishSeconds = 0.25f;
    bool                         _isSubscribed = false;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

public:
    void SetParts(ExperiencePiece& piece, engine::Entity& visual);

private:
    void Vanish();
};

} // namespace ExperienceLogic
