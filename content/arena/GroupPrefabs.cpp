/*
 * Registers a prefab for each enemy formation, so that a whole group can be instantiated by path
 * just like a single enemy. A static table gives each formation its path and member positions, and
 * a file-scope initialiser walks it once at program start. The building itself waits until such a
 * prefab is instantiated: the members are spawned under the root, then the group components are
 * added to the root and linked to them.
 */
#include <string>
#include <vector>

#include "content/arena/EnemyPrefabs.hpp"
#include "engine/core/Entity.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/World.hpp"
#include "game/arena/Characters/Enemy/Enemy.hpp"
#include "game/arena/EnemyGroup/Group.hpp"
#include "game/arena/EnemyGroup/GroupHealthMultiplier.hpp"
#include "game/arena/EnemyGroup/SpentGroupRemoval.hpp"

namespace content::arena {

namespace {

using engine::Vector3;

// One enemy of a formation, in the group's space: +z points at the player.
struct Member {
    // Prefab path of the enemy, looked up only when the group is built, so registering a formation
    // does not need the enemy prefab to be registered yet.
    const char* Kind;
    float       X, Z;
};

struct Formation {
    const char*         Path;
    std::vector<Member> Members;
};

const std::vector<Formation>& Formations() {
    // A function-local static is built on the first call, so it is ready whenever the registration
    // below asks for it. It must stay unchanged afterwards, because the build callbacks hold
    // references to its elements.
    static const std::vector<Formation> formations = {
        {"Prefabs/Groups/WalkerTrio",
         {{WalkerEnemyPath, -1.6f, 0.0f}, {WalkerEnemyPath, 0.0f, 0.8f}, {WalkerEnemyPath, 1.6f, 0.0f}}},
        {"Prefabs/Groups/WalkerLine",
         {{WalkerEnemyPath, -3.0f, 0.0f}, {WalkerEnemyPath, -1.5f, 0.3f}, {WalkerEnemyPath, 0.0f, 0.5f},
          {WalkerEnemyPath, 1.5f, 0.3f}, {WalkerEnemyPath, 3.0f, 0.0f}}},
        {"Prefabs/Groups/RunnerPack",
         {{RunnerEnemyPath, 0.0f, 1.5f}, {RunnerEnemyPath, -1.2f, 0.0f}, {RunnerEnemyPath, 1.2f, 0.0f},
          {RunnerEnemyPath, 0.0f, -1.5f}}},
        {"Prefabs/Groups/MixedWedge",
         {{RunnerEnemyPath, 0.0f, 2.0f}, {RunnerEnemyPath, -1.4f, 1.0f}, {RunnerEnemyPath, 1.4f, 1.0f},
          {WalkerEnemyPath, -2.6f, -0.2f}, {WalkerEnemyPath, 0.0f, -0.2f}, {WalkerEnemyPath, 2.6f, -0.2f}}},
        {"Prefabs/Groups/BruteEscort",
         {{BruteEnemyPath, 0.0f, 0.0f}, {WalkerEnemyPath, -2.0f, 1.2f}, {WalkerEnemyPath, 2.0f, 1.2f},
          {WalkerEnemyPath, -2.0f, -1.2f}, {WalkerEnemyPath, 2.0f, -1.2f}}},
        {"Prefabs/Groups/BruteTrio",
         {{BruteEnemyPath, -2.4f, 0.0f}, {BruteEnemyPath, 0.0f, 1.0f}, {BruteEnemyPath, 2.4f, 0.0f}}},
        {"Prefabs/Groups/Horde",
         {{RunnerEnemyPath, -1.2f, 2.4f}, {RunnerEnemyPath, 1.2f, 2.4f}, {WalkerEnemyPath, -2.6f, 1.0f},
          {WalkerEnemyPath, 0.0f, 1.0f}, {WalkerEnemyPath, 2.6f, 1.0f}, {RunnerEnemyPath, -1.4f, -0.4f},
          {RunnerEnemyPath, 1.4f, -0.4f}, {BruteEnemyPath, 0.0f, -2.0f}}},
    };
    return formations;
}

void BuildGroup(engine::Entity& root, const Formation& formation) {
    engine::World& world = root.world();
    std::vector<Characters::Enemy::Enemy*> enemies;
    for (const Member& member : formation.Members) {
        // The offset follows the root's placement: with an unscaled, unrotated root at (10, 0, 5),
        // the member at (-1.6, 0) spawns at (8.4, 0, 5).
        const Vector3   at    = root.transform().TransformPoint(Vector3(member.X, 0.0f, member.Z));
        engine::Entity& enemy = world.Instantiate(engine::Resources::GetPrefab(member.Kind), at, root.transform().rotation(),
                                                  &root.transform());
        enemies.push_back(enemy.GetComponent<Characters::Enemy::Enemy>());
    }
    auto& group      = root.AddComponent<EnemyGroup::Group>();
    auto& multiplier = root.AddComponent<EnemyGroup::GroupHealthMultiplier>();
    // The two components refer to each other, so both have to exist before either is linked.
    multiplier.SetGroup(group);
    group.SetParts(enemies, multiplier);
    root.AddComponent<EnemyGroup::SpentGroupRemoval>().SetGroup(group);
}

const bool Registered = [] {
    for (const Formation& formation : Formations()) {
        const std::string path(formation.Path);
        // The prefab's name is the part after the last slash: "Prefabs/Groups/Horde" is named
        // "Horde".
        engine::Resources::RegisterPrefab(engine::Prefab{path, path.substr(path.rfind('/') + 1), {}, engine::Quaternion::identity,
                                                         {1, 1, 1}, [&formation](engine::Entity& root) { BuildGroup(root, formation); }});
    }
    return true;
}();

} // namespace

} // namespace content::arena
