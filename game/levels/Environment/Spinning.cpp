// The two spinning decorations: each turns its entity in place about a world axis.
#include "engine/core/Entity.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Quaternion.hpp"
#include "game/levels/Environment/BGTwister.hpp"
#include "game/levels/Environment/PortalRotate.hpp"

namespace LevelGame::Environment {

namespace {

void SpinInPlace(engine::Transform& tr, const engine::Vector3& worldAxis, float degrees) {
    tr.SetRotation(engine::Quaternion::AngleAxis(degrees, worldAxis) * tr.rotation());
}

} // namespace

void PortalRotate::Awake() { _tr = &transform(); }

void PortalRotate::Update() { SpinInPlace(*_tr, engine::Vector3(0.0f, 0.0f, -1.0f), speed * engine::Time::deltaTime()); }

void BGTwister::Update() { SpinInPlace(transform(), engine::Vector3(0.0f, 0.0f, 1.0f), Speed * engine::Time::deltaTime()); }

} // namespace LevelGame::Environment
