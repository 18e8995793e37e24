/*
 * Keeps a private copy of each added collision object, bins the copies' boxes in a hashed x/z
 * grid, and sweeps convex shapes against those a box query finds. Add, Sync and Remove keep box,
 * cells and change counters in step, and the counters let a caller reuse a gathered list of shapes
 * until something near it changes. A sweep either queries the grid directly or walks such a list;
 * both end in an exact upright capsule test where one applies, and otherwise in Bullet's own
 * casts. Queries share one result buffer and one stamp counter, so they must not be nested or run
 * in parallel.
 */
#include "engine/physics/ControllerScene.hpp"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btGjkConvexCast.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include "engine/physics/Collider.hpp"
#include "engine/physics/UprightSweep.hpp"

namespace engine {

namespace {

constexpr btScalar CellSize  = 2;  // about two characters across
// Keeps a huge box from being entered in thousands of cells. A span from cell -4 to cell 4 has a
// difference of 8 and already counts as large.
constexpr int      LargeCells = 8; // wider than this many cells in x or z: listed on its own
// Bullet grows every box by its contact margin; the copies' boxes do the same.
constexpr btScalar BoxMargin = btScalar(0.02);

// Far off (or not a number) lands in the outermost cells, which keeps the cast to int defined.
int CellOf(btScalar coordinate) {
    // Small enough that the difference of two cell numbers, at most 2e8, still fits an int.
    constexpr btScalar edge = btScalar(1e8);
    const btScalar     cell = coordinate / CellSize;
    // Written as a negated test so that NaN, which fails every comparison, takes this branch and
    // never reaches the cast.
    if (!(cell > -edge)) return -static_cast<int>(edge);
    if (!(cell < edge)) return static_cast<int>(edge);
    // Floor, not truncation: coordinate -1 gives -0.5 and belongs in cell -1, whereas a plain cast
    // would put it in cell 0 with the positive side.
    return static_cast<int>(std::floor(cell));
}

std::uint64_t CellKey(int x, int z) {
    // Both go through 32 unsigned bits first. A negative z widened directly would fill the upper
    // half with ones and wipe out x; this way x 1 and z -1 give 0x00000001FFFFFFFF.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(z);
}

// Asks a query callback about a copy as Bullet's broadphase would, by way of a proxy naming it.
template <class Callback>
bool Wants(Callback& callback, const btCollisionObject& copy) {
    // Lives only for this call, so a callback must not keep the pointer. The groups are fixed
    // ones, not the original's, so finer filtering has to come from the object itself.
    btBroadphaseProxy proxy;
    proxy.m_clientObject         = const_cast<btCollisionObject*>(&copy);
    proxy.m_collisionFilterGroup = btBroadphaseProxy::DefaultFilter;
    proxy.m_collisionFilterMask  = btBroadphaseProxy::AllFilter;
    return callback.needsCollision(&proxy);
}

// A character controller's own object: it moves every frame, and other controllers read it as it is.
bool IsController(const btCollisionObject& object) {
    // The user index is tested first because it is what tells that the user pointer leads to a
    // Collider.
    return object.getUserIndex() == ColliderObject && object.getUserPointer() &&
           static_cast<const Collider*>(object.getUserPointer())->isController();
}

} // namespace

// The change ring gets its full size here, since Changed writes into it by index and never grows
// it.
ControllerScene::ControllerScene()
    : _dispatcher(&_configuration), _world(&_dispatcher, &_broadphase, &_configuration), _changes(KeptChanges) {}

ControllerScene::~ControllerScene() { Clear(); }

// ---- copies ----------------------------------------------------------------

void ControllerScene::Add(const btCollisionObject& original) {
    // Adding the same object twice does nothing, so one original has one copy.
    if (Contains(original)) return;
    auto copy    = std::make_unique<Copy>();
    copy->Object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *copy->Object;
    // Shared, not owned: the shape must outlive the copy. Update compares flags and pose but not
    // the shape, so a different shape reaches the copy only through Remove and Add.
    object.setCollisionShape(const_cast<btCollisionShape*>(original.getCollisionShape()));
    object.setUserPointer(original.getUserPointer());
    object.setUserIndex(original.getUserIndex());
    object.setCollisionFlags(original.getCollisionFlags());
    object.setWorldTransform(original.getWorldTransform());
    // Set before Place, because it decides which of the two listings the copy goes into. It must
    // stay fixed while the copy is listed, or Unlist would search the wrong one.
    copy->Moving = IsController(original);
    Place(*copy);
    // After Place, which works out the box reported here: gathers that reach into it lack the
    // newcomer.
    Changed(*copy, copy->Min, copy->Max);
    // Taken before the move below. The plain pointer stays good when the map rehashes, as the Copy
    // itself stays where it is on the heap.
    _order.emplace_back(&original, copy.get());
    _copies.emplace(&original, std::move(copy));
    ++_version;
}

void ControllerScene::Remove(const btCollisionObject& original) {
    const auto found = _copies.find(&original);
    if (found == _copies.end()) return;
    // The box being vacated is reported while the copy still exists, so that lists naming this
    // object are gathered again.
    Changed(*found->second, found->second->Min, found->second->Max);
    Unlist(*found->second);
    // Erased in place rather than swapped with the last, which keeps the order of the others. The
    // copy is freed only after the cells and this list have let go of it.
    _order.erase(std::find(_order.begin(), _order.end(), std::make_pair(&original, found->second.get())));
    _copies.erase(found);
    ++_version;
}

void ControllerScene::Clear() {
    _copies.clear();
    _order.clear();
    _cells.clear();
    _large.clear();
    _movingCells.clear();
    _movingLarge.clear();
    ++_version;
    // A list gathered at count 10 now sees a difference of at least 257, above the 256 Unchanged
    // accepts. The ring itself can keep its old boxes, as no later check reads that far back.
    _settled += KeptChanges + 1; // more than are kept: every kept gather is gathered again
    ++_moved;
}

void ControllerScene::Sync(const btCollisionObject& original) {
    const auto found = _copies.find(&original);
    if (found != _copies.end()) Update(original, *found->second);
}

void ControllerScene::SyncAll() {
    for (const auto& [original, copy] : _order) Update(*original, *copy);
}

// Flags and pose are compared separately, and an object at rest with the same flags leaves the
// counters alone, so lists near it stay usable.
void ControllerScene::Update(const btCollisionObject& original, Copy& copy) {
    btCollisionObject& object = *copy.Object;
    if (object.getCollisionFlags() != original.getCollisionFlags()) {
        object.setCollisionFlags(original.getCollisionFlags());
        // The folded shape carries Solid, which is derived from the flags. The box doesn't depend
        // on them, so the copy needs no new place.
        copy.HasFolded = false;
        ++_version;
        Changed(copy, copy.Min, copy.Max);
    }
    const btTransform& pose = original.getWorldTransform();
    const btTransform& had  = object.getWorldTransform();
    // An exact comparison, so even the smallest move is taken over. It must come before
    // setWorldTransform, because had refers to the copy's own transform and would then read the
    // new pose.
    if (pose.getOrigin() == had.getOrigin() && pose.getBasis() == had.getBasis()) return;
    // Start from the old box and widen it by the new one: a list is stale if it covers the place
    // the object left or the place it reached.
    btVector3 min = copy.Min, max = copy.Max;
    object.setWorldTransform(pose);
    Place(copy);
    ++_version;
    min.setMin(copy.Min);
    max.setMax(copy.Max);
    Changed(copy, min, max);
}

void ControllerScene::Changed(const Copy& copy, const btVector3& min, const btVector3& max) {
    // Controllers' moves are counted without a box, so one of them outdates moving gathers
    // everywhere but leaves the ring to the rest.
    if (copy.Moving) {
        ++_moved;
        return;
    }
    // The next write goes to the count modulo 256, so change number 256 overwrites change 0. The
    // count is raised afterwards and equals the number of changes recorded so far.
    _changes[static_cast<std::size_t>(_settled % KeptChanges)] = Change{min, max};
    ++_settled;
}

bool ControllerScene::Unchanged(std::uint64_t settled, const btVector3& min, const btVector3& max) const {
    // A count ahead of ours can't be judged, and would also wrap the subtraction. A difference of
    // exactly 256 still has its boxes in the ring; with 257 the oldest is gone, so the answer is
    // the cautious false.
    if (settled > _settled || _settled - settled > KeptChanges) return false;
    for (std::uint64_t i = settled; i < _settled; ++i) {
        const Change& change = _changes[static_cast<std::size_t>(i % KeptChanges)];
        // Boxes that merely touch count as overlapping.
        if (TestAabbAgainstAabb2(min, max, change.Min, change.Max)) return false;
    }
    return true;
}

// ---- the grid --------------------------------------------------------------

// Works out the copy's box and lists it in the cells that box covers, when they changed.
void ControllerScene::Place(Copy& copy) {
    // The fold holds for one pose, so it goes even when the copy stays in the same cells.
    copy.HasFolded = false;
    const btCollisionObject& object = *copy.Object;
    const btCollisionShape& shape = *object.getCollisionShape();
    const btTransform&      pose  = object.getWorldTransform();
    // Controllers, most of what moves here, stand upright.
    if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE && pose.getBasis() == btMatrix3x3::getIdentity())
        UprightBox(static_cast<const btCapsuleShape&>(shape), pose.getOrigin(), copy.Min, copy.Max);
    else
        shape.getAabb(pose, copy.Min, copy.Max);
    const btVector3 margin(BoxMargin, BoxMargin, BoxMargin);
    copy.Min -= margin;
    copy.Max += margin;
    // A box from x -0.5 to 3.9 covers cells -1 to 1, three columns.
    const int  x0 = CellOf(copy.Min.x()), z0 = CellOf(copy.Min.z()), x1 = CellOf(copy.Max.x()), z1 = CellOf(copy.Max.z());
    const bool large = x1 - x0 >= LargeCells || z1 - z0 >= LargeCells;
    // An unlisted copy is one that isn't large and has an empty cell range, as a fresh one (0 to
    // -1) and one just through Unlist have.
    const bool listed = copy.Large || copy.X1 >= copy.X0;
    // A large copy stays put however far it moves, since its list has no cells.
    if (listed && large == copy.Large && (large || (x0 == copy.X0 && z0 == copy.Z0 && x1 == copy.X1 && z1 == copy.Z1)))
        return;
    // Must run before the new range is stored: it finds the old entries by the old cells. For a
    // fresh copy its loops do nothing.
    Unlist(copy);
    copy.Large = large;
    copy.X0 = x0, copy.Z0 = z0, copy.X1 = x1, copy.Z1 = z1;
    List(copy);
}

// The copy is entered once in each cell of its range, so a box over two by two cells has four
// entries; queries filter the repeats by Seen.
void ControllerScene::List(Copy& copy) {
    if (copy.Large) {
        (copy.Moving ? _movingLarge : _large).push_back(&copy);
        return;
    }
    auto& cells = copy.Moving ? _movingCells : _cells;
    for (int x = copy.X0; x <= copy.X1; ++x)
        for (int z = copy.Z0; z <= copy.Z1; ++z) cells[CellKey(x, z)].push_back(&copy);
}

void ControllerScene::Unlist(Copy& copy) {
    const auto drop = [&copy](std::vector<Copy*>& list) {
        const auto found = std::find(list.begin(), list.end(), &copy);
        if (found != list.end()) list.erase(found);
    };
    auto& cells = copy.Moving ? _movingCells : _cells;
    if (copy.Large) {
        drop(copy.Moving ? _movingLarge : _large);
    } else {
        for (int x = copy.X0; x <= copy.X1; ++x)
            for (int z = copy.Z0; z <= copy.Z1; ++z) {
                const auto cell = cells.find(CellKey(x, z));
                if (cell != cells.end()) drop(cell->second); // emptied cells stay: a crowd comes back
            }
    }
    // Leaves the unlisted state that Place tests for, so a second call removes nothing.
    copy.Large = false;
    copy.X1 = copy.X0 - 1;
    copy.Z1 = copy.Z0 - 1;
}

// The settled copies come before the controllers', each part under its own stamp; a copy is in
// just one of the listings, so none appears twice.
const std::vector<ControllerScene::Copy*>& ControllerScene::Query(const btVector3& min, const btVector3& max) {
    _found.clear();
    Consider(_cells, _large, min, max, false);
    Consider(_movingCells, _movingLarge, min, max, true);
    return _found;
}

// Adds the copies of one listing whose boxes overlap [min, max] to what this query found.
void ControllerScene::Consider(const std::unordered_map<std::uint64_t, std::vector<Copy*>>& cells,
                               const std::vector<Copy*>& large, const btVector3& min, const btVector3& max, bool moving) {
    // A fresh stamp marks copies as seen without clearing them first. Zero means never seen, so
    // when the counter wraps the marks are wiped and it restarts at 1; otherwise very old marks
    // could match.
    if (++_query == 0) {
        for (const auto& [original, copy] : _order) copy->Seen = 0;
        _query = 1;
    }
    const auto consider = [&](Copy* copy) {
        // Also keeps a large copy, tested first, from being added again by the walk over all
        // copies below.
        if (copy->Seen == _query) return;
        copy->Seen = _query;
        if (TestAabbAgainstAabb2(min, max, copy->Min, copy->Max)) _found.push_back(copy);
    };
    // Large copies have no cells, so each query tests their boxes directly.
    for (Copy* copy : large) consider(copy);
    const int x0 = CellOf(min.x()), z0 = CellOf(min.z()), x1 = CellOf(max.x()), z1 = CellOf(max.z());
    // A query wider than the grid is worth walking (a long sweep) looks at every copy instead.
    if (static_cast<std::int64_t>(x1 - x0 + 1) * (z1 - z0 + 1) > static_cast<std::int64_t>(cells.size())) {
        // A sweep over 40 by 40 cells would need 1600 lookups; with 300 cells in the map, walking
        // the copies replaces them. The order list mixes both kinds, hence the test on Moving.
        for (const auto& [original, copy] : _order)
            if (copy->Moving == moving) consider(copy);
        return;
    }
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z) {
            const auto cell = cells.find(CellKey(x, z));
            if (cell == cells.end()) continue;
            for (Copy* copy : cell->second) consider(copy);
        }
}

// ---- queries ---------------------------------------------------------------

void ControllerScene::ConvexSweep(const btConvexShape& shape, const btVector3& from, const btVector3& to,
                                  btCollisionWorld::ConvexResultCallback& callback) {
    // The shape's box around the origin, added to the span of the path: a shape reaching 0.5 to
    // each side, swept from x 0 to 3, asks for -0.5 to 3.5.
    btVector3 low, high;
    shape.getAabb(btTransform::getIdentity(), low, high);
    btVector3 min = from, max = from;
    min.setMin(to);
    max.setMax(to);
    // The loop walks the shared result buffer, so the callback must not query this scene again.
    for (Copy* copy : Query(min + low, max + high)) {
        // Nothing can be hit earlier than the start, so the remaining copies can't improve on it.
        if (callback.m_closestHitFraction == btScalar(0)) return;
        const btCollisionObject& object = *copy->Object;
        if (!Wants(callback, object)) continue;
        Cast(shape, from, to, object, *object.getCollisionShape(), object.getWorldTransform(), callback);
    }
}

void ControllerScene::ContactTest(btCollisionObject& object, btCollisionWorld::ContactResultCallback& callback) {
    btVector3 min, max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    // The pair test takes its algorithm from the dispatcher and doesn't need either object added
    // to the world, which is why the world can stay empty.
    for (Copy* copy : Query(min, max))
        if (Wants(callback, *copy->Object)) _world.contactPairTest(&object, copy->Object.get(), callback);
}

void ControllerScene::Gather(const btVector3& min, const btVector3& max, btCollisionWorld::ConvexResultCallback& filter,
                             const btCapsuleShape& capsule, std::vector<NearbyShape>& nearby) {
    _found.clear();
    Consider(_cells, _large, min, max, false);
    // Cleared here, while GatherMoving appends, so the settled shapes form the front of the list
    // and Gather has to come first.
    nearby.clear();
    Collect(_found, filter, capsule, nearby);
}

void ControllerScene::GatherMoving(const btVector3& min, const btVector3& max,
                                   btCollisionWorld::ConvexResultCallback& filter, const btCapsuleShape& capsule,
                                   std::vector<NearbyShape>& nearby) {
    _found.clear();
    Consider(_movingCells, _movingLarge, min, max, true);
    // Nothing is cleared in nearby: repeating this on the same list needs the earlier moving
    // shapes cut off first, or they would be in it twice.
    Collect(_found, filter, capsule, nearby);
}

void ControllerScene::Collect(const std::vector<Copy*>& found, btCollisionWorld::ConvexResultCallback& filter,
                              const btCapsuleShape& capsule, std::vector<NearbyShape>& nearby) {
    for (Copy* copy : found) {
        const btCollisionObject& object = *copy->Object;
        // Asked even for a copy already folded, because the filter belongs to the caller and the
        // fold is shared between callers.
        if (!Wants(filter, object)) continue;
        // A crowd's controllers share one capsule: each copy is folded once however many gather it.
        if (copy->HasFolded && copy->Folded.HalfHeight == capsule.getHalfHeight() &&
            copy->Folded.UpAxis == capsule.getUpAxis()) {
            nearby.push_back(copy->Folded);
            continue;
        }
        const btCollisionShape& shape = *object.getCollisionShape();
        AddNearby(object, shape, object.getWorldTransform(), copy->Min, copy->Max, capsule, nearby);
        // A single shape adds exactly one entry, so the last one is its fold. A compound may add
        // several or none and is worked out anew each time.
        if (!shape.isCompound()) {
            copy->Folded    = nearby.back();
            copy->HasFolded = true;
        }
    }
}

void ControllerScene::AddNearby(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose,
                                const btVector3& min, const btVector3& max, const btCapsuleShape& capsule,
                                std::vector<NearbyShape>& nearby) {
    if (shape.isCompound()) {
        const auto& compound = static_cast<const btCompoundShape&>(shape);
        // Children may be compounds themselves, so poses are multiplied down the tree. Each entry
        // keeps the box of the whole object, wider than its own but never too small.
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            AddNearby(object, *compound.getChildShape(i), pose * compound.getChildTransform(i), min, max, capsule, nearby);
        return;
    }
    NearbyShape& near = nearby.emplace_back();
    near.Object       = &object;
    near.Shape        = &shape;
    near.Min          = min;
    near.Max          = max;
    near.Solid        = object.isStaticOrKinematicObject();
    // A mesh or other concave shape is never folded and leaves Upright false, which sends it
    // through Cast later.
    near.Upright      = shape.isConvex() && FoldUpright(capsule, shape, pose, near.Target);
    // Set whether or not the folding worked, because Cast needs the pose for shapes that weren't
    // folded.
    near.Target.Pose  = pose;
    near.HalfHeight   = capsule.getHalfHeight();
    near.UpAxis       = capsule.getUpAxis();
}

void ControllerScene::SweepAmong(const std::vector<NearbyShape>& nearby, const btConvexShape& shape,
                                 const btVector3& from, const btVector3& to,
                                 btCollisionWorld::ConvexResultCallback& callback) {
    btVector3 half, low;
    if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE)
        UprightBox(static_cast<const btCapsuleShape&>(shape), btVector3(0, 0, 0), low, half);
    else
        shape.getAabb(btTransform::getIdentity(), low, half);
    btVector3 min = from, max = from;
    min.setMin(to);
    max.setMax(to);
    min += low;
    max += half;
    const auto* capsule = shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE ? static_cast<const btCapsuleShape*>(&shape) : nullptr;
    for (const NearbyShape& near : nearby) {
        if (callback.m_closestHitFraction == btScalar(0)) return;
        // The list was gathered for a larger box, so this drops what the present sweep can't
        // reach.
        if (!TestAabbAgainstAabb2(min, max, near.Min, near.Max)) continue;
        // A fold fits one segment length and axis. The radius isn't compared, as it is passed in
        // with each sweep; a capsule of another height still gets its answer, through Cast.
        const bool upright = near.Upright && capsule && capsule->getUpAxis() == near.UpAxis &&
                             capsule->getHalfHeight() == near.HalfHeight;
        if (!upright) {
            Cast(shape, from, to, *near.Object, *near.Shape, near.Target.Pose, callback);
            continue;
        }
        UprightSweepHit hit;
        // On equal fractions the earlier hit stays, so ties are settled by the fixed order of the
        // list.
        if (!SweepUpright(near.Target, capsule->getRadius(), from, to, hit) || hit.Fraction >= callback.m_closestHitFraction) continue;
        btCollisionWorld::LocalConvexResult result(near.Object, nullptr, hit.Normal, hit.Point, hit.Fraction);
        // True tells the callback that the normal is already in world space.
        callback.addSingleResult(result, true);
    }
}

void ControllerScene::Cast(const btConvexShape& shape, const btVector3& from, const btVector3& to,
                           const btCollisionObject& object, const btCollisionShape& candidate, const btTransform& pose,
                           btCollisionWorld::ConvexResultCallback& callback) {
    // Both ends have no rotation, so the shape only slides; a turned shape would be swept as if it
    // were upright.
    const btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
    if (candidate.isCompound()) {
        const auto& compound = static_cast<const btCompoundShape&>(candidate);
        for (int i = 0; i < compound.getNumChildShapes(); ++i)
            Cast(shape, from, to, object, *compound.getChildShape(i), pose * compound.getChildTransform(i), callback);
        return;
    }
    if (!candidate.isConvex()) {
        // Concave shapes go to Bullet's general query, which sweeps against their triangles and
        // calls the callback itself.
        btCollisionWorld::objectQuerySingle(&shape, start, end, const_cast<btCollisionObject*>(&object), &candidate, pose,
                                            callback, 0);
        return;
    }
    if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        bool            found = false;
        UprightSweepHit upright;
        // True means the exact test has settled the matter, and found then tells hit from miss.
        // False means it has no answer for this candidate, so the general cast below takes over.
        if (SweepUprightCapsule(static_cast<const btCapsuleShape&>(shape), from, to, candidate, pose, found, upright)) {
            if (!found || upright.Fraction >= callback.m_closestHitFraction) return;
            btCollisionWorld::LocalConvexResult hit(&object, nullptr, upright.Normal, upright.Point, upright.Fraction);
            callback.addSingleResult(hit, true);
            return;
        }
    }
    btVoronoiSimplexSolver  simplex;
    btGjkConvexCast         cast(&shape, static_cast<const btConvexShape*>(&candidate), &simplex);
    btConvexCast::CastResult result;
    result.m_fraction = callback.m_closestHitFraction;
    // The candidate's pose is given for both start and end because it stands still during the
    // sweep.
    if (!cast.calcTimeOfImpact(start, end, pose, pose, result)) return;
    // A normal shorter than 0.01 gives no usable direction, and normalizing one of zero length
    // would divide by zero.
    if (result.m_normal.length2() <= btScalar(0.0001) || result.m_fraction >= callback.m_closestHitFraction) return;
    result.m_normal.normalize();
    btCollisionWorld::LocalConvexResult hit(&object, nullptr, result.m_normal, result.m_hitPoint, result.m_fraction);
    callback.addSingleResult(hit, true);
}

} // namespace engine
