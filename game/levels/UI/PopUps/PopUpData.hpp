#pragma once
#include "engine/core/Prefab.hpp"
#include "game/levels/UI/PopUps/PopUpType.hpp"

namespace LevelGame::UI::PopUps {

// One pop-up of the interface: its type and the template its copy is made from.
class PopUpData {
    PopUps::PopUpType popUpType = PopUps::PopUpType::Undefined;
    engine::Prefab    template_; // `template` is a C++ keyword

public:
    PopUpData() = default;
    PopUpData(PopUps::PopUpType type, engine::Prefab popUpTemplate) : popUpType(type), template_(std::move(popUpTemplate)) {}

    PopUps::PopUpType     PopUpType() const { return popUpType; }
    const engine::Prefab& Template() const { return template_; }
};

} // namespace LevelGame::UI::PopUps
