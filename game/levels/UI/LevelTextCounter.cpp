/*
 * Writes the level number between two pieces of text. Enabling the label shows the stored level,
 * while LevelChanged shows one more: a stored 4 reads "LEVEL 5" with the default texts.
 */
#include "game/levels/UI/LevelTextCounter.hpp"

#include "engine/core/Entity.hpp"
#include "engine/ui/Text.hpp"
#include "game/levels/Data/GameValues.hpp"

namespace LevelGame::UI {

void LevelTextCounter::Awake() { _levelText = GetComponent<engine::Text>(); }

void LevelTextCounter::OnEnable() { Write(Data::GameValues::GetCurrentLevel()); }

void LevelTextCounter::SetTexts(std::string before, std::string after) {
    preText        = std::move(before);
    afterLevelText = std::move(after);
    // A disabled label needs no write here, since OnEnable builds the text from the new pieces.
    if (isActiveAndEnabled()) Write(Data::GameValues::GetCurrentLevel());
}

void LevelTextCounter::LevelChanged() { Write(Data::GameValues::GetCurrentLevel() + 1); }

void LevelTextCounter::Write(int level) {
    if (engine::Text* label = _levelText.Get()) label->SetText(preText + std::to_string(level) + afterLevelText);
}

} // namespace LevelGame::UI
