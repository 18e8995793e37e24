#include "engine/core/World.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/core/Component.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/SceneManager.hpp"

namespace engine {

World* World::s_current = nullptr;

namespace {
// Marks a stretch in which hooks run over the world's lists.
struct HookScope {
    int& Depth;
    explicit HookScope(int& depth) : Depth(depth) { ++Depth; }
    ~HookScope() { --Depth; }
    HookScope(const HookScope&)            = delete;
    HookScope& operator=(const HookScope&) = delete;
};

// The addresses of what one pass of the destroy queues removes, as a bit per hashed address: an entry
// of a frame phase's list whose bit is clear is kept without reading the object it points to. Those
// lists are walked whole, their objects are spread over the heap, and a pass usually removes a few
// dozen; a set bit still asks the object itself.
class RemovalFilter {
    static constexpr std::size_t Bits = 1u << 14;
    std::array<std::uint64_t, Bits / 64> _words{}; // on the stack: a pass allocates nothing for it

    static std::size_t BitOf(const void* address) {
        const auto value = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(address));
        return static_cast<std::size_t>(((value >> 4) * 0x9E3779B97F4A7C15ull) >> (64 - 14));
    }

public:
    void Add(const void* address) {
        const std::size_t bit = BitOf(address);
        _words[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
    bool MayHold(const void* address) const {
        const std::size_t bit = BitOf(address);
        return (_words[bit / 64] >> (bit % 64)) & 1u;
    }
};
} // namespace

World::World() {
    if (s_current) throw std::logic_error("Only one World may exist at a time");
    s_current = this;
    _fixedUpdaters.Phase = Component::IdleFixedUpdate;
    _updaters.Phase      = Component::IdleUpdate;
    _lateUpdaters.Phase  = Component::IdleLateUpdate;
}

World::~World() {
    // Tear down as an unload would, so that every component hears OnDisable and OnDestroy.
    for (auto& e : _entities)
        if (e && !e->transform().parent()) Destroy(*e);
    ProcessDestroyQueues();
    _subsystems.clear();
    s_current = nullptr;
}

World& World::Current() {
    assert(s_current && "no current World");
    if (!s_current) throw std::logic_error("No World exists: create one before using the engine");
    return *s_current;
}

// ---- entities --------------------------------------------------------------

Entity& World::CreateEntity(std::string name, Transform* parent) {
    auto    owned  = std::make_unique<Entity>(*this, std::move(name));
    Entity& entity = *owned;
    entity._slot   = _entities.size();
    _entities.push_back(std::move(owned));
    if (parent) entity.transform().SetParent(parent, false);
    if (isBuilding()) NoteBuilt(entity);
    return entity;
}

void World::NoteBuilt(Entity& entity) {
    if (entity._inBuild) return;
    entity._inBuild = true;
    _builtEntities.push_back(&entity);
}

namespace {
// Runs a prefab's builder inside the caller's build. A builder that fails leaves no half-built copy
// behind: its tree is destroyed before anything in it wakes.
void RunBuilder(World& world, const Prefab& prefab, Entity& root) {
    try {
        if (prefab.Build) prefab.Build(root);
    } catch (...) {
        world.Destroy(root);
        world.EndBuild();
        throw;
    }
    world.EndBuild();
}
} // namespace

Entity& World::Instantiate(const Prefab& prefab, Transform* parent) {
    BeginBuild();
    Entity& root = CreateEntity(prefab.Name, parent);
    Transform& t = root.transform();
    t.SetLocalPosition(prefab.LocalPosition);
    t.SetLocalRotation(prefab.LocalRotation);
    t.SetLocalScale(prefab.LocalScale);
    RunBuilder(*this, prefab, root);
    return root;
}

Entity& World::Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    BeginBuild();
    Entity& root = CreateEntity(prefab.Name, parent);
    root.transform().SetLocalScale(prefab.LocalScale);
    root.transform().SetPositionAndRotation(position, rotation);
    RunBuilder(*this, prefab, root);
    return root;
}

Entity& World::Instantiate(const std::string& prefabPath, Transform* parent) {
    return Instantiate(Resources::GetPrefab(prefabPath), parent);
}

void World::EndBuild() {
    assert(_buildDepth > 0);
    if (--_buildDepth > 0) return;
    std::vector<Entity*> built;
    built.swap(_builtEntities);
    for (Entity* e : built) e->_inBuild = false;
    HookScope scope(_hookDepth);
    for (Entity* e : built) {
        if (e->_destroyQueued) continue;
        for (std::size_t i = 0; i < e->_components.size(); ++i) e->_components[i]->Refresh();
    }
}

void World::Register(Component& component) {
    component._creationOrder = _nextCreationOrder++;
    component._slot          = _components.size();
    _components.push_back(&component);
    if (!_typeLists.empty()) {
        const std::vector<std::ptrdiff_t>& offsets = TypeOffsets(component);
        for (std::size_t k = 0; k < _typeLists.size(); ++k)
            if (offsets[k] != NotOfType)
                _typeLists[k]->Items.push_back({&component, reinterpret_cast<char*>(&component) + offsets[k], component._creationOrder});
    }
    _fixedUpdaters.Items.push_back(&component);
    _updaters.Items.push_back(&component);
    _lateUpdaters.Items.push_back(&component);
}

// A component back in play takes its place in each list it was left out of. A pass that is running
// hears of it as it goes: one that had not got there yet runs its hook, as it would have.
void World::Rejoin(Component& component) {
    const auto byOrder = [](const Component* c, std::uint64_t order) { return c->_creationOrder < order; };
    for (PhaseList* list : {&_fixedUpdaters, &_updaters, &_lateUpdaters}) {
        if (!(component._parkedPhases & list->Phase)) continue;
        component._parkedPhases = static_cast<std::uint8_t>(component._parkedPhases & ~list->Phase);
        const std::uint64_t order = component._creationOrder;
        if (list->Running) {
            const auto at = std::find_if(list->Comebacks.begin(), list->Comebacks.end(),
                                         [order](const PhaseList::Comeback& c) { return c.Who->_creationOrder > order; });
            list->Comebacks.insert(at, {&component, order > list->Position});
        } else {
            list->Items.insert(std::lower_bound(list->Items.begin(), list->Items.end(), order, byOrder), &component);
        }
    }
}

void World::QueueStart(Component& component) {
    component._startQueued = true;
    _startQueue.push_back(&component);
    _startsMayRun = true;
}

namespace {
void MarkTree(Entity& e, std::vector<Entity*>& out) {
    out.push_back(&e);
    for (Transform* child : e.transform().children()) MarkTree(child->entity(), out);
}
} // namespace

void World::Destroy(Entity& entity) {
    if (entity._destroyQueued) return;
    std::vector<Entity*> tree;
    MarkTree(entity, tree);
    for (Entity* e : tree) {
        e->_destroyQueued = true;
        for (auto& c : e->_components) c->_destroyQueued = true;
    }
    _entityDestroyQueue.push_back(&entity);
}

void World::Destroy(Component& component) {
    if (component._destroyQueued) return;
    component._destroyQueued = true;
    _componentDestroyQueue.push_back(&component);
}

void World::DontDestroyOnLoad(Entity& entity) { entity.transform().root().entity()._persistent = true; }

// ---- finding ---------------------------------------------------------------

const std::vector<std::ptrdiff_t>& World::TypeOffsets(Component& component) const {
    std::vector<std::ptrdiff_t>& offsets = _typeOffsets[&typeid(component)];
    while (offsets.size() < _typeLists.size()) {
        void* as = _typeLists[offsets.size()]->Cast(&component);
        offsets.push_back(as ? static_cast<char*>(as) - reinterpret_cast<char*>(&component) : NotOfType);
    }
    return offsets;
}

const std::vector<World::TypeItem>& World::AddTypeList(std::type_index type, void* (*cast)(Component*)) const {
    TypeList&         list  = *_typeLists.emplace_back(std::make_unique<TypeList>(TypeList{type, cast, {}, 0}));
    const std::size_t index = _typeLists.size() - 1;
    for (Component* c : _components) {
        if (!c) continue;
        if (const std::ptrdiff_t offset = TypeOffsets(*c)[index]; offset != NotOfType)
            list.Items.push_back({c, reinterpret_cast<char*>(c) + offset, c->_creationOrder});
    }
    return list.Items;
}

Entity* World::FindWithTag(std::string_view tag) const {
    for (const auto& e : _entities)
        if (e && !e->_destroyQueued && e->activeInHierarchy() && e->CompareTag(tag)) return e.get();
    return nullptr;
}

std::vector<Entity*> World::FindAllWithTag(std::string_view tag) const {
    std::vector<Entity*> out;
    for (const auto& e : _entities)
        if (e && !e->_destroyQueued && e->activeInHierarchy() && e->CompareTag(tag)) out.push_back(e.get());
    return out;
}

Entity* World::Find(std::string_view name) const {
    for (const auto& e : _entities)
        if (e && !e->_destroyQueued && e->activeInHierarchy() && e->name() == name) return e.get();
    return nullptr;
}

// ---- scenes ----------------------------------------------------------------

void World::LoadScene(const std::string& name) {
    SceneManager::BuilderFor(name); // fail early for an unknown name
    if (_hookDepth > 0) {
        LoadSceneAsync(name);
        return;
    }
    UnloadSceneEntities();
    BuildScene(name);
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(const std::string& name) {
    SceneManager::BuilderFor(name);
    // A second request before the first is activated replaces its scene but shares its operation,
    // so that whoever waits on either sees it done.
    _pendingScene = name;
    if (!_pendingLoad) _pendingLoad = std::make_shared<AsyncOperation>();
    return _pendingLoad;
}

void World::ActivatePendingScene() {
    if (!_pendingLoad) return;
    auto        operation = std::move(_pendingLoad);
    std::string name      = std::move(_pendingScene);
    _pendingLoad.reset();
    UnloadSceneEntities();
    BuildScene(name);
    operation->Complete();
}

void World::BuildScene(const std::string& name) {
    _activeScene = name;
    Scene scene(*this, name);
    BeginBuild();
    try {
        SceneManager::BuilderFor(name)(scene);
    } catch (...) {
        EndBuild();
        throw;
    }
    EndBuild();
}

void World::UnloadSceneEntities() {
    for (auto& e : _entities)
        if (e && !e->transform().parent() && !e->_persistent) Destroy(*e);
    ProcessDestroyQueues();
}

// ---- the frame -------------------------------------------------------------

void World::AdvanceTime(float frameStep) {
    // A broken clock (negative, NaN or infinite step) stands still rather than poisoning the timers.
    const float step    = std::isfinite(frameStep) ? std::max(0.0f, frameStep) : 0.0f;
    const float clamped = std::min(step, Time::MaximumDeltaTime);
    _time.FrameCount += 1;
    _time.UnscaledDelta = step;
    _time.UnscaledTime += step;
    _time.DeltaTime = clamped * _time.TimeScale;
    _time.Time += _time.DeltaTime;
    _time.FixedAccumulator += _time.DeltaTime;
}

// Nearly always the kept component comes after the last one kept: that case stays in the pass's loop.
inline void World::Keep(PhaseList& list, Component& c) {
    if (list.Next.empty() || list.Next.back()->_creationOrder < c._creationOrder) [[likely]] {
        list.Next.push_back(&c);
        return;
    }
    KeepInOrder(list, c);
}

// By index, keeping what still has a hook and is in play; components made during the phase come after,
// and those that come back during it go where their creation order puts them.
template <class Fn>
void World::RunPhase(PhaseList& list, Fn fn) {
    list.Running = true;
    list.Next.clear();
    const auto flush = [&](std::uint64_t before) {
        while (!list.Comebacks.empty() && list.Comebacks.front().Who->_creationOrder < before) {
            const PhaseList::Comeback back = list.Comebacks.front();
            list.Comebacks.erase(list.Comebacks.begin());
            Visit(list, *back.Who, back.Ahead, fn);
        }
    };
    const std::size_t count = list.Items.size();
    std::size_t       i     = 0;
    try {
        for (; i < count; ++i) {
            Component* c = list.Items[i];
            flush(c->_creationOrder);
            Visit(list, *c, true, fn);
        }
        flush(std::numeric_limits<std::uint64_t>::max());
    } catch (...) {
        // A hook that throws leaves the list whole: what the pass had not kept yet stays, unvisited.
        for (; i < count; ++i) Keep(list, *list.Items[i]);
        for (const PhaseList::Comeback& back : list.Comebacks) Keep(list, *back.Who);
        list.Comebacks.clear();
        for (std::size_t k = count; k < list.Items.size(); ++k) list.Next.push_back(list.Items[k]);
        list.Items.swap(list.Next);
        list.Running = false;
        throw;
    }
    for (std::size_t k = count; k < list.Items.size(); ++k) list.Next.push_back(list.Items[k]);
    list.Items.swap(list.Next);
    list.Running = false;
}

template <class Fn>
void World::Visit(PhaseList& list, Component& c, bool call, Fn fn) {
    if (c._idlePhases & list.Phase) return; // no hook: gone for good
    if (!c._live) {
        c._parkedPhases = static_cast<std::uint8_t>(c._parkedPhases | list.Phase);
        return;
    }
    c._parkedPhases = static_cast<std::uint8_t>(c._parkedPhases & ~list.Phase); // in the list, so not parked
    list.Position   = c._creationOrder;
    if (call && c._started && !c._destroyQueued) fn(c);
    Keep(list, c);
}

void World::KeepInOrder(PhaseList& list, Component& c) {
    const auto at = std::lower_bound(list.Next.begin(), list.Next.end(), c._creationOrder,
                                     [](const Component* k, std::uint64_t order) { return k->_creationOrder < order; });
    if (at == list.Next.end() || *at != &c) list.Next.insert(at, &c);
}

// By index: a module may be added lazily while the others run (a UI step creating the input state).
template <class Fn>
void World::ForEachSubsystem(Fn fn) {
    for (std::size_t i = 0; i < _subsystems.size(); ++i) fn(*_subsystems[i]);
}

void World::RunFixedSteps() {
    constexpr double step = Time::FixedDeltaTime;
    while (_time.FixedAccumulator >= step - 1e-7) {
        _time.FixedAccumulator -= step;
        _time.InFixedStep = true;
        RunPhase(_fixedUpdaters, [](Component& c) { c.FixedUpdate(); });
        ForEachSubsystem([](Subsystem& s) { s.FixedStep(Time::FixedDeltaTime); });
        ForEachSubsystem([](Subsystem& s) { s.AfterFixedStep(); });
        _routines.ResumeFixedWaits();
        _time.InFixedStep = false;
    }
}

// Components that went out of play before their Start (pooled copies, switched off at once) wait in
// the queue; the lists keep their storage from frame to frame, so waiting costs no allocation.
void World::RunStarts() {
    // Components switched off before their Start wait in the queue, in order; nothing has changed for
    // them unless one came alive or a new one was queued.
    if (!_startsMayRun) return;
    _startsMayRun = false;
    _startWaiting.clear();
    while (!_startQueue.empty()) {
        _startBatch.clear();
        _startBatch.swap(_startQueue);
        for (Component* c : _startBatch) {
            if (c->_destroyQueued || c->_started) {
                c->_startQueued = false;
                continue;
            }
            if (!c->_live) {
                _startWaiting.push_back(c);
                continue;
            }
            c->_startQueued = false;
            c->_started     = true;
            c->Start();
        }
    }
    _startQueue.swap(_startWaiting);
    _startBatch.clear();
}

void World::Frame(float frameStep, const std::function<void()>& draw) {
    HookScope scope(_hookDepth);
    AdvanceTime(frameStep);
    ActivatePendingScene();
    RunFixedSteps();
    RunStarts();
    RunPhase(_updaters, [](Component& c) { c.Update(); });
    _routines.ResumeFrameWaits();
    ForEachSubsystem([this](Subsystem& s) { s.Animate(_time.DeltaTime, _time.UnscaledDelta); });
    RunPhase(_lateUpdaters, [](Component& c) { c.LateUpdate(); });
    if (draw) draw();
    _routines.ResumeEndOfFrame();
    ForEachSubsystem([](Subsystem& s) { s.EndOfFrame(); });
    ProcessDestroyQueues();
}

void World::Frames(int count, float frameStep) {
    for (int i = 0; i < count; ++i) Frame(frameStep);
}

void World::Seconds(float seconds, float frameStep) {
    if (!(frameStep > 0.0f)) throw std::invalid_argument("Seconds needs a positive frame step");
    const int frames = static_cast<int>(std::ceil(seconds / frameStep - 1e-4f));
    Frames(frames, frameStep);
}

// ---- notices ---------------------------------------------------------------

void World::NotifyFocus(bool hasFocus) {
    HookScope scope(_hookDepth);
    _application.HasFocus = hasFocus;
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = _components[i]; c && c->_live && !c->_destroyQueued) c->OnApplicationFocus(hasFocus);
    _application.OnFocusChanged.Raise(hasFocus);
}

void World::NotifyPause(bool paused) {
    HookScope scope(_hookDepth);
    _application.Paused = paused;
    const std::size_t count = _components.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* c = _components[i]; c && c->_live && !c->_destroyQueued) c->OnApplicationPause(paused);
    _application.OnPauseChanged.Raise(paused);
}

// ---- removal ---------------------------------------------------------------

void World::ProcessDestroyQueues() {
    HookScope scope(_hookDepth);
    while (!_entityDestroyQueue.empty() || !_componentDestroyQueue.empty()) {
        std::vector<Entity*>    roots;
        std::vector<Component*> singles;
        roots.swap(_entityDestroyQueue);
        singles.swap(_componentDestroyQueue);

        std::vector<Entity*> entities;
        for (Entity* root : roots) {
            std::vector<Entity*> tree;
            MarkTree(*root, tree);
            for (Entity* e : tree) {
                if (e->_removing) continue; // an ancestor and a descendant both destroyed this frame
                e->_removing = true;
                entities.push_back(e);
            }
        }
        std::vector<Component*> components;
        for (Entity* e : entities)
            for (auto& c : e->_components) components.push_back(c.get());
        for (Component* c : singles)
            if (!c->entity()._removing) components.push_back(c);

        // Hooks first, while everything is still readable.
        for (Component* c : components) {
            c->_removing = true;
            _routines.StopOwnedBy(c);
            if (c->_live) {
                c->_live = false;
                c->OnDisable();
            }
        }
        for (Component* c : components)
            if (c->_awoken) c->OnDestroy();
        for (Component* c : components)
            ForEachSubsystem([c](Subsystem& s) { s.OnComponentRemoved(*c); });

        // Then the lists, then the objects.
        RemovalFilter goneComponents;
        bool          anyQueuedToStart = false;
        for (Component* c : components) {
            goneComponents.Add(c);
            anyQueuedToStart = anyQueuedToStart || c->_startQueued;
        }
        const auto removing = [&goneComponents](const Component* c) { return goneComponents.MayHold(c) && c->_removing; };
        for (Component* c : components) {
            assert(_components[c->_slot] == c);
            _components[c->_slot] = nullptr;
            if (_typeLists.empty()) continue;
            const std::vector<std::ptrdiff_t>& offsets = TypeOffsets(*c);
            for (std::size_t k = 0; k < _typeLists.size(); ++k)
                if (offsets[k] != NotOfType) EmptyTypeItem(*_typeLists[k], *c);
        }
        _emptyComponentSlots += components.size();
        for (PhaseList* list : {&_fixedUpdaters, &_updaters, &_lateUpdaters}) {
            std::erase_if(list->Items, removing);
            // Outside a pass Next only holds the storage of the one before; the next pass starts it afresh.
            if (list->Running) std::erase_if(list->Next, removing);
            else list->Next.clear();
            std::erase_if(list->Comebacks, [&](const PhaseList::Comeback& c) { return removing(c.Who); });
        }
        if (anyQueuedToStart) std::erase_if(_startQueue, removing);
        std::erase_if(_builtEntities, [](const Entity* e) { return e->_removing; });
        for (Component* c : components) c->ExpireLifeToken();
        for (Component* c : singles) {
            Entity& owner = c->entity();
            if (owner._removing) continue;
            owner._found.clear();
            std::erase_if(owner._components, [c](const auto& owned) { return owned.get() == c; }); // c is gone now
        }
        for (Entity* root : roots)
            if (Transform* parent = root->transform().parent(); parent && !parent->entity()._removing)
                parent->DetachChild(&root->transform());
        for (Entity* e : entities) e->ExpireLifeToken();
        // Freed in creation order, as closing up the whole list at once would.
        std::sort(entities.begin(), entities.end(), [](const Entity* a, const Entity* b) { return a->_slot < b->_slot; });
        for (Entity* e : entities) _entities[e->_slot].reset();
        _emptyEntitySlots += entities.size();
        CompactLists();
    }
}

void World::EmptyTypeItem(TypeList& list, const Component& component) {
    const auto at = std::lower_bound(list.Items.begin(), list.Items.end(), component._creationOrder,
                                     [](const TypeItem& item, std::uint64_t order) { return item.Order < order; });
    assert(at != list.Items.end() && at->Who == &component && "every component of a listed type is listed");
    if (at == list.Items.end() || at->Who != &component) return;
    *at = {nullptr, nullptr, at->Order}; // the order stays, for the searches after
    ++list.Empty;
}

namespace {
// A list closes up once a quarter of it is empty slots: each removal then costs a few moves on average.
bool WorthClosing(std::size_t empty, std::size_t size) { return empty * 4 > size; }

template <class T, class Fn>
void CloseUp(std::vector<T>& items, std::size_t& empty, Fn placed) {
    if (!WorthClosing(empty, items.size())) return;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) continue;
        if (i != kept) items[kept] = std::move(items[i]);
        placed(items[kept], kept);
        ++kept;
    }
    items.resize(kept);
    empty = 0;
}
} // namespace

void World::CompactLists() {
    CloseUp(_components, _emptyComponentSlots, [](Component* c, std::size_t slot) { c->_slot = slot; });
    CloseUp(_entities, _emptyEntitySlots, [](const std::unique_ptr<Entity>& e, std::size_t slot) { e->_slot = slot; });
    for (const auto& list : _typeLists) {
        if (!WorthClosing(list->Empty, list->Items.size())) continue;
        std::erase_if(list->Items, [](const TypeItem& item) { return item.Who == nullptr; });
        list->Empty = 0;
    }
}

} // namespace engine
