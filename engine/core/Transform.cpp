#include "engine/core/Transform.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Entity.hpp"

namespace engine {

namespace {
Vector3 Scaled(const Vector3& a, const Vector3& b) { return Vector3(a.x * b.x, a.y * b.y, a.z * b.z); }
Vector3 Unscaled(const Vector3& a, const Vector3& s) {
    auto safe = [](float v, float d) { return d == 0.0f ? 0.0f : v / d; };
    return Vector3(safe(a.x, s.x), safe(a.y, s.y), safe(a.z, s.z));
}
} // namespace

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* child : _children)
        if (child->entity().name() == childName) return child;
    return nullptr;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

void Transform::DetachChild(Transform* child) { std::erase(_children, child); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(*this)) throw std::invalid_argument("SetParent would make a cycle in the hierarchy");
    const Vector3    worldPos   = position();
    const Quaternion worldRot   = rotation();
    const Vector3    worldScale = lossyScale();
    if (_parent) _parent->DetachChild(this);
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    if (worldPositionStays) {
        SetPositionAndRotation(worldPos, worldRot);
        _localScale = _parent ? Unscaled(worldScale, _parent->lossyScale()) : worldScale;
    }
    _entity->OnParentChanged();
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& list = _parent->_children;
    std::erase(list, this);
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    const auto& list = _parent->_children;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

Vector3 Transform::position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

Quaternion Transform::rotation() const {
    return _parent ? _parent->rotation() * _localRotation : _localRotation;
}

Vector3 Transform::lossyScale() const {
    return _parent ? Scaled(_parent->lossyScale(), _localScale) : _localScale;
}

void Transform::SetPosition(const Vector3& p) {
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
}

void Transform::SetRotation(const Quaternion& q) {
    _localRotation = (_parent ? Quaternion::Inverse(_parent->rotation()) * q : q).normalized();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::SetForward(const Vector3& direction) {
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, Vector3::up));
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    const Vector3 inParent = _localRotation * Scaled(local, _localScale) + _localPosition;
    return _parent ? _parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    const Vector3 inParent = _parent ? _parent->InverseTransformPoint(world) : world;
    return Unscaled(Quaternion::Inverse(_localRotation) * (inParent - _localPosition), _localScale);
}

Vector3 Transform::TransformVector(const Vector3& local) const {
    const Vector3 inParent = _localRotation * Scaled(local, _localScale);
    return _parent ? _parent->TransformVector(inParent) : inParent;
}

void Transform::Translate(const Vector3& delta, bool relativeToSelf) {
    SetPosition(position() + (relativeToSelf ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool relativeToSelf) {
    const Quaternion r = Quaternion::Euler(eulerDegrees);
    if (relativeToSelf)
        _localRotation = (_localRotation * r).normalized();
    else
        SetRotation(r * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 direction = worldPoint - position();
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

} // namespace engine
