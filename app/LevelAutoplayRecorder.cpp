/*
 * Builds one record per level in three steps: the start event opens it, the finish event fills in
 * result, time and kills, and RewardShown adds the money and stores it. Between these, Watch has
 * to be called repeatedly, because kills and head shots are gathered by looking at the enemies. A
 * level appears in the list only after the last step.
 */
#include "app/LevelAutoplayRecorder.hpp"

#include <string>

#include "engine/core/Time.hpp"
#include "game/levels/Data/GameValues.hpp"
#include "game/levels/Enemies/BreakingHead.hpp"
#include "game/levels/Enemies/Enemy.hpp"
#include "game/levels/GameEvents.hpp"
#include "game/levels/LevelData.hpp"
#include "game/levels/LevelResult.hpp"
#include "game/levels/Managers/GameManager.hpp"
#include "game/levels/Managers/PlatformsManager.hpp"

namespace app::autoplay {

using LevelGame::GameEvents;
using LevelGame::Data::GameValues;

// The handlers hold a pointer to this object, so the destructor must unsubscribe both.
LevelAutoplayRecorder::LevelAutoplayRecorder() {
    _startSubscription  = GameEvents::StartGame.Subscribe([this] { OnStartGame(); });
    _finishSubscription = GameEvents::LevelFinishedAnalytic.Subscribe([this](const LevelGame::LevelData& d) { OnFinished(d); });
}

LevelAutoplayRecorder::~LevelAutoplayRecorder() {
    GameEvents::StartGame.Unsubscribe(_startSubscription);
    GameEvents::LevelFinishedAnalytic.Unsubscribe(_finishSubscription);
}

void LevelAutoplayRecorder::OnStartGame() {
    // A start replaces any record still open from a level that never reported its finish.
    _playing.emplace();
    _playing->Weapon = GameValues::CurrentEquipWeaponConfig ? GameValues::CurrentEquipWeaponConfig->id : std::string();
    _startedAt       = engine::Time::unscaledTimeAsDouble();
    // The reward is later worked out as the difference from this amount: 100 now and 150 on the
    // result screen give 50.
    _moneyAtStart    = GameValues::GetCurrency();
    _enemies.clear();
    if (const auto* manager = LevelGame::Managers::GameManager::Instance())
        if (const auto* platforms = manager->PlatformsManager())
            for (const auto& list : platforms->Enemies)
                if (list)
                    for (const auto& enemy : *list) _enemies.push_back({enemy});
}

void LevelAutoplayRecorder::Watch() {
    // The flags are only ever set, never cleared, so what was seen once still counts after the
    // enemy object is gone.
    for (Watched& w : _enemies) {
        const LevelGame::Enemies::Enemy* enemy = w.Enemy.Get();
        // An enemy cleared away unseen died first: nothing else removes one during a level.
        if (!enemy || enemy->IsDead()) w.Killed = true;
        if (enemy)
            if (const auto* head = enemy->breakingHead(); head && head->IsBroken()) w.HeadShot = true;
    }
}

void LevelAutoplayRecorder::OnFinished(const LevelGame::LevelData& data) {
    if (!_playing) return;
    Watch();
    LevelRecord record = std::move(*_playing);
    // Moving out of an optional leaves it engaged, so it is emptied by hand; otherwise a second
    // finish report would pass the check above.
    _playing.reset();
    record.World       = data.LevelWorld();
    record.Level       = data.Index();
    record.Result      = std::string(LevelGame::LevelResultName(data.LevelResult()));
    record.GameSeconds = engine::Time::unscaledTimeAsDouble() - _startedAt;
    for (const Watched& w : _enemies) {
        record.Kills += w.Killed ? 1 : 0;
        record.HeadShots += w.HeadShot ? 1 : 0;
    }
    _finished = std::move(record);
}

void LevelAutoplayRecorder::RewardShown() {
    if (!_finished) return;
    Watch();
    int headShots = 0;
    for (const Watched& w : _enemies) headShots += w.HeadShot ? 1 : 0;
    // The larger count is kept, so this later look can add head shots but not remove them.
    _finished->HeadShots  = std::max(_finished->HeadShots, headShots); // a burst head shows a moment after the shot
    _finished->MoneyAfter = GameValues::GetCurrency();
    _finished->Reward     = _finished->MoneyAfter - _moneyAtStart;
    _levels.push_back(std::move(*_finished));
    // Emptying this ends awaitingReward, so further looks at the same result screen do not store
    // the level twice.
    _finished.reset();
    _enemies.clear();
}

} // namespace app::autoplay
