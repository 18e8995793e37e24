/*
 * Builds the lobby page: level and money plates, title, shop button with its glow, the play prompt
 * and the settings column. Later siblings draw over earlier ones, so the order of the calls is
 * also the layering. The two looping tweens are started here and run without further code. At the
 * end the finished parts are handed to two components on the page, SettingsPanel for the gear's
 * column and LobbyScreen for the shop button and the glow.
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
#include "game/levels/UI/SettingsPanel.hpp"
#include "game/levels/UI/Screens/LobbyScreen.hpp"

namespace content::levels {

namespace ui = content::ui;
using namespace uiparts;
using engine::Color;
using engine::Vector2;

// The gear opens a column of round switches below it; the panel is its own canvas, off at start.
namespace {
// The gear is a child of the page and not of the holder, so it stays visible and can be pressed
// while the panel's canvas is off. For the same reason the SettingsPanel component sits on the
// page.
void BuildSettings(engine::Entity& page) {
    engine::Button& gear   = RoundButton(page, "SettingsButton", "Levels/UI/Gear", Color(0.36f, 0.40f, 0.55f), TopRight,
                                         Vector2(-52, -200), 130);
    engine::Entity& holder = ui::Placed(page, "SettingsPanel", TopRight, Vector2(-40, -350), Vector2(154, 500));
    auto&           panel  = holder.AddComponent<engine::Canvas>();
    panel.SetSortingOrder(5);
    auto& plate = holder.AddComponent<engine::Image>(PillColor);
    plate.SetSprite(engine::Sprite{"RoundedRect", {}, Vector2(154, 500)});
    // The buttons are 160 units apart and 120 across, which leaves 40 between neighbours. A fourth
    // one would need a taller holder, and the plate's sprite size would have to follow.
    engine::Button& sound     = RoundButton(holder, "SoundButton", "Levels/UI/Speaker", Blue, Top, Vector2(0, -22), 120);
    engine::Button& vibration = RoundButton(holder, "VibrationButton", "Levels/UI/Vibration", Blue, Top, Vector2(0, -182), 120);
    engine::Button& rate      = RoundButton(holder, "RateButton", "Star", Orange, Top, Vector2(0, -342), 120);
    panel.SetEnabled(false);
    page.AddComponent<LevelGame::UI::SettingsPanel>().SetParts(gear, sound, vibration, rate, panel);
}

} // namespace

void BuildLobbyScreen(engine::Entity& page) {
    engine::Canvas& canvas = Page(page);
    LevelPanel(page);
    MoneyPanel(page);

    ShadowedTitle(page, "RUN & GUN", 170, Gold, 330);
    ui::Label(page, "Subtitle", "Clear every platform", 58, Faint, Top, Vector2(0, -600), Vector2(1000, 90));

    // The shop button glows after a new weapon unlocks, until the shop is opened.
    engine::Entity& glow = ui::Placed(page, "ShopHighlight", BottomLeft, Vector2(30, 560), Vector2(280, 280));
    glow.AddComponent<engine::Image>(Color(1.0f, 0.85f, 0.3f, 0.55f)).SetSprite(engine::Sprite{"Star", {}, Vector2(280, 280)});
    // The glow is larger than the button it surrounds, so without this its margin would catch
    // taps.
    glow.GetComponent<engine::Image>()->SetRaycastTarget(false);
    // The glow makes one full turn in 6 seconds, without end. FastBeyond360 is needed because the
    // shortest way from 0 to 360 degrees is no turn at all. Linear easing and Restart hide the
    // seam, since 360 degrees looks the same as 0.
    engine::DOLocalRotate(glow.transform(), engine::Vector3(0, 0, 360), 6.0f, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
    engine::Button& shop = ui::BigButton(page, "ShopButton", "SHOP", Orange, BottomLeft, Vector2(60, 600), Vector2(220, 200));
    Picture(shop.entity(), "GunIcon", "Levels/Weapons/Pistol", Color::white, Top, Vector2(0, 70), Vector2(200, 100));

    // The prompt breathes, so the eye finds it at once.
    engine::Entity& prompt = ui::Placed(page, "TapToPlay", Bottom, Vector2(0, 110), Vector2(1000, 200));
    ui::Label(prompt, "PromptShadow", "TAP TO PLAY", 120, Shadow, Centre, Vector2(5, -7), Vector2(1000, 200));
    ui::Label(prompt, "Prompt", "TAP TO PLAY", 120, Color::white, Centre, Vector2(0, 0), Vector2(1000, 200));
    // Yoyo plays the 0.7 seconds forwards and then back, so one breath lasts 1.4. At the peak the
    // 1000 wide box measures 1080, the full reference width; a larger scale would go past it.
    engine::DOScale(prompt.transform(), 1.08f, 0.7f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);

    BuildSettings(page); // last, so that the open panel draws over everything else

    auto& lobby = page.AddComponent<LevelGame::UI::Screens::LobbyScreen>();
    lobby.SetRoot(canvas);
    lobby.SetParts(shop, glow);
}

} // namespace content::levels
