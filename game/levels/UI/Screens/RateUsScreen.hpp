#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.hpp"
#include "game/levels/UI/Screens/BaseScreen.hpp"

namespace engine {
class Button;
}

namespace LevelGame::UI {
class StarButton;
}

namespace LevelGame::UI::Screens {

// Asks for a star rating; a rating of four or five stars opens the app's store page. The flow
// connects RateUs to CheckScreen and raises RateUsTrack(TrackReason(), stars) where TrackEvent runs.
class RateUsScreen : public BaseScreen {
    std::vector<engine::Ref<StarButton>> starsButtons;
    engine::Ref<engine::Button>          noThanksButton;
    engine::Ref<engine::Button>          rateButton;

    std::string         _url         = "market://details?id=com.brindlepop.arena&hl=uk&gl=US";
    int                 _activeStars = NoStar;
    Screens::ScreenType _type        = Screens::ScreenType::Lobby;
    std::string         _firstShown  = "first_shown";
    std::string         _reasonClick = "by_user";
    std::string         _reasonLobby = "periodic";

public:
    static constexpr int NoStar = -1;

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    void SetParts(std::vector<engine::Ref<StarButton>> stars, engine::Button& noThanks, engine::Button& rate);

    // Every showing starts with no star lit and the rate button off, so a later prompt can neither send
    // an old rating nor open the store without a tap.
    void Show() override;

    void SelectStar(StarButton& starButton);
    void UnSelectStar();
    void CheckScreen(Screens::ScreenType type) { _type = type; }

    void OnNoTyButton();
    void OnRateUsButton();

    int                 ActiveStars() const { return _activeStars; }
    Screens::ScreenType ReturnScreen() const { return _type; }
    const std::string&  Url() const { return _url; }
    std::string         TrackReason() const;
    engine::Button*     RateButton() const { return rateButton.Get(); }

private:
    void TrackEvent(int stars);
    void GoToScreen();
    void ToggleRateButton(bool on);
};

} // namespace LevelGame::UI::Screens
