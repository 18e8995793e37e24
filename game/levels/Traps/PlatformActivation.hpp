// Sets a trap off, after a short delay, when the player reaches the platform the trap stands on: how a
// level starts a trap the player cannot shoot (a scythe hidden in the floor).
#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/routines/Routine.hpp"

namespace LevelGame::Traps {

class Trap;

class PlatformActivation : public engine::Component {
public:
    engine::Ref<Trap> trap;
    float             delay = 0.3f;

private:
    bool _used = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

public:
    void OnPlatformReached(int part);

private:
    bool            IsOnPlatform(int part) const;
    engine::Routine ActivateLater();
};

} // namespace LevelGame::Traps
