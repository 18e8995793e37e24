/*
 * Builds the rate-us page: a dimmed backdrop, a card with a heart and two lines of text, a row of
 * star buttons, a rate button and a no-thanks button. The screen component is added before the
 * stars because each star is handed a reference to it. It gets its own parts last, once the stars
 * and both buttons exist.
 */
#include <string>
#include <vector>

#include "content/levels/LevelsUIParts.hpp"
#include "content/ui/UIWidgets.hpp"
#include "engine/core/Entity.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/levels/UI/Screens/RateUsScreen.hpp"
#include "game/levels/UI/StarButton.hpp"

namespace content::levels {

namespace ui = content::ui;
using namespace uiparts;
using engine::Color;
using engine::Vector2;

void BuildRateUsScreen(engine::Entity& page) {
    engine::Canvas& canvas = Page(page);
    ui::Panel(page, "Dim", Dim);
    engine::Entity& card = Pill(page, "Card", Centre, Vector2(0, 0), Vector2(960, 980));
    card.GetComponent<engine::Image>()->SetColor(Color(0.13f, 0.17f, 0.36f, 0.98f));
    Picture(card, "Heart", "Heart", Red, Top, Vector2(0, -60), Vector2(170, 150));
    ui::Label(card, "Title", "ENJOYING THE GAME?", 74, Gold, Top, Vector2(0, -240), Vector2(920, 110));
    ui::Label(card, "Subtitle", "Tap a star to rate us", 50, Faint, Top, Vector2(0, -350), Vector2(900, 80));

    auto& screen = page.AddComponent<LevelGame::UI::Screens::RateUsScreen>();
    screen.SetRoot(canvas);

    std::vector<engine::Ref<LevelGame::UI::StarButton>> stars;
    for (int i = 0; i < 5; ++i) {
        // The row is centred on the card: star 0 sits at x -360, star 2 at 0 and star 4 at 360.
        // Steps of 180 with stars 160 wide leave gaps of 20.
        const Vector2   offset(-360.0f + 180.0f * static_cast<float>(i), -470.0f);
        engine::Entity& slot  = ui::Placed(card, "Star" + std::to_string(i + 1), Top, offset, Vector2(160, 160));
        auto&           image = slot.AddComponent<engine::Image>(Color::white);
        image.SetSprite(engine::Sprite{"Levels/UI/Star", {}, Vector2(160, 160)});
        auto& button = slot.AddComponent<engine::Button>();
        button.SetTargetGraphic(&image);
        PlainTint(button);
        auto& star = slot.AddComponent<LevelGame::UI::StarButton>();
        star.SetParts(button, image, screen);
        stars.emplace_back(star);
    }

    engine::Button& rate = ui::BigButton(card, "RateButton", "RATE", Green, Bottom, Vector2(0, 160), Vector2(560, 160));
    PlainTint(rate);
    engine::Entity& noThanks = ui::Placed(card, "NoThanksButton", Bottom, Vector2(0, 40), Vector2(500, 100));
    // The image has zero alpha, so the caption is the part of this button that shows.
    noThanks.AddComponent<engine::Image>(Color(1, 1, 1, 0)).SetSprite(engine::Sprite{"RoundedRect", {}, Vector2(500, 100)});
    ui::Label(noThanks, "Caption", "No, thanks", 50, Color(0.75f, 0.78f, 0.9f), Centre, Vector2(0, 0), Vector2(500, 100));
    auto& noThanksButton = noThanks.AddComponent<engine::Button>();
    // The star list is moved into the screen, so the local vector must not be read after this
    // call.
    screen.SetParts(std::move(stars), noThanksButton, rate);
}

} // namespace content::levels
