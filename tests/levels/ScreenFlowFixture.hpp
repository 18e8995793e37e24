/*
 * Starts a test world with the shipped screens and gives tests the means to drive and read them.
 * StartWithUi stores the player record, builds the analytics, social SDK, level manager and UI,
 * and runs a frame; the screen helpers work only after that, since they go through the UiManager
 * instance. Tests then press controls by Click or TapAt and read labels through the name search in
 * FindDeep. Heard records event raises for as long as it lives, so where a test declares it
 * decides which raises are counted.
 */
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "content/levels/LevelsContent.hpp"
#include "content/levels/WeaponCatalogue.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/InputFeed.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/levels/AnalyticService.hpp"
#include "game/levels/GameEvents.hpp"
#include "game/levels/UI/Screens/ScreenType.hpp"
#include "game/levels/UI/UiManager.hpp"
#include "levels/GameFlowFixture.hpp"

namespace level_flow_test {

// Every raise of one event, with its arguments as text.
template <class... Args>
class Heard {
    // Held by reference and used again in the destructor, so the event must outlive this object.
    engine::Event<Args...>& _event;
    engine::SubscriptionId  _id;

public:
    // One entry per raise, oldest first; an event without arguments adds an empty string, so the
    // size still counts the raises.
    std::vector<std::string> Raises;
    explicit Heard(engine::Event<Args...>& event) : _event(event) {
        // The handler keeps a pointer to this object, which is why the destructor has to
        // unsubscribe before the object goes away.
        _id = event.Subscribe([this](Args... args) {
            std::string text;
            ((text += (text.empty() ? "" : ",") + ToText(args)), ...);
            Raises.push_back(text);
        });
    }
    ~Heard() { _event.Unsubscribe(_id); }
    // A copy would share the subscription id and unsubscribe it a second time, while the handler
    // would still write to the first object.
    Heard(const Heard&)            = delete;
    Heard& operator=(const Heard&) = delete;

private:
    static std::string ToText(const std::string& s) { return s; }
    static std::string ToText(int v) { return std::to_string(v); }
    // Cuts off the fraction, so 50.9 is recorded as "50" and tests can compare whole numbers.
    static std::string ToText(float v) { return std::to_string(static_cast<int>(v)); }
    static std::string ToText(LevelGame::UI::Screens::ScreenType t) { return std::string(ScreenTypeName(t)); }
};

// The first descendant of that name, depth first.
inline engine::Transform* FindDeep(const engine::Transform& root, const std::string& name) {
    // Checks a child before its descendants and finishes its branch before the next sibling. The
    // root's own name is not checked.
    for (engine::Transform* child : root.children()) {
        if (child->entity().name() == name) return child;
        if (engine::Transform* found = FindDeep(*child, name)) return found;
    }
    return nullptr;
}
// Throws instead of returning null, so a renamed part fails the test with its name in the message.
inline engine::Entity& PartOf(const engine::Component& screen, const std::string& name) {
    engine::Transform* found = FindDeep(screen.transform(), name);
    if (!found) throw std::runtime_error("no part " + name);
    return found->entity();
}

// The level flow of the test worlds with the shipped screens, the analytics and the social SDK, as the
// level scene puts them together; the catalogue is the shipped one (unlock levels 0, 3, 6, 10 …).
class ScreenFlowTest : public GameFlowTest {
protected:
    LevelGame::AnalyticService* _analytics = nullptr;

    // The record is the stored player data as JSON. With socialSdk false the SDK is left unready,
    // for tests of what happens before the level is reported.
    void StartWithUi(const std::string& record = "", bool socialSdk = true) {
        Store(record);
        // Must precede the Instantiate call below, which looks the UI manager up by its path.
        content::levels::RegisterUIPrefabs();
        if (!socialSdk) // the flag is the process's: an SDK that has not reported ready yet
            World().CreateEntity("SocialSdk").AddComponent<LevelGame::Utility::SocialSdkInitialize>().Init();
        World().BeginBuild();
        _analytics = &World().CreateEntity("Analytics").AddComponent<LevelGame::AnalyticService>();
        if (socialSdk) World().CreateEntity("SocialSdk").AddComponent<LevelGame::Utility::SocialSdkInitialize>();
        engine::Entity& entity = World().CreateEntity("GameManager");
        // The level configs and the weapon catalogue are both handed over before EndBuild, so they
        // are in place when the first frame runs.
        entity.AddComponent<LevelGame::LevelSpawner>().SetLevelConfigs(content::levels::LoadLevelConfigs("Tests/Clusters"));
        _manager                    = &entity.AddComponent<LevelGame::Managers::GameManager>();
        _manager->WeaponDataConfigs = content::levels::WeaponCatalogue();
        World().Instantiate(content::levels::UiManagerPath);
        World().EndBuild();
        World().Frames(1);
    }

    static LevelGame::UI::Screens::ScreensController& Screens() { return *LevelGame::UI::UiManager::Instance()->ScreensController(); }
    static LevelGame::UI::Screens::ScreenType Shown() { return Screens().ActiveScreen()->ScreenType(); }

    // Searches the controller's whole list of screens, not just the active one, so a test can read
    // a screen that isn't shown.
    template <class T>
    static T& ScreenOf() {
        for (const auto& screen : Screens().Screens())
            if (auto* s = dynamic_cast<T*>(screen.Get())) return *s;
        throw std::runtime_error("no such screen");
    }
    static engine::Entity& Part(const engine::Component& screen, const std::string& name) { return PartOf(screen, name); }
    static std::string TextOf(const engine::Component& screen, const std::string& name) {
        return Part(screen, name).GetComponentInChildren<engine::Text>()->text();
    }
    // Presses the button directly, with no input, hit-testing or frames, unlike TapAt; it doesn't
    // show that a player could reach the control.
    static void Click(const engine::Component& screen, const std::string& name) {
        Part(screen, name).GetComponent<engine::Button>()->Click();
    }

    // A whole tap at the centre of a control, through the engine's input and hit-testing.
    void TapAt(const engine::Entity& control) {
        // Finger down and finger up get a frame each, so the engine sees a press and then a
        // release.
        const engine::Vector2 at = control.GetComponent<engine::RectTransform>()->GetScreenRect().center();
        engine::InputFeed::FingerDown(0, at);
        World().Frames(1);
        engine::InputFeed::FingerUp(0, at);
        World().Frames(1);
    }

    // Every money label of every screen.
    static std::vector<std::string> MoneyLabels() {
        // Screens without a money panel are skipped, so the result can be shorter than the list of
        // screens.
        std::vector<std::string> shown;
        for (const auto& screen : Screens().Screens())
            if (engine::Transform* panel = FindDeep(screen->transform(), "SoftCurrencyPanel"))
                shown.push_back(FindDeep(*panel, "SoftCurrencyText")->entity().GetComponent<engine::Text>()->text());
        return shown;
    }
};

} // namespace level_flow_test
