// Describes each level twice, when it starts and when it ends, as one line of named values in the log.
// The frame and the screens hand it the level's facts through GameEvents; it adds the level's name, the
// equipped weapon, the time played and the last progress figure. The records go nowhere but the log.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/routines/Routine.hpp"
#include "engine/routines/RoutineHandle.hpp"
#include "game/levels/LevelData.hpp"
#include "game/levels/Utility/Service.hpp"

namespace LevelGame {

class AnalyticService : public Utility::Service {
public:
    static constexpr const char* E_LevelStart   = "level_start";
    static constexpr const char* E_LevelFinish  = "level_finish";
    static constexpr const char* EProp_Level    = "level_number";
    static constexpr const char* EProp_Name     = "level_name";
    static constexpr const char* EProp_Count    = "level_count";
    static constexpr const char* EProp_Loop     = "level_loop";
    static constexpr const char* EProp_Random   = "level_random";
    static constexpr const char* EProp_Type     = "level_type";
    static constexpr const char* EProp_World    = "level_world";
    static constexpr const char* EProp_Weapon   = "level_weapon";
    static constexpr const char* EProp_Result   = "result";
    static constexpr const char* EProp_Time     = "time";
    static constexpr const char* EProp_Progress = "progress";

    using Record = std::vector<std::pair<std::string, std::string>>; // keys in the order they were added

private:
    Record                 _strBuffer;
    Record                 _buffer;
    float                  _endTime   = 0.0f;
    float                  _startTime = 0.0f;
    engine::RoutineHandle  _timerUpdateCor;
    float                  _currentProgress = 0.0f;
    bool                   _initialized     = false;
    // The level being played; none until the first level-start report of the process.
    static inline std::optional<LevelData> _currentLevelData;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

public:
    void Init() override;

    static const std::optional<LevelData>& CurrentLevelData() { return _currentLevelData; }
    const std::optional<LevelData>&        GetCurrentLevelData() const { return _currentLevelData; }

    const Record& StrBuffer() const { return _strBuffer; }
    const Record& Buffer() const { return _buffer; }

private:
    void OnLevelStarted();
    void OnLevelStartedAnalytic(const LevelData& levelData);
    void OnLevelFinishedAnalytic(const LevelData& levelData);
    void OnLevelProgressChanged(float progress);

    void            LevelStart(const LevelData& levelData);
    void            LevelFinish(const LevelData& levelData);
    void            PrepareBuffer();
    void            StartTimer();
    engine::Routine TimerUpdate();
    static std::string DefineWeapon();
};

} // namespace LevelGame
