/*
 * Runs the engine's two constraint row functions beside Bullet's scalar ones and demands the same
 * numbers. The first test builds 400 random rows for each of the two kinds, gives each side its
 * own copy of the row and of both bodies, and compares the returned value, the applied impulse and
 * the velocity changes. The second lets a small world step with the engine's solver after a mode
 * bit was flipped, then asks the solver which row functions it holds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/physics/SolverRows.hpp"

namespace {

// The three draws are arguments of one constructor call, whose order the language leaves open. A
// fixed seed therefore repeats the rows on one build, but another compiler may deal the components
// out differently.
btVector3 Any(std::mt19937& random, float scale) {
    std::uniform_real_distribution<float> spread(-scale, scale);
    btVector3 v(spread(random), spread(random), spread(random));
    v.m_floats[3] = 123.0f; // whatever lies in the fourth lane must neither count nor change
    return v;
}

// A null `original` makes the body one that the rows may read but must not move. The locked z axis
// and the halved angular y show whether a row applies the factors, since leaving them out would
// give other velocities.
btSolverBody Body(std::mt19937& random, btRigidBody* original) {
    btSolverBody body;
    body.m_deltaLinearVelocity  = Any(random, 2.0f);
    body.m_deltaAngularVelocity = Any(random, 3.0f);
    body.m_invMass              = btVector3(0.5f, 0.5f, 0.5f);
    body.m_linearFactor         = btVector3(1.0f, 1.0f, 0.0f); // one axis locked
    body.m_angularFactor        = btVector3(1.0f, 0.5f, 1.0f);
    body.m_originalBody         = original;
    return body;
}

// The tolerance grows with the value: around 2 it is 3e-5, around 0 it is 1e-5. The fourth lane is
// compared exactly.
void ExpectNear(const btVector3& ours, const btVector3& theirs, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(ours[i], theirs[i], 1e-5f * (1.0f + std::abs(theirs[i]))) << what << " " << i;
    EXPECT_EQ(ours.m_floats[3], theirs.m_floats[3]) << what;
}

// Our rows against Bullet's own over rows that stay within their limits, hit the lower or the upper one,
// and bodies the solver only reads (static ones, without an original body).
TEST(SolverRows, AnswerAsBulletsOwnRowsDo) {
    btSequentialImpulseConstraintSolver bullet;
    const btSingleConstraintRowSolver   theirs[] = {bullet.getScalarConstraintRowSolverGeneric(),
                                                    bullet.getScalarConstraintRowSolverLowerLimit()};
    // Same order as `theirs`, because `kind` indexes both arrays.
    const btSingleConstraintRowSolver   ours[]   = {engine::SolveRowGeneric, engine::SolveRowLowerLimit};

    btDefaultMotionState state;
    btRigidBody          original(1.0f, &state, nullptr);
    std::mt19937         random(7);
    int                  clampedLow = 0, clampedHigh = 0;
    for (int kind = 0; kind < 2; ++kind) {
        for (int i = 0; i < 400; ++i) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " row " << i);
            btSolverConstraint row;
            row.m_contactNormal1     = Any(random, 1.0f);
            row.m_contactNormal2     = -row.m_contactNormal1;
            row.m_relpos1CrossNormal = Any(random, 0.5f);
            row.m_relpos2CrossNormal = Any(random, 0.5f);
            row.m_angularComponentA  = Any(random, 0.8f);
            row.m_angularComponentB  = Any(random, 0.8f);
            row.m_appliedImpulse     = Any(random, 1.0f).x();
            // Stays between 0.2 and 1.2, so the inverse diagonal is never zero or negative.
            row.m_jacDiagABInv       = 0.2f + std::abs(Any(random, 1.0f).y());
            row.m_rhs                = Any(random, 3.0f).z();
            // The remainders by 3, 4, 5 and 7 mix the special cases. Row 0 has them all: no cfm,
            // both limits infinite and two static bodies. The cfm is zero in just the rows where
            // `b` is static, as both go by 3.
            row.m_cfm                = i % 3 == 0 ? 0.0f : 0.01f;
            row.m_lowerLimit         = i % 4 == 0 ? -SIMD_INFINITY : -0.5f;
            row.m_upperLimit         = i % 5 == 0 ? SIMD_INFINITY : 0.5f;
            // The row functions write to the row and to both bodies, so each side needs copies
            // taken before either has run.
            btSolverConstraint theirRow = row;
            btSolverBody       a = Body(random, i % 7 == 0 ? nullptr : &original), b = Body(random, i % 3 == 0 ? nullptr : &original);
            btSolverBody       theirA = a, theirB = b;

            const btScalar oursOut   = ours[kind](a, b, row);
            const btScalar theirsOut = theirs[kind](theirA, theirB, theirRow);
            EXPECT_NEAR(oursOut, theirsOut, 1e-4f * (1.0f + std::abs(theirsOut)));
            EXPECT_NEAR(row.m_appliedImpulse, theirRow.m_appliedImpulse, 1e-5f * (1.0f + std::abs(theirRow.m_appliedImpulse)));
            ExpectNear(a.m_deltaLinearVelocity, theirA.m_deltaLinearVelocity, "a linear");
            ExpectNear(a.m_deltaAngularVelocity, theirA.m_deltaAngularVelocity, "a angular");
            ExpectNear(b.m_deltaLinearVelocity, theirB.m_deltaLinearVelocity, "b linear");
            ExpectNear(b.m_deltaAngularVelocity, theirB.m_deltaAngularVelocity, "b angular");
            // Exact comparison works because a clamped row stores the limit itself. An infinite
            // limit is never equal to a finite impulse, so it doesn't count.
            clampedLow += theirRow.m_appliedImpulse == row.m_lowerLimit;
            clampedHigh += theirRow.m_appliedImpulse == row.m_upperLimit;
        }
    }
    // Without these two counts the test could pass on rows that never touch a limit.
    EXPECT_GT(clampedLow, 50) << "the cases reach the lower limit";
    EXPECT_GT(clampedHigh, 50) << "and the upper";
}

// A world's solver keeps using them whatever Bullet's solver mode does.
TEST(SolverRows, TheSolverKeepsThemThroughAModeChange) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher           dispatcher(&configuration);
    btDbvtBroadphase                broadphase;
    engine::RowSolver               solver;
    btDiscreteDynamicsWorld         world(&dispatcher, &broadphase, &solver, &configuration);
    btBoxShape                      floorShape(btVector3(5, 0.5f, 5)), boxShape(btVector3(0.5f, 0.5f, 0.5f));
    btRigidBody                     floor(0.0f, nullptr, &floorShape);
    btDefaultMotionState            state(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.99f, 0)));
    btVector3                       inertia;
    boxShape.calculateLocalInertia(1.0f, inertia);
    btRigidBody box(1.0f, &state, &boxShape, inertia);
    world.addRigidBody(&floor);
    world.addRigidBody(&box);
    // Flips the bit whichever way it stood. Bullet looks at the mode while solving, so the steps
    // have to come before the pointers are checked.
    world.getSolverInfo().m_solverMode ^= SOLVER_SIMD;
    for (int i = 0; i < 3; ++i) world.stepSimulation(1.0f / 50.0f, 0);
    EXPECT_EQ(solver.getActiveConstraintRowSolverGeneric(), &engine::SolveRowGeneric);
    EXPECT_EQ(solver.getActiveConstraintRowSolverLowerLimit(), &engine::SolveRowLowerLimit);
    // The floor's top is at 0.5 and the box's half height is 0.5, so it rests at 1.0. It starts at
    // 0.99, already touching, which gives the solver contact rows from the first step.
    EXPECT_NEAR(box.getWorldTransform().getOrigin().y(), 1.0f, 0.02f) << "resting on the floor";
    // The bodies are declared after the world and so die before it; the world must let go of them
    // first.
    world.removeRigidBody(&box);
    world.removeRigidBody(&floor);
}

} // namespace
