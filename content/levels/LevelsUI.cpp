#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/ui/UIWidgets.hpp"
#include "content/levels/LevelsContent.hpp"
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
using engine::Color;
using engine::Vector2;
using LevelGame::UI::PopUps::PopUpType;
using LevelGame::UI::Screens::ScreenType;

const Color Gold      = Color(1.0f, 0.82f, 0.22f);
const Color Shadow    = Color(0.0f, 0.0f, 0.0f, 0.5f);
const Color Faint     = Color(1.0f, 1.0f, 1.0f, 0.9f);
const Color PillColor = Color(0.08f, 0.10f, 0.20f, 0.62f);

const Vector2 Top(0.5f, 1.0f);
const Vector2 TopLeft(0.0f, 1.0f);
const Vector2 TopRight(1.0f, 1.0f);
const Vector2 Centre(0.5f, 0.5f);
const Vector2 Bottom(0.5f, 0.0f);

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

// Every page is its own canvas under the UI root, so hiding one is switching its canvas off.
engine::Canvas& Page(engine::Entity& page) {
    ui::Stretched(page);
    return page.AddComponent<engine::Canvas>();
}

void ShadowedTitle(engine::Entity& page, const std::string& text, int size, Color color, float fromTop) {
    ui::Label(page, "TitleShadow", text, size, Shadow, Top, Vector2(6, -fromTop - 8), Vector2(1040, size * 1.5f));
    ui::Label(page, "Title", text, size, color, Top, Vector2(0, -fromTop), Vector2(1040, size * 1.5f));
}

// A dark rounded plate holding a short value, as mobile games show level and money.
engine::Entity& Pill(engine::Entity& page, const std::string& name, Vector2 anchor, Vector2 offset, Vector2 size) {
    engine::Entity& pill = ui::Placed(page, name, anchor, offset, size);
    auto&           back = pill.AddComponent<engine::Image>(PillColor);
    back.SetSprite(engine::Sprite{"RoundedRect", {}, size});
    back.SetRaycastTarget(false);
    return pill;
}

void BuildLobbyScreen(engine::Entity& page) {
    engine::Canvas& canvas = Page(page);
    engine::Entity& level  = Pill(page, "LevelPanel", TopLeft, Vector2(40, -60), Vector2(330, 110));
    ui::Label(level, "LevelText", "LEVEL 1", 58, Color::white, Centre, Vector2(0, 0), Vector2(310, 100));

    engine::Entity& money = Pill(page, "SoftCurrencyPanel", TopRight, Vector2(-40, -60), Vector2(330, 110));
    engine::Entity& coin  = ui::Placed(money, "Coin", Vector2(0.0f, 0.5f), Vector2(18, 0), Vector2(78, 78));
    coin.AddComponent<engine::Image>(Gold).SetSprite(engine::Sprite{"Circle", {}, Vector2(78, 78)});
    ui::Label(coin, "CoinMark", "$", 50, Color(0.72f, 0.5f, 0.05f), Centre, Vector2(0, 0), Vector2(78, 78));
    engine::Text& amount = ui::Label(money, "SoftCurrencyText", "0", 58, Color::white, Vector2(1.0f, 0.5f), Vector2(-26, 0),
                                     Vector2(200, 100));
    amount.SetAlignment(engine::TextAnchor::MiddleRight);

    ShadowedTitle(page, "RUN & GUN", 170, Gold, 330);
    ui::Label(page, "Subtitle", "Clear every platform", 58, Faint, Top, Vector2(0, -600), Vector2(1000, 90));

    // The prompt breathes, so the eye finds it at once.
    engine::Entity& prompt = ui::Placed(page, "TapToPlay", Bottom, Vector2(0, 330), Vector2(1000, 200));
    ui::Label(prompt, "PromptShadow", "TAP TO PLAY", 120, Shadow, Centre, Vector2(5, -7), Vector2(1000, 200));
    ui::Label(prompt, "Prompt", "TAP TO PLAY", 120, Color::white, Centre, Vector2(0, 0), Vector2(1000, 200));
    engine::DOScale(prompt.transform(), 1.08f, 0.7f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);

    page.AddComponent<LevelGame::UI::Screens::BaseScreen>().SetRoot(canvas);
}

void BuildGameScreen(engine::Entity& page) {
    engine::Canvas& canvas = Page(page);
    ui::Label(page, "Hint", "Tap to shoot", 52, Faint, Bottom, Vector2(0, 160), Vector2(900, 80));
    page.AddComponent<LevelGame::UI::Screens::BaseScreen>().SetRoot(canvas);
}

// The pages still to be filled in: a dimmed backdrop and their title.
void TitledPage(engine::Entity& page, const std::string& title, Color color) {
    engine::Canvas& canvas = Page(page);
    ui::Panel(page, "Dim", Color(0.02f, 0.03f, 0.08f, 0.72f));
    ShadowedTitle(page, title, 130, color, 420);
    page.AddComponent<LevelGame::UI::Screens::BaseScreen>().SetRoot(canvas);
}

void BuildWinScreen(engine::Entity& page) { TitledPage(page, "LEVEL COMPLETE!", Gold); }
void BuildFailScreen(engine::Entity& page) { TitledPage(page, "LEVEL FAILED", Color(0.95f, 0.3f, 0.26f)); }
void BuildShopScreen(engine::Entity& page) { TitledPage(page, "WEAPON SHOP", Color(0.45f, 0.85f, 1.0f)); }
void BuildRateUsScreen(engine::Entity& page) { TitledPage(page, "ENJOYING THE GAME?", Gold); }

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
