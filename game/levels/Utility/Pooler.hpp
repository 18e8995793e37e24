#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "game/levels/Utility/Pool.hpp"

namespace LevelGame {

// Tag-keyed pools of ready-made copies. The pools never grow: with more copies out than a pool holds,
// the oldest is taken back and handed out again.
class Pooler : public engine::Component {
public:
    static inline engine::Ref<Pooler> Instance;

    std::vector<Pool>                                             Pools;
    std::map<std::string, std::deque<engine::Ref<engine::Entity>>> poolDictionary;

private:
    engine::Transform* _tr = nullptr;

protected:
    void Awake() override;

public:
    // None, with a warning, for a tag without a pool or a pool with nothing in it; callers skip that use.
    engine::Entity* SpawnFromPool(const std::string& tag, const engine::Vector3& position, const engine::Quaternion& rotation);
};

} // namespace LevelGame
