#pragma once

namespace engine {
class Entity;
}
namespace Characters::Enemy {
class EnemyDeath;
class EnemyHealth;
} // namespace Characters::Enemy
namespace UI::Elements {
class TakingDamageIndicator;
}

namespace content::arena {

constexpr const char* WarningMarkerPath   = "Prefabs/UI/WarningMarker";
constexpr const char* ShieldLootPath      = "Prefabs/ShieldLoot";
constexpr const char* ShieldPickUpEffectPath = "Prefabs/Effects/ShieldPickUp";

// The HUD's parts of the UI root and of the window templates, in canvas units of 1080 x 1920.
namespace hud {

void AddScreenFit(engine::Entity& uiRoot);
UI::Elements::TakingDamageIndicator& AddDamageFlash(engine::Entity& uiRoot);
void AddGameWidgets(engine::Entity& gameWindow);
void AddFirstStartWidgets(engine::Entity& firstStartLobby);
void AddLobbyWidgets(engine::Entity& lobbyWindow);
void AddFailWidgets(engine::Entity& failWindow, engine::Entity& unlockingContainer);

// For character templates: a world health bar `height` above the character's feet, shown once it is
// wounded; a shield pick-up dropped at its death; the player's shield (hidden until a pick-up).
void AddEnemyHealthBar(engine::Entity& enemy, Characters::Enemy::EnemyHealth& health,
                       Characters::Enemy::EnemyDeath& death, float height);
void AddShieldLootSpawner(engine::Entity& enemy, Characters::Enemy::EnemyDeath& death);
engine::Entity& AddPlayerShield(engine::Entity& player);

} // namespace hud

} // namespace content::arena
