#pragma once
// For engine/physics sources only (it brings Bullet's headers in).
#include <btBulletDynamicsCommon.h>

namespace engine {

// Bullet's sequential impulse solver spends most of a ragdoll's step in one small function, run for
// every row of every joint and contact on every pass: the row's impulse from the two bodies' velocity
// changes, clamped, and applied back to them. Debian's Bullet is built without its SSE rows, so these do
// the same sums four lanes at a time. The answers match Bullet's own rows to float rounding (the sums
// run in another order).
btScalar SolveRowGeneric(btSolverBody& a, btSolverBody& b, const btSolverConstraint& row);    // lower and upper limit
btScalar SolveRowLowerLimit(btSolverBody& a, btSolverBody& b, const btSolverConstraint& row); // contacts' normal rows

// The solver with those rows. Set before each solve's passes: Bullet puts its own back when the solver
// mode changes.
class RowSolver : public btSequentialImpulseConstraintSolver {
public:
    RowSolver() { UseOurRows(); }

protected:
    btScalar solveGroupCacheFriendlyIterations(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                                               int numManifolds, btTypedConstraint** constraints, int numConstraints,
                                               const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override {
        UseOurRows();
        return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyIterations(
            bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
    }

private:
    void UseOurRows() {
        m_resolveSingleConstraintRowGeneric    = SolveRowGeneric;
        m_resolveSingleConstraintRowLowerLimit = SolveRowLowerLimit;
    }
};

} // namespace engine
