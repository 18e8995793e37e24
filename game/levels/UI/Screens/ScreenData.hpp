#pragma once
#include "engine/core/Prefab.hpp"
#include "game/levels/UI/Screens/ScreenType.hpp"

namespace LevelGame::UI::Screens {

// One screen of the interface: its type and the template its copy is made from.
class ScreenData {
    Screens::ScreenType screenType = Screens::ScreenType::Undefined;
    engine::Prefab      template_; // `template` is a C++ keyword

public:
    ScreenData() = default;
    ScreenData(Screens::ScreenType type, engine::Prefab screenTemplate) : screenType(type), template_(std::move(screenTemplate)) {}

    Screens::ScreenType   ScreenType() const { return screenType; }
    const engine::Prefab& Template() const { return template_; }
};

} // namespace LevelGame::UI::Screens
