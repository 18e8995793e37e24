/*
 * Takes one look at the level game for an autoplay driver and returns it as plain values.
 * LookAtLevelScreen reads the interface: the active screen, tappable buttons, money and shop
 * tiles. LookAtLevel reads the world: living enemies on the current platform, traps not yet set
 * off and active portals. World positions go through Project, which turns them into touch points
 * and drops what is off the screen or under the interface. Traps also pass the weapon's Aim, so
 * the touch is corrected for a shot leaving the muzzle. Nothing is cached between calls, so each
 * look starts from the live objects.
 */
#include "app/LevelAutoplayScreen.hpp"

#include <algorithm>

#include "app/AutoplayScreen.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UI.hpp"
#include "game/levels/Data/GameValues.hpp"
#include "game/levels/Enemies/Enemy.hpp"
#include "game/levels/Enemies/EnemyBodyPart.hpp"
#include "game/levels/Environment/Portal.hpp"
#include "game/levels/Managers/GameManager.hpp"
#include "game/levels/Managers/PlatformsManager.hpp"
#include "game/levels/Player/Player.hpp"
#include "game/levels/Traps/Barrel.hpp"
#include "game/levels/Traps/ShotActivation.hpp"
#include "game/levels/Traps/Trap.hpp"
#include "game/levels/UI/PopUps/WeaponItem.hpp"
#include "game/levels/Weapons/BaseWeapon.hpp"
#include "game/levels/Weapons/HoldFireWeapon.hpp"
#include "game/levels/Weapons/WeaponController.hpp"
#include "game/levels/UI/Screens/ShopScreen.hpp"
#include "game/levels/UI/UiManager.hpp"

namespace app::autoplay {

namespace {

using LevelGame::UI::Screens::ScreenType;

// Traps farther than this are on platforms the runner has not reached: a shot there is wasted.
constexpr float TrapReach = 30.0f;

// Screen types without a case of their own fall to None, which is also what a view holds when no
// screen is active.
LevelScreen KindOf(ScreenType type) {
    switch (type) {
    case ScreenType::Lobby: return LevelScreen::Lobby;
    case ScreenType::Game: return LevelScreen::Game;
    case ScreenType::Win: return LevelScreen::Win;
    case ScreenType::Fail: return LevelScreen::Fail;
    case ScreenType::Shop: return LevelScreen::Shop;
    case ScreenType::RateUs: return LevelScreen::RateUs;
    default: return LevelScreen::None;
    }
}

// Null while there is no UiManager instance, so callers test the result before using it.
LevelGame::UI::Screens::ScreensController* Screens() {
    const auto* ui = LevelGame::UI::UiManager::Instance();
    return ui ? ui->ScreensController() : nullptr;
}

// Searches all the controller's screens, not just the active one, so the catalogue can be read
// while the lobby or a level is on show.
LevelGame::UI::Screens::ShopScreen* Shop() {
    if (auto* screens = Screens())
        for (const auto& screen : screens->Screens())
            if (auto* shop = dynamic_cast<LevelGame::UI::Screens::ShopScreen*>(screen.Get())) return shop;
    return nullptr;
}

// Where the shots come from, and how deep under the finger the weapon aims.
struct Aim {
    // Empty without a weapon or a shoot point; TouchFor then returns the target itself.
    std::optional<engine::Vector3> Muzzle;
    float                          Depth    = 20.0f;
    bool                           HoldFire = false;
    float                          Reload   = 0.0f;
};

// The first controller whose equipped weapon carries a BaseWeapon decides, and later ones are not
// looked at. A weapon without a shoot point still reports its reload time and firing mode.
Aim CurrentAim() {
    Aim aim;
    if (!engine::World::HasCurrent()) return aim;
    for (const auto* controller : engine::World::Current().FindObjectsOfType<LevelGame::Weapons::WeaponController>())
        if (const engine::Entity* weapon = controller->EquippedWeapon())
            if (const auto* base = weapon->GetComponentInChildren<LevelGame::Weapons::BaseWeapon>()) {
                if (const engine::Entity* muzzle = base->ShootPoint()) aim.Muzzle = muzzle->transform().position();
                aim.Depth    = base->distance;
                aim.Reload   = base->reloadTime;
                aim.HoldFire = dynamic_cast<const LevelGame::Weapons::HoldFireWeapon*>(base) != nullptr;
                return aim;
            }
    return aim;
}

// The point to touch for a shot at `world`: the weapon fires from its muzzle at the point a fixed depth
// under the finger, so a player learns to touch where that line through the target meets that depth.
engine::Vector3 TouchFor(const engine::Camera& camera, const Aim& aim, const engine::Vector3& world) {
    if (!aim.Muzzle) return world;
    const engine::Vector3 c = camera.transform().position(), f = camera.transform().forward();
    const engine::Vector3 towards = world - *aim.Muzzle;
    const float           along   = engine::Vector3::Dot(towards, f);
    // A target level with the muzzle or behind it along the view direction has no usable crossing:
    // the division below would blow up or flip the line backwards.
    if (along < 0.01f) return world;
    // Solves for the point on the muzzle-to-target line whose depth from the camera is aim.Depth.
    // With Depth 20, the muzzle 1 unit ahead of the camera and the target 11 ahead, along is 10
    // and s is (20 - 1) / 10 = 1.9, so the point lies beyond the target. With the target only 3
    // ahead, s grows to 9.5, which is how a near target's touch can leave the screen.
    const float s = (aim.Depth - engine::Vector3::Dot(*aim.Muzzle - c, f)) / along;
    return *aim.Muzzle + towards * s;
}

// A world point as the player sees it: on screen, in front of the camera, and its touch point not under
// the interface.
bool OnScreen(const engine::Vector3& p) {
    // A point behind the camera can still project to x and y within the screen, so z is tested as
    // well. The far edges are excluded: a width of 540 accepts x from 0 to just under 540.
    return p.z > 0.0f && p.x >= 0.0f && p.y >= 0.0f && p.x < static_cast<float>(engine::Screen::width()) &&
           p.y < static_cast<float>(engine::Screen::height());
}

// The point of the way from `from` (on the screen) to `to` that lies farthest along it and still on the screen.
engine::Vector2 TowardsWithinScreen(const engine::Vector2& from, const engine::Vector2& to) {
    constexpr float Margin = 2.0f;
    const float     width = static_cast<float>(engine::Screen::width()) - Margin, height = static_cast<float>(engine::Screen::height()) - Margin;
    // The share of the way that may be travelled, cut down by whichever edge is met first. On a
    // screen 540 wide, going from x 500 to x 700 stops at 538, so t is 38 / 200 = 0.19, and y
    // covers the same 0.19 of its way to keep the direction.
    float           t     = 1.0f;
    auto limit = [&](float start, float end, float low, float high) {
        const float delta = end - start;
        // The sign test on delta keeps the divisor from being zero and limits only movement that
        // heads out over this edge.
        if (end < low && delta < 0.0f) t = std::min(t, (low - start) / delta);
        if (end > high && delta > 0.0f) t = std::min(t, (high - start) / delta);
    };
    limit(from.x, to.x, Margin, width);
    limit(from.y, to.y, Margin, height);
    return engine::Vector2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
}

// Gives nothing when the target itself is off the screen, even if its corrected touch would be on
// it. Without an aim the touch is the target's own screen point. Distance is measured from the
// camera to the target, never to the corrected point.
std::optional<WorldTarget> Project(const engine::Camera& camera, const engine::Vector3& world, const Aim* aim = nullptr) {
    const engine::Vector3 seen = camera.WorldToScreenPoint(world);
    if (!OnScreen(seen)) return std::nullopt;
    engine::Vector2 point(seen.x, seen.y);
    // Close by, the corrected touch may lie off the screen: the player touches as far towards it as the
    // screen's edge allows.
    if (aim) {
        const engine::Vector3 corrected = camera.WorldToScreenPoint(TouchFor(camera, *aim, world));
        if (corrected.z > 0.0f) point = TowardsWithinScreen(point, engine::Vector2(corrected.x, corrected.y));
    }
    // Tested on the final point, because the correction may have moved the touch onto a control
    // that did not cover the target.
    if (engine::UI::Raycast(point)) return std::nullopt;
    return WorldTarget{point, (world - camera.transform().position()).magnitude()};
}

// An enemy counts as seen when either its body or its head can be touched. An enemy without a
// suitable body part is aimed at one unit above its origin.
std::optional<EnemyTarget> SeeEnemy(const engine::Camera& camera, const LevelGame::Enemies::Enemy& enemy) {
    std::optional<engine::Vector3> head, body;
    for (const auto* part : enemy.entity().GetComponentsInChildren<LevelGame::Enemies::EnemyBodyPart>()) {
        // A later head replaces an earlier one, while the body stays with the first part that is
        // neither a head nor marked canRiped.
        if (part->IsHead()) head = part->transform().position();
        else if (!part->canRiped && !body) body = part->transform().position();
    }
    EnemyTarget target;
    // A touch on an enemy aims through the point touched: the player touches the enemy where it shows.
    const auto bodyShown = Project(camera, body.value_or(enemy.transform().position() + engine::Vector3(0, 1.0f, 0)));
    if (head) target.Head = Project(camera, *head);
    if (!bodyShown && !target.Head) return std::nullopt;
    target.Body = bodyShown.value_or(*target.Head);
    // The address is used only as a number to compare between looks, so it identifies the enemy
    // for as long as that object lives.
    target.Id   = reinterpret_cast<std::uintptr_t>(&enemy);
    return target;
}

// The transform's position stands in when the portal has no collider of its own to give a centre.
engine::Vector3 PortalMiddle(const LevelGame::Environment::Portal& portal) {
    if (const auto* frame = portal.GetComponent<engine::Collider>()) return frame->bounds().center;
    return portal.transform().position();
}

// Stable, so targets at equal distance keep the order they were found in and do not swap places
// from look to look.
template <class T>
void SortNearest(std::vector<T>& targets, auto distance) {
    std::stable_sort(targets.begin(), targets.end(), [&](const T& a, const T& b) { return distance(a) < distance(b); });
}

} // namespace

// Returns the first button of that name, or null. The pointer leads into Buttons and is good only
// while this view lives and its list is unchanged.
const LevelButton* LevelScreenView::Find(const std::string& name) const {
    for (const LevelButton& b : Buttons)
        if (b.Name == name) return &b;
    return nullptr;
}

LevelScreenView LookAtLevelScreen() {
    LevelScreenView view;
    if (auto* screens = Screens())
        if (const auto* active = screens->ActiveScreen()) view.Screen = KindOf(active->ScreenType());
    for (engine::Button* button : engine::UI::VisibleButtons()) {
        LevelButton shown;
        // A button without a reachable point is left out altogether, whereas one that is merely
        // disabled is listed with Interactable false.
        if (!FindTapPoint(*button, shown.TapPoint)) continue;
        shown.Name         = button->entity().name();
        shown.Interactable = button->IsInteractable();
        view.Buttons.push_back(std::move(shown));
    }
    using LevelGame::Data::GameValues;
    view.Money     = GameValues::GetCurrency();
    view.WonLevels = GameValues::GetCurrentLevel();
    // With no weapon configured, Equipped stays an empty string.
    if (GameValues::CurrentEquipWeaponConfig) view.Equipped = GameValues::CurrentEquipWeaponConfig->id;
    if (auto* shop = Shop())
        for (const auto& ref : shop->Weapons()) {
            LevelGame::UI::PopUps::WeaponItem* item = ref.Get();
            if (!item) continue;
            const auto& config = item->WeaponDataConfig();
            ShopTile    tile{config.id, config.cost, config.unlockLevel, item->OnlyReward};
            const auto& bought = GameValues::BoughtWeapons();
            tile.Bought        = std::find(bought.begin(), bought.end(), config.id) != bought.end();
            tile.Selected      = shop->ChoisedItem() == item;
            // Tap points are looked up only while the shop is on show. On other screens the tile
            // still carries its price and ownership, but Tappable stays false and TapPoint means
            // nothing.
            if (view.Screen == LevelScreen::Shop)
                if (auto* button = item->entity().GetComponentInChildren<engine::Button>())
                    tile.Tappable = FindTapPoint(*button, tile.TapPoint);
            view.Tiles.push_back(std::move(tile));
        }
    return view;
}

// Without a game manager, a main camera or a current world the view comes back empty, with
// HoldFire false and a reload of 0, so callers need no separate check.
LevelView LookAtLevel() {
    LevelView         view;
    const auto*       manager = LevelGame::Managers::GameManager::Instance();
    const auto*       camera  = engine::Camera::main();
    if (!manager || !camera || !engine::World::HasCurrent()) return view;
    const Aim aim = CurrentAim();
    view.HoldFire      = aim.HoldFire;
    view.ReloadSeconds = aim.Reload;
    if (const auto* platforms = manager->PlatformsManager()) {
        const int current = manager->CurrentPlatform;
        // The negative test must come before the cast to size_t, which would turn -1 into a huge
        // index. The platform's list may itself be null.
        if (current >= 0 && current < static_cast<int>(platforms->Enemies.size()) && platforms->Enemies[static_cast<std::size_t>(current)])
            for (const auto& ref : *platforms->Enemies[static_cast<std::size_t>(current)])
                if (const auto* enemy = ref.Get(); enemy && !enemy->IsDead())
                    if (auto seen = SeeEnemy(*camera, *enemy)) {
                        // Without a player FromPlayer stays 0 for all of them, and the stable sort
                        // below then keeps the platform's order.
                        if (const auto* player = manager->Player.Get())
                            seen->FromPlayer = (enemy->transform().position() - player->transform().position()).magnitude();
                        view.Enemies.push_back(*seen);
                    }
    }
    SortNearest(view.Enemies, [](const EnemyTarget& e) { return e.FromPlayer; });

    engine::World& world = engine::World::Current();
    auto addTrap = [&](const engine::Component& trap) {
        // The aim goes along here but not for enemies or portals, which are touched where they
        // show. The reach counts from the camera: 29.9 is kept, 30 is dropped.
        if (const auto seen = Project(*camera, trap.transform().position(), &aim); seen && seen->Distance < TrapReach) view.Traps.push_back(*seen);
    };
    // The touch goes to the ShotActivation, but the trap it refers to tells whether it is already
    // spent.
    for (const auto* shot : world.FindObjectsOfType<LevelGame::Traps::ShotActivation>())
        if (const auto* trap = shot->trap.Get(); trap && !trap->IsActivated()) addTrap(*shot);
    for (const auto* barrel : world.FindObjectsOfType<LevelGame::Traps::Barrel>())
        if (!barrel->HasExploded()) addTrap(*barrel);
    SortNearest(view.Traps, [](const WorldTarget& t) { return t.Distance; });

    // Portals are neither sorted nor held to TrapReach; one that shows is listed at whatever
    // distance.
    for (const auto* portal : world.FindObjectsOfType<LevelGame::Environment::Portal>())
        if (portal->IsActive())
            // The portal is aimed at through the touch, as an enemy is: touch the middle of its frame.
            if (const auto seen = Project(*camera, PortalMiddle(*portal))) view.Portals.push_back(*seen);
    return view;
}

// There is no default case, so a compiler can warn when a new screen lacks a name; the final "?"
// answers values outside the enum.
const char* ToString(LevelScreen screen) {
    switch (screen) {
    case LevelScreen::None: return "none";
    case LevelScreen::Lobby: return "lobby";
    case LevelScreen::Game: return "game";
    case LevelScreen::Win: return "win";
    case LevelScreen::Fail: return "fail";
    case LevelScreen::Shop: return "shop";
    case LevelScreen::RateUs: return "rate-us";
    }
    return "?";
}

} // namespace app::autoplay
