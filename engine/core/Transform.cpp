/*
 * Stores each placement as local values and treats the world values as caches. Setters turn world
 * input into local values through the parent, then mark the affected caches stale down the
 * subtree; reads refresh the parent's cache first, then their own. The two bit sets _stale and
 * _staleBelow must change together, or marking stops too early and a descendant keeps an old
 * value. Even const reads write to the caches, here and in ancestors, and may run a deferred
 * placer.
 */
#include "engine/core/Transform.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Entity.hpp"

namespace engine {

namespace {
Vector3 Scaled(const Vector3& a, const Vector3& b) { return Vector3(a.x * b.x, a.y * b.y, a.z * b.z); }
// An axis scaled to zero cannot be undone; it gives 0 instead of an infinity or NaN.
Vector3 Unscaled(const Vector3& a, const Vector3& s) {
    auto safe = [](float v, float d) { return d == 0.0f ? 0.0f : v / d; };
    return Vector3(safe(a.x, s.x), safe(a.y, s.y), safe(a.z, s.z));
}
} // namespace

// Looks at direct children only; among equal names the first in sibling order wins.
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

// A transform counts as its own child here, which is what makes SetParent refuse itself as parent.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

// Leaves the child's _parent untouched; the caller has to change it.
void Transform::DetachChild(Transform* child) { std::erase(_children, child); }

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(*this)) throw std::invalid_argument("SetParent would make a cycle in the hierarchy");
    // Read before _parent changes, since these are worked out through the old parent. Reading them
    // also settles a pending placement.
    const Vector3    worldPos   = position();
    const Quaternion worldRot   = rotation();
    const Vector3    worldScale = lossyScale();
    if (_parent) _parent->DetachChild(this);
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    MarkStale(kAllStale); // everything may differ under the new parent, which may itself be stale
    if (worldPositionStays) {
        SetPositionAndRotation(worldPos, worldRot);
        // Matched axis by axis: a world scale of 1 under a parent scale of 2 becomes a local scale
        // of 0.5. Shear from a turned, unevenly scaled parent is not undone.
        SetLocalScale(_parent ? Unscaled(worldScale, _parent->lossyScale()) : worldScale);
    }
    // Told last, once the hierarchy and the placement are both complete.
    _entity->OnParentChanged();
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& list = _parent->_children;
    std::erase(list, this);
    // Clamped after the removal, so the limit counts only the other siblings: among three
    // children, index 9 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    const auto& list = _parent->_children;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetPosition(const Vector3& p) { SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p); }

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent * local, so the parent's inverse on the left gives the local one.
    // Normalizing keeps rounding errors from building up.
    Assign(_localRotation, (_parent ? Quaternion::Inverse(_parent->rotation()) * q : q).normalized());
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    // Must come before the comparisons, which would otherwise look at values a pending placer has
    // yet to update.
    Settle();
    const Quaternion n     = q.normalized();
    std::uint8_t     stale = 0;
    if (p.x != _localPosition.x || p.y != _localPosition.y || p.z != _localPosition.z) {
        _localPosition = p;
        stale          = kMoved;
    }
    if (n.x != _localRotation.x || n.y != _localRotation.y || n.z != _localRotation.z || n.w != _localRotation.w) {
        _localRotation = n;
        // Overwriting kMoved loses nothing, as kTurned includes its bits.
        stale          = kTurned;
    }
    if (stale) MarkStale(stale);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::SetForward(const Vector3& direction) {
    // Shorter than about 0.000001, the vector has no usable direction, and the rotation stays as
    // it is.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, Vector3::up));
}

void Transform::MarkSubtreeStale(std::uint8_t what) {
    _stale |= what;
    // Only bits not yet known to be stale below travel further, so repeated moves without a read
    // in between do not walk the subtree again.
    const auto below = static_cast<std::uint8_t>(what & ~_staleBelow);
    if (!below) return;
    for (Transform* child : _children) child->MarkStale(below);
    _staleBelow |= below;
}

void Transform::DeferPlacement(DeferredPlacement* placer) {
    _placer = placer;
    // Marking the whole subtree lets an access at any descendant find the pending bit. Passing
    // null leaves bits already set; the next access then just clears them.
    if (placer) MarkStale(kPending);
}

// Placers above first, outermost first; each is cleared before it places, so that its own writes go through.
void Transform::PlacePending() const {
    if (_parent && (_parent->_stale & kPending)) _parent->PlacePending();
    Refreshed(kPending);
    // Transforms without a placer only clear their bit. A branch not read yet keeps its own, and a
    // later access there finds its parent clear, so the placer is not called twice.
    if (_placer) _placer->PlaceNow();
}

void Transform::Refreshed(std::uint8_t what) const {
    _stale &= static_cast<std::uint8_t>(~what);
    // Clearing the direct parent's bit is enough: the refresh read the parent's value first, so
    // the parent is fresh and has already done the same one level up.
    if (_parent) _parent->_staleBelow &= static_cast<std::uint8_t>(~what);
}

void Transform::RefreshRotation() const {
    _worldRotation = _parent ? _parent->WorldRotation() * _localRotation : _localRotation;
    Refreshed(kRotationStale);
}

void Transform::RefreshScale() const {
    // A plain product per axis that ignores turns between the levels; the exact shape, shear
    // included, is only in _toWorld.
    _worldScale = _parent ? Scaled(_parent->WorldScale(), _localScale) : _localScale;
    Refreshed(kScaleStale);
}

void Transform::RefreshPosition() const {
    // Needs the parent's full map but leaves this transform's own axes stale, which spares the
    // matrix work when only a position is read.
    _toWorld.t = _parent ? _parent->ToWorld().Point(_localPosition) : _localPosition;
    Refreshed(kToWorldStale);
}

// Each part only if stale: the axes may be fresh from before a move, the translation from a position read.
void Transform::RefreshToWorld() const {
    const Affine* up = _parent ? &_parent->ToWorld() : nullptr;
    if (_stale & kAxesStale) {
        // The columns of rotation * scale, as Quaternion * Vector3 turns the axes.
        const Quaternion& q  = _localRotation;
        const float       x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
        const float       xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
        const float       xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
        const float       wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
        // A quarter turn about z has z = w = 0.7071, so zz and wz are 1 and this column is (0, 1,
        // 0): local x points along y. A scale of 2 makes it (0, 2, 0).
        const Vector3     cx = Vector3(1.0f - (yy + zz), xy + wz, xz - wy) * _localScale.x;
        const Vector3     cy = Vector3(xy - wz, 1.0f - (xx + zz), yz + wx) * _localScale.y;
        const Vector3     cz = Vector3(xz + wy, yz - wx, 1.0f - (xx + yy)) * _localScale.z;
        if (up) {
            _toWorld.x = up->Vector(cx);
            _toWorld.y = up->Vector(cy);
            _toWorld.z = up->Vector(cz);
        } else {
            _toWorld.x = cx;
            _toWorld.y = cy;
            _toWorld.z = cz;
        }
    }
    if (_stale & kToWorldStale) _toWorld.t = up ? up->Point(_localPosition) : _localPosition;
    Refreshed(kToWorldStale | kAxesStale);
}

void Transform::RefreshToLocal() const {
    // This level undone after the parent's: unscale(inverse rotation * (point in the parent - position)).
    const Quaternion inverse = Quaternion::Inverse(_localRotation);
    // Each column is where one parent axis lands in local space. The scale is divided out after
    // the inverse turn, the reverse of the order in which ToWorld applies them.
    const Affine     undo    = {Unscaled(inverse * Vector3::right, _localScale), Unscaled(inverse * Vector3::up, _localScale),
                                Unscaled(inverse * Vector3::forward, _localScale), Vector3::zero};
    if (_parent) {
        const Affine& down = _parent->ToLocal();
        // The position is subtracted before the turn and scale are undone: with no turn, position
        // 3 and scale 2, a parent-space x of 7 becomes (7 - 3) / 2 = 2.
        _toLocal = {undo.Vector(down.x), undo.Vector(down.y), undo.Vector(down.z), undo.Vector(down.t - _localPosition)};
    } else {
        _toLocal = {undo.x, undo.y, undo.z, undo.Vector(-_localPosition)};
    }
    Refreshed(kToLocalStale);
}

void Transform::Translate(const Vector3& delta, bool relativeToSelf) {
    // A relative move follows the rotation but not the scale, so delta is a distance in world
    // units.
    SetPosition(position() + (relativeToSelf ? TransformDirection(delta) : delta));
}

// As SetRotation(turn * rotation()), to the bit, but the parent's rotation is read once and this
// transform's own is not kept: it goes stale again at once.
void Transform::Rotate(const Quaternion& turn, bool relativeToSelf) {
    Settle();
    if (relativeToSelf) {
        // A turn about its own axes multiplies on the right and needs nothing from the parent; one
        // about world axes multiplies on the left.
        Assign(_localRotation, (_localRotation * turn).normalized());
        return;
    }
    if (!_parent) {
        Assign(_localRotation, (turn * _localRotation).normalized());
        return;
    }
    const Quaternion& above = _parent->WorldRotation();
    const Quaternion  world = _stale & kRotationStale ? above * _localRotation : _worldRotation;
    // The grouping matters: other brackets are equal in algebra but may round differently from
    // SetRotation.
    Assign(_localRotation, (Quaternion::Inverse(above) * (turn * world)).normalized());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 direction = worldPoint - position();
    // A target at this very position gives no direction to face, so the rotation is kept.
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

} // namespace engine
