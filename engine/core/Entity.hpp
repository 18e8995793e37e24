/*
 * Defines a scene node that owns its components and answers typed questions about them.
 * AddComponent builds a component and hands it to Attach; the lookups test the owned list with
 * dynamic_cast, so T may be a base class or an interface as well as the exact type. GetComponent
 * remembers its answers in _found, while the tree searches follow the Transform links down to
 * children or up to parents. The template bodies sit below the class because they need the full
 * Component type.
 */
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Transform.hpp"

namespace engine {

class Component;
class World;

// A named node of the scene: a transform, an active flag, a tag, a layer and its components.
// Entities are owned by the world; everyone else holds Ref<Entity>.
class Entity : public Object {
    World*                                  _world;
    std::string                             _name;
    std::string                             _tag = "Untagged";
    int                                     _layer = 0;
    std::size_t                             _slot = 0; // its place in the world's entity list
    bool                                    _activeSelf = true;
    bool                                    _activeInHierarchy = true;
    bool                                    _persistent = false;
    bool                                    _destroyQueued = false;
    bool                                    _removing = false;
    bool                                    _inBuild = false; // listed for the current build's wake-up
    Transform                               _transform;
    // Searched in list order, so when several components match T the earliest one wins.
    std::vector<std::unique_ptr<Component>> _components;
    // GetComponent's answers by type (nullptr included), forgotten whenever the components change: the
    // same few types are asked for on every frame, and a failed dynamic_cast is dear.
    mutable std::vector<std::pair<const void*, void*>> _found;

public:
    Entity(World& world, std::string name);
    // Only declared here: destroying the unique_ptrs needs the full Component type, which is still
    // incomplete at this point.
    ~Entity() override;

    World&             world() const { return *_world; }
    const std::string& name() const { return _name; }
    void               SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void               SetTag(std::string tag) { _tag = std::move(tag); }
    bool               CompareTag(std::string_view tag) const { return _tag == tag; }
    int                layer() const { return _layer; }
    void               SetLayer(int layer) { _layer = layer; }

    Transform&       transform() { return _transform; }
    const Transform& transform() const { return _transform; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    bool isPersistent() const;
    bool isDestroyQueued() const { return _destroyQueued; }

    // Components
    template <class T, class... Args> T& AddComponent(Args&&... args);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

private:
    friend class World;
    friend class Transform;
    void        OnParentChanged();
    void        RefreshHierarchyActive();
    Component&  Attach(std::unique_ptr<Component> component);
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
};

} // namespace engine

#include "engine/core/Component.hpp"

namespace engine {

// The arguments go to T's constructor before Attach runs, so that constructor works before the
// entity owns the component. The cast back to T relies on Attach returning the very component it
// was given.
template <class T, class... Args>
T& Entity::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
}

namespace detail {
// Being inline, the variable has the same address in every translation unit, so an answer cached
// from one source file is found from another. GetComponent uses the address and not the value.
template <class T> inline constexpr char ComponentKey = 0; // one address per type
} // namespace detail

// Const, yet it writes the mutable cache on a first request, so calls from several threads need
// outside locking.
template <class T>
T* Entity::GetComponent() const {
    const void* key = &detail::ComponentKey<T>;
    // An equal key proves that the void pointer was stored from this same T*, which makes the cast
    // back valid.
    for (const auto& [k, found] : _found)
        if (k == key) return static_cast<T*>(found);
    T* found = nullptr;
    for (const auto& c : _components)
        if ((found = dynamic_cast<T*>(c.get()))) break;
    // Without a match, found is null here, from the last failed cast or from its initial value.
    // Storing that null spares later misses the scan.
    _found.emplace_back(key, found);
    return found;
}

// Bypasses the cache, which holds a single answer per type, and builds a new vector that is empty
// when nothing matches.
template <class T>
std::vector<T*> Entity::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

// Walks depth first: an entity's own matches come before its children's, and one child's subtree
// is finished before the next child begins.
template <class T>
void Entity::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    // An inactive entity ends the walk for its whole subtree, not only for its own components.
    if (!includeInactive && !_activeInHierarchy) return;
    for (const auto& c : _components) {
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (Transform* child : _transform.children()) {
        child->entity().CollectInChildren(out, includeInactive, firstOnly);
        // This test is right only because the callers pass an empty vector; an earlier entry would
        // end the search after the first child.
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* Entity::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> Entity::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

// Starts at this entity and climbs to the root, whatever the active flags say. Each step uses
// GetComponent, so ancestors cache their answers too.
template <class T>
T* Entity::GetComponentInParent() const {
    for (const Transform* t = &_transform; t; t = t->parent())
        if (T* found = t->entity().GetComponent<T>()) return found;
    return nullptr;
}

} // namespace engine
