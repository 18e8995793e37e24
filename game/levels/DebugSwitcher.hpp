// Keeps the log quiet outside development builds (every log line of the process, the arena game's too).
#pragma once
#include "engine/core/Component.hpp"

namespace LevelGame {

class DebugSwitcher : public engine::Component {
protected:
    void Awake() override;
};

} // namespace LevelGame
