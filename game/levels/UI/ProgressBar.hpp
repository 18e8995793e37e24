#pragma once
#include <optional>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Color.hpp"

namespace engine {
class Entity;
class Image;
} // namespace engine

namespace LevelGame::UI {

// The level's progress as one segment per platform: done, being played, still ahead. The flow feeds
// it the level start, each platform change and the win, and raises the percentages it returns.
class ProgressBar : public engine::Component {
    engine::Ref<engine::Entity>              Root;
    std::vector<engine::Ref<engine::Entity>> bars;
    std::vector<engine::Ref<engine::Image>>  barImages;
    engine::Color                            defaultColor = engine::Color(1.0f, 1.0f, 1.0f, 0.35f);
    engine::Color                            currentColor = engine::Color(1.0f, 0.82f, 0.22f, 1.0f);
    engine::Color                            allredyColor = engine::Color(0.35f, 0.85f, 0.35f, 1.0f);
    int                                      _subLevelCount   = 0;
    int                                      _currentsubLevel = 0;

public:
    void SetParts(engine::Entity& root, std::vector<engine::Ref<engine::Entity>> segments,
                  std::vector<engine::Ref<engine::Image>> images);
    void SetColors(engine::Color notYet, engine::Color current, engine::Color done);

    // At a level start, with the number of the level's active platforms.
    void PrepareProgress(int subLevelCount);
    // One platform further: the percentage to raise as LevelProgressChanged, none for a level without
    // segments. Steps past the last segment change nothing and report nothing, so it never passes 100.
    std::optional<int> ChangeProgress();
    // The last platform cleared: its segment is done; returns the 100 to raise as LevelProgressChanged.
    int Win();

    int SubLevelCount() const { return _subLevelCount; }
    int CurrentSubLevel() const { return _currentsubLevel; }

private:
    void Paint(int index, engine::Color color);
};

} // namespace LevelGame::UI
