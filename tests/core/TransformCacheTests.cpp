// World placement is kept between reads and refreshed only after a change at or above a transform.
// Each case warms every cache, changes the hierarchy (with reads in between where a stale value could
// leak through), and then checks every transform against values worked out afresh from the local
// placements alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Entity.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/core/World.hpp"

using namespace engine;

namespace {

Vector3 Scaled(const Vector3& v, const Vector3& s) { return Vector3(v.x * s.x, v.y * s.y, v.z * s.z); }
// Divides per axis and gives 0 where the scale is 0, so that a flattened axis yields a finite
// value to compare: (6, 5, 4) by (2, 0, 1) becomes (3, 0, 4).
Vector3 Unscaled(const Vector3& v, const Vector3& s) {
    auto safe = [](float a, float d) { return d == 0.0f ? 0.0f : a / d; };
    return Vector3(safe(v.x, s.x), safe(v.y, s.y), safe(v.z, s.z));
}

// The world values from the parent chain, one level at a time.
Vector3 ChainPoint(const Transform& t, Vector3 p) {
    for (const Transform* level = &t; level; level = level->parent())
        p = level->localRotation() * Scaled(p, level->localScale()) + level->localPosition();
    return p;
}
Vector3 ChainVector(const Transform& t, Vector3 v) {
    // The same climb without the offsets: a vector is stretched and turned by the levels above it,
    // but where they stand does not matter.
    for (const Transform* level = &t; level; level = level->parent()) v = level->localRotation() * Scaled(v, level->localScale());
    return v;
}
Vector3 ChainInversePoint(const Transform& t, Vector3 w) {
    std::vector<const Transform*> down;
    // The inverse has to start at the top, but the links only lead upwards, so each level is put
    // in front of those already gathered.
    for (const Transform* level = &t; level; level = level->parent()) down.insert(down.begin(), level);
    // Undoes one level in the reverse of ChainPoint's order: take off the offset, turn back, then
    // divide by the scale.
    for (const Transform* level : down)
        w = Unscaled(Quaternion::Inverse(level->localRotation()) * (w - level->localPosition()), level->localScale());
    return w;
}
// The parent's rotation stands on the left, so the local turn is applied first. Scales play no
// part, even where they shear the space.
Quaternion ChainRotation(const Transform& t) {
    return t.parent() ? ChainRotation(*t.parent()) * t.localRotation() : t.localRotation();
}
// A product per axis that ignores the rotations between levels, so under a shear it is only an
// approximation of the real stretch. For c in the tree below it gives (1, 1.5, 1): x is 1 * 2 * 1
// * 0.5.
Vector3 ChainScale(const Transform& t) { return t.parent() ? Scaled(ChainScale(*t.parent()), t.localScale()) : t.localScale(); }

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    // Relative for large values and absolute for small ones: an expected 5 may be off by 0.001,
    // while anything up to 1 in size may be off by 0.0002. A purely relative bound would leave no
    // room around zero.
    auto tolerance = [](float v) { return 2e-4f * std::max(1.0f, std::abs(v)); };
    EXPECT_NEAR(actual.x, expected.x, tolerance(expected.x)) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance(expected.y)) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance(expected.z)) << what;
}

// Every read the transform offers, against the chain.
void ExpectMatchesChain(const Transform& t) {
    SCOPED_TRACE(t.entity().name());
    // Three different, nonzero components, so that a swapped axis or a lost scale shows up in the
    // result.
    const Vector3 probe(0.7f, -1.3f, 2.1f);
    ExpectNear(t.position(), ChainPoint(t, Vector3::zero), "position");
    // Compared as an angle, because q and -q are the same turn although their components differ.
    EXPECT_LT(Quaternion::Angle(t.rotation(), ChainRotation(t)), 0.05f) << "rotation";
    ExpectNear(t.lossyScale(), ChainScale(t), "lossyScale");
    ExpectNear(t.TransformPoint(probe), ChainPoint(t, probe), "TransformPoint");
    ExpectNear(t.TransformVector(probe), ChainVector(t, probe), "TransformVector");
    ExpectNear(t.InverseTransformPoint(probe), ChainInversePoint(t, probe), "InverseTransformPoint");
    // A direction is only turned, never stretched, so it is checked against the rotation alone,
    // unlike TransformVector.
    ExpectNear(t.TransformDirection(probe), ChainRotation(t) * probe, "TransformDirection");
}

// root -> a -> b -> c, and s beside a: turned, moved and unevenly scaled at every level, so that the
// children of a shear.
struct Tree {
    // The world comes first because members are initialised in order and the references below are
    // made from it. Each child likewise names a parent declared above it.
    World      world;
    Transform& root = world.CreateEntity("root").transform();
    Transform& a    = world.CreateEntity("a", &root).transform();
    Transform& b    = world.CreateEntity("b", &a).transform();
    Transform& c    = world.CreateEntity("c", &b).transform();
    Transform& s    = world.CreateEntity("s", &root).transform();

    // The uneven scale of a with a turned b beneath it is what shears the space c lives in. With
    // even scales, a wrong order of scale and turn would go unnoticed.
    Tree() {
        Place(root, Vector3(1, 2, 3), Quaternion::Euler(10, 40, 0), Vector3(1, 1, 1));
        Place(a, Vector3(0, 1, 2), Quaternion::Euler(0, 0, 30), Vector3(2, 1, 0.5f));
        Place(b, Vector3(1, 0, -1), Quaternion::Euler(25, 60, 5), Vector3(1, 3, 1));
        Place(c, Vector3(0.5f, 0.5f, 0.5f), Quaternion::Euler(-15, 0, 80), Vector3(0.5f, 0.5f, 2));
        Place(s, Vector3(-2, 0, 1), Quaternion::Euler(0, -90, 0), Vector3(1, 2, 1));
    }
    static void Place(Transform& t, const Vector3& p, const Quaternion& q, const Vector3& scale) {
        t.SetLocalPosition(p);
        t.SetLocalRotation(q);
        t.SetLocalScale(scale);
    }
    std::vector<Transform*> all() { return {&root, &a, &b, &c, &s}; }
    // Makes four kinds of read per transform, since one does not warm the others: a rotation read,
    // for instance, leaves the placement stale.
    void ReadAll() {
        for (Transform* t : all()) {
            (void)t->position();
            (void)t->rotation();
            (void)t->lossyScale();
            (void)t->InverseTransformPoint(Vector3::zero);
        }
    }
};

} // namespace

TEST(TransformCache, EveryReadFollowsTheChangesAboveIt) {
    struct Case {
        const char*                name;
        std::function<void(Tree&)> change;
    };
    const Case cases[] = {
        {"grandparent moved after a grandchild was read", [](Tree& t) { t.root.SetLocalPosition(Vector3(4, 0, -2)); }},
        {"middle turned", [](Tree& t) { t.a.SetLocalRotation(Quaternion::Euler(30, 0, 0)); }},
        {"grandparent rescaled", [](Tree& t) { t.root.SetLocalScale(Vector3(3, 1, 2)); }},
        {"Euler angles set", [](Tree& t) { t.b.SetLocalEulerAngles(Vector3(0, 45, 90)); }},
        {"world position set deep down", [](Tree& t) { t.c.SetPosition(Vector3(5, 5, 5)); }},
        {"world rotation set in the middle", [](Tree& t) { t.a.SetRotation(Quaternion::Euler(0, 10, 20)); }},
        {"both at once", [](Tree& t) { t.b.SetPositionAndRotation(Vector3(-1, 2, 0), Quaternion::Euler(5, 5, 5)); }},
        {"both local values at once, after a rotation-only read",
         [](Tree& t) {
             (void)t.c.rotation();
             t.a.SetLocalPositionAndRotation(Vector3(0, 3, 1), Quaternion::Euler(0, 0, 60));
         }},
        {"local position kept, rotation changed at once",
         [](Tree& t) { t.a.SetLocalPositionAndRotation(t.a.localPosition(), Quaternion::Euler(40, 0, 0)); }},
        {"moved and turned by the movement helpers",
         [](Tree& t) {
             // Each helper below works under a transform that has just changed. Moving a leaves b
             // and c stale, and the turn of c in world space needs a world rotation that already
             // includes the turn of b. LookAt then needs the new place of c.
             t.a.Translate(Vector3(1, 0, 0));
             t.b.Rotate(Vector3(0, 30, 0));
             t.c.Rotate(Vector3(10, 0, 0), false);
             t.s.LookAt(t.c);
         }},
        {"reparented keeping the world placement", [](Tree& t) { t.b.SetParent(&t.s, true); }},
        {"reparented keeping the local values", [](Tree& t) { t.b.SetParent(&t.s, false); }},
        {"detached to the top", [](Tree& t) { t.b.SetParent(nullptr); }},
        {"read subtree moved under a stale parent",
         [](Tree& t) {
             t.s.SetLocalPosition(Vector3(0, -3, 0)); // s is stale and not read again before the move
             // b and c still hold values worked out under a. If marking stopped because s is
             // already stale, they would keep them.
             t.b.SetParent(&t.s, false);
         }},
        {"child added under a stale parent",
         [](Tree& t) {
             t.c.SetLocalRotation(Quaternion::Euler(0, 0, 45));
             Transform& d = t.world.CreateEntity("d", &t.c).transform();
             d.SetLocalPosition(Vector3(1, 1, 1));
             // This read makes d fresh, so the root's move below has something to invalidate. d is
             // not in all(), so it has to be checked here by hand.
             ExpectMatchesChain(d);
             t.root.SetLocalPosition(Vector3(0, 0, 0));
             ExpectMatchesChain(d);
         }},
        {"only the rotation read between two changes",
         [](Tree& t) {
             t.root.SetLocalRotation(Quaternion::Euler(0, 90, 0));
             (void)t.a.rotation(); // refreshes a's rotation alone; its placement stays stale
             // At this point a is half fresh: its rotation is current, its placement is not.
             // Marking that took a for stale and stopped there would keep the rotation worked out
             // for 90 degrees.
             t.root.SetLocalRotation(Quaternion::Euler(0, 180, 0));
             (void)t.c.position();
             t.a.SetLocalPosition(Vector3(2, 2, 2));
         }},
        {"world position set through an inverse read before the parent rescaled",
         [](Tree& t) {
             (void)t.c.InverseTransformPoint(Vector3::one);
             // Setting a world position means converting it into the space of b. An inverse kept
             // from before this rescale would put c in the wrong place.
             t.a.SetLocalScale(Vector3(1, 4, 1));
             t.c.SetPosition(Vector3(1, 1, 1));
             // Compared with the requested value, because the chain check only proves that the
             // reads agree with the local values, whatever those turned out to be.
             ExpectNear(t.c.position(), Vector3(1, 1, 1), "position just set");
         }},
        {"a zero scale in the chain", [](Tree& t) { t.a.SetLocalScale(Vector3(2, 0, 1)); }},
        {"the same value written again, then a new one",
         [](Tree& t) {
             // Writing an equal value may be treated as no change at all. The third write is a
             // real one and must still get through to b and c.
             t.a.SetLocalPosition(t.a.localPosition());
             t.a.SetLocalRotation(t.a.localRotation());
             t.a.SetLocalScale(Vector3(1, 1, 3));
         }},
        {"sibling order changed", [](Tree& t) { t.s.SetSiblingIndex(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new tree per row, so that no row inherits the changes or the half-warm caches of the
        // one before.
        Tree tree;
        tree.ReadAll();
        c.change(tree);
        for (Transform* t : tree.all()) ExpectMatchesChain(*t);
    }
}

TEST(TransformCache, DestroyingPartOfTheTreeLeavesTheRestRight) {
    Tree tree;
    tree.ReadAll();
    tree.world.Destroy(tree.b.entity());
    // The destruction is given a frame to go through before the children are counted. Afterwards
    // tree.b refers to a destroyed transform, so the checks name a and s instead of going through
    // all().
    tree.world.Frames(1);
    ASSERT_EQ(tree.a.childCount(), 0);
    // Both changes have to spread through a tree that has lost a branch: the first from the root,
    // the second from a, which has no children left.
    tree.root.SetLocalRotation(Quaternion::Euler(0, 0, 90));
    tree.a.SetLocalPosition(Vector3(3, 0, 0));
    ExpectMatchesChain(tree.a);
    ExpectMatchesChain(tree.s);
}

TEST(TransformCache, AnInstantiatedCopyStartsFromItsOwnPlacement) {
    Tree   tree;
    Prefab prefab;
    prefab.Name       = "copy";
    prefab.LocalScale = Vector3(1, 2, 1);
    prefab.Build      = [](Entity& root) {
        Entity& part = root.world().CreateEntity("part", &root.transform());
        part.transform().SetLocalPosition(Vector3(0, 0, 1));
        (void)part.transform().position(); // read while the copy is still being placed
    };
    tree.ReadAll();
    tree.b.SetLocalPosition(Vector3(0, 3, 0)); // the parent is stale as the copy comes in
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // The position and rotation are meant in world space even though a parent is given, so the
        // local values must be worked out from the current placement of b, not from its cached
        // one.
        Entity& copy = tree.world.Instantiate(prefab, Vector3(1, 1, 1), Quaternion::Euler(0, 30, 0), &tree.b);
        ExpectNear(copy.transform().position(), Vector3(1, 1, 1), "placed where asked");
        ExpectMatchesChain(copy.transform());
        // The child is the part made in Build, which cached a position early. That value must not
        // survive the placing of the copy.
        ExpectMatchesChain(copy.transform().GetChild(0));
        // Two levels above the copy, so the change has to travel through b to reach the new
        // children. The first copy stays, and the second round adds another beside it with a
        // already turned.
        tree.a.SetLocalRotation(Quaternion::Euler(0, 0, -20));
        ExpectMatchesChain(copy.transform().GetChild(0));
    }
}

// A long run of random changes and partial reads over a small tree, each step checked against the
// chain: orders of changes and reads that the table above does not list.
TEST(TransformCache, RandomChangesAndReadsStayInStepWithTheChain) {
    Tree                        tree;
    std::vector<Transform*>     nodes = tree.all();
    // A fixed seed repeats the same run, so a failing step number can be looked up again with the
    // same standard library.
    std::mt19937                rng(7);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    auto                        pick   = [&] { return nodes[std::uniform_int_distribution<std::size_t>(0, nodes.size() - 1)(rng)]; };
    auto                        vector = [&](float size) { return Vector3(unit(rng), unit(rng), unit(rng)) * size; };
    // Each axis lies between 0.5 and 2.5. Staying clear of zero keeps the inverse reads well
    // defined.
    auto                        scale  = [&] { return Vector3(1.5f + unit(rng), 1.5f + unit(rng), 1.5f + unit(rng)); };
    for (int step = 0; step < 600; ++step) {
        SCOPED_TRACE(step);
        Transform& t = *pick();
        switch (std::uniform_int_distribution<int>(0, 9)(rng)) {
        case 0: t.SetLocalPosition(vector(3)); break;
        case 1: t.SetLocalRotation(Quaternion::Euler(vector(180))); break;
        case 2: t.SetLocalScale(scale()); break;
        case 3: t.SetPosition(vector(5)); break;
        case 4: t.SetRotation(Quaternion::Euler(vector(180))); break;
        case 5: {
            Transform& parent = *pick();
            // A transform must not go under itself or its own descendant, as that would close the
            // chain into a loop. Such picks are skipped and the step changes nothing.
            if (&parent != &t && !parent.IsChildOf(t)) t.SetParent(&parent, rng() % 2 == 0);
            break;
        }
        case 6: (void)t.position(); break;
        case 7: (void)t.rotation(); break;
        case 8: t.SetLocalPositionAndRotation(vector(3), Quaternion::Euler(vector(180))); break;
        default: (void)t.InverseTransformPoint(Vector3::one); break;
        }
        // Checking reads every transform and so warms all the caches. Doing it after each step
        // would leave no stale states to build on, so several changes are allowed to pile up
        // first.
        if (step % 7 == 0)
            for (Transform* n : nodes) ExpectMatchesChain(*n);
        // Stops at the first bad step. Later steps would repeat the same error and bury the step
        // number that matters.
        if (HasFailure()) break;
    }
    // The last check in the loop falls on step 595, so this one covers steps 596 to 599.
    for (Transform* n : nodes) ExpectMatchesChain(*n);
}

// Rotate is a shortcut for setting the turned rotation, and must agree with it to the bit (a spinning
// piece turns a little every frame, and the error would pile up), whatever the caches hold.
TEST(TransformCache, RotateLandsExactlyWhereSettingTheTurnedRotationDoes) {
    const Quaternion turn = Quaternion::Euler(3, 2.4f, -7);
    // Float comparison would call 0 and -0 equal. The raw bits also catch that difference.
    auto bits = [](const Quaternion& q) {
        return std::vector<std::uint32_t>{std::bit_cast<std::uint32_t>(q.x), std::bit_cast<std::uint32_t>(q.y),
                                          std::bit_cast<std::uint32_t>(q.z), std::bit_cast<std::uint32_t>(q.w)};
    };
    // The local and world rotations after some frames of turning, by Rotate or by setting.
    auto spin = [&](const std::string& name, bool relativeToSelf, bool warm, bool byRotate) {
        Tree tree;
        if (warm) tree.ReadAll();
        else tree.root.SetLocalPosition(Vector3(0, 1, 0));
        const std::vector<Transform*> nodes = tree.all();
        // The name must be one of the tree's five, since the result of the search is dereferenced
        // unchecked, once for the iterator and once for the pointer.
        Transform& t = **std::find_if(nodes.begin(), nodes.end(), [&](Transform* n) { return n->entity().name() == name; });
        for (int frame = 0; frame < 50; ++frame) {
            if (byRotate) t.Rotate(turn, relativeToSelf);
            else if (relativeToSelf) t.SetLocalRotation(t.localRotation() * turn);
            else t.SetRotation(turn * t.rotation());
        }
        for (Transform* n : nodes) ExpectMatchesChain(*n);
        return std::vector{bits(t.localRotation()), bits(t.rotation())};
    };
    // No parent, one parent and three levels of parents: the world turn has to be converted
    // through all of them.
    for (const char* name : {"root", "a", "c"})
        for (bool relativeToSelf : {true, false})
            for (bool warm : {true, false}) {
                SCOPED_TRACE(std::string(name) + (relativeToSelf ? " self" : " world") + (warm ? " warm" : " stale"));
                EXPECT_EQ(spin(name, relativeToSelf, warm, true), spin(name, relativeToSelf, warm, false));
            }
}
