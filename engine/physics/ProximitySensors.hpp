#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Subsystem.hpp"

namespace engine {

class Collider;
class ProximitySensor;
class World;

// The enabled proximity sensors of one world, tested after each fixed step's physics notices. Exits go
// out before enters, each in the order the sensors were enabled, as trigger notices do. Added to the
// world when its first sensor is enabled.
class ProximitySensors : public Subsystem {
    enum class Kind { Exit, Enter };
    struct Notice {
        Kind             What;
        ProximitySensor* Sensor;
        bool             Cancelled = false;
    };

    std::vector<ProximitySensor*> _sensors; // in the order they were enabled
    std::vector<Notice>           _notices; // being delivered
    std::vector<Notice>           _enters;  // found in this step, queued after the exits
    std::uint64_t                 _nextOrder = 1;

public:
    static ProximitySensors& Of(World& world);

    void AfterFixedStep() override;

    // For the sensors.
    void Add(ProximitySensor& sensor);
    // Both cancel the sensor's notices still waiting in this step; true when one of them was an enter.
    bool Remove(ProximitySensor& sensor);
    bool CancelNotices(const ProximitySensor& sensor);

    static void Send(ProximitySensor& sensor, bool enter, Collider& other);
};

} // namespace engine
