// Base of the traps that move: a sound and the one-way switch that sets them off.
#pragma once
#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace engine {
class AudioSource;
}

namespace LevelGame::Traps {

class Trap : public engine::Component {
public:
    engine::Ref<engine::AudioSource> sFX;

protected:
    bool _activate = false;

public:
    virtual void ActivateTrap();
    bool         IsActivated() const { return _activate; }
};

} // namespace LevelGame::Traps
