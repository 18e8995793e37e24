#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Application.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Subsystem.hpp"
#include "engine/core/Time.hpp"
#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"
#include "engine/routines/RoutineScheduler.hpp"

namespace engine {

class Entity;
class Component;
class Transform;
struct Prefab;

// Everything that lives for one run of the engine: entities, scenes, time, routines, subsystems.
// There is one current world at a time; the static facades (Time, SceneManager, Application) act on it.
class World {
    // Entities and components in creation order. A removal empties its slot (each object knows its own)
    // and the lists close up once a quarter of them is empty, so that a destroy costs what it removes
    // rather than a walk of every list.
    std::vector<std::unique_ptr<Entity>>    _entities;
    std::vector<Component*>                 _components;
    std::size_t                             _emptyEntitySlots    = 0;
    std::size_t                             _emptyComponentSlots = 0;
    // The components of each type FindObjectsOfType was asked for, kept from then on (creation order),
    // each with its pointer as that type: a search walks those instead of every component. A removed
    // one leaves an empty item, found again by its creation order.
    struct TypeItem {
        Component*    Who;
        void*         As;
        std::uint64_t Order;
    };
    struct TypeList {
        std::type_index         Type;
        void* (*Cast)(Component*);
        std::vector<TypeItem>   Items;
        std::size_t             Empty = 0;
    };
    mutable std::vector<std::unique_ptr<TypeList>> _typeLists;
    // Where each concrete component type has each listed type, as an offset from its Component part (or
    // NotOfType), by type list: a failed dynamic_cast walks the whole class tree, and each new component
    // would meet every list. Filled in as types and lists turn up.
    static constexpr std::ptrdiff_t NotOfType = std::numeric_limits<std::ptrdiff_t>::min();
    mutable std::unordered_map<const std::type_info*, std::vector<std::ptrdiff_t>> _typeOffsets;
    // Each frame phase's components in creation order, less those found to have no hook for it and
    // those found out of play (a pooled copy, a hidden body), which come back when they live again.
    struct PhaseList {
        struct Comeback {
            Component* Who;
            bool       Ahead; // came back ahead of the pass, which then runs its hook as it gets there
        };
        std::uint8_t            Phase = 0; // the component's idle bit for it
        std::vector<Component*> Items;
        std::vector<Component*> Next;      // what a pass keeps, swapped in at its end
        std::vector<Comeback>   Comebacks; // during a pass, in creation order
        std::uint64_t           Position = 0; // creation order of the component whose hook runs
        bool                    Running  = false;
    };
    PhaseList                               _fixedUpdaters;
    PhaseList                               _updaters;
    PhaseList                               _lateUpdaters;
    std::vector<Component*>                 _startQueue;
    std::vector<Component*>                 _startBatch;   // RunStarts' lists, kept for their storage
    std::vector<Component*>                 _startWaiting;
    // Whether a component may have become ready to start since the start queue was last gone through:
    // one was queued or a queued one came alive. Until then the waiting ones are not looked at again.
    bool                                    _startsMayRun = true;
    std::vector<Entity*>                    _entityDestroyQueue;
    std::vector<Component*>                 _componentDestroyQueue;
    std::vector<Entity*>                    _builtEntities;
    int                                     _buildDepth = 0;
    int                                     _hookDepth = 0; // > 0 while hooks run over the entity lists
    std::uint64_t                           _nextCreationOrder = 1;
    Time::State                             _time;
    Application::State                      _application;
    RoutineScheduler                        _routines;
    std::vector<std::unique_ptr<Subsystem>> _subsystems;
    std::string                             _activeScene;
    std::string                             _pendingScene;
    std::shared_ptr<AsyncOperation>         _pendingLoad;

    static World* s_current;

public:
    World();
    ~World();
    World(const World&)            = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool   HasCurrent() { return s_current != nullptr; }

    // Entities
    Entity& CreateEntity(std::string name, Transform* parent = nullptr);
    Entity& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    Entity& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr);
    Entity& Instantiate(const std::string& prefabPath, Transform* parent = nullptr);
    void    Destroy(Entity& entity);
    void    Destroy(Component& component);
    void    DontDestroyOnLoad(Entity& entity);
    std::size_t EntityCount() const { return _entities.size() - _emptyEntitySlots; }

    // Groups creations so that Awake and OnEnable run once the whole tree exists.
    void BeginBuild() { ++_buildDepth; }
    void EndBuild();
    bool isBuilding() const { return _buildDepth > 0; }

    // Finding. By type, "active" means enabled on an active entity, so a scene's Awake calls can find
    // components whose own Awake has not run yet.
    Entity*              FindWithTag(std::string_view tag) const;
    std::vector<Entity*> FindAllWithTag(std::string_view tag) const;
    Entity*              Find(std::string_view name) const;
    template <class T> T*              FindObjectOfType(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Scenes. LoadScene builds at once, except from inside a frame or a notice, where tearing the
    // lists down under the running hooks is unsafe: there it is activated on the next frame.
    void                            LoadScene(const std::string& name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    const std::string&              activeSceneName() const { return _activeScene; }

    // The frame: Frame(step) runs phases 2 to 8, then `draw`, then the end of the frame.
    void Frame(float frameStep, const std::function<void()>& draw = {});
    void Frames(int count, float frameStep = 1.0f / 60.0f);
    void Seconds(float seconds, float frameStep = 1.0f / 60.0f);

    // Modules
    template <class T, class... Args> T& AddSubsystem(Args&&... args);
    template <class T> T* GetSubsystem() const;

    Time::State&        TimeState() { return _time; }
    Application::State& ApplicationState() { return _application; }
    RoutineScheduler&   Routines() { return _routines; }

    // Application notices go to every live component, then to the event's listeners.
    void NotifyFocus(bool hasFocus);
    void NotifyPause(bool paused);

private:
    friend class Entity;
    friend class Component;
    void Register(Component& component);
    template <class T> const std::vector<TypeItem>& ComponentsOfType() const;
    const std::vector<TypeItem>& AddTypeList(std::type_index type, void* (*cast)(Component*)) const;
    const std::vector<std::ptrdiff_t>& TypeOffsets(Component& component) const;
    void QueueStart(Component& component);
    void NoteStartable() { _startsMayRun = true; }
    void NoteBuilt(Entity& entity);
    void AdvanceTime(float frameStep);
    void RunFixedSteps();
    void RunStarts();
    void ActivatePendingScene();
    void BuildScene(const std::string& name);
    void UnloadSceneEntities();
    void ProcessDestroyQueues();
    void RemoveEntityTree(Entity& root);
    void RemoveComponent(Component& component);
    void CompactLists();
    static void EmptyTypeItem(TypeList& list, const Component& component);
    void Rejoin(Component& component);
    template <class Fn> void RunPhase(PhaseList& list, Fn fn);
    template <class Fn> void Visit(PhaseList& list, Component& c, bool call, Fn fn);
    static void              Keep(PhaseList& list, Component& c);
    static void              KeepInOrder(PhaseList& list, Component& c);
    template <class Fn> void ForEachSubsystem(Fn fn);
};

template <class T, class... Args>
T& World::AddSubsystem(Args&&... args) {
    auto sub = std::make_unique<T>(std::forward<Args>(args)...);
    T&   ref = *sub;
    _subsystems.push_back(std::move(sub));
    return ref;
}

template <class T>
T* World::GetSubsystem() const {
    for (const auto& s : _subsystems)
        if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
}

} // namespace engine

#include "engine/core/Entity.hpp"

namespace engine {

template <class T>
const std::vector<World::TypeItem>& World::ComponentsOfType() const {
    const std::type_index type(typeid(T));
    for (const auto& list : _typeLists)
        if (list->Type == type) return list->Items;
    return AddTypeList(type, [](Component* c) -> void* { return dynamic_cast<T*>(c); });
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    for (const auto& [c, t, order] : ComponentsOfType<T>()) {
        if (!c || c->isDestroyQueued()) continue;
        if (!includeInactive && !(c->enabled() && c->entity().activeInHierarchy())) continue;
        return static_cast<T*>(t);
    }
    return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& [c, t, order] : ComponentsOfType<T>()) {
        if (!c || c->isDestroyQueued()) continue;
        if (!includeInactive && !(c->enabled() && c->entity().activeInHierarchy())) continue;
        out.push_back(static_cast<T*>(t));
    }
    return out;
}

} // namespace engine
