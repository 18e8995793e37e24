#pragma once
#include <array>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/math/Vector3.hpp"
#include "game/arena/StaticData/Group/GroupStaticData.hpp"

namespace Services::BehavioursProvider {
class IBehaviourProvider;
}

namespace EnemyGroup {

// A development aid: the spawn fan around the player (both radii and the two edges), for a debug
// overlay to draw. It has no effect on play.
class GroupSpawnerDebugView : public engine::Component {
    StaticData::Group::GroupSpawnerStaticData        _groupSpawnerStaticData;
    engine::Ref<engine::Entity>                      _playerTransform;
    Services::BehavioursProvider::IBehaviourProvider* _behaviourProvider = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;

public:
    struct Fan {
        engine::Vector3                Center;
        float                          MinRadius = 0.0f;
        float                          MaxRadius = 0.0f;
        std::array<engine::Vector3, 2> EdgeEnds; // the left and right edge rays' ends, MaxRadius long
    };

    void SetStaticData(const StaticData::Group::GroupSpawnerStaticData& data) { _groupSpawnerStaticData = data; }

    bool HasPlayer() const { return _playerTransform.Get() != nullptr; }
    Fan  CurrentFan() const;

private:
    void OnPlayerTransformInitialized(engine::Transform* playerTransform);
};

} // namespace EnemyGroup
