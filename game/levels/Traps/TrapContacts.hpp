// How the traps read what touched them: whether it was a shot, and which enemy a collider belongs to.
#pragma once

namespace engine {
class AudioSource;
class Collider;
struct Collision;
} // namespace engine

namespace LevelGame::Enemies {
class Enemy;
}

namespace LevelGame::Traps {

// A level bullet or a contact grenade, on the other collider or its entity.
bool IsShot(const engine::Collision& collision);
// The enemy on the collider's entity or its parents, else the owner of a body part there; none otherwise.
Enemies::Enemy* EnemyOf(const engine::Collider* collider);
// Kills the enemy of the other side, if it has one.
void KillEnemyOf(const engine::Collision& collision);
// Plays `source` when the level's sound is on.
void PlayIfSoundOn(engine::AudioSource* source);
void ShakeCamera();

} // namespace LevelGame::Traps
