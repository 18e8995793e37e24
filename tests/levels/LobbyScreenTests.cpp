/*
 * Follows the shop button's highlight through one lobby screen as it is shown, hidden and shown
 * again. The fixture creates the player profile and registers the UI prefabs before it
 * instantiates the lobby page by its path.
 */
#include <gtest/gtest.h>

#include "content/levels/LevelsContent.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Button.hpp"
#include "game/levels/UI/Screens/LobbyScreen.hpp"
#include "levels/LevelsFixture.hpp"

namespace levels_test {
namespace {

using LevelGame::UI::Screens::LobbyScreen;

class LobbyScreenTest : public LevelsTest {
protected:
    LobbyScreen*    _lobby = nullptr;
    engine::Entity* _glow  = nullptr;

    void SetUp() override {
        // Creates the store and the world that the following steps use, so it has to run first.
        LevelsTest::SetUp();
        CreateProfile();
        content::levels::RegisterUIPrefabs();
        engine::Entity& page = _world->Instantiate("Prefabs/Levels/UI/Screens/LobbyScreen");
        _world->Frames(1);
        _lobby = page.GetComponent<LobbyScreen>();
        _glow  = &page.transform().Find("ShopHighlight")->entity();
        ASSERT_NE(_lobby, nullptr);
    }
};

TEST_F(LobbyScreenTest, AnUnlockedWeaponHighlightsTheShopButtonUntilTheShopIsOpened) {
    _lobby->Activate();
    EXPECT_FALSE(_glow->activeSelf());
    // The unlock is remembered apart from what is visible: hiding the screen hides the glow, and
    // the next Activate() brings it back.
    _lobby->UnlockNewWeapon();
    _lobby->Deactivate();
    EXPECT_FALSE(_glow->activeSelf()) << "hidden with its screen";
    _lobby->Activate();
    EXPECT_TRUE(_glow->activeSelf());
    _lobby->Deactivate();
    _lobby->Activate();
    EXPECT_TRUE(_glow->activeSelf()) << "kept across levels";

    _lobby->entity().transform().Find("ShopButton")->entity().GetComponent<engine::Button>()->Click();
    EXPECT_FALSE(_lobby->ShowsHighlight());
    // Activating once more shows that the click cleared the remembered unlock and not just the
    // visible glow.
    _lobby->Activate();
    EXPECT_FALSE(_glow->activeSelf());
}

} // namespace
} // namespace levels_test
