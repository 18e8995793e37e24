/*
 * Registers every UI prefab of the level game as a path paired with a build function, and defines
 * the builders for the UI root and the default pop-up. Registration only hands the functions over;
 * the two JSON assets are read when the root's builder runs. That builder turns the stored names
 * into enum values and the template paths into prefabs, gives each table to its controller, and
 * then joins both controllers under the manager. A name that does not parse ends the build with an
 * exception.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/levels/LevelsContent.hpp"
#include "content/levels/LevelsUIParts.hpp"
#include "content/ui/UIWidgets.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasFit.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/levels/UI/PopUps/DefaultPopUp.hpp"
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

// Keeps the asset's order and does not filter repeated types. The first unknown type name throws,
// so a misspelt entry stops the root from being built instead of leaving one screen silently out.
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

// Works as LoadScreensData does, with the pop-up types and their own asset. The table is returned
// as shared and const, so its holders can read it but not change it.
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

void BuildDefaultPopUp(engine::Entity& page) {
    engine::Canvas& canvas = Page(page);
    // This number is above the 5 which the lobby's settings panel takes. Keep the two in that
    // order if either one changes.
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

// The order matters inside: each controller has its data before the manager receives the pair, so
// SetControllers is handed controllers that are already filled.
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

// The prefab's name is the part after the last slash: "Prefabs/Levels/UI/Screens/WinScreen" is
// named "WinScreen". A path without a slash also works, because npos + 1 wraps to 0 and the whole
// path becomes the name.
void Register(const std::string& path, void (*build)(engine::Entity&)) {
    const std::size_t slash = path.rfind('/');
    engine::Resources::RegisterPrefab(engine::Prefab{path, path.substr(slash + 1), {}, engine::Quaternion::identity, {1, 1, 1}, build});
}

} // namespace

void RegisterUIPrefabs() {
    RegisterIcons();
    Register(UiManagerPath, BuildUiManager);
    // A template path in the screens or pop-ups asset has to match one of these strings exactly to
    // reach the builder beside it.
    Register("Prefabs/Levels/UI/Screens/LobbyScreen", BuildLobbyScreen);
    Register("Prefabs/Levels/UI/Screens/GameScreen", BuildGameScreen);
    Register("Prefabs/Levels/UI/Screens/WinScreen", BuildWinScreen);
    Register("Prefabs/Levels/UI/Screens/FailScreen", BuildFailScreen);
    Register("Prefabs/Levels/UI/Screens/ShopScreen", BuildShopScreen);
    Register("Prefabs/Levels/UI/Screens/RateUsScreen", BuildRateUsScreen);
    Register("Prefabs/Levels/UI/PopUps/DefaultPopUp", BuildDefaultPopUp);
}

} // namespace content::levels
