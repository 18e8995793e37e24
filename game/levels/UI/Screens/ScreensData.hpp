#pragma once
#include <vector>

#include "game/levels/UI/Screens/ScreenData.hpp"

namespace LevelGame::UI::Screens {

// The screens in order of creation; the first is shown at start and must be the lobby.
class ScreensData {
    std::vector<ScreenData> list;

public:
    ScreensData() = default;
    explicit ScreensData(std::vector<ScreenData> screens) : list(std::move(screens)) {}

    const std::vector<ScreenData>& List() const { return list; }
};

} // namespace LevelGame::UI::Screens
