#include "engine/physics/SolverRows.hpp"

#include <emmintrin.h>

namespace engine {

namespace {

// Bullet's vectors are four floats, not always on a 16-byte boundary (this Bullet is built without its
// SIMD alignment); the fourth is not ours to rely on, so it is masked out of
// the dot products and left as it was in the velocities.
inline __m128 Load(const btVector3& v) { return _mm_loadu_ps(v.m_floats); }

inline __m128 XyzMask() { return _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1)); }

inline float SumXyz(__m128 v) {
    v              = _mm_and_ps(v, XyzMask());
    const __m128 h = _mm_add_ps(v, _mm_movehl_ps(v, v));                // x+z, y+w(0)
    return _mm_cvtss_f32(_mm_add_ss(h, _mm_shuffle_ps(h, h, 1)));       // x+z+y
}

// The row's impulse change before clamping: from the velocity changes the bodies have had so far.
inline float Unclamped(const btSolverBody& a, const btSolverBody& b, const btSolverConstraint& row) {
    __m128 along = _mm_mul_ps(Load(row.m_contactNormal1), Load(a.m_deltaLinearVelocity));
    along        = _mm_add_ps(along, _mm_mul_ps(Load(row.m_relpos1CrossNormal), Load(a.m_deltaAngularVelocity)));
    along        = _mm_add_ps(along, _mm_mul_ps(Load(row.m_contactNormal2), Load(b.m_deltaLinearVelocity)));
    along        = _mm_add_ps(along, _mm_mul_ps(Load(row.m_relpos2CrossNormal), Load(b.m_deltaAngularVelocity)));
    const float applied = row.m_appliedImpulse;
    return row.m_rhs - applied * row.m_cfm - SumXyz(along) * row.m_jacDiagABInv;
}

// What btSolverBody::internalApplyImpulse does: nothing for a body the solver only reads.
inline void Apply(btSolverBody& body, const btVector3& normal, const btVector3& angular, float impulse) {
    if (!body.m_originalBody) return;
    const __m128 mask = XyzMask();
    const __m128 by   = _mm_set1_ps(impulse);
    const __m128 linear = _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(Load(normal), Load(body.m_invMass)), by), Load(body.m_linearFactor));
    const __m128 turn   = _mm_mul_ps(Load(angular), _mm_mul_ps(by, Load(body.m_angularFactor)));
    _mm_storeu_ps(body.m_deltaLinearVelocity.m_floats, _mm_add_ps(Load(body.m_deltaLinearVelocity), _mm_and_ps(linear, mask)));
    _mm_storeu_ps(body.m_deltaAngularVelocity.m_floats, _mm_add_ps(Load(body.m_deltaAngularVelocity), _mm_and_ps(turn, mask)));
}

inline btScalar Finish(btSolverBody& a, btSolverBody& b, const btSolverConstraint& row, float delta) {
    Apply(a, row.m_contactNormal1, row.m_angularComponentA, delta);
    Apply(b, row.m_contactNormal2, row.m_angularComponentB, delta);
    return delta * (1.0f / row.m_jacDiagABInv);
}

} // namespace

namespace {

// Bullet's two rows differ only in whether the impulse has an upper limit as well.
template <bool WithUpperLimit>
btScalar SolveRow(btSolverBody& a, btSolverBody& b, const btSolverConstraint& row) {
    float       delta   = Unclamped(a, b, row);
    const float applied = row.m_appliedImpulse;
    const float sum     = applied + delta;
    if (sum < row.m_lowerLimit) {
        delta                = row.m_lowerLimit - applied;
        row.m_appliedImpulse = row.m_lowerLimit;
    } else if (WithUpperLimit && sum > row.m_upperLimit) {
        delta                = row.m_upperLimit - applied;
        row.m_appliedImpulse = row.m_upperLimit;
    } else {
        row.m_appliedImpulse = sum;
    }
    return Finish(a, b, row, delta);
}

} // namespace

btScalar SolveRowGeneric(btSolverBody& a, btSolverBody& b, const btSolverConstraint& row) { return SolveRow<true>(a, b, row); }

btScalar SolveRowLowerLimit(btSolverBody& a, btSolverBody& b, const btSolverConstraint& row) {
    return SolveRow<false>(a, b, row);
}

} // namespace engine
