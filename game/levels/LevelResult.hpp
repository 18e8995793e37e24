// How a level ended, as the level reports name it.
#pragma once
#include <string_view>

namespace LevelGame {

enum class LevelResult : int { Undefined = 0, Lose = 1, Win = 2, Leave = 3 };

constexpr std::string_view LevelResultName(LevelResult result) {
    switch (result) {
        case LevelResult::Undefined: return "Undefined";
        case LevelResult::Lose: return "Lose";
        case LevelResult::Win: return "Win";
        case LevelResult::Leave: return "Leave";
    }
    return {};
}

} // namespace LevelGame
