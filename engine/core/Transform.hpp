#pragma once
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

class Entity;

// Placement of an entity relative to its parent, and the hierarchy itself. Every entity has
// exactly one; world values are computed from the parent chain on demand.
class Transform {
    Entity*                 _entity;
    Transform*              _parent        = nullptr;
    std::vector<Transform*> _children;
    Vector3                 _localPosition = Vector3(0, 0, 0);
    Quaternion              _localRotation = Quaternion::identity;
    Vector3                 _localScale    = Vector3(1, 1, 1);

public:
    explicit Transform(Entity& entity) : _entity(&entity) {}
    Transform(const Transform&)            = delete;
    Transform& operator=(const Transform&) = delete;

    Entity&       entity() const { return *_entity; }

    // Hierarchy
    Transform*                     parent() const { return _parent; }
    const std::vector<Transform*>& children() const { return _children; }
    int                            childCount() const { return static_cast<int>(_children.size()); }
    Transform&                     GetChild(int index) const { return *_children.at(static_cast<std::size_t>(index)); }
    Transform*                     Find(std::string_view childName) const;
    Transform&                     root();
    bool                           IsChildOf(const Transform& other) const;
    void                           SetParent(Transform* parent, bool worldPositionStays = true);
    void                           SetSiblingIndex(int index);
    int                            GetSiblingIndex() const;

    // Local placement
    const Vector3&    localPosition() const { return _localPosition; }
    const Quaternion& localRotation() const { return _localRotation; }
    const Vector3&    localScale() const { return _localScale; }
    Vector3           localEulerAngles() const { return _localRotation.eulerAngles(); }
    void              SetLocalPosition(const Vector3& p) { _localPosition = p; }
    void              SetLocalRotation(const Quaternion& q) { _localRotation = q.normalized(); }
    void              SetLocalScale(const Vector3& s) { _localScale = s; }
    void              SetLocalEulerAngles(const Vector3& e) { _localRotation = Quaternion::Euler(e); }

    // World placement
    Vector3    position() const;
    Quaternion rotation() const;
    Vector3    lossyScale() const;
    Vector3    eulerAngles() const { return rotation().eulerAngles(); }
    void       SetPosition(const Vector3& p);
    void       SetRotation(const Quaternion& q);
    void       SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    void       SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }
    void    SetForward(const Vector3& direction);

    // Conversions
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return Quaternion::Inverse(rotation()) * world; }
    Vector3 TransformVector(const Vector3& local) const;

    // Movement
    void Translate(const Vector3& delta, bool relativeToSelf = true);
    void Rotate(const Vector3& eulerDegrees, bool relativeToSelf = true);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up) { LookAt(target.position(), worldUp); }

private:
    friend class Entity;
    friend class World;
    void DetachChild(Transform* child);
};

} // namespace engine
