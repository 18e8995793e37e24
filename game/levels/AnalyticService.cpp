/*
 * Builds a start and a finish record for each level from game events and writes them to the log.
 * LevelStartedAnalytic just stores the level's data; the start record is made later, when
 * StartGame arrives, and the finish record uses the data that comes with its own event. A routine
 * adds frame time to _endTime while the service is enabled, and LevelStart sets both time marks to
 * the same value, so their difference is the time played. The last record stays in both buffers
 * until the next one replaces it.
 */
#include "game/levels/AnalyticService.hpp"

#include <charconv>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "game/levels/Data/GameValues.hpp"
#include "game/levels/GameEvents.hpp"
#include "game/levels/Managers/GameManager.hpp"

namespace LevelGame {

using Data::GameValues;

namespace {

// As the records were always written: the shortest text that reads back as the same float.
std::string Invariant(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end of the text comes from result.ptr. A value
    // of 0.5 gives "0.5".
    return std::string(buffer, result.ptr);
}

// The level counter starts at zero and the name at one: 0 gives level_1.
std::string LevelName() { return "level_" + std::to_string(GameValues::GetCurrentLevel() + 1); }

} // namespace

// Subscribed from creation, before the level manager can report the first level.
void AnalyticService::Awake() { Init(); }

void AnalyticService::Init() {
    // A second call would subscribe the handlers twice and log each record twice.
    if (_initialized) return;
    _initialized = true;
    GameEvents::StartGame.Subscribe(this, &AnalyticService::OnLevelStarted);
    GameEvents::LevelStartedAnalytic.Subscribe(this, &AnalyticService::OnLevelStartedAnalytic);
    GameEvents::LevelFinishedAnalytic.Subscribe(this, &AnalyticService::OnLevelFinishedAnalytic);
    GameEvents::LevelProgressChanged.Subscribe(this, &AnalyticService::OnLevelProgressChanged);
}

void AnalyticService::OnDestroy() {
    GameEvents::StartGame.UnsubscribeAll(this);
    GameEvents::LevelStartedAnalytic.UnsubscribeAll(this);
    GameEvents::LevelFinishedAnalytic.UnsubscribeAll(this);
    GameEvents::LevelProgressChanged.UnsubscribeAll(this);
    // Lets a later Init subscribe again.
    _initialized = false;
}

void AnalyticService::OnEnable() { StartTimer(); }

void AnalyticService::OnDisable() {
    if (_timerUpdateCor) StopRoutine(_timerUpdateCor);
}

void AnalyticService::StartTimer() { _timerUpdateCor = StartRoutine(TimerUpdate()); }

engine::Routine AnalyticService::TimerUpdate() {
    for (;;) {
        // Runs from enabling, not from the level's start; the reset in LevelStart is what makes
        // the sum count from there.
        _endTime += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
}

// A copy, kept in a static member so that it outlasts this service.
void AnalyticService::OnLevelStartedAnalytic(const LevelData& levelData) { _currentLevelData = levelData; }

void AnalyticService::OnLevelStarted() {
    // A tap before the level's report has nothing to describe; the lobby does not take one then.
    if (!_currentLevelData) {
        engine::Log::Warning("AnalyticService: play started before the level was reported; no start record");
        return;
    }
    LevelStart(*_currentLevelData);
}

void AnalyticService::OnLevelFinishedAnalytic(const LevelData& levelData) { LevelFinish(levelData); }

void AnalyticService::OnLevelProgressChanged(float progress) { _currentProgress = progress; }

// Gives the equipped weapon's place in the catalogue, counted from one and padded to two digits:
// index 0 gives 01 and index 9 gives 10. The text is empty when nothing is equipped, no game
// manager exists or the id is not in the catalogue.
std::string AnalyticService::DefineWeapon() {
    const auto& equipped = GameValues::CurrentEquipWeaponConfig;
    const Managers::GameManager* manager = Managers::GameManager::Instance();
    if (!equipped || !manager) return {};
    const auto& catalogue = manager->WeaponDataConfigs.WeaponConfigs;
    for (std::size_t i = 0; i < catalogue.size(); ++i) {
        if (catalogue[i].id != equipped->id) continue;
        const std::string number = std::to_string(i + 1);
        return number.size() < 2 ? "0" + number : number;
    }
    return {};
}

void AnalyticService::LevelStart(const LevelData& levelData) {
    // The log line below picks values by position, so a pair moved or inserted here needs the
    // indices there changed too.
    const Record values = {
        {EProp_Level, std::to_string(levelData.Index())},
        {EProp_Name, LevelName()},
        {EProp_Count, std::to_string(levelData.LevelCount())},
        {EProp_Loop, std::to_string(levelData.LoopLevel())},
        {EProp_Random, levelData.IsRandomLevel() ? "1" : "0"},
        {EProp_Type, std::string(LevelTypeName(levelData.LevelType()))},
        {EProp_World, levelData.LevelWorld()},
        {EProp_Weapon, DefineWeapon()},
    };
    engine::Log::Info("Level Started; Level Name " + values[1].second + "; Level Number " + values[0].second +
                      "; Level Count " + values[2].second + "; Level Loop " + values[3].second + "; Level Random " +
                      values[4].second + "; Level Type " + values[5].second + "; Level World " + values[6].second +
                      "; Level Weapon " + values[7].second + ";");
    PrepareBuffer();
    _buffer    = values;
    _strBuffer = values;
    _startTime = _endTime = engine::Time::time();
}

void AnalyticService::LevelFinish(const LevelData& levelData) {
    // Whole seconds, cut rather than rounded: marks of 12.0 and 102.7 give 90.
    const int seconds = static_cast<int>(std::trunc(_endTime - _startTime));
    // The first eight pairs match the start record in order; result, time and progress follow at
    // 8, 9 and 10.
    const Record values = {
        {EProp_Level, std::to_string(levelData.Index())},
        {EProp_Name, LevelName()},
        {EProp_Count, std::to_string(levelData.LevelCount())},
        {EProp_Loop, std::to_string(levelData.LoopLevel())},
        {EProp_Random, levelData.IsRandomLevel() ? "1" : "0"},
        {EProp_Type, std::string(LevelTypeName(levelData.LevelType()))},
        {EProp_World, levelData.LevelWorld()},
        {EProp_Weapon, DefineWeapon()},
        {EProp_Result, std::string(LevelResultName(levelData.LevelResult()))},
        {EProp_Time, std::to_string(seconds)},
        {EProp_Progress, Invariant(_currentProgress)},
    };
    engine::Log::Info("Level Finished; Level Name " + values[1].second + "; Level Number " + values[0].second +
                      "; Level Count " + values[2].second + "; Level Loop " + values[3].second + "; Level Random " +
                      values[4].second + "; Level Type " + values[5].second + "; Level World " + values[6].second +
                      "; Level Weapon " + values[7].second + "; Level Result " + values[8].second + "; Level Time " +
                      values[9].second + "; Level Progress " + values[10].second + ";");
    PrepareBuffer();
    _strBuffer = values;
    _buffer    = values;
}

void AnalyticService::PrepareBuffer() {
    _strBuffer.clear();
    _buffer.clear();
}

} // namespace LevelGame
