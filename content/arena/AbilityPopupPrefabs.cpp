/*
 * Registers the ability pop-up as a prefab during static initialisation; its parts are created
 * when BuildChooseAbilityPopup is called with a window entity. That function builds the backdrop
 * and root panel, has Card make six buttons inside a vertical layout group, and has TutorialHand
 * make a hand that moves between two points. The cards and the tutorial start inactive, and the
 * ChooseAbilityPopup component receives pointers to them through SetParts. Card size and spacing
 * feed both the layout and the hand's points, so the two stay in step.
 */
#include <string>

#include "content/ui/UIWidgets.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/arena/Tools/MovementOnPointWithDelay.hpp"
#include "game/arena/Tools/ScaleAnimation.hpp"
#include "engine/ui/TransformDrivenAnchor.hpp"
#include "game/arena/UI/Window/ChooseAbilityPopup.hpp"

namespace content::arena {

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;

// Whoever loads the pop-up has to use this exact string.
constexpr const char* PopupPath = "Prefabs/UI/Windows/ChooseAbilityPopup";

const Vector2 Centre(0.5f, 0.5f);
const Vector2 Top(0.5f, 1.0f);
// Also sets the size of the offers group and the points the hand visits, so a change here moves
// those too.
const Vector2 CardSize(820.0f, 280.0f);
constexpr float CardSpacing = 40.0f;

// Holds bare pointers and owns no text; the offers below pass string literals, which live as long
// as the program. Name becomes the entity's name, while Title is what the player reads.
struct Offer {
    const char* Name;
    const char* Title;
    const char* Description;
    const char* Icon;
    Color       Tint;
};

// One ability card: a tinted face with its icon on the left and what it does on the right.
engine::Button& Card(engine::Entity& parent, const Offer& offer) {
    engine::Entity& card = parent.world().CreateEntity(offer.Name, &parent.transform());
    card.AddComponent<engine::RectTransform>().SetSizeDelta(CardSize);
    // The rim is the tint at 55% brightness: a red of 0.95 becomes about 0.52. Alpha is not passed
    // on from the tint.
    auto& rim = card.AddComponent<engine::Image>(Color(offer.Tint.r * 0.55f, offer.Tint.g * 0.55f, offer.Tint.b * 0.55f));
    rim.SetSprite(engine::Sprite{"RoundedRect", {}, CardSize});
    // The face is 266 high against the card's 280, so a strip 14 units high of the darker rim
    // stays uncovered and gives the card an edge.
    const Vector2   faceSize(CardSize.x, CardSize.y - 14.0f);
    engine::Entity& faceEntity = ui::Placed(card, "Face", Top, Vector2(0, 0), faceSize);
    auto&           face       = faceEntity.AddComponent<engine::Image>(offer.Tint);
    face.SetSprite(engine::Sprite{"RoundedRect", {}, faceSize});

    engine::Entity& badge = ui::Placed(faceEntity, "IconBadge", Vector2(0.0f, 0.5f), Vector2(40, 0), Vector2(190, 190));
    badge.AddComponent<engine::Image>(Color(1, 1, 1, 0.92f)).SetSprite(engine::Sprite{"Circle", {}, Vector2(190, 190)});
    engine::Entity& icon = ui::Placed(badge, "Icon", Centre, Vector2(0, 0), Vector2(120, 120));
    icon.AddComponent<engine::Image>(offer.Tint).SetSprite(engine::Sprite{offer.Icon, {}, Vector2(120, 120)});
    // With these two out of the way, a tap on the icon reaches the face beneath it and so still
    // counts for the card.
    for (engine::Image* image : {icon.GetComponent<engine::Image>(), badge.GetComponent<engine::Image>()}) image->SetRaycastTarget(false);

    engine::Text& title = ui::Label(faceEntity, "Title", offer.Title, 68, Color::white, Vector2(1.0f, 0.5f), Vector2(-40, 48),
                                    Vector2(540, 100));
    title.SetAlignment(engine::TextAnchor::MiddleLeft);
    engine::Text& description = ui::Label(faceEntity, "Description", offer.Description, 42, Color(1, 1, 1, 0.9f),
                                          Vector2(1.0f, 0.5f), Vector2(-40, -52), Vector2(540, 110));
    description.SetAlignment(engine::TextAnchor::MiddleLeft);
    description.SetBold(false);

    auto& button = card.AddComponent<engine::Button>();
    // The button sits on the card entity, whose own image is the rim, so the face has to be named
    // as the graphic it acts on.
    button.SetTargetGraphic(&face);
    card.SetActive(false); // the pop-up shows its two offers
    return button;
}

// The pointing hand of the first pop-up: it goes from one offer to the other and pulses on each.
Tools::MovementOnPointWithDelay& TutorialHand(engine::Entity& tutorial, float firstCardY, float secondCardY) {
    engine::World&  world = tutorial.world();
    engine::Entity& first = world.CreateEntity("PointFirst", &tutorial.transform());
    // The points are bare transforms 40 below each card's centre and 260 to the right: with
    // centres at 70 and -250 the hand goes between y = 30 and y = -290.
    first.transform().SetLocalPosition(Vector3(260.0f, firstCardY - 40.0f, 0.0f));
    engine::Entity& second = world.CreateEntity("PointSecond", &tutorial.transform());
    second.transform().SetLocalPosition(Vector3(260.0f, secondCardY - 40.0f, 0.0f));

    engine::Entity& hand = ui::Placed(tutorial, "Hand", Centre, Vector2(0, 0), Vector2(150, 150));
    hand.AddComponent<engine::Image>(Color(1.0f, 0.86f, 0.72f)).SetSprite(engine::Sprite{"Knob", {}, Vector2(150, 150)});
    engine::Entity& ring = ui::Placed(hand, "Ring", Centre, Vector2(0, 0), Vector2(210, 210));
    ring.AddComponent<engine::Image>(Color(1, 1, 1, 0.8f)).SetSprite(engine::Sprite{"Ring", {}, Vector2(210, 210)});
    // The hand lies over the very cards it points at, so it and its ring must let taps through.
    for (engine::Image* image : {hand.GetComponent<engine::Image>(), ring.GetComponent<engine::Image>()}) image->SetRaycastTarget(false);
    hand.AddComponent<engine::TransformDrivenAnchor>();
    auto& pulse = hand.AddComponent<Tools::ScaleAnimation>();
    pulse.SetTargetScale(Vector3(0.8f, 0.8f, 1.0f));
    pulse.SetSpeed(2.0f);

    // The mover goes on the tutorial and not on the hand, so one SetActive on the tutorial covers
    // the mover, both points and the hand.
    auto& mover = tutorial.AddComponent<Tools::MovementOnPointWithDelay>();
    // The mover keeps company with what it points to: both points and the hand are children of its
    // own entity.
    mover.SetPoints({&first.transform(), &second.transform()});
    mover.SetHandTransform(&hand.transform());
    mover.SetSpeed(900.0f);
    mover.SetSwitchingPointDelay(0.6f);
    mover.SetScaleAnimation(&pulse);
    return mover;
}

void BuildChooseAbilityPopup(engine::Entity& window) {
    ui::Stretched(window);
    ui::Panel(window, "Dim", Color(0.02f, 0.03f, 0.08f, 0.6f)); // catches taps meant for the paused game

    const Vector2   rootSize(940.0f, 1080.0f);
    engine::Entity& rootEntity = ui::Placed(window, "Root", Centre, Vector2(0, 0), rootSize);
    auto&           root       = *rootEntity.GetComponent<engine::RectTransform>();
    rootEntity.AddComponent<engine::Image>(Color(0.10f, 0.12f, 0.22f, 0.96f)).SetSprite(engine::Sprite{"RoundedRect", {}, rootSize});
    ui::Label(rootEntity, "Title", "LEVEL UP!", 110, Color(1.0f, 0.84f, 0.25f), Top, Vector2(0, -40), Vector2(900, 150));
    ui::Label(rootEntity, "Subtitle", "Choose an ability", 52, Color(1, 1, 1, 0.85f), Top, Vector2(0, -185), Vector2(900, 80));

    // Room for two cards and one gap, 280 * 2 + 40 = 600 high, although six cards are created
    // inside; more than two active at once would not fit.
    const Vector2   offersSize(CardSize.x, CardSize.y * 2.0f + CardSpacing);
    const float     offersY = -90.0f;
    engine::Entity& offers  = ui::Placed(rootEntity, "Offers", Centre, Vector2(0, offersY), offersSize);
    auto&           layout  = offers.AddComponent<engine::VerticalLayoutGroup>();
    layout.SetSpacing(CardSpacing);
    layout.SetChildAlignment(engine::TextAnchor::UpperCenter);

    // The pop-up knows the cards only by these fields, so each offer has to go to the field that
    // matches its text. The buttons belong to their card entities and the pointers do not own
    // them.
    UI::Window::ChooseAbilityPopup::Buttons buttons;
    buttons.ChooseRicochetAbility = &Card(offers, {"Ricochet", "RICOCHET", "Bullets bounce on to\nthe next enemy", "Diamond",
                                                   Color(0.95f, 0.55f, 0.15f)});
    buttons.ChoosePiercingAbility = &Card(offers, {"Piercing", "PIERCING", "Bullets fly on\nthrough enemies", "Arrow",
                                                   Color(0.62f, 0.35f, 0.90f)});
    buttons.UpgradeShootingSpeed  = &Card(offers, {"ShootingSpeed", "RAPID FIRE", "Shoot faster", "Star",
                                                   Color(0.92f, 0.30f, 0.30f)});
    buttons.UpgradeShootingRange  = &Card(offers, {"ShootingRange", "LONG SHOT", "Hit enemies\nfrom farther away", "Ring",
                                                   Color(0.20f, 0.62f, 0.92f)});
    buttons.UpgradeMovementSpeed  = &Card(offers, {"MovementSpeed", "SWIFT FEET", "Run faster", "Triangle",
                                                   Color(0.22f, 0.74f, 0.40f)});
    buttons.RestoreHealth         = &Card(offers, {"RestoreHealth", "FIRST AID", "Back to full health", "Heart",
                                                   Color(0.90f, 0.25f, 0.50f)});

    engine::Entity& tutorial = rootEntity.world().CreateEntity("Tutorial", &rootEntity.transform());
    ui::Stretched(tutorial);
    // Works out by hand where the layout group puts two cards stacked from the top: -90 + 300 -
    // 140 = 70 for the first centre, then 70 - 280 - 40 = -250 for the second. Root and tutorial
    // share a centre, so these heights hold in both. A change of alignment or padding in the group
    // has to be repeated here.
    const float firstCardY  = offersY + offersSize.y * 0.5f - CardSize.y * 0.5f;
    const float secondCardY = firstCardY - CardSize.y - CardSpacing;
    Tools::MovementOnPointWithDelay& hand = TutorialHand(tutorial, firstCardY, secondCardY);
    tutorial.SetActive(false); // shown only on the first pop-up after installation

    // Comes last because it needs every part to exist already. The parts are descendants of
    // window, so the pointers stay good while that hierarchy is intact.
    window.AddComponent<UI::Window::ChooseAbilityPopup>().SetParts(tutorial, root, buttons, &hand, 0.35f, 0.25f);
}

// The constant exists to run the lambda before main. Only the function's address is stored with
// the prefab, so no entity is made at this point. The object file must really be linked into the
// program, or the prefab is never registered.
const bool Registered = [] {
    engine::Resources::RegisterPrefab(engine::Prefab{PopupPath, "ChooseAbilityPopup", {}, engine::Quaternion::identity,
                                                     {1, 1, 1}, BuildChooseAbilityPopup});
    return true;
}();

} // namespace

} // namespace content::arena
