#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/ui/UIWidgets.hpp"
#include "content/levels/LevelsContent.hpp"
#include "content/levels/LevelsUIParts.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasFit.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "game/levels/UI/LevelTextCounter.hpp"
#include "game/levels/UI/ProgressBar.hpp"
#include "game/levels/UI/SettingsPanel.hpp"
#include "game/levels/UI/Screens/FailScreen.hpp"
#include "game/levels/UI/Screens/LobbyScreen.hpp"
#include "game/levels/UI/Screens/WinScreen.hpp"
#include "content/levels/WeaponCatalogue.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/TransformTweens.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/levels/UI/PopUps/DefaultPopUp.hpp"
#include "game/levels/UI/Screens/BaseScreen.hpp"
#include "game/levels/UI/UiManager.hpp"

namespace content::levels {

// The screens and pop-ups assets as stored: types by name, templates by prefab path.
struct ScreenEntry {
    std::string ScreenType;
    std::string Template;
};
ENGINE_JSON_RECORD(ScreenEntry, ScreenType, Template)
struct ScreensAsset {
    std::vector<ScreenEntry> List;
};
ENGINE_JSON_RECORD(ScreensAsset, List)
struct PopUpEntry {
    std::string PopUpType;
    std::string Template;
};
ENGINE_JSON_RECORD(PopUpEntry, PopUpType, Template)
struct PopUpsAsset {
    std::vector<PopUpEntry> List;
};
ENGINE_JSON_RECORD(PopUpsAsset, List)

namespace {

namespace ui = content::ui;
using namespace uiparts;
using engine::Color;
using engine::Vector2;
using LevelGame::UI::PopUps::PopUpType;
using LevelGame::UI::Screens::ScreenType;

std::shared_ptr<const LevelGame::UI::Screens::ScreensData> LoadScreensData() {
    const auto asset = engine::Resources::Load<ScreensAsset>(ScreensDataPath);
    std::vector<LevelGame::UI::Screens::ScreenData> list;
    for (const ScreenEntry& entry : asset.List) {
        const auto type = LevelGame::UI::Screens::ParseScreenType(entry.ScreenType);
        if (!type)
            throw std::runtime_error(std::string("\"") + ScreensDataPath + "\": \"" + entry.ScreenType + "\" is no screen type");
        list.emplace_back(*type, engine::Resources::GetPrefab(entry.Template));
    }
    return std::make_shared<const LevelGame::UI::Screens::ScreensData>(std::move(list));
}

std::shared_ptr<const LevelGame::UI::PopUps::PopUpsData> LoadPopUpsData() {
    const auto asset = engine::Resources::Load<PopUpsAsset>(PopUpsDataPath);
    std::vector<LevelGame::UI::PopUps::PopUpData> list;
    for (const PopUpEntry& entry : asset.List) {
        const auto type = LevelGame::UI::PopUps::ParsePopUpType(entry.PopUpType);
        if (!type) throw std::runtime_error(std::string("\"") + PopUpsDataPath + "\": \"" + entry.PopUpType + "\" is no pop-up type");
        list.emplace_back(*type, engine::Resources::GetPrefab(entry.Template));
    }
    return std::make_shared<const LevelGame::UI::PopUps::PopUpsData>(std::move(list));
}

// The gear opens a column of round switches below it; the panel is its own canvas, off at start.
void BuildSettings(engine::Entity& page) {
    engine::Button& gear   = RoundButton(page, "SettingsButton", "Levels/UI/Gear", Color(0.36f, 0.40f, 0.55f), TopRight,
                                         Vector2(-52, -200), 130);
    engine::Entity& holder = ui::Placed(page, "SettingsPanel", TopRight, Vector2(-40, -350), Vector2(154, 500));
    auto&           panel  = holder.AddComponent<engine::Canvas>();
    panel.SetSortingOrder(5);
    auto& plate = holder.AddComponent<engine::Image>(PillColor);
    plate.SetSprite(engine::Sprite{"RoundedRect", {}, Vector2(154, 500)});
    engine::Button& sound     = RoundButton(holder, "SoundButton", "Levels/UI/Speaker", Blue, Top, Vector2(0, -22), 120);
    engine::Button& vibration = RoundButton(holder, "VibrationButton", "Levels/UI/Vibration", Blue, Top, Vector2(0, -182), 120);
    engine::Button& rate      = RoundButton(holder, "RateButton", "Star", Orange, Top, Vector2(0, -342), 120);
    panel.SetEnabled(false);
    page.AddComponent<LevelGame::UI::SettingsPanel>().SetParts(gear, sound, vibration, rate, panel);
}

void BuildLobbyScreen(engine::Entity& page) {
    engine::Canvas& canvas = Page(page);
    LevelPanel(page);
    MoneyPanel(page);

    ShadowedTitle(page, "RUN & GUN", 170, Gold, 330);
    ui::Label(page, "Subtitle", "Clear every platform", 58, Faint, Top, Vector2(0, -600), Vector2(1000, 90));

    // The shop button glows after a new weapon unlocks, until the shop is opened.
    engine::Entity& glow = ui::Placed(page, "ShopHighlight", BottomLeft, Vector2(30, 560), Vector2(280, 280));
    glow.AddComponent<engine::Image>(Color(1.0f, 0.85f, 0.3f, 0.55f)).SetSprite(engine::Sprite{"Star", {}, Vector2(280, 280)});
    glow.GetComponent<engine::Image>()->SetRaycastTarget(false);
    engine::DOLocalRotate(glow.transform(), engine::Vector3(0, 0, 360), 6.0f, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
    engine::Button& shop = ui::BigButton(page, "ShopButton", "SHOP", Orange, BottomLeft, Vector2(60, 600), Vector2(220, 200));
    Picture(shop.entity(), "GunIcon", "Levels/Weapons/Pistol", Color::white, Top, Vector2(0, 70), Vector2(200, 100));

    // The prompt breathes, so the eye finds it at once.
    engine::Entity& prompt = ui::Placed(page, "TapToPlay", Bottom, Vector2(0, 260), Vector2(1000, 200));
    ui::Label(prompt, "PromptShadow", "TAP TO PLAY", 120, Shadow, Centre, Vector2(5, -7), Vector2(1000, 200));
    ui::Label(prompt, "Prompt", "TAP TO PLAY", 120, Color::white, Centre, Vector2(0, 0), Vector2(1000, 200));
    engine::DOScale(prompt.transform(), 1.08f, 0.7f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);

    BuildSettings(page); // last, so that the open panel draws over everything else

    auto& lobby = page.AddComponent<LevelGame::UI::Screens::LobbyScreen>();
    lobby.SetRoot(canvas);
    lobby.SetParts(shop, glow);
}

// Segments for the longest level the builder makes; a level shows as many as it has platforms.
constexpr int MaxSegments = 8;

void BuildProgressBar(engine::Entity& page) {
    engine::Entity& bar = Pill(page, "ProgressBar", Top, Vector2(0, -290), Vector2(700, 64));
    engine::Entity& row = ui::Placed(bar, "Segments", Centre, Vector2(0, 0), Vector2(676, 40));
    auto&           layout = row.AddComponent<engine::HorizontalLayoutGroup>();
    layout.SetSpacing(10);
    layout.SetChildControl(true, true);
    std::vector<engine::Ref<engine::Entity>> segments;
    std::vector<engine::Ref<engine::Image>>  images;
    for (int i = 0; i < MaxSegments; ++i) {
        engine::Image& segment = Picture(row, "Segment" + std::to_string(i), "RoundedRect", Color::white, Centre, Vector2(0, 0),
                                         Vector2(60, 40));
        segments.emplace_back(segment.entity());
        images.emplace_back(segment);
    }
    auto& progress = bar.AddComponent<LevelGame::UI::ProgressBar>();
    progress.SetParts(bar, std::move(segments), std::move(images));
    progress.PrepareProgress(5);
}

void BuildGameScreen(engine::Entity& page) {
    engine::Canvas& canvas = Page(page);
    engine::Entity& level  = ui::Placed(page, "LevelLabel", Top, Vector2(0, -180), Vector2(500, 100));
    ui::Label(level, "LevelShadow", "LEVEL 1", 64, Shadow, Centre, Vector2(4, -6), Vector2(500, 100));
    ui::Label(level, "LevelText", "LEVEL 1", 64, Color::white, Centre, Vector2(0, 0), Vector2(500, 110))
        .entity()
        .AddComponent<LevelGame::UI::LevelTextCounter>();
    BuildProgressBar(page);
    MoneyPanel(page);
    ui::Label(page, "Hint", "Tap to shoot", 52, Faint, Bottom, Vector2(0, 160), Vector2(900, 80));
    page.AddComponent<LevelGame::UI::Screens::BaseScreen>().SetRoot(canvas);
}

// The next weapon as a dark silhouette that fills with colour as the levels towards it are won.
struct UnlockBox {
    engine::Entity* Box;
    engine::Image*  Back;
    engine::Image*  Fill;
    engine::Text*   Text;
};
UnlockBox BuildUnlockBox(engine::Entity& page) {
    engine::Entity& box = Pill(page, "FillBox", Top, Vector2(0, -885), Vector2(760, 440));
    box.GetComponent<engine::Image>()->SetColor(Color(0.08f, 0.10f, 0.20f, 0.88f));
    engine::Image& back = Picture(box, "UnlockWeaponImageBG", "", Color(0.0f, 0.0f, 0.0f, 0.55f), Top, Vector2(0, -40),
                                  Vector2(512, 256));
    engine::Image& fill = Picture(box, "UnlockWeaponImage", "", Color::white, Top, Vector2(0, -40), Vector2(512, 256));
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    engine::Text& text = ui::Label(box, "UnlockText", "", 70, Gold, Bottom, Vector2(0, 36), Vector2(700, 100));
    return {&box, &back, &fill, &text};
}

void BuildWinScreen(engine::Entity& page) {
    engine::Canvas& canvas = Page(page);
    ui::Panel(page, "Dim", Dim);
    // A slow sunburst behind the title, the effect that plays when a weapon unlocks.
    engine::Entity& burst = ui::Placed(page, "Vfx", Top, Vector2(0, -150), Vector2(900, 900));
    burst.AddComponent<engine::Image>(Color(1.0f, 0.85f, 0.3f, 0.18f)).SetSprite(engine::Sprite{"Star", {}, Vector2(900, 900)});
    engine::DOLocalRotate(burst.transform(), engine::Vector3(0, 0, 360), 12.0f, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
    burst.SetActive(false);
    MoneyPanel(page);
    ShadowedTitle(page, "LEVEL COMPLETE!", 96, Gold, 280);
    for (int i = 0; i < 3; ++i)
        Picture(page, "Star" + std::to_string(i), "Star", Gold, Top, Vector2(-200.0f + 200.0f * static_cast<float>(i), i == 1 ? -440.0f : -470.0f),
                Vector2(i == 1 ? 190.0f : 150.0f, i == 1 ? 190.0f : 150.0f));

    engine::Entity& reward = ui::Placed(page, "Reward", Top, Vector2(0, -650), Vector2(700, 130));
    engine::Image& coin = Picture(reward, "Coin", "Circle", Gold, Vector2(0.0f, 0.5f), Vector2(110, 0), Vector2(110, 110));
    ui::Label(coin.entity(), "CoinMark", "$", 70, Color(0.72f, 0.5f, 0.05f), Centre, Vector2(0, 0), Vector2(110, 110));
    engine::Text& amount = ui::Label(reward, "RewardText", "+ 0", 100, Color::white, Centre, Vector2(60, 0), Vector2(480, 130));
    engine::Text& hedshoot = ui::Label(page, "HedshootText", "", 48, Faint, Top, Vector2(0, -790), Vector2(800, 70));
    const UnlockBox unlock = BuildUnlockBox(page);

    engine::Button& next = ui::BigButton(page, "NextButton", "NEXT", Green, Bottom, Vector2(0, 380), Vector2(560, 190));
    engine::Button& shop = ui::BigButton(page, "GoToShopButton", "GO TO SHOP", Orange, Bottom, Vector2(0, 200), Vector2(560, 150));
    PlainTint(shop);
    shop.SetInteractable(false);
    engine::Button& ad = ui::BigButton(page, "RewardButton", "x2 REWARD", Blue, Bottom, Vector2(0, 620), Vector2(560, 150));

    LevelGame::UI::Screens::WinScreen::Parts parts;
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

void BuildDefaultPopUp(engine::Entity& page) {
    engine::Canvas& canvas = Page(page);
    canvas.SetSortingOrder(10);
    engine::Entity& box = ui::Placed(page, "Box", Centre, Vector2(0, 0), Vector2(860, 560));
    box.AddComponent<engine::Image>(Color(0.12f, 0.14f, 0.26f, 0.96f)).SetSprite(engine::Sprite{"RoundedRect", {}, Vector2(860, 560)});
    page.AddComponent<LevelGame::UI::PopUps::DefaultPopUp>().SetRoot(canvas);
}

engine::Entity& Controller(engine::Entity& root, const std::string& name) {
    engine::Entity& child = root.world().CreateEntity(name, &root.transform());
    ui::Stretched(child);
    return child;
}

void BuildUiManager(engine::Entity& root) {
    ui::Stretched(root);
    root.AddComponent<engine::Canvas>();
    root.AddComponent<engine::CanvasFit>();
    auto& screens = Controller(root, "ScreensController").AddComponent<LevelGame::UI::Screens::ScreensController>();
    screens.SetScreensData(LoadScreensData());
    auto& popUps = Controller(root, "PopUpsController").AddComponent<LevelGame::UI::PopUps::PopUpsController>();
    popUps.SetPopUpsData(LoadPopUpsData());
    root.AddComponent<LevelGame::UI::UiManager>().SetControllers(screens, popUps);
}

void Register(const std::string& path, void (*build)(engine::Entity&)) {
    const std::size_t slash = path.rfind('/');
    engine::Resources::RegisterPrefab(engine::Prefab{path, path.substr(slash + 1), {}, engine::Quaternion::identity, {1, 1, 1}, build});
}

} // namespace

void RegisterUIPrefabs() {
    RegisterIcons();
    Register(UiManagerPath, BuildUiManager);
    Register("Prefabs/Levels/UI/Screens/LobbyScreen", BuildLobbyScreen);
    Register("Prefabs/Levels/UI/Screens/GameScreen", BuildGameScreen);
    Register("Prefabs/Levels/UI/Screens/WinScreen", BuildWinScreen);
    Register("Prefabs/Levels/UI/Screens/FailScreen", BuildFailScreen);
    Register("Prefabs/Levels/UI/Screens/ShopScreen", BuildShopScreen);
    Register("Prefabs/Levels/UI/Screens/RateUsScreen", BuildRateUsScreen);
    Register("Prefabs/Levels/UI/PopUps/DefaultPopUp", BuildDefaultPopUp);
}

} // namespace content::levels
