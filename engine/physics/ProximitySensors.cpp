#include "engine/physics/ProximitySensors.hpp"

#include <algorithm>

#include "engine/core/Entity.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/CharacterController.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/physics/ProximitySensor.hpp"

namespace engine {

namespace {

// Whether the sensor may meet its target now: a target out of physics, or on a layer the matrix keeps
// apart, is nowhere.
bool MayMeet(const ProximitySensor& sensor, const CharacterController& target) {
    if (!target.isAttached()) return false;
    return !Physics::GetIgnoreLayerCollision(sensor.entity().layer(), target.entity().layer());
}

} // namespace

ProximitySensors& ProximitySensors::Of(World& world) {
    if (auto* existing = world.GetSubsystem<ProximitySensors>()) return *existing;
    return world.AddSubsystem<ProximitySensors>();
}

void ProximitySensors::Add(ProximitySensor& sensor) {
    sensor._order  = _nextOrder++;
    sensor._inside = false;
    _sensors.push_back(&sensor); // the newest has the largest order, so the list stays sorted
}

bool ProximitySensors::Remove(ProximitySensor& sensor) {
    const auto at = std::find(_sensors.begin(), _sensors.end(), &sensor);
    if (at != _sensors.end()) _sensors.erase(at);
    return CancelNotices(sensor);
}

bool ProximitySensors::CancelNotices(const ProximitySensor& sensor) {
    bool enterCancelled = false;
    for (Notice& notice : _notices) {
        // An exit already found still goes out, to an entity that is still active.
        if (notice.Sensor != &sensor || notice.Cancelled || notice.What != Kind::Enter) continue;
        notice.Cancelled = true;
        enterCancelled   = true;
    }
    return enterCancelled;
}

void ProximitySensors::AfterFixedStep() {
    _notices.clear();
    _enters.clear();
    for (ProximitySensor* sensor : _sensors) {
        CharacterController* target = sensor->_target.Get();
        const bool inside = target && MayMeet(*sensor, *target) && sensor->Overlaps();
        if (inside == sensor->_inside) continue;
        sensor->_inside = inside;
        (inside ? _enters : _notices).push_back(Notice{inside ? Kind::Enter : Kind::Exit, sensor});
    }
    // Exits first, so that leaving one volume for the next reads in that order.
    _notices.insert(_notices.end(), _enters.begin(), _enters.end());
    // Index loop: a listener may switch sensors off, which cancels their entries here.
    for (std::size_t i = 0; i < _notices.size(); ++i) {
        const Notice notice = _notices[i];
        if (notice.Cancelled) continue;
        _notices[i].Cancelled = true; // delivered: a sensor switched off from here on owes its exit
        if (CharacterController* target = notice.Sensor->_target.Get()) Send(*notice.Sensor, notice.What == Kind::Enter, *target);
    }
    _notices.clear();
}

void ProximitySensors::Send(ProximitySensor& sensor, bool enter, Collider& other) {
    // Like a collider's notices: disabled components hear them too, inactive entities and destroyed
    // components do not.
    Entity& entity = sensor.entity();
    if (!entity.activeInHierarchy() || entity.isDestroyQueued()) return;
    const auto& components = entity.components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (c.isDestroyQueued()) continue;
        if (enter)
            ComponentNotices::TriggerEnter(c, other);
        else
            ComponentNotices::TriggerExit(c, other);
    }
}

} // namespace engine
