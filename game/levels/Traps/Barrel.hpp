// An exploding barrel: the first shot that hits it blows it up, killing the enemies within its radius
// and throwing every loose body nearby; it is gone two seconds later.
#pragma once
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/routines/Routine.hpp"

namespace engine {
class Animator;
class AudioSource;
} // namespace engine

namespace LevelGame::Traps {

class Barrel : public engine::Component {
public:
    static constexpr float RemoveDelay = 2.0f;

    engine::Ref<engine::Animator>    animator;
    std::string                      VFX;         // prefab path of the explosion
    std::string                      paintbleVFX; // prefab path of the splash; may be empty
    engine::Ref<engine::Entity>      paintbleVFXTransform;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<engine::Entity>      explosionPosition;
    engine::Ref<engine::Entity>      bottom; // may be empty
    float                            radius = 2.0f;
    float                            force  = 100.0f;

private:
    bool               _isExplosion = false;
    engine::Transform* _tr          = nullptr;

protected:
    void Awake() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

public:
    bool HasExploded() const { return _isExplosion; }
    void Explode();

private:
    engine::Routine RemoveLater();
};

} // namespace LevelGame::Traps
