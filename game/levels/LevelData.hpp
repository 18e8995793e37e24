// The facts of one level for its start and finish reports. A value: each report gets its own record, so a
// new level never inherits the progress of the one before.
#pragma once
#include <string>
#include <utility>

#include "game/levels/LevelResult.hpp"
#include "game/levels/LevelType.hpp"

namespace LevelGame {

class LevelData {
    bool        _isRandomLevel   = false;
    int         _index           = 0;
    int         _levelCount      = 0;
    int         _loopLevel       = 0;
    float       _currentProgress = 0.0f;
    LevelGame::LevelResult _levelResult = LevelGame::LevelResult::Undefined;
    LevelGame::LevelType   _levelType   = LevelGame::LevelType::normal;
    std::string _levelWorld;

public:
    LevelData() = default;
    LevelData(int index, int levelCount, int loopLevel, std::string levelWorld, float currentProgress,
              LevelGame::LevelResult levelResult)
        : _index(index), _levelCount(levelCount), _loopLevel(loopLevel), _currentProgress(currentProgress),
          _levelResult(levelResult), _levelType(LevelGame::LevelType::normal), _levelWorld(std::move(levelWorld)) {}

    bool               IsRandomLevel() const { return _isRandomLevel; }
    int                Index() const { return _index; }
    int                LevelCount() const { return _levelCount; }
    int                LoopLevel() const { return _loopLevel; }
    float              CurrentProgress() const { return _currentProgress; }
    LevelGame::LevelResult LevelResult() const { return _levelResult; }
    LevelGame::LevelType   LevelType() const { return _levelType; }
    const std::string& LevelWorld() const { return _levelWorld; }
};

} // namespace LevelGame
