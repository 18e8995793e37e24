#include "game/arena/ExperienceLogic/ExperiencePieceView.hpp"

#include "engine/core/Entity.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "game/arena/ExperienceLogic/ExperiencePiece.hpp"

namespace ExperienceLogic {

void ExperiencePieceView::SetParts(ExperiencePiece& piece, engine::Entity& visual) {
    _piece.Reset(&piece);
    _visual.Reset(&visual);
}

// Awake rather than Start: a piece can be walked over in the very step it drops.
void ExperiencePieceView::Awake() {
    if (ExperiencePiece* piece = _piece.Get()) {
        piece->OnPickedUp.Subscribe(this, &ExperiencePieceView::Vanish);
        _isSubscribed = true;
    }
}

void ExperiencePieceView::OnDestroy() {
    if (ExperiencePiece* piece = _piece.Get(); piece && _isSubscribed) piece->OnPickedUp.Unsubscribe(this, &ExperiencePieceView::Vanish);
}

void ExperiencePieceView::Update() {
    const float deltaTime = engine::Time::deltaTime();
    _age += deltaTime;
    if (_age >= _lifetimeSeconds && !_isVanishing) Vanish();
    if (engine::Entity* visual = _visual.Get()) visual->transform().Rotate(SpinStep(deltaTime), false);
}

// Frames mostly share one step, so the turn is worked out again only when it changes.
const engine::Quaternion& ExperiencePieceView::SpinStep(float deltaTime) {
    if (deltaTime != _spinStepSeconds) {
        _spinStep        = engine::Quaternion::Euler(engine::Vector3(0.0f, _spinSpeed * deltaTime, 0.0f));
        _spinStepSeconds = deltaTime;
    }
    return _spinStep;
}

void ExperiencePieceView::Vanish() {
    engine::Entity* visual = _visual.Get();
    if (!visual || _isVanishing) return;
    _isVanishing = true;
    engine::DOScale(visual->transform(), 0.0f, _vanishSeconds)
        .SetEase(engine::Ease::InBack)
        .OnComplete([this] { entity().world().Destroy(entity()); });
}

} // namespace ExperienceLogic
