#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.hpp"
#include "engine/math/Vector3.hpp"

namespace engine {

class Entity;

// Works out the placements of a subtree only when they are needed (a calm ragdoll's parts): see
// Transform::DeferPlacement.
class DeferredPlacement {
public:
    virtual void PlaceNow() = 0;

protected:
    ~DeferredPlacement() = default;
};

// Placement of an entity relative to its parent, and the hierarchy itself. Every entity has
// exactly one. World values are kept from the last read and worked out again, from the parent's, only
// after something at or above this transform changed them: a change marks what it affects stale in the
// transform and its whole subtree (moving leaves world rotations, scales and axes alone, turning leaves
// scales alone), and what is stale in a transform is stale in all its descendants.
class Transform {
    Entity*    _entity;
    Transform* _parent = nullptr;
    // Which of the world values kept below are stale. Next to the children, which marking reads with it.
    mutable std::uint8_t _stale = kAllStale;
    // Bits known to be stale throughout every child's subtree, so that marking them again stops here.
    // A child that refreshes one clears it; a child that joins comes wholly stale.
    mutable std::uint8_t    _staleBelow    = kAllStale;
    std::vector<Transform*> _children;
    Vector3                 _localPosition = Vector3(0, 0, 0);
    Quaternion              _localRotation = Quaternion::identity;
    Vector3                 _localScale    = Vector3(1, 1, 1);
    DeferredPlacement*      _placer        = nullptr; // see DeferPlacement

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
    const Vector3&    localPosition() const { Settle(); return _localPosition; }
    const Quaternion& localRotation() const { Settle(); return _localRotation; }
    const Vector3&    localScale() const { Settle(); return _localScale; }
    Vector3           localEulerAngles() const { return localRotation().eulerAngles(); }
    void              SetLocalPosition(const Vector3& p) { Assign(_localPosition, p, kMoved); }
    void              SetLocalRotation(const Quaternion& q) { Assign(_localRotation, q.normalized()); }
    void              SetLocalScale(const Vector3& s) { Assign(_localScale, s, kRescaled); }
    void              SetLocalEulerAngles(const Vector3& e) { Assign(_localRotation, Quaternion::Euler(e)); }
    // Both at once: the subtree hears of the change once.
    void              SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

    // World placement
    Vector3    position() const { return WorldPosition(); }
    Quaternion rotation() const { return WorldRotation(); }
    Vector3    lossyScale() const { return WorldScale(); }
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
    Vector3 TransformPoint(const Vector3& local) const { return ToWorld().Point(local); }
    Vector3 InverseTransformPoint(const Vector3& world) const { return ToLocal().Point(world); }
    Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(const Vector3& world) const { return Quaternion::Inverse(rotation()) * world; }
    Vector3 TransformVector(const Vector3& local) const { return ToWorld().Vector(local); }

    // Movement
    void Translate(const Vector3& delta, bool relativeToSelf = true);
    void Rotate(const Vector3& eulerDegrees, bool relativeToSelf = true) { Rotate(Quaternion::Euler(eulerDegrees), relativeToSelf); }
    // The same with the turn already made a quaternion: for a turn repeated every frame.
    void Rotate(const Quaternion& turn, bool relativeToSelf = true);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up) { LookAt(target.position(), worldUp); }

    // Deferred placement: until the next read or write of a value at or under this transform (local or
    // world, its own or a descendant's), the placements here may be out of date; that access first calls
    // `placer->PlaceNow()` (once), which brings them up to date. Call it again each time they go out of
    // date; null forgets the placer. The placer must outlive the deferral or forget it.
    void DeferPlacement(DeferredPlacement* placer);

private:
    friend class Entity;
    friend class World;
    void DetachChild(Transform* child);

    // An affine map: the columns of its linear part, then its translation. With a non-uniform scale
    // under a turned parent the linear part shears, which a rotation and a scale alone cannot hold.
    struct Affine {
        Vector3 x, y, z, t;
        Vector3 Vector(const Vector3& v) const { return x * v.x + y * v.y + z * v.z; }
        Vector3 Point(const Vector3& p) const { return Vector(p) + t; }
    };

    // What a change makes stale, for the transform and its subtree.
    enum : std::uint8_t {
        kRotationStale = 1,  // _worldRotation
        kScaleStale    = 2,  // _worldScale
        kToWorldStale  = 4,  // _toWorld's translation, the world position
        kToLocalStale  = 8,  // _toLocal
        // _toWorld's linear part. Apart from the translation since most reads want the position alone,
        // and a move leaves it as it was.
        kAxesStale     = 32,
        kMoved         = kToWorldStale | kToLocalStale,
        kTurned        = kRotationStale | kAxesStale | kMoved,
        kRescaled      = kScaleStale | kAxesStale | kMoved,
        kAllStale      = kRotationStale | kScaleStale | kAxesStale | kMoved,
        kPending       = 16, // a placer above (or here) has yet to place the subtree
    };

    mutable Quaternion   _worldRotation = Quaternion::identity;
    mutable Vector3      _worldScale    = Vector3(1, 1, 1);
    mutable Affine       _toWorld{}; // local to world; its translation is the world position
    mutable Affine       _toLocal{}; // world to local, each level undone in turn (a zero scale gives 0)

    void MarkStale(std::uint8_t what) {
        if ((_stale & what) != what) MarkSubtreeStale(what);
    }
    void MarkSubtreeStale(std::uint8_t what);
    // Writing the value that is already there (as == on floats sees it) keeps the world values.
    void Assign(Vector3& field, const Vector3& value, std::uint8_t what) {
        Settle();
        if (field.x == value.x && field.y == value.y && field.z == value.z) return;
        field = value;
        MarkStale(what);
    }
    void Assign(Quaternion& field, const Quaternion& value) {
        Settle();
        if (field.x == value.x && field.y == value.y && field.z == value.z && field.w == value.w) return;
        field = value;
        MarkStale(kTurned);
    }

    void Settle() const {
        if (_stale & kPending) PlacePending();
    }
    void PlacePending() const;
    const Quaternion& WorldRotation() const {
        Settle();
        if (_stale & kRotationStale) RefreshRotation();
        return _worldRotation;
    }
    const Vector3& WorldScale() const {
        Settle();
        if (_stale & kScaleStale) RefreshScale();
        return _worldScale;
    }
    const Vector3& WorldPosition() const {
        Settle();
        if (_stale & kToWorldStale) RefreshPosition();
        return _toWorld.t;
    }
    const Affine& ToWorld() const {
        Settle();
        if (_stale & (kToWorldStale | kAxesStale)) RefreshToWorld();
        return _toWorld;
    }
    const Affine& ToLocal() const {
        Settle();
        if (_stale & kToLocalStale) RefreshToLocal();
        return _toLocal;
    }
    void RefreshRotation() const;
    void RefreshScale() const;
    void RefreshPosition() const;
    void RefreshToWorld() const;
    void RefreshToLocal() const;
    void Refreshed(std::uint8_t what) const;
};

} // namespace engine
