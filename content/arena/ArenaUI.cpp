/*
 * Builds the root UI container and the arena's four windows in code, and registers each builder as
 * a prefab under a resource path. A window builder receives a bare entity, stretches it over its
 * parent, adds panels, labels and buttons, and attaches the window component, which is handed the
 * parts it has to work with. The hud functions then add the remaining widgets. Registration only
 * stores the builders; the entities are made when a prefab is built.
 */
#include "content/arena/ArenaContent.hpp"
#include "content/arena/HudPrefabs.hpp"
#include "content/ui/UIWidgets.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/arena/Services/UIFactory/UIFactory.hpp"
#include "game/arena/UI/Elements/GameStartButton.hpp"
#include "game/arena/UI/UIContainer.hpp"
#include "game/arena/UI/Window/FailWindow.hpp"
#include "game/arena/UI/Window/WindowBase.hpp"

namespace content::arena {

namespace {

using engine::Color;
using engine::Vector2;

const Color Title     = Color(1.0f, 0.84f, 0.25f);
const Color Shadow    = Color(0.0f, 0.0f, 0.0f, 0.55f);
const Color StartTint = Color(0.98f, 0.55f, 0.12f);
const Color GoTint    = Color(0.22f, 0.74f, 0.33f);
const Color Faint     = Color(1.0f, 1.0f, 1.0f, 0.85f);

// Anchors as fractions of the parent, with y growing upwards: offsets from Top are therefore
// negative to go down, and offsets from Bottom positive to go up.
const Vector2 Top(0.5f, 1.0f);
const Vector2 Centre(0.5f, 0.5f);
const Vector2 Bottom(0.5f, 0.0f);

// A title with a drop shadow, as mobile game logos have.
void GameTitle(engine::Entity& window, const std::string& text, float fromTop) {
    // fromTop is a distance downwards, so it is negated. With 170 the title sits at (0, -170) and
    // its shadow at (6, -178), a little to the right and below.
    ui::Label(window, "TitleShadow", text, 150, Shadow, Top, Vector2(6, -fromTop - 8), Vector2(1000, 220));
    ui::Label(window, "Title", text, 150, Title, Top, Vector2(0, -fromTop), Vector2(1000, 220));
}

void StartButton(engine::Entity& window, const std::string& caption) {
    engine::Button& button = ui::BigButton(window, "StartButton", caption, StartTint, Bottom, Vector2(0, 300),
                                           Vector2(680, 220));
    // The component goes on the button's own entity, not on the window, so both lobby windows get
    // the same start behaviour and differ only in the caption.
    button.entity().AddComponent<UI::Elements::GameStartButton>().SetButton(button);
}

void BuildUIContainer(engine::Entity& root) {
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>();
    hud::AddScreenFit(root);
    UI::Elements::TakingDamageIndicator& flash   = hud::AddDamageFlash(root);
    // The markers get a stretched entity of their own under the root, so the container can hold
    // them apart from the damage flash.
    engine::Entity&                      markers = root.world().CreateEntity("WarningMarkers", &root.transform());
    ui::Stretched(markers);
    root.AddComponent<UI::UIContainer>().SetParts(markers.transform(), &flash);
}

void BuildLobbyWindow(engine::Entity& window) {
    ui::Stretched(window);
    // The shade only tints the view; with its raycast target off it does not catch taps. This
    // relies on Panel putting an Image on the entity it returns.
    ui::Panel(window, "Shade", Color(0.05f, 0.07f, 0.12f, 0.35f)).GetComponent<engine::Image>()->SetRaycastTarget(false);
    GameTitle(window, "ARENA RUSH", 170);
    ui::Label(window, "Subtitle", "Survive the horde", 56, Faint, Top, Vector2(0, -380), Vector2(900, 90));
    engine::Entity& cards = ui::Placed(window, "WeaponsStatsContainer", Centre, Vector2(0, 90), Vector2(760, 560));
    auto& lobby = window.AddComponent<UI::Window::LobbyWindow>();
    // The window component is told where the weapon cards go, so the container has to be created
    // before this call.
    lobby.SetWeaponsStatsContainer(cards.transform());
    StartButton(window, "START");
    ui::Label(window, "Hint", "Tap to play", 44, Faint, Bottom, Vector2(0, 200), Vector2(700, 70));
    hud::AddLobbyWidgets(window);
}

void BuildFirstStartLobby(engine::Entity& window) {
    ui::Stretched(window);
    ui::Panel(window, "Shade", Color(0.05f, 0.07f, 0.12f, 0.45f)).GetComponent<engine::Image>()->SetRaycastTarget(false);
    GameTitle(window, "ARENA RUSH", 260);
    ui::Label(window, "Welcome", "Move with the joystick.\nYour gun fires by itself.", 58, Faint, Centre, Vector2(0, 330),
              Vector2(900, 260));
    window.AddComponent<UI::Window::FirstStartLobby>();
    StartButton(window, "PLAY");
    hud::AddFirstStartWidgets(window);
}

void BuildGameWindow(engine::Entity& window) {
    ui::Stretched(window);
    window.AddComponent<UI::Window::GameWindow>();
    hud::AddGameWidgets(window);
}

void BuildFailWindow(engine::Entity& window) {
    ui::Stretched(window);
    // Unlike the lobby shades, this panel's raycast target is left as Panel sets it.
    ui::Panel(window, "Dim", Color(0.02f, 0.02f, 0.05f, 0.78f));
    ui::Label(window, "TitleShadow", "YOU DIED", 160, Shadow, Top, Vector2(6, -308), Vector2(1000, 230));
    ui::Label(window, "Title", "YOU DIED", 160, Color(0.93f, 0.24f, 0.22f), Top, Vector2(0, -300), Vector2(1000, 230));
    ui::Label(window, "RewardCaption", "REWARD", 60, Faint, Centre, Vector2(0, 260), Vector2(700, 90));
    engine::Entity& coin = ui::Placed(window, "Coin", Centre, Vector2(-90, 140), Vector2(110, 110));
    coin.AddComponent<engine::Image>(Title).SetSprite(engine::Sprite{"Circle", {}, Vector2(110, 110)});
    // The text starts as "+0", in the same shape as the format handed to the window below, so a
    // reward of 25 reads "+25". Aligned left in a box 320 wide and centred at 170, it starts at 10
    // however many digits it has, which keeps a steady gap to the coin's right edge at -35.
    engine::Text& reward = ui::Label(window, "RewardText", "+0", 110, Title, Centre, Vector2(170, 140), Vector2(320, 150));
    reward.SetAlignment(engine::TextAnchor::MiddleLeft);
    // This container is shared: the window receives its transform, and the hud widgets are added
    // with the same entity.
    engine::Entity& unlocking = ui::Placed(window, "WeaponUnlockingContainer", Centre, Vector2(0, -120), Vector2(900, 240));
    engine::Button& restart = ui::BigButton(window, "RestartButton", "RESTART", GoTint, Bottom, Vector2(0, 300),
                                            Vector2(680, 220));
    window.AddComponent<UI::Window::FailWindow>().SetParts(restart, reward, "+{0}", unlocking.transform());
    hud::AddFailWidgets(window, unlocking);
}

void Register(const std::string& path, void (*build)(engine::Entity&)) {
    // The prefab's name is what follows the last slash: "Prefabs/UI/Windows/GameWindow" gives
    // "GameWindow". A path without a slash is kept whole, because npos + 1 wraps round to 0.
    const std::size_t slash = path.rfind('/');
    engine::Resources::RegisterPrefab(engine::Prefab{path, path.substr(slash + 1), {}, engine::Quaternion::identity, {1, 1, 1}, build});
}

} // namespace

// A window config's Template must match one of the registered paths exactly, or CheckStaticData
// fails, so a path changed here has to be changed in the config too.
void RegisterUIPrefabs() {
    Register(Services::UIFactory::UIFactory::UIContainerPath, BuildUIContainer);
    Register("Prefabs/UI/Windows/LobbyWindow", BuildLobbyWindow);
    Register("Prefabs/UI/Windows/FirstStartLobby", BuildFirstStartLobby);
    Register("Prefabs/UI/Windows/GameWindow", BuildGameWindow);
    Register("Prefabs/UI/Windows/FailWindow", BuildFailWindow);
}

} // namespace content::arena
