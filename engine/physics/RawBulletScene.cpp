/*
 * Runs boxes and capsules straight on a Bullet world, which steps them without any entity or
 * transform. The Add methods build a shape and an object, hand ownership to the lists in Bullet
 * and register the object with the world. The index they return is a place in Bodies, which stays
 * valid because nothing is taken out before the scene ends.
 */
#include "engine/physics/RawBulletScene.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/physics/BulletWorld.hpp"

namespace engine {

// Members are destroyed in reverse order, so the objects go before the shapes they point to, and
// the world before the solver, broadphase and dispatcher it was given.
struct RawBulletScene::Bullet {
    btDefaultCollisionConfiguration                Configuration;
    btCollisionDispatcher                          Dispatcher{&Configuration};
    btDbvtBroadphase                               Broadphase;
    btSequentialImpulseConstraintSolver            Solver;
    btDiscreteDynamicsWorld                        World{&Dispatcher, &Broadphase, &Solver, &Configuration};
    std::vector<std::unique_ptr<btCollisionShape>> Shapes;
    std::vector<std::unique_ptr<btCollisionObject>> Statics;
    std::vector<std::unique_ptr<btRigidBody>>      Bodies;

    // The world holds plain pointers, so the objects leave it while both still exist.
    ~Bullet() {
        for (auto& body : Bodies) World.removeRigidBody(body.get());
        for (auto& object : Statics) World.removeCollisionObject(object.get());
    }
};

RawBulletScene::RawBulletScene() : _bullet(std::make_unique<Bullet>()) {
    // Spares the objects that are not active a new bounding box on each step.
    _bullet->World.setForceUpdateAllAabbs(false);
    _bullet->World.setGravity(btVector3(0, -9.81f, 0));
}

RawBulletScene::~RawBulletScene() = default;

void RawBulletScene::AddStaticBox(const Vector3& center, const Vector3& size) {
    // Bullet takes half extents: a size of 2 becomes 1.
    auto& shape  = _bullet->Shapes.emplace_back(std::make_unique<btBoxShape>(ToBt(size * 0.5f)));
    auto& object = _bullet->Statics.emplace_back(std::make_unique<btCollisionObject>());
    object->setCollisionShape(shape.get());
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    object->setActivationState(ISLAND_SLEEPING);
    object->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    _bullet->World.addCollisionObject(object.get());
}

int RawBulletScene::AddDynamicBox(const Vector3& center, const Vector3& size, float mass) {
    auto&     shape = _bullet->Shapes.emplace_back(std::make_unique<btBoxShape>(ToBt(size * 0.5f)));
    btVector3 inertia(0, 0, 0);
    shape->calculateLocalInertia(mass, inertia);
    // With no motion state, the pose is read from and written to the body's world transform.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), ToBt(center));
    auto& body = _bullet->Bodies.emplace_back(std::make_unique<btRigidBody>(info));
    body->setSleepingThresholds(0.1f, 0.1f);
    // Our default angular drag of 0.05 per second, as the layer turns it into Bullet's damping.
    body->setDamping(0.0f, 1.0f - std::pow(1.0f - 0.05f * Time::FixedDeltaTime, 1.0f / Time::FixedDeltaTime));
    _bullet->World.addRigidBody(body.get());
    return static_cast<int>(_bullet->Bodies.size()) - 1;
}

int RawBulletScene::AddKinematicCapsule(const Vector3& center, float radius, float height) {
    // Bullet's capsule height leaves out the caps: a height of 1.8 with radius 0.3 passes 1.2.
    // Below two radii it becomes 0, a sphere.
    auto& shape = _bullet->Shapes.emplace_back(std::make_unique<btCapsuleShape>(radius, std::max(height - 2.0f * radius, 0.0f)));
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape.get());
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), ToBt(center));
    auto& body = _bullet->Bodies.emplace_back(std::make_unique<btRigidBody>(info));
    // Zero mass made the body static; as a kinematic one it can push others.
    body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                            btCollisionObject::CF_KINEMATIC_OBJECT);
    body->forceActivationState(DISABLE_DEACTIVATION);
    _bullet->World.addRigidBody(body.get());
    return static_cast<int>(_bullet->Bodies.size()) - 1;
}

void RawBulletScene::MoveKinematic(int index, const Vector3& position) {
    // A bad index throws std::out_of_range, a negative one too, as the cast makes it huge.
    btRigidBody& body = *_bullet->Bodies.at(static_cast<std::size_t>(index));
    btTransform  pose = body.getWorldTransform();
    pose.setOrigin(ToBt(position));
    body.setWorldTransform(pose);
}

// Zero substeps makes Bullet take one step of exactly fixedDelta.
void RawBulletScene::Step(float fixedDelta) { _bullet->World.stepSimulation(fixedDelta, 0); }

Vector3 RawBulletScene::Position(int index) const {
    return FromBt(_bullet->Bodies.at(static_cast<std::size_t>(index))->getWorldTransform().getOrigin());
}

int RawBulletScene::AwakeBodies() const {
    int awake = 0;
    for (const auto& body : _bullet->Bodies)
        if (body->isActive() && !body->isKinematicObject()) ++awake;
    return awake;
}

} // namespace engine
