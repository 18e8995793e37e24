#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/routines/RoutineHandle.hpp"

namespace engine {

class Entity;
class Transform;
class Collider;
struct Collision;
class Routine;

// Base of every behaviour attached to an entity. The world calls the hooks at fixed moments of the
// frame; a component never drives the frame itself.
class Component : public Object {
public:
    enum IdlePhase : std::uint8_t { IdleFixedUpdate = 1, IdleUpdate = 2, IdleLateUpdate = 4 };

private:
    Entity*       _entity       = nullptr;
    std::uint64_t _creationOrder = 0;
    std::size_t   _slot         = 0; // its place in the world's component list
    bool          _enabled      = true;
    bool          _awoken       = false;
    bool          _live         = false; // between OnEnable and OnDisable
    bool          _started      = false;
    bool          _startQueued  = false;
    bool          _destroyQueued = false;
    bool          _removing     = false;
    std::uint8_t  _idlePhases   = 0; // frame phases it has no hook for (below), found out as they run
    std::uint8_t  _parkedPhases = 0; // phases that left it out while it was out of play, until it comes back

protected:
    // Life cycle
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The world stops calling a phase whose hook a component does not override: these bodies note it.
    // An override therefore never calls them.
    virtual void FixedUpdate() { _idlePhases |= IdleFixedUpdate; }
    virtual void Update() { _idlePhases |= IdleUpdate; }
    virtual void LateUpdate() { _idlePhases |= IdleLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics notices, after each fixed step
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}

    // Application notices
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

public:
    Component()           = default;
    ~Component() override = default;

    Entity&    entity() const { return *_entity; }
    Transform& transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return _live; }
    bool hasStarted() const { return _started; }
    bool isDestroyQueued() const { return _destroyQueued; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Routines run until they finish, are stopped, or the entity is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void          StopRoutine(RoutineHandle handle);
    void          StopAllRoutines();

private:
    friend class Entity;
    friend class World;
    friend struct ComponentNotices;
    void Refresh(); // brings Awake / OnEnable / OnDisable in line with the current state
};

// Lets engine modules outside core deliver notices to a component's protected hooks.
struct ComponentNotices {
    static void TriggerEnter(Component& c, Collider& other) { c.OnTriggerEnter(other); }
    static void TriggerExit(Component& c, Collider& other) { c.OnTriggerExit(other); }
    static void CollisionEnter(Component& c, const Collision& collision) { c.OnCollisionEnter(collision); }
};

} // namespace engine

#include "engine/core/Entity.hpp"

namespace engine {
inline Transform& Component::transform() const { return _entity->transform(); }
template <class T> T* Component::GetComponent() const { return _entity->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _entity->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return _entity->GetComponentInParent<T>(); }
} // namespace engine
