/*
 * Connects one star's button to the rate-us screen and colours its image when that star is
 * selected or cleared. No separate flag is kept: the image colour is the selected state.
 */
#include "game/levels/UI/StarButton.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/levels/UI/Screens/RateUsScreen.hpp"

namespace LevelGame::UI {

void StarButton::SetParts(engine::Button& button, engine::Image& image, Screens::RateUsScreen& screen) {
    // Releases the old button before its reference is replaced.
    OnDisable();
    starButton   = button;
    _image       = image;
    rateUsScreen = screen;
    if (isActiveAndEnabled()) OnEnable();
}

void StarButton::OnEnable() {
    if (auto* button = starButton.Get()) button->OnClick.Subscribe(this, &StarButton::OnClickStarButton);
}

void StarButton::OnDisable() {
    if (auto* button = starButton.Get()) button->OnClick.UnsubscribeAll(this);
}

void StarButton::OnClickStarButton() {
    if (auto* screen = rateUsScreen.Get()) screen->SelectStar(*this);
}

void StarButton::SelectStar() {
    if (auto* image = _image.Get()) image->SetColor(starColor);
}

void StarButton::UnSelectStar() {
    if (auto* image = _image.Get()) image->SetColor(engine::Color::white);
}

bool StarButton::IsSelected() const {
    const auto* image = _image.Get();
    // An exact colour match, so changing starColor on a lit star makes it read as unselected until
    // SelectStar runs again.
    return image && image->color() == starColor;
}

} // namespace LevelGame::UI
