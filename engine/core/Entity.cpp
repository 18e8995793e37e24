/*
 * Owns an entity's components and works out whether it is active from its own flag and its
 * parent's state. A change of flag or parent recomputes that state, refreshes the components, then
 * descends into the children.
 */
#include "engine/core/Entity.hpp"

#include "engine/core/World.hpp"

namespace engine {

Entity::Entity(World& world, std::string name) : _world(&world), _name(std::move(name)), _transform(*this) {}

Entity::~Entity() = default;

// Only the root's flag counts, so a child follows the root it hangs under.
bool Entity::isPersistent() const {
    const Transform* t = &_transform;
    while (t->parent()) t = t->parent();
    return t->entity()._persistent;
}

void Entity::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    RefreshHierarchyActive();
}

void Entity::OnParentChanged() { RefreshHierarchyActive(); }

void Entity::RefreshHierarchyActive() {
    const Transform* parent = _transform.parent();
    const bool       now    = _activeSelf && (!parent || parent->entity()._activeInHierarchy);
    const bool       was    = _activeInHierarchy;
    // Stored before any hook runs, because Component::Refresh and the children's own check read
    // it.
    _activeInHierarchy      = now;
    if (was && !now) {
        for (auto& c : _components) _world->Routines().StopOwnedBy(c.get());
    }
    if (was != now) {
        // Index loops: a hook may add components or children.
        for (std::size_t i = 0; i < _components.size(); ++i) _components[i]->Refresh();
    }
    for (std::size_t i = 0; i < _transform.children().size(); ++i) {
        Entity& child = _transform.children()[i]->entity();
        // Children already in the right state are skipped with their subtree: one switched off
        // itself stays off when its parent wakes.
        if (child._activeInHierarchy != (child._activeSelf && _activeInHierarchy)) child.RefreshHierarchyActive();
    }
}

Component& Entity::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Must come before Refresh, which reaches the world through this pointer.
    c._entity    = this;
    _components.push_back(std::move(component));
    _found.clear();
    _world->Register(c);
    if (_world->isBuilding()) _world->NoteBuilt(*this); // an entity from before the build may gain components in it
    c.Refresh();
    return c;
}

} // namespace engine
