/*
 * Builds every pool up front in Awake and then hands out the copies in turn by tag. Each queue
 * keeps its copies in order of last use, whether they are out or not, so nothing has to be
 * returned to it.
 */
#include "game/levels/Utility/Pooler.hpp"

#include <stdexcept>

#include "engine/core/Entity.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "game/levels/Utility/IPooledObject.hpp"

namespace LevelGame {

void Pooler::Awake() {
    // A second pooler leaves here before it creates any copies.
    if (Instance) {
        engine::Log::Warning("Poller already Instance");
        entity().world().Destroy(*this);
        return;
    }
    Instance = this;
    _tr      = &transform();
    engine::World& world = entity().world();
    for (const Pool& pool : Pools) {
        if (poolDictionary.contains(pool.Tag))
            throw std::invalid_argument("Pooler: the tag \"" + pool.Tag + "\" has more than one pool");
        std::deque<engine::Ref<engine::Entity>> queue;
        // Groups the copies under one parent per pool: the tag "coin" gives a holder named
        // "coins".
        engine::Entity& holder = world.CreateEntity(pool.Tag + "s", _tr);
        for (int i = 0; i < pool.Size; ++i) {
            engine::Entity& copy =
                world.Instantiate(pool.Template, pool.Template.LocalPosition, pool.Template.LocalRotation, &holder.transform());
            // Called while the copy is still active, before it is put away for later use.
            if (auto* pooled = copy.GetComponent<IPooledObject>()) pooled->OnObjectCreate();
            copy.SetActive(false);
            queue.emplace_back(copy);
        }
        poolDictionary.emplace(pool.Tag, std::move(queue));
    }
}

engine::Entity* Pooler::SpawnFromPool(const std::string& tag, const engine::Vector3& position, const engine::Quaternion& rotation) {
    const auto it = poolDictionary.find(tag);
    if (it == poolDictionary.end()) {
        engine::Log::Warning("Pool with tag " + tag + " doesn`t excist");
        return nullptr;
    }
    auto& queue = it->second;
    // A copy destroyed with something it was parented to is gone for good: drop it.
    while (!queue.empty() && !queue.front()) queue.pop_front();
    if (queue.empty()) {
        engine::Log::Warning("Pool with tag " + tag + " is empty");
        return nullptr;
    }
    engine::Entity* spawned = queue.front().Get();
    queue.pop_front();
    spawned->SetActive(true);
    spawned->transform().SetPositionAndRotation(position, rotation);
    // Goes straight to the back while in use. With 3 copies, the fourth spawn takes the first one
    // again, even if it is still out.
    queue.emplace_back(*spawned);
    // Comes last, so the object is already active and in its new place when it hears of the spawn.
    if (auto* pooled = spawned->GetComponent<IPooledObject>()) pooled->OnObjectSpawn();
    return spawned;
}

} // namespace LevelGame
