/*
 * Builds the win and fail pages from the shared widget helpers. Each builder lays out its widgets
 * first, then adds the screen component to the page and hands it the canvas and the widgets it
 * works with. The win page has many, so they travel as pointers in a Parts struct, along with the
 * weapon configs from the catalogue; the fail page passes just its try-again button.
 */
#include <string>
#include <vector>

#include "content/levels/LevelsUIParts.hpp"
#include "content/ui/UIWidgets.hpp"
#include "engine/core/Entity.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "content/levels/WeaponCatalogue.hpp"
#include "game/levels/UI/Screens/FailScreen.hpp"
#include "game/levels/UI/Screens/WinScreen.hpp"

namespace content::levels {

namespace ui = content::ui;
using namespace uiparts;
using engine::Color;
using engine::Vector2;

namespace {

// The next weapon as a dark silhouette that fills with colour as the levels towards it are won.
struct UnlockBox {
    // These point at widgets created under the page; BuildWinScreen copies them into the screen's
    // parts.
    engine::Entity* Box;
    engine::Image*  Back;
    engine::Image*  Fill;
    engine::Text*   Text;
};
UnlockBox BuildUnlockBox(engine::Entity& page) {
    engine::Entity& box = Pill(page, "FillBox", Top, Vector2(0, -885), Vector2(760, 440));
    box.GetComponent<engine::Image>()->SetColor(Color(0.08f, 0.10f, 0.20f, 0.88f));
    // The dark picture and the coloured one share offset and size, so the filled part lines up
    // exactly with the silhouette. Both start without a sprite name.
    engine::Image& back = Picture(box, "UnlockWeaponImageBG", "", Color(0.0f, 0.0f, 0.0f, 0.55f), Top, Vector2(0, -40),
                                  Vector2(512, 256));
    engine::Image& fill = Picture(box, "UnlockWeaponImage", "", Color::white, Top, Vector2(0, -40), Vector2(512, 256));
    // Horizontal filling reveals the picture across its width. No fill amount is set here.
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    engine::Text& text = ui::Label(box, "UnlockText", "", 70, Gold, Bottom, Vector2(0, 36), Vector2(700, 100));
    return {&box, &back, &fill, &text};
}

} // namespace

void BuildWinScreen(engine::Entity& page) {
    engine::Canvas& canvas = Page(page);
    ui::Panel(page, "Dim", Dim);
    // A slow sunburst behind the title, the effect that plays when a weapon unlocks.
    engine::Entity& burst = ui::Placed(page, "Vfx", Top, Vector2(0, -150), Vector2(900, 900));
    burst.AddComponent<engine::Image>(Color(1.0f, 0.85f, 0.3f, 0.18f)).SetSprite(engine::Sprite{"Star", {}, Vector2(900, 900)});
    // One turn takes 12 seconds, which is 30 degrees a second. FastBeyond360 is needed because 360
    // degrees is the same orientation as the start, and a shortest-way rotation would not move.
    // Linear easing with a restart hides the seam between turns.
    engine::DOLocalRotate(burst.transform(), engine::Vector3(0, 0, 360), 12.0f, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
    // The burst starts hidden and is passed to the screen as Vfx.
    burst.SetActive(false);
    MoneyPanel(page);
    ShadowedTitle(page, "LEVEL COMPLETE!", 96, Gold, 280);
    // The stars stand at x -200, 0 and 200. The middle one is 40 units larger and sits 30 higher,
    // at -440 against -470, which gives the row its arch.
    for (int i = 0; i < 3; ++i)
        Picture(page, "Star" + std::to_string(i), "Star", Gold, Top, Vector2(-200.0f + 200.0f * static_cast<float>(i), i == 1 ? -440.0f : -470.0f),
                Vector2(i == 1 ? 190.0f : 150.0f, i == 1 ? 190.0f : 150.0f));

    engine::Entity& reward = ui::Placed(page, "Reward", Top, Vector2(0, -650), Vector2(700, 130));
    engine::Image& coin = Picture(reward, "Coin", "Circle", Gold, Vector2(0.0f, 0.5f), Vector2(110, 0), Vector2(110, 110));
    ui::Label(coin.entity(), "CoinMark", "$", 70, Color(0.72f, 0.5f, 0.05f), Centre, Vector2(0, 0), Vector2(110, 110));
    // The amount is shifted 60 to the right of centre to leave room for the coin at the left edge.
    engine::Text& amount = ui::Label(reward, "RewardText", "+ 0", 100, Color::white, Centre, Vector2(60, 0), Vector2(480, 130));
    engine::Text& hedshoot = ui::Label(page, "HedshootText", "", 48, Faint, Top, Vector2(0, -790), Vector2(800, 70));
    const UnlockBox unlock = BuildUnlockBox(page);

    engine::Button& next = ui::BigButton(page, "NextButton", "NEXT", Green, Bottom, Vector2(0, 380), Vector2(560, 190));
    engine::Button& shop = ui::BigButton(page, "GoToShopButton", "GO TO SHOP", Orange, Bottom, Vector2(0, 200), Vector2(560, 150));
    PlainTint(shop);
    // The shop button starts without interaction, and nothing in this builder turns it on.
    shop.SetInteractable(false);
    engine::Button& ad = ui::BigButton(page, "RewardButton", "x2 REWARD", Blue, Bottom, Vector2(0, 620), Vector2(560, 150));

    LevelGame::UI::Screens::WinScreen::Parts parts;
    // The fields are filled by name, so widgets of the same type, such as the three buttons,
    // cannot be swapped by position.
    parts.Next                = &next;
    parts.RewardButton        = &ad;
    parts.Vfx                 = &burst;
    parts.FillBox             = unlock.Box;
    parts.UnlockWeaponImageBG = unlock.Back;
    parts.UnlockWeaponImage   = unlock.Fill;
    parts.GoToShopButton      = &shop;
    parts.TmpUnlock           = unlock.Text;
    parts.TmpCurrency         = &amount;
    parts.TmpHedshoot         = &hedshoot;
    auto& win = page.AddComponent<LevelGame::UI::Screens::WinScreen>();
    win.SetRoot(canvas);
    win.SetParts(parts);
    win.SetWeaponDataConfigs(WeaponCatalogue().WeaponConfigs);
}

void BuildFailScreen(engine::Entity& page) {
    engine::Canvas& canvas = Page(page);
    // A dark red tint replaces the shared Dim colour used on the win page.
    ui::Panel(page, "Dim", Color(0.12f, 0.02f, 0.04f, 0.74f));
    LevelPanel(page);
    MoneyPanel(page);
    ShadowedTitle(page, "LEVEL FAILED", 130, Red, 420);
    Picture(page, "BrokenHeart", "Heart", Color(0.55f, 0.12f, 0.14f), Centre, Vector2(0, 120), Vector2(360, 330));
    ui::Label(page, "Cheer", "So close! Give it another go", 54, Faint, Centre, Vector2(0, -160), Vector2(1000, 90));
    engine::Button& tryAgain = ui::BigButton(page, "TryAgainButton", "TRY AGAIN", Green, Bottom, Vector2(0, 360), Vector2(600, 200));
    auto&           fail     = page.AddComponent<LevelGame::UI::Screens::FailScreen>();
    fail.SetRoot(canvas);
    fail.SetParts(tryAgain);
}

} // namespace content::levels
