#pragma once
#include "engine/core/Ref.hpp"
#include "game/arena/EnemyGroup/Group.hpp"
#include "game/arena/UI/Elements/WarningMarker.hpp"

namespace Services::WarningMarkerService {

// A live group and the marker that announces it; either reads null once a scene reload destroyed it.
class MarkerGroup {
    engine::Ref<UI::Elements::WarningMarker> _marker;
    engine::Ref<EnemyGroup::Group>           _group;

public:
    MarkerGroup(EnemyGroup::Group* group, UI::Elements::WarningMarker* marker) : _marker(marker), _group(group) {}

    EnemyGroup::Group*           Group() const { return _group.Get(); }
    UI::Elements::WarningMarker* Marker() const { return _marker.Get(); }
};

} // namespace Services::WarningMarkerService
