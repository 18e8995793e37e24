#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"

namespace engine {
class Button;
class Image;
} // namespace engine

namespace LevelGame::UI {
namespace Screens {
class RateUsScreen;
}

// One star of the rate-us prompt: a tap hands it to the prompt, which lights it and those before it.
class StarButton : public engine::Component {
    engine::Ref<engine::Button>              starButton;
    engine::Ref<Screens::RateUsScreen>       rateUsScreen;
    engine::Ref<engine::Image>               _image;
    engine::Color                            starColor = engine::Color(1.0f, 0.80f, 0.16f, 1.0f);

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    void SetParts(engine::Button& button, engine::Image& image, Screens::RateUsScreen& screen);
    void SetStarColor(engine::Color color) { starColor = color; }

    void OnClickStarButton();
    void SelectStar();
    void UnSelectStar();

    engine::Image* Image() const { return _image.Get(); }
    bool           IsSelected() const;
};

} // namespace LevelGame::UI
