#pragma once
#include <vector>

#include "game/levels/UI/PopUps/PopUpData.hpp"

namespace LevelGame::UI::PopUps {

// The pop-ups in order of creation; none is shown at start, and the list may be empty.
class PopUpsData {
    std::vector<PopUpData> list;

public:
    PopUpsData() = default;
    explicit PopUpsData(std::vector<PopUpData> popUps) : list(std::move(popUps)) {}

    const std::vector<PopUpData>& List() const { return list; }
};

} // namespace LevelGame::UI::PopUps
