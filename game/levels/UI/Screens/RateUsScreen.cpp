/*
 * Runs the rating prompt: a selected star sets _activeStars and enables the rate button, and
 * either button then leaves through GoToScreen to the screen held in _type. CheckScreen therefore
 * has to set _type before the player answers, or its earlier value decides the destination.
 */
#include "game/levels/UI/Screens/RateUsScreen.hpp"

#include "engine/core/OpenUrl.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/levels/Data/GameValues.hpp"
#include "game/levels/UI/StarButton.hpp"
#include "game/levels/UI/UiManager.hpp"

namespace LevelGame::UI::Screens {

using Data::GameValues;

void RateUsScreen::SetParts(std::vector<engine::Ref<StarButton>> stars, engine::Button& noThanks, engine::Button& rate) {
    // Unsubscribes from the old buttons before the references are replaced. OnEnable is called by
    // hand below because an already enabled screen would otherwise stay deaf to the new ones.
    OnDisable();
    starsButtons   = std::move(stars);
    noThanksButton = noThanks;
    rateButton     = rate;
    ToggleRateButton(false);
    if (isActiveAndEnabled()) OnEnable();
}

void RateUsScreen::OnEnable() {
    if (auto* b = noThanksButton.Get()) b->OnClick.Subscribe(this, &RateUsScreen::OnNoTyButton);
    if (auto* b = rateButton.Get()) b->OnClick.Subscribe(this, &RateUsScreen::OnRateUsButton);
}

void RateUsScreen::OnDisable() {
    if (auto* b = noThanksButton.Get()) b->OnClick.UnsubscribeAll(this);
    if (auto* b = rateButton.Get()) b->OnClick.UnsubscribeAll(this);
}

void RateUsScreen::Show() {
    BaseScreen::Show();
    UnSelectStar();
    _activeStars = NoStar;
    ToggleRateButton(false);
}

void RateUsScreen::SelectStar(StarButton& starButton) {
    _activeStars = NoStar;
    for (std::size_t i = 0; i < starsButtons.size(); ++i)
        if (starsButtons[i].Get() == &starButton) _activeStars = static_cast<int>(i);
    // A button that is not in starsButtons changes no star and does not enable rating.
    if (_activeStars == NoStar) return;
    for (std::size_t i = 0; i < starsButtons.size(); ++i) {
        StarButton* star = starsButtons[i].Get();
        if (!star) continue;
        // Lights everything up to the chosen index: with five stars, choosing index 2 lights 0, 1
        // and 2 and clears 3 and 4.
        if (static_cast<int>(i) > _activeStars)
            star->UnSelectStar();
        else
            star->SelectStar();
    }
    ToggleRateButton(true);
}

void RateUsScreen::UnSelectStar() {
    for (const auto& star : starsButtons)
        if (StarButton* s = star.Get()) s->UnSelectStar();
}

void RateUsScreen::OnNoTyButton() {
    TrackEvent(0);
    GoToScreen();
}

void RateUsScreen::OnRateUsButton() {
    // NoStar is -1, so without this check the call below would pass on a rating of 0, the value
    // used for a refusal.
    if (_activeStars == NoStar) return;
    // Only a happy player is sent to the store; a refused or failed open is logged by the opener.
    if (_activeStars > 2) engine::OpenUrlWithSystemHandler(_url);
    // The index counts from zero: the fourth star is 3, which passes the store check above, and
    // becomes a rating of 4 here.
    TrackEvent(_activeStars + 1);
    GoToScreen();
    GameValues::AlreadyRateUs();
}

std::string RateUsScreen::TrackReason() const {
    if (GameValues::FirstRateUs()) return _firstShown;
    return _type == Screens::ScreenType::Win ? _reasonLobby : _reasonClick;
}

void RateUsScreen::TrackEvent(int /*stars*/) {
    if (GameValues::FirstRateUs()) GameValues::AlreadyShowRateUs();
}

void RateUsScreen::GoToScreen() {
    if (auto* ui = UiManager::Instance())
        if (auto* screens = ui->ScreensController()) screens->ActivateCertainScreen(_type);
    UnSelectStar();
}

void RateUsScreen::ToggleRateButton(bool on) {
    engine::Button* button = rateButton.Get();
    if (!button) return;
    // Off, it shows the grey of its disabled colour.
    button->SetInteractable(on);
}

} // namespace LevelGame::UI::Screens
