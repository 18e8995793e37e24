#pragma once
#include <optional>
#include <vector>

#include "app/LevelAutoplaySummary.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/Ref.hpp"

namespace LevelGame {
class LevelData;
namespace Enemies {
class Enemy;
}
} // namespace LevelGame

namespace app::autoplay {

// Writes down each level for the summary from the game's own announcements: the start of play opens a
// record, the level's finish report closes it, and the reward is read once the result screen shows.
// It only listens and reads.
class LevelAutoplayRecorder {
    struct Watched {
        engine::Ref<LevelGame::Enemies::Enemy> Enemy;
        bool                                   Killed   = false;
        bool                                   HeadShot = false;
    };

    engine::SubscriptionId     _startSubscription  = 0;
    engine::SubscriptionId     _finishSubscription = 0;
    std::vector<LevelRecord>   _levels;
    std::optional<LevelRecord> _playing;  // started, not finished
    std::optional<LevelRecord> _finished; // finished, reward not yet seen
    std::vector<Watched>       _enemies;
    double                     _startedAt  = 0.0;
    int                        _moneyAtStart = 0;

public:
    LevelAutoplayRecorder();
    ~LevelAutoplayRecorder();
    LevelAutoplayRecorder(const LevelAutoplayRecorder&)            = delete;
    LevelAutoplayRecorder& operator=(const LevelAutoplayRecorder&) = delete;

    // Looks at the level's enemies again: the dead are counted before the level is cleared away.
    void Watch();
    // The result screen is on show: the finished level's reward has been paid.
    void RewardShown();

    const std::vector<LevelRecord>& levels() const { return _levels; }
    bool                            awaitingReward() const { return _finished.has_value(); }

private:
    void OnStartGame();
    void OnFinished(const LevelGame::LevelData& data);
};

} // namespace app::autoplay
