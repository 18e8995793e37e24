/*
 * Tracks how many platforms are cleared and colours the segments to match. PrepareProgress resets
 * the count for a level, ChangeProgress advances it, and Win finishes the segment in play. The
 * count is also the index of the current segment.
 */
#include "game/levels/UI/ProgressBar.hpp"

#include "engine/core/Entity.hpp"
#include "engine/math/Mathf.hpp"
#include "engine/ui/Image.hpp"

namespace LevelGame::UI {

void ProgressBar::SetParts(engine::Entity& root, std::vector<engine::Ref<engine::Entity>> segments,
                           std::vector<engine::Ref<engine::Image>> images) {
    Root      = root;
    bars      = std::move(segments);
    barImages = std::move(images);
}

void ProgressBar::SetColors(engine::Color notYet, engine::Color current, engine::Color done) {
    defaultColor = notYet;
    currentColor = current;
    allredyColor = done;
}

void ProgressBar::PrepareProgress(int subLevelCount) {
    _subLevelCount   = subLevelCount < 0 ? 0 : subLevelCount;
    _currentsubLevel = 0;
    // Segments beyond the count are hidden: with 5 bars and a count of 3, bars 0 to 2 show.
    for (std::size_t i = 0; i < bars.size(); ++i)
        if (engine::Entity* bar = bars[i].Get()) bar->SetActive(static_cast<int>(i) < _subLevelCount);
    for (std::size_t i = 0; i < barImages.size(); ++i) Paint(static_cast<int>(i), defaultColor);
    Paint(0, currentColor);
}

std::optional<int> ProgressBar::ChangeProgress() {
    // Also keeps the division below from running with a count of zero.
    if (_currentsubLevel >= _subLevelCount) return std::nullopt;
    ++_currentsubLevel;
    for (int i = 0; i < _currentsubLevel; ++i) Paint(i, allredyColor);
    if (_currentsubLevel < _subLevelCount) Paint(_currentsubLevel, currentColor);
    // Three platforms give 33, 67 and 100; one of eight is 12.5, which rounds to the even 12.
    const float percent = static_cast<float>(_currentsubLevel) / static_cast<float>(_subLevelCount) * 100.0f;
    return engine::Mathf::RoundToInt(percent, engine::Rounding::HalfToEven);
}

int ProgressBar::Win() {
    // The count isn't advanced here, and if it already reached the end there is no segment left to
    // paint.
    if (_currentsubLevel < _subLevelCount) Paint(_currentsubLevel, allredyColor);
    return 100;
}

void ProgressBar::Paint(int index, engine::Color color) {
    // Lets callers paint by platform number even when there are fewer images than platforms.
    if (index < 0 || index >= static_cast<int>(barImages.size())) return;
    if (engine::Image* image = barImages[static_cast<std::size_t>(index)].Get()) image->SetColor(color);
}

} // namespace LevelGame::UI
