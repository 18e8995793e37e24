#pragma once
#include <deque>
#include <map>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/levels/Utility/VFXType.hpp"

namespace LevelGame {

// Keeps the spawned effect objects of each kind and destroys the oldest when a kind has too many.
class VFXCounter : public engine::Component {
public:
    static inline engine::Ref<VFXCounter> Instance;

    int                                                       maxEffectsCount = 20;
    std::map<VFXType, std::deque<engine::Ref<engine::Entity>>> effectsDictionary;

protected:
    void Awake() override;

public:
    void AddEffect(VFXType type, engine::Entity& effect);
    void ClearEffects();
};

} // namespace LevelGame
