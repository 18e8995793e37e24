// The game's player and weapon templates against the game's enemy templates: where the shots land.
#include "content/AssetsDir.hpp"
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "PlayerServices.hpp"
#include "content/arena/EnemyPrefabs.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Resources.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "game/arena/Characters/Enemy/Enemy.hpp"
#include "game/arena/Characters/Enemy/EnemyHealth.hpp"
#include "game/arena/Weapon/Bullet.hpp"
#include "game/arena/Weapon/Shooting/FourBarrelShotgunShootingType.hpp"

namespace {

using engine::Vector3;
using StaticData::Weapon::WeaponTypeId;

// Hands out the pool's bullets and keeps each with the point it was fired from.
class FiredBullets final : public Services::BulletFactory::IBulletFactory {
    Services::BulletFactory::IBulletFactory& _inner;

public:
    std::vector<std::pair<Weapon::Bullet*, Vector3>> Fired;

    explicit FiredBullets(Services::BulletFactory::IBulletFactory& inner) : _inner(inner) {}
    Weapon::Bullet& CreateBullet(Vector3 spawnPoint) override {
        Weapon::Bullet& bullet = _inner.CreateBullet(spawnPoint);
        Fired.emplace_back(&bullet, spawnPoint);
        return bullet;
    }
    void WarmUpPool() override { _inner.WarmUpPool(); }
};

struct Case {
    WeaponTypeId Kind;
    const char*  EnemyTemplate;
    const char*  Name;
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.Name; }

// The real player on a floor at the origin, armed by the weapon factory; the finder is a fake.
class WeaponAimTest : public testing::TestWithParam<Case>, protected player_side::PlayerServices {
protected:
    FiredBullets  fired{bullets}; // the weapons fire through it
    engine::World world;
    int           struck = 0; // bullets that hit a part of an enemy

    void SetUp() override {
        engine::Resources::SetAssetRoot(CONTENT_ASSETS_DIR);
        engine::Random::InitState(2026);
        LoadWeapons(fired);
        engine::Entity& floor = world.CreateEntity("Floor");
        floor.transform().SetPosition(Vector3(0, -0.5f, 0));
        floor.AddComponent<engine::BoxCollider>().SetSize(Vector3(60, 1, 60));
        gameFactory.CreatePlayer(world.CreateEntity("PlayerInitialPoint").transform());
        bullets.WarmUpPool();
        for (Weapon::Bullet* bullet : world.FindObjectsOfType<Weapon::Bullet>(true))
            bullet->OnHit().Subscribe([this](Characters::Enemy::ITarget* enemy) { struck += enemy ? 1 : 0; });
    }

    // An enemy of the template that walks up to the player and does not die of the shots.
    Characters::Enemy::Enemy& Enemy(const char* path, Vector3 position) {
        engine::Entity& root = world.Instantiate(engine::Resources::GetPrefab(path), position, engine::Quaternion::identity);
        auto*           health = root.GetComponent<Characters::Enemy::EnemyHealth>();
        health->SetBaseHealth(1000000);
        health->CalculateHealth(0.0f);
        return *root.GetComponent<Characters::Enemy::Enemy>();
    }
};

// The player turns its body to the enemy's middle from its feet, so the body leans back; a shotgun
// sits at the right hand and fires along its barrels: they must point at the enemy themselves.
TEST_P(WeaponAimTest, AShotgunsPelletsStrikeAnEnemyComingUpToThePlayer) {
    const Case& c = GetParam();
    const std::size_t listeners = finder.OnTargetFound().ListenerCount();
    engine::Entity&   shotgun   = *weaponFactory->CreateWeapon(c.Kind);
    const auto& barrels = shotgun.GetComponent<Weapon::Shooting::FourBarrelShotgunShootingType>()->ShootPoints();
    const std::size_t pellets = 8 * barrels.size();
    Characters::Enemy::Enemy& enemy = Enemy(c.EnemyTemplate, Vector3(1.5f, 0, 12));
    finder.Announce(&enemy);
    // Eight shots: a couple on the way in, the rest where it stands and strikes.
    for (int frame = 0; fired.Fired.size() < pellets && frame < 60 * 60; ++frame) {
        const std::size_t before = fired.Fired.size();
        world.Frame(1.0f / 60.0f);
        if (fired.Fired.size() == before) continue;
        // The barrels fan out a little round the weapon's aim: their mean is the aim.
        Vector3 muzzle, aim;
        for (const engine::Transform* barrel : barrels) {
            muzzle += barrel->position() / static_cast<float>(barrels.size());
            aim += barrel->forward();
        }
        EXPECT_LT(Vector3::Angle(aim, enemy.Position() - muzzle), 2.0f)
            << "at " << Vector3::Distance(enemy.Position(), muzzle) << " units";
    }
    ASSERT_EQ(fired.Fired.size(), pellets);
    world.Seconds(0.5f); // the last pellets land
    // The spread sends some wide even when aimed; fired along the leaning body, hardly any land.
    EXPECT_GE(struck, static_cast<int>(pellets / 3)) << "of " << pellets << " pellets";

    // The weapon stops listening to the finder when it goes.
    world.Destroy(shotgun);
    world.Frames(1);
    EXPECT_EQ(finder.OnTargetFound().ListenerCount(), listeners);
}

INSTANTIATE_TEST_SUITE_P(ShotgunsAndEnemies, WeaponAimTest,
                         testing::Values(Case{WeaponTypeId::FourBarrelShotgun, content::arena::RunnerEnemyPath, "FourBarrelRunner"},
                                         Case{WeaponTypeId::FourBarrelShotgun, content::arena::WalkerEnemyPath, "FourBarrelWalker"},
                                         Case{WeaponTypeId::FourBarrelShotgun, content::arena::BruteEnemyPath, "FourBarrelBrute"},
                                         Case{WeaponTypeId::SelfLoadingShotgun, content::arena::RunnerEnemyPath, "SelfLoadingRunner"},
                                         Case{WeaponTypeId::SelfLoadingShotgun, content::arena::WalkerEnemyPath, "SelfLoadingWalker"},
                                         Case{WeaponTypeId::SelfLoadingShotgun, content::arena::BruteEnemyPath, "SelfLoadingBrute"}),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.Name); });

} // namespace
