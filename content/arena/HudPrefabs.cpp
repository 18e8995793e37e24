/*
 * Builds the arena's interface pieces and the shield objects in code. At program start a
 * file-scope initialiser registers prefabs by path: the warning marker, the shield loot with its
 * pick-up effect, and a card and an unlocking bar for each weapon. The functions in the hud
 * namespace work on an entity that already exists, such as a window, an enemy or the player, and
 * add children and components to it. The usual pattern is to create the entities and graphics
 * first and then hand them to a game component through SetParts, so the parts exist before the
 * component is wired.
 */
#include "content/arena/HudPrefabs.hpp"

#include <string>
#include <vector>

#include "content/arena/EnemyLayers.hpp"
#include "content/ui/UIWidgets.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/input/Joystick.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/CanvasFit.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/WorldPanelLayer.hpp"
#include "game/arena/ShieldLogic/RotationLocker.hpp"
#include "game/arena/ShieldLogic/ShieldDamager.hpp"
#include "game/arena/ShieldLogic/ShieldLoot.hpp"
#include "game/arena/ShieldLogic/ShieldLootSpawner.hpp"
#include "game/arena/ShieldLogic/ShieldToggler.hpp"
#include "game/arena/StaticData/Weapon/WeaponTypeId.hpp"
#include "game/arena/UI/Elements/ActorUI.hpp"
#include "game/arena/UI/Elements/DamageUpgradeContainer.hpp"
#include "game/arena/UI/Elements/ElementButtons.hpp"
#include "game/arena/UI/Elements/ExperienceCounter.hpp"
#include "game/arena/UI/Elements/ExperienceProgressBar.hpp"
#include "game/arena/UI/Elements/HealthProgressBar.hpp"
#include "game/arena/UI/Elements/HpBar.hpp"
#include "game/arena/UI/Elements/HpBarToggle.hpp"
#include "game/arena/UI/Elements/MoneyCounter.hpp"
#include "game/arena/UI/Elements/MovementOnPoints.hpp"
#include "game/arena/UI/Elements/ParticleSystemView.hpp"
#include "game/arena/UI/Elements/SceneCamera.hpp"
#include "game/arena/UI/Elements/SettingsContainer.hpp"
#include "game/arena/UI/Elements/TakingDamageIndicator.hpp"
#include "game/arena/UI/Elements/VibroButton.hpp"
#include "game/arena/UI/Elements/WarningMarker.hpp"
#include "game/arena/UI/Elements/WeaponStatsUI.hpp"
#include "game/arena/UI/Elements/WeaponUnlockingProgress.hpp"
#include "game/arena/UI/Elements/WeaponUnlockingProgressBar.hpp"

namespace content::arena {

namespace {

using engine::Color;
using engine::Entity;
using engine::Sprite;
using engine::Vector2;
using engine::Vector3;
using StaticData::Weapon::WeaponTypeId;

const Color Gold      = Color(1.0f, 0.84f, 0.25f);
// Backing colour for tracks, badges and cards; the alpha of 0.78 lets a little of what lies behind
// show through.
const Color Ink       = Color(0.07f, 0.08f, 0.12f, 0.78f);
const Color Faint     = Color(1.0f, 1.0f, 1.0f, 0.85f);
const Color HealthRed = Color(0.90f, 0.20f, 0.20f);
const Color XpBlue    = Color(0.16f, 0.46f, 0.92f); // deep enough for the white count over it
const Color UpgradeGreen = Color(0.22f, 0.74f, 0.33f);

// Anchors as fractions of the parent, with (0, 0) at the bottom left and (1, 1) at the top right.
// Offsets from a right or top anchor are therefore negative to move inwards, as in (-36, -40) for
// the money badge.
const Vector2 Centre(0.5f, 0.5f);
const Vector2 Top(0.5f, 1.0f);
const Vector2 TopLeft(0.0f, 1.0f);
const Vector2 TopRight(1.0f, 1.0f);
const Vector2 Bottom(0.5f, 0.0f);
const Vector2 Left(0.0f, 0.5f);
const Vector2 Right(1.0f, 0.5f);

// How one weapon looks in the interface. Name ends up in the prefab paths, so changing it changes
// where the card and the bar are found, while Title is only the text on screen.
struct WeaponLook {
    WeaponTypeId Id;
    const char*  Name;
    const char*  Title;
    const char*  Icon;
    Color        Tint;
};

// A row added here gets both its card and its unlocking bar registered without further code. The
// array must stay above the registration at the end of this namespace, since file-scope objects
// are initialised in the order they are defined.
const WeaponLook Weapons[] = {
    {WeaponTypeId::Pistol, "Pistol", "PISTOL", "Triangle", Color(0.95f, 0.62f, 0.20f)},
    {WeaponTypeId::FourBarrelShotgun, "FourBarrelShotgun", "QUAD SHOTGUN", "Diamond", Color(0.86f, 0.30f, 0.30f)},
    {WeaponTypeId::Rifle, "Rifle", "RIFLE", "Arrow", Color(0.35f, 0.62f, 0.95f)},
    {WeaponTypeId::SelfLoadingShotgun, "SelfLoadingShotgun", "AUTO SHOTGUN", "Star", Color(0.62f, 0.40f, 0.90f)},
};

// Adds a decorative image that takes no part in raycasts, so it cannot swallow a touch meant for a
// button or the joystick. A null shape leaves the image without a sprite, which gives a plain
// coloured rectangle.
engine::Image& Picture(Entity& parent, const std::string& name, const char* shape, Color color, Vector2 anchor,
                       Vector2 offset, Vector2 size) {
    Entity& entity = ui::Placed(parent, name, anchor, offset, size);
    auto&   image  = entity.AddComponent<engine::Image>(color);
    if (shape) image.SetSprite(Sprite{shape, {}, size});
    image.SetRaycastTarget(false);
    return image;
}

// A rounded track with a filled bar inside it; returns the fill.
engine::Image& FilledBar(Entity& parent, const std::string& name, Color fill, Vector2 anchor, Vector2 offset, Vector2 size) {
    engine::Image& track = Picture(parent, name, "RoundedRect", Ink, anchor, offset, size);
    // The fill is a child of the track, and AddGameWidgets relies on that when it goes from the
    // returned fill to its parent to place the experience count.
    Entity&        inner = track.entity().world().CreateEntity("Fill", &track.entity().transform());
    // Margins of 8 leave the track visible as a rim: in an 820 by 54 track the fill is 804 by 38.
    inner.AddComponent<engine::RectTransform>().Stretch(Vector2(8, 8), Vector2(8, 8));
    auto& image = inner.AddComponent<engine::Image>(fill);
    // The filled type shows a share of the image instead of resizing it, so a changing value never
    // touches the layout.
    image.SetType(engine::ImageType::Filled);
    image.SetFillMethod(engine::FillMethod::Horizontal);
    image.SetRaycastTarget(false);
    return image;
}

// Coin and number, right-aligned at the top right of a window.
engine::Text& MoneyBadge(Entity& window) {
    Entity& badge = ui::Placed(window, "Money", TopRight, Vector2(-36, -40), Vector2(360, 110));
    badge.AddComponent<engine::Image>(Ink).SetSprite(Sprite{"RoundedRect", {}, Vector2(360, 110)});
    badge.GetComponent<engine::Image>()->SetRaycastTarget(false);
    Picture(badge, "Coin", "Circle", Gold, Left, Vector2(18, 0), Vector2(76, 76));
    engine::Text& amount = ui::Label(badge, "MoneyText", "0", 64, Color::white, Right, Vector2(-24, 0), Vector2(250, 100));
    amount.SetAlignment(engine::TextAnchor::MiddleRight);
    // Lets a long amount shrink from size 64 down towards 30 instead of running out of its box.
    amount.SetBestFit(true, 30);
    badge.AddComponent<UI::Elements::MoneyCounter>().SetParts(amount);
    return amount;
}

// A phone between two short vibration marks; a red cross over it while vibration is off.
void VibrationSwitch(Entity& window) {
    engine::Button& button = ui::BigButton(window, "VibroButton", "", Color(0.30f, 0.36f, 0.50f), TopLeft, Vector2(36, -40),
                                           Vector2(130, 130));
    // The marks hang on the button's own graphic rather than on the window, so they stay with it
    // if it moves or scales.
    Entity& face = button.targetGraphic()->entity();
    Picture(face, "Phone", "RoundedRect", Color::white, Centre, Vector2(0, 0), Vector2(44, 70));
    // No shape is passed, so the two waves are plain bars, placed 38 units to either side of the
    // phone.
    Picture(face, "WaveLeft", nullptr, Color::white, Centre, Vector2(-38, 0), Vector2(8, 40));
    Picture(face, "WaveRight", nullptr, Color::white, Centre, Vector2(38, 0), Vector2(8, 40));
    // Created last among the marks so that it lies over the phone and the waves. VibroButton
    // receives it together with the button.
    engine::Image& slash = Picture(face, "SlashOff", "Cross", Color(0.95f, 0.22f, 0.20f), Centre, Vector2(0, 0), Vector2(96, 96));
    auto&          vibro = button.entity().AddComponent<UI::Elements::VibroButton>();
    vibro.SetParts(slash, button);
    // The container goes on the window, not the button, so a window should go through this
    // function just once.
    window.AddComponent<UI::Elements::SettingsContainer>().SetParts(vibro);
}

// A finger mark that circles where the joystick is used, to show a first-time player what to do.
void TutorialPointer(Entity& window) {
    // Below the player, who stands in the middle of the screen.
    Entity& area = ui::Placed(window, "TutorialPointer", Centre, Vector2(0, -200), Vector2(300, 260));
    ui::Label(area, "Caption", "Drag anywhere to move", 46, Faint, Bottom, Vector2(0, -80), Vector2(800, 70));
    // Top, right, bottom, left: a clockwise round. The reach of 115 sideways nearly matches the
    // pad drawn below, whose radius is 235 / 2 = 117.5.
    const Vector2 loop[] = {Vector2(0, 100), Vector2(115, 0), Vector2(0, -100), Vector2(-115, 0)};
    std::vector<engine::Transform*> points;
    for (int i = 0; i < 4; ++i) {
        Entity& point = ui::Placed(area, "Point" + std::to_string(i), Centre, loop[i], Vector2(10, 10));
        // The points are siblings of the hand under the same area, so their positions and the
        // hand's share one space.
        points.push_back(&point.transform());
    }
    Picture(area, "Pad", "Ring", Color(1, 1, 1, 0.35f), Centre, Vector2(0, 0), Vector2(235, 235));
    // Starts exactly on the first point, so the round begins without a jump.
    engine::Image& hand = Picture(area, "Hand", "Knob", Color(1, 1, 1, 0.92f), Centre, loop[0], Vector2(90, 90));
    Picture(hand.entity(), "Tip", "Circle", Color(0.98f, 0.55f, 0.12f), Centre, Vector2(0, 0), Vector2(40, 40));
    area.AddComponent<UI::Elements::MovementOnPoints>().SetParts(points, hand.entity().transform(), 320.0f);
}

void WeaponCard(Entity& card, const WeaponLook& look) {
    // The card takes the size of whatever parent it is put in; the 760 by 560 below belongs to the
    // sprite, not to the layout.
    ui::Stretched(card);
    card.AddComponent<engine::Image>(Ink).SetSprite(Sprite{"RoundedRect", {}, Vector2(760, 560)});
    card.GetComponent<engine::Image>()->SetRaycastTarget(false);
    Picture(card, "Badge", "Circle", look.Tint, Top, Vector2(0, -40), Vector2(230, 230));
    // The icon sits in the middle of the badge: measured from the top, the badge's centre is at 40
    // + 230 / 2 = 155 and the icon's at 90 + 130 / 2 = 155. Change one size or offset and the
    // other has to follow.
    Picture(card, "Icon", look.Icon, Color::white, Top, Vector2(0, -90), Vector2(130, 130));
    ui::Label(card, "Name", look.Title, 78, Color::white, Top, Vector2(0, -290), Vector2(720, 100)).SetBestFit(true, 40);
    ui::Label(card, "DamageCaption", "DAMAGE", 44, Faint, Bottom, Vector2(0, 120), Vector2(400, 60));
    engine::Text& damage = ui::Label(card, "Damage", "0", 84, Gold, Bottom, Vector2(0, 30), Vector2(500, 100));
    // The format keeps one decimal, so a damage of 12 reads "12.0". The weapon id tells the
    // component which weapon this card stands for.
    card.AddComponent<UI::Elements::WeaponStatsUI>().SetParts(damage, "{0:F1}", look.Id);
}

// Like the card, it stretches to its parent, and title and track are centred within it. Only the
// fill goes to the component, since the title never changes.
void UnlockingBar(Entity& bar, const WeaponLook& look) {
    ui::Stretched(bar);
    ui::Label(bar, "Name", look.Title, 56, look.Tint, Centre, Vector2(0, 25), Vector2(820, 70));
    engine::Image& fill = FilledBar(bar, "Track", look.Tint, Centre, Vector2(0, -45), Vector2(820, 64));
    bar.AddComponent<UI::Elements::WeaponUnlockingProgressBar>().SetParts(fill);
}

void BuildWarningMarker(Entity& marker) {
    auto& rect = marker.AddComponent<engine::RectTransform>();
    rect.Place(Vector2(0, 0), Vector2(0, 0), Vector2(120, 108));
    // With the anchor in the bottom left corner and the pivot in the middle, an anchored position
    // means the marker's centre measured from that corner. A rotation also turns the marker about
    // its centre.
    rect.SetPivot(Centre);
    auto& image = marker.AddComponent<engine::Image>(Color(1.0f, 0.28f, 0.18f));
    image.SetSprite(Sprite{"Triangle", {}, Vector2(120, 108)});
    image.SetRaycastTarget(false);
    marker.AddComponent<UI::Elements::WarningMarker>().SetParts(image);
}

std::shared_ptr<engine::Material> ShieldMaterial() {
    // Gold, so that it never reads as one of the cyan experience pieces.
    auto material = engine::Material::Create(Color(1.0f, 0.78f, 0.22f), "Shield");
    // Unlit, so the gold looks the same wherever the object stands and however the scene is
    // lighted.
    material->SetUnlit(true);
    material->SetEmission(Color(0.9f, 0.6f, 0.1f));
    return material;
}

void BuildShieldLoot(Entity& loot) {
    // Only the player takes it, as with experience pieces: on the default layer every enemy body walking
    // over an untouched loot cost a compound test each step, and a long run leaves dozens lying about.
    ApplyEnemyLayers();
    loot.SetLayer(EnemyTriggerLayer);
    // The trigger reaches 0.9, well past the visible ring at about 0.5 + 0.07 = 0.57, so the loot
    // is touched a little before the player's body meets the drawn shape.
    loot.AddComponent<engine::SphereCollider>(0.9f).SetIsTrigger(true);
    // The effect is passed as a path, so its prefab has to be registered by the time the loot asks
    // for it.
    loot.AddComponent<ShieldLogic::ShieldLoot>().SetParts(ShieldPickUpEffectPath, 0.5f);
    // One material serves both the core and the ring, so a change to it shows on both.
    auto    material = ShieldMaterial();
    Entity& core     = loot.world().CreateEntity("Core", &loot.transform());
    core.AddComponent<engine::MeshRenderer>(engine::Mesh::Sphere(0.3f, 16), material);
    Entity& ring = loot.world().CreateEntity("Ring", &loot.transform());
    ring.AddComponent<engine::MeshRenderer>(engine::Mesh::Torus(0.5f, 0.07f, 20), material);
}

// A one-shot burst that needs no owner: it has no steady emission, does not loop, and its stop
// action destroys the entity once the system has finished.
void BuildShieldPickUpEffect(Entity& effect) {
    auto& particles = effect.AddComponent<engine::ParticleSystem>();
    particles.SetStartColor(Color(1.0f, 0.85f, 0.35f));
    particles.SetStartSpeed(4.0f);
    particles.SetStartLifetime(0.6f);
    particles.SetStartSize(0.18f);
    particles.SetEmissionRate(0.0f);
    // The whole effect is these 30 particles, because the emission rate above is zero.
    particles.SetBurstCount(30);
    particles.SetDuration(0.6f);
    particles.SetLooping(false);
    particles.SetConeAngle(180.0f);
    particles.SetStopAction(engine::ParticleStopAction::Destroy);
}

// Shorthand for builders that need nothing but the entity. It takes a plain function pointer,
// which a lambda with captures cannot become, so the weapon prefabs below call RegisterPrefab
// themselves.
void Register(const std::string& path, void (*build)(Entity&), Vector3 localPosition = Vector3::zero) {
    const std::size_t slash = path.rfind('/');
    engine::Resources::RegisterPrefab(
        engine::Prefab{path, path.substr(slash + 1), localPosition, engine::Quaternion::identity, {1, 1, 1}, build});
}

// The value itself carries no information; the variable exists so that its initialiser runs at
// program start.
const bool Registered = [] {
    Register(WarningMarkerPath, BuildWarningMarker);
    // The local position lifts the loot 0.6 above the point it is placed at, clear of the floor.
    Register(ShieldLootPath, BuildShieldLoot, Vector3(0.0f, 0.6f, 0.0f));
    Register(ShieldPickUpEffectPath, BuildShieldPickUpEffect);
    for (const WeaponLook& look : Weapons) {
        // The rifle, for example, gets "Prefabs/UI/WeaponCards/Rifle" here and
        // "Prefabs/UI/UnlockingBars/Rifle" below. The row is captured by value, so each callback
        // carries its own copy.
        engine::Resources::RegisterPrefab(engine::Prefab{std::string("Prefabs/UI/WeaponCards/") + look.Name, look.Name, {},
                                                         engine::Quaternion::identity, {1, 1, 1},
                                                         [look](Entity& card) { WeaponCard(card, look); }});
        engine::Resources::RegisterPrefab(engine::Prefab{std::string("Prefabs/UI/UnlockingBars/") + look.Name, look.Name, {},
                                                         engine::Quaternion::identity, {1, 1, 1},
                                                         [look](Entity& bar) { UnlockingBar(bar, look); }});
    }
    return true;
}();

} // namespace

namespace hud {

void AddScreenFit(Entity& uiRoot) { uiRoot.AddComponent<engine::CanvasFit>(); }

// Lays a red panel over the interface, with an alpha of 0 so that it starts invisible. The
// indicator is returned for the caller to connect.
UI::Elements::TakingDamageIndicator& AddDamageFlash(Entity& uiRoot) {
    Entity& flash = ui::Panel(uiRoot, "DamageFlash", Color(0.9f, 0.05f, 0.05f, 0.0f));
    auto&   image = *flash.GetComponent<engine::Image>();
    // The panel stays in place even while invisible, so as a raycast target it would take the
    // touches meant for the widgets under it.
    image.SetRaycastTarget(false);
    auto& indicator = flash.AddComponent<UI::Elements::TakingDamageIndicator>();
    // The same red as the panel with an alpha of 0.38, so a flash differs from the resting state
    // in opacity only.
    indicator.SetParts(image, Color(0.9f, 0.05f, 0.05f, 0.38f));
    return indicator;
}

void AddGameWidgets(Entity& window) {
    // The joystick listens over the lower part of the screen, where a thumb rests.
    Entity& stick = window.world().CreateEntity("Joystick", &window.transform());
    stick.AddComponent<engine::RectTransform>().SetAnchors(Vector2(0, 0), Vector2(1, 0.62f));
    // With a size delta of zero the rectangle equals its anchors: the full width and the lower 62
    // percent of the window, 620 units on a canvas 1000 high.
    stick.GetComponent<engine::RectTransform>()->SetSizeDelta(Vector2(0, 0));
    engine::Image& pad    = Picture(stick, "Background", "Circle", Color(0.05f, 0.07f, 0.12f, 0.45f), Centre, Vector2(0, 0),
                                    Vector2(300, 300));
    // The handle is a child of the pad, so it moves along when the pad is moved and its own offset
    // stays relative to the pad's centre.
    engine::Image& handle = Picture(pad.entity(), "Handle", "Circle", Color(1, 1, 1, 0.85f), Centre, Vector2(0, 0),
                                    Vector2(130, 130));
    stick.AddComponent<engine::Joystick>(&pad.rectTransform(), &handle.rectTransform());

    // Kept in the top strip, clear of the warning markers that sit 129 canvas units inside the top edge.
    Picture(window, "Heart", "Heart", HealthRed, Top, Vector2(-440, -30), Vector2(76, 70));
    // Centred 40 units to the right to make room for the heart: the bar spans -370 to 450 and the
    // heart -478 to -402, measured from the middle. The experience row below uses the same
    // columns.
    engine::Image& health = FilledBar(window, "HealthBar", HealthRed, Top, Vector2(40, -36), Vector2(820, 54));
    window.AddComponent<UI::Elements::HealthProgressBar>().SetParts(health);

    Picture(window, "XpStar", "Star", XpBlue, Top, Vector2(-440, -100), Vector2(66, 66));
    engine::Image& experience = FilledBar(window, "ExperienceBar", XpBlue, Top, Vector2(40, -104), Vector2(820, 44));
    window.AddComponent<UI::Elements::ExperienceProgressBar>().SetParts(experience);
    // Attached to the track, the fill's parent, so the count is centred on the whole bar and not
    // tied to the fill. It is created after the fill and so lies over it.
    engine::Text& counter = ui::Label(experience.entity().transform().parent()->entity(), "ExperienceCount", "0", 40,
                                      Color::white, Centre, Vector2(0, 0), Vector2(300, 44));
    window.AddComponent<UI::Elements::ExperienceCounter>().SetParts(counter);
}

// Adds the vibration switch, which the lobby has too, and the movement hint, which only this
// window gets.
void AddFirstStartWidgets(Entity& window) {
    VibrationSwitch(window);
    TutorialPointer(window);
}

void AddLobbyWidgets(Entity& window) {
    VibrationSwitch(window);
    MoneyBadge(window);

    engine::Button& previous = ui::BigButton(window, "PreviousButton", "<", Color(0.30f, 0.36f, 0.50f), Centre,
                                             Vector2(-455, 90), Vector2(110, 170));
    // The component sits on the same entity as its button; the next button below mirrors this at
    // +455.
    previous.entity().AddComponent<UI::Elements::PreviousElementButton>().SetParts(previous);
    engine::Button& next = ui::BigButton(window, "NextButton", ">", Color(0.30f, 0.36f, 0.50f), Centre, Vector2(455, 90),
                                         Vector2(110, 170));
    next.entity().AddComponent<UI::Elements::NextElementButton>().SetParts(next);

    Entity& panel = ui::Placed(window, "DamageUpgrade", Bottom, Vector2(0, 560), Vector2(880, 180));
    panel.AddComponent<engine::Image>(Ink).SetSprite(Sprite{"RoundedRect", {}, Vector2(880, 180)});
    panel.GetComponent<engine::Image>()->SetRaycastTarget(false);
    engine::Button& upgrade = ui::BigButton(panel, "UpgradeButton", "UPGRADE", UpgradeGreen, Left, Vector2(20, 0),
                                            Vector2(380, 140));
    upgrade.rectTransform().SetPivot(Centre);
    // The pivot was just moved to the middle, so the position has to name the middle too: the left
    // margin of 20 plus half the width of 380 gives 210. The button thus stays 20 from the panel's
    // edge, and scaling it grows it evenly to all sides.
    upgrade.rectTransform().SetAnchoredPosition(Vector2(210, 0));
    Picture(panel, "Coin", "Circle", Gold, Left, Vector2(430, 0), Vector2(64, 64));
    engine::Text& cost = ui::Label(panel, "Cost", "0", 60, Gold, Left, Vector2(505, 0), Vector2(170, 90));
    cost.SetAlignment(engine::TextAnchor::MiddleLeft);
    // The cost box runs from 505 to 675 and the bonus box starts at 880 - 20 - 180 = 680, so a
    // long price has to shrink rather than spread.
    cost.SetBestFit(true, 28);
    ui::Label(panel, "BonusCaption", "NEW BONUS", 30, Faint, Right, Vector2(-20, 38), Vector2(180, 50));
    engine::Text& bonus = ui::Label(panel, "Bonus", "0%", 60, Color::white, Right, Vector2(-20, -22), Vector2(180, 80));
    bonus.SetBestFit(true, 28);
    // The button goes in twice, as the rectangle to transform and as the control to press. The
    // last argument is a scale of 1.08 in the plane of the screen, with depth left at 1.
    panel.AddComponent<UI::Elements::DamageUpgradeContainer>().SetParts(upgrade.rectTransform(), upgrade, cost, bonus,
                                                                      Vector3(1.08f, 1.08f, 1.0f));
}

void AddFailWidgets(Entity& window, Entity& unlockingContainer) {
    MoneyBadge(window);
    // The burst is shown by the window; its own world particles are kept under the floor, out of sight.
    Entity& effect = ui::Placed(unlockingContainer, "UnlockEffect", Centre, Vector2(0, -20), Vector2(10, 10));
    effect.transform().SetPosition(Vector3(0.0f, -50.0f, 0.0f));
    auto& particles = effect.AddComponent<engine::ParticleSystem>();
    particles.SetStartColor(Color(1.0f, 0.9f, 0.35f));
    // The particles must not start with the window; they wait until something plays them.
    particles.SetPlayOnAwake(false);
    // The limit equals the burst below, so all 48 particles fit and no more can be alive at once.
    particles.SetMaxParticles(48);
    particles.SetBurstCount(48);
    particles.SetEmissionRate(0.0f);
    particles.SetStartSpeed(7.0f);
    particles.SetStartLifetime(1.4f);
    particles.SetGravityModifier(0.5f);
    // As long as a particle lives, so the system's run covers the whole flight of the burst.
    particles.SetDuration(1.4f);
    particles.SetLooping(false);
    particles.SetConeAngle(180.0f);
    effect.AddComponent<UI::Elements::ParticleSystemView>().SetParts(particles, 70.0f, 46.0f);
    ui::Label(unlockingContainer, "UnlockingCaption", "NEXT WEAPON", 44, Faint, Top, Vector2(0, 0), Vector2(900, 56));
    engine::Text& percentage = ui::Label(unlockingContainer, "Percentage", "0%", 56, Gold, Bottom, Vector2(0, -75),
                                         Vector2(500, 70));
    // The component is on the window, although its text and particles belong to the unlocking
    // container. The format turns 40 into "40%".
    window.AddComponent<UI::Elements::WeaponUnlockingProgress>().SetParts(percentage, "{0}%", &particles);
}

// Gives one enemy its bar on the shared canvas. Height is the distance above the enemy's origin at
// which the bar is held, so taller enemies need a larger value.
void AddEnemyHealthBar(Entity& enemy, Characters::Enemy::EnemyHealth& health, Characters::Enemy::EnemyDeath& death,
                       float height) {
    // All the bars share one screen canvas under the characters' layer of the HUD, each kept over its head.
    const engine::WorldPanelLayer::Settings bars{-10, UI::Elements::SceneCamera, true};
    engine::WorldPanelAnchor& anchor = engine::WorldPanelLayer::For(enemy.world(), bars).Anchor(enemy, Vector3(0.0f, height, 0.0f));
    // Parented to the anchor's slot, not to the enemy, so the bar does not inherit the enemy's
    // rotation or scale.
    Entity& barEntity = ui::Placed(*anchor.slot(), "HpBar", Vector2(0, 0), Vector2(0, 0), Vector2(170, 30));
    auto&   rect      = *barEntity.GetComponent<engine::RectTransform>();
    // Puts the middle of the bar on the slot's corner, so that it is centred over the head instead
    // of starting there.
    rect.SetPivot(Centre);
    barEntity.AddComponent<engine::Image>(Color(0.05f, 0.05f, 0.08f, 0.85f)).SetRaycastTarget(false);
    Entity& fillEntity = barEntity.world().CreateEntity("Fill", &barEntity.transform());
    // Margins of 4 leave 162 by 22 for the fill inside the 170 by 30 backing.
    fillEntity.AddComponent<engine::RectTransform>().Stretch(Vector2(4, 4), Vector2(4, 4));
    auto& fill = fillEntity.AddComponent<engine::Image>(HealthRed);
    fill.SetType(engine::ImageType::Filled);
    fill.SetRaycastTarget(false);
    auto& bar = barEntity.AddComponent<UI::Elements::HpBar>();
    bar.SetParts(fill);
    anchor.SetPanel(rect);
    // These two sit on the enemy while the bar lives on the canvas, so they reach it only through
    // the references given here.
    enemy.AddComponent<UI::Elements::ActorUI>().SetParts(bar);
    enemy.AddComponent<UI::Elements::HpBarToggle>().SetParts(false, bar, health, death);
}

// Passes the loot's path, not a finished loot, so nothing is spawned when the enemy is set up.
void AddShieldLootSpawner(Entity& enemy, Characters::Enemy::EnemyDeath& death) {
    enemy.AddComponent<ShieldLogic::ShieldLootSpawner>().SetParts(death, ShieldLootPath);
}

// Builds the shield as a child of the player and returns it switched off; the caller has to
// activate it for it to appear.
Entity& AddPlayerShield(Entity& player) {
    Entity& shield = player.world().CreateEntity("Shield", &player.transform());
    shield.transform().SetLocalPosition(Vector3(0.0f, 0.9f, 0.0f));
    // Just wide enough for the ring, whose outer edge is at 1.5 + 0.08 = 1.58. As a trigger it
    // reports contacts without pushing bodies away.
    shield.AddComponent<engine::SphereCollider>(1.6f).SetIsTrigger(true);
    shield.AddComponent<ShieldLogic::ShieldToggler>().SetParts(6.0f);
    shield.AddComponent<ShieldLogic::ShieldDamager>().SetParts(12.0f);
    shield.AddComponent<ShieldLogic::RotationLocker>();
    auto    material = ShieldMaterial();
    Entity& ring     = shield.world().CreateEntity("Ring", &shield.transform());
    ring.AddComponent<engine::MeshRenderer>(engine::Mesh::Torus(1.5f, 0.08f, 32), material);
    // Studs on the ring show that it keeps its heading while the player turns.
    for (int i = 0; i < 4; ++i) {
        Entity& stud = shield.world().CreateEntity("Stud", &shield.transform());
        // Puts the four studs on the ring's radius, one per side: (1.5, 0), (-1.5, 0), (0, 1.5)
        // and (0, -1.5) as x and z for i from 0 to 3.
        const float x = (i == 0) ? 1.5f : (i == 1 ? -1.5f : 0.0f);
        const float z = (i == 2) ? 1.5f : (i == 3 ? -1.5f : 0.0f);
        stud.transform().SetLocalPosition(Vector3(x, 0.0f, z));
        stud.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(Vector3(0.3f, 0.3f, 0.3f)), material);
    }
    // Switched off last, when the components and meshes are all in place.
    shield.SetActive(false);
    return shield;
}

} // namespace hud

} // namespace content::arena
