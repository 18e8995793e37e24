#include "engine/physics/ControllerScene.hpp"

namespace engine {

ControllerScene::ControllerScene()
    : _dispatcher(&_configuration), _world(&_dispatcher, &_broadphase, &_configuration) {
    // Nothing here is simulated: no pairs, and only the boxes of the copies that move are updated.
    _world.getPairCache()->setOverlapFilterCallback(&_noPairs);
    _world.setForceUpdateAllAabbs(false);
}

ControllerScene::~ControllerScene() { Clear(); }

void ControllerScene::Add(const btCollisionObject& original) {
    if (Contains(original)) return;
    auto copy = std::make_unique<btCollisionObject>();
    copy->setCollisionShape(const_cast<btCollisionShape*>(original.getCollisionShape()));
    copy->setUserPointer(original.getUserPointer());
    copy->setUserIndex(original.getUserIndex());
    copy->setCollisionFlags(original.getCollisionFlags());
    copy->setWorldTransform(original.getWorldTransform());
    _world.addCollisionObject(copy.get());
    _copies.emplace(&original, std::move(copy));
}

void ControllerScene::Remove(const btCollisionObject& original) {
    const auto found = _copies.find(&original);
    if (found == _copies.end()) return;
    _world.removeCollisionObject(found->second.get());
    _copies.erase(found);
}

void ControllerScene::Clear() {
    for (auto& [original, copy] : _copies) _world.removeCollisionObject(copy.get());
    _copies.clear();
}

void ControllerScene::Copy(const btCollisionObject& original, btCollisionObject& copy) {
    copy.setCollisionFlags(original.getCollisionFlags());
    const btTransform& pose = original.getWorldTransform();
    const btTransform& had  = copy.getWorldTransform();
    if (pose.getOrigin() == had.getOrigin() && pose.getBasis() == had.getBasis()) return;
    copy.setWorldTransform(pose);
    _world.updateSingleAabb(&copy);
}

void ControllerScene::Sync(const btCollisionObject& original) {
    const auto found = _copies.find(&original);
    if (found != _copies.end()) Copy(original, *found->second);
}

void ControllerScene::SyncAll() {
    for (auto& [original, copy] : _copies) Copy(*original, *copy);
}

} // namespace engine
