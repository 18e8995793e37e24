#pragma once
// For engine/physics sources only: Bullet's vector types.
#include <algorithm>
#include <cmath>
#include <utility>

#include <LinearMath/btVector3.h>

namespace engine {

// A point moving from `p` by `d` (t from 0 to 1) against the box of half extents `core` rounded by
// `reach`, all in the box's frame: the exact cast behind the controllers' upright sweeps and the fast
// bodies' sphere sweeps. The entries below expect the point to start outside what they test.
struct RoundedBoxCast {
    btVector3 p, d, core;
    btScalar  reach;

    btVector3 Closest(const btVector3& q) const {
        return btVector3(btClamped(q.x(), -core.x(), core.x()), btClamped(q.y(), -core.y(), core.y()),
                         btClamped(q.z(), -core.z(), core.z()));
    }

    // The entry into the ball of radius `reach` round `center`, when it lies in [0, best).
    void Ball(const btVector3& center, btScalar& best) const {
        const btVector3 m = p - center;
        const btScalar  a = d.length2();
        const btScalar  b = m.dot(d);
        const btScalar  c = m.length2() - reach * reach;
        if (a <= btScalar(0)) return;
        const btScalar disc = b * b - a * c;
        if (disc < 0) return;
        const btScalar t = (-b - std::sqrt(disc)) / a;
        if (t >= 0 && t < best) best = t;
    }

    // The entry into the capsule round the core's edge along axis `w` whose other two coordinates are
    // those of `corner`.
    void Edge(int w, const btVector3& corner, btScalar& best) const {
        const int      u = (w + 1) % 3, v = (w + 2) % 3;
        const btScalar mu = p[u] - corner[u], mv = p[v] - corner[v];
        const btScalar a  = d[u] * d[u] + d[v] * d[v];
        if (a > btScalar(1e-12)) {
            const btScalar b    = mu * d[u] + mv * d[v];
            const btScalar c    = mu * mu + mv * mv - reach * reach;
            const btScalar disc = b * b - a * c;
            // The end balls lie inside the endless cylinder round the edge: where the point stays out of
            // that until `best`, it touches neither.
            if (disc < 0) return;
            const btScalar root = std::sqrt(disc);
            const btScalar t    = (-b - root) / a;
            if (t >= best || (-b + root) / a < 0) return;
            if (t >= 0 && std::fabs(p[w] + t * d[w]) <= core[w]) {
                best = t;
                return;
            }
        }
        btVector3 end = corner;
        end[w]        = core[w];
        Ball(end, best);
        end[w] = -core[w];
        Ball(end, best);
    }

    // The first touch of the rounded box by a point starting outside it: the box grown by the reach on
    // every axis first, its edges and corners rounded off after. A value above 1 when there is none.
    btScalar EnterRoundedBox() const {
        btScalar enter = 0, leave = 1;
        for (int i = 0; i < 3; ++i) {
            const btScalar grown = core[i] + reach;
            if (std::fabs(d[i]) < btScalar(1e-12)) {
                if (std::fabs(p[i]) > grown) return 2;
                continue;
            }
            btScalar t0 = (-grown - p[i]) / d[i], t1 = (grown - p[i]) / d[i];
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            if (enter > leave) return 2;
        }
        const btVector3 q = p + d * enter;
        int             outside = 0, inside = 0;
        btVector3       corner;
        for (int i = 0; i < 3; ++i) {
            corner[i] = q[i] < 0 ? -core[i] : core[i];
            if (std::fabs(q[i]) > core[i])
                ++outside;
            else
                inside = i;
        }
        if (outside <= 1) return enter; // on a face
        btScalar best = 2;
        if (outside == 2) {
            Edge(inside, corner, best);
        } else {
            for (int w = 0; w < 3; ++w) Edge(w, corner, best);
        }
        return best;
    }
};

} // namespace engine
