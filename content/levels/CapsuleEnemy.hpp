// A stand-in enemy of the level game: a capsule that shows by its colour whether it waits, is awake or is
// dead, and tips over when killed. The ragdoll enemies replace it.
#pragma once
#include "engine/core/Ref.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/levels/Enemies/Enemy.hpp"

namespace content::levels {

constexpr const char* CapsuleEnemyPath = "Prefabs/Levels/CapsuleEnemy";

class CapsuleEnemy : public LevelGame::Enemies::Enemy {
public:
    engine::Ref<engine::MeshRenderer> Body;

    void Kill() override;
    void Activate() override;
    void Deactivate() override;

private:
    void Paint();
};

void RegisterCapsuleEnemy();

} // namespace content::levels
