// The kind of a level in the level reports; every level built today is a normal one.
#pragma once
#include <string_view>

namespace LevelGame {

enum class LevelType : int { normal = 0, bonus = 1 };

constexpr std::string_view LevelTypeName(LevelType type) {
    switch (type) {
        case LevelType::normal: return "normal";
        case LevelType::bonus: return "bonus";
    }
    return {};
}

} // namespace LevelGame
