/*
 * Reads the visible UI into a ScreenView: which window is in front, which buttons a finger can hit
 * and where, and what each button is for. LookAtScreen first ranks the open windows, then tests
 * each visible button for a free tap point and classifies the ones that have it by the widgets
 * around them and the window they belong to. The view is a snapshot that holds plain pointers to
 * the live buttons, so it is good only while those exist.
 */
#include "app/AutoplayScreen.hpp"

#include <algorithm>
#include <array>

#include "engine/core/Entity.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UI.hpp"
#include "game/arena/UI/Elements/DamageUpgradeContainer.hpp"
#include "game/arena/UI/Elements/ElementButtons.hpp"
#include "game/arena/UI/Elements/GameStartButton.hpp"
#include "game/arena/UI/Elements/VibroButton.hpp"
#include "game/arena/UI/Window/ChooseAbilityPopup.hpp"
#include "game/arena/UI/Window/FailWindow.hpp"
#include "game/arena/UI/Window/WindowBase.hpp"

namespace app::autoplay {

namespace {

using UI::Window::ChooseAbilityPopup;
using UI::Window::FailWindow;
using UI::Window::FirstStartLobby;
using UI::Window::GameWindow;
using UI::Window::LobbyWindow;
using UI::Window::WindowBase;

// A window of any other type gives None, which ranks lowest and so never replaces a known window.
ShownWindow KindOf(const WindowBase& window) {
    if (dynamic_cast<const ChooseAbilityPopup*>(&window)) return ShownWindow::AbilityPopup;
    if (dynamic_cast<const FailWindow*>(&window)) return ShownWindow::Fail;
    if (dynamic_cast<const LobbyWindow*>(&window)) return ShownWindow::Lobby;
    if (dynamic_cast<const FirstStartLobby*>(&window)) return ShownWindow::FirstStartLobby;
    if (dynamic_cast<const GameWindow*>(&window)) return ShownWindow::Game;
    return ShownWindow::None;
}

// The pop-up outranks the game window it opens over; otherwise one full-screen window is open at a time.
int Rank(ShownWindow window) { return window == ShownWindow::AbilityPopup ? 2 : window == ShownWindow::None ? 0 : 1; }

// Windows are the children of the UI root canvases.
std::vector<WindowBase*> ShownWindows() {
    std::vector<engine::Canvas*> canvases;
    engine::UI::VisibleCanvases(canvases);
    std::vector<WindowBase*> windows;
    for (engine::Canvas* canvas : canvases)
        for (engine::Transform* child : canvas->entity().transform().children()) {
            engine::Entity& entity = child->entity();
            // A window that is hidden or already queued for destruction can still be a child of
            // the canvas; counting it would report a window that is on its way out.
            if (!entity.activeInHierarchy() || entity.isDestroyQueued()) continue;
            if (auto* window = entity.GetComponent<WindowBase>()) windows.push_back(window);
        }
    return windows;
}

WindowBase* WindowOf(const engine::Button& button) { return button.entity().GetComponentInParent<WindowBase>(); }

// A component of type T on the button's entity or on an ancestor below its window.
template <class T>
T* WidgetAbove(const engine::Button& button, const WindowBase* window) {
    // The climb starts at the button's own entity. With no window it goes on to the root.
    for (const engine::Transform* t = &button.entity().transform(); t; t = t->parent()) {
        // Tested before the lookup, so a widget on the window's own entity is not found; it would
        // otherwise claim every button in that window.
        if (window && &t->entity() == &window->entity()) return nullptr;
        if (T* widget = t->entity().GetComponent<T>()) return widget;
    }
    return nullptr;
}

// The tests run in order and the first match decides. A button that matches none keeps its default
// role and its entity's name.
void Classify(ScreenButton& shown, WindowBase* window) {
    engine::Button& button = *shown.Button;
    shown.Name             = button.entity().name();
    // The start widget must name this very button; another button beneath the same widget falls
    // through to the later tests.
    if (auto* start = WidgetAbove<::UI::Elements::GameStartButton>(button, window); start && start->button() == &button) {
        shown.Role = ButtonRole::Start;
        return;
    }
    // The lobby's widgets sit on their button's entity or, for the upgrade panel, above it.
    if (WidgetAbove<::UI::Elements::DamageUpgradeContainer>(button, window)) {
        shown.Role = ButtonRole::UpgradeDamage;
        return;
    }
    if (WidgetAbove<::UI::Elements::NextElementButton>(button, window)) {
        shown.Role = ButtonRole::NextWeapon;
        return;
    }
    if (WidgetAbove<::UI::Elements::PreviousElementButton>(button, window)) {
        shown.Role = ButtonRole::PreviousWeapon;
        return;
    }
    if (WidgetAbove<::UI::Elements::VibroButton>(button, window)) {
        shown.Role = ButtonRole::Vibration;
        return;
    }
    // A button outside any window has a null window here; the cast then gives null and the test is
    // skipped.
    if (auto* fail = dynamic_cast<FailWindow*>(window); fail && fail->RestartButton() == &button) {
        shown.Role = ButtonRole::Restart;
        return;
    }
    if (auto* popup = dynamic_cast<ChooseAbilityPopup*>(window)) {
        // The position in this list selects the ability: in a full set of six, the button at index
        // 2 is named ShootingSpeed. A pop-up button that is not in the list keeps its default
        // role.
        const std::vector<engine::Button*> slots = popup->AbilityButtons();
        const auto slot = std::find(slots.begin(), slots.end(), &button);
        if (slot == slots.end()) return;
        shown.Role = ButtonRole::Ability;
        // Slots map to names only when the template fills all six; otherwise the entity's name is all we know.
        if (slots.size() == AbilityNames().size()) shown.Name = AbilityNames()[static_cast<std::size_t>(slot - slots.begin())];
        return;
    }
}

WeaponCards CardsOf(const LobbyWindow& lobby) {
    WeaponCards            cards;
    const engine::Transform* container = lobby.WeaponsStatsContainer();
    if (!container) return cards;
    for (const engine::Transform* card : container->children()) {
        // Cards queued for destruction are left out of both the count and the index. Of four
        // children with the first queued and the third active, Count is 3 and ShownIndex is 1.
        if (card->entity().isDestroyQueued()) continue;
        if (card->entity().activeSelf()) cards.ShownIndex = cards.Count;
        ++cards.Count;
    }
    return cards;
}

} // namespace

// Tries the centre, then points left, right and along the height, and takes the first where the
// hit test returns this button. A partly covered button can so still be tapped. On failure the
// point is left unchanged.
bool FindTapPoint(engine::Button& button, engine::Vector2& point) {
    const engine::Rect rect = button.rectTransform().GetScreenRect();
    static constexpr std::array<engine::Vector2, 5> Fractions = {
        engine::Vector2(0.5f, 0.5f), engine::Vector2(0.3f, 0.5f), engine::Vector2(0.7f, 0.5f),
        engine::Vector2(0.5f, 0.3f), engine::Vector2(0.5f, 0.7f)};
    for (const engine::Vector2& f : Fractions) {
        // For a rectangle starting at x 100 and 200 wide, the fractions 0.5, 0.3 and 0.7 give x
        // 200, 160 and 240.
        const engine::Vector2 candidate(rect.x + rect.width * f.x, rect.y + rect.height * f.y);
        if (engine::UI::ButtonAt(candidate) == &button) {
            point = candidate;
            return true;
        }
    }
    return false;
}

// The order must match the pop-up's slots, since Classify indexes this list by slot; a changed
// order would put wrong names into the run records.
const std::vector<std::string>& AbilityNames() {
    static const std::vector<std::string> names = {"Rebound",       "Piercing",      "ShootingSpeed",
                                                   "ShootingRange", "MovementSpeed", "RestoreHealth"};
    return names;
}

// Returns the first match whether or not it is interactable, so callers check that themselves. The
// pointer leads into Buttons and is lost when the view is replaced or the list changes.
const ScreenButton* ScreenView::Find(ButtonRole role) const {
    for (const ScreenButton& b : Buttons)
        if (b.Role == role) return &b;
    return nullptr;
}

std::vector<const ScreenButton*> ScreenView::All(ButtonRole role) const {
    std::vector<const ScreenButton*> found;
    for (const ScreenButton& b : Buttons)
        if (b.Role == role) found.push_back(&b);
    return found;
}

ScreenView LookAtScreen() {
    ScreenView view;
    for (WindowBase* window : ShownWindows()) {
        const ShownWindow kind = KindOf(*window);
        // Only a higher rank replaces the current window, so the pop-up wins over the game window
        // in whichever order they are met, and between equals the first stays.
        if (Rank(kind) > Rank(view.Window)) view.Window = kind;
        if (auto* lobby = dynamic_cast<LobbyWindow*>(window)) view.Cards = CardsOf(*lobby);
    }
    for (engine::Button* button : engine::UI::VisibleButtons()) {
        ScreenButton shown;
        shown.Button = button;
        // A button with no free point is left out altogether, so the policy cannot choose one that
        // a tap would miss.
        if (!FindTapPoint(*button, shown.TapPoint)) continue;
        // Disabled buttons stay in the view with this flag off; the policy reads it, for example,
        // to pass over an upgrade it cannot buy yet.
        shown.Interactable = button->IsInteractable();
        Classify(shown, WindowOf(*button));
        view.Buttons.push_back(std::move(shown));
    }
    return view;
}

const char* ToString(ShownWindow window) {
    switch (window) {
    case ShownWindow::None: return "none";
    case ShownWindow::FirstStartLobby: return "first-start lobby";
    case ShownWindow::Lobby: return "lobby";
    case ShownWindow::Game: return "game";
    case ShownWindow::Fail: return "fail";
    case ShownWindow::AbilityPopup: return "ability pop-up";
    }
    // Reached only by a value outside the enumeration.
    return "?";
}

} // namespace app::autoplay
