#pragma once
// For engine/physics sources only: it brings Bullet's headers in.
#include <btBulletDynamicsCommon.h>

namespace engine {

// Bullet's dynamics world with its two continuous steps (the predictive contacts before the narrow
// phase, the clamped motion after the solver) doing what Bullet 3.24's do, but sweeping each fast
// body's sphere with SweepSphereThrough instead of convexSweepTest: Bullet casts that sphere against
// every compound child by iterated GJK, twice a step, which made fast shots a good part of a busy frame.
class SweptDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Bullet works out the box of every awake object each step. A static one (not kinematic: Bullet leaves
    // a massless body's static flag on beside the kinematic one) only moves when the engine places it, and
    // the engine refreshes its box then. So awake static triggers (a run strews dozens of pickups) are left
    // out, and settle into the broadphase's tree of fixed objects.
    void        updateAabbs() override;
    static bool StepUpdatesBox(const btCollisionObject& object) {
        return object.isActive() && (!object.isStaticObject() || object.isKinematicObject());
    }

protected:
    // Bullet derives each awake kinematic body's velocity from its last two poses, the turn by way of a
    // quaternion of the basis's change. A body that only moved (every character controller: upright
    // always) has its velocity from the move alone, and no spin; bodies that turned go Bullet's way.
    void saveKinematicState(btScalar timeStep) override;
    // Bullet damps and predicts every dynamic body here, asleep or not; a sleeping body has no velocity
    // (Bullet zeroes it) and its prediction is read by nothing, so only awake ones are done. A level's
    // dozens of sleeping dead cost the step nothing.
    void predictUnconstraintMotion(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;

private:
    struct Sweep;
    // For an active dynamic body: where it would be after `timeStep`, and whether it moves far enough
    // to be swept and where its sphere first meets something.
    bool Predict(btRigidBody& body, btScalar timeStep, btTransform& predicted, Sweep& sweep);
    bool WouldSweep(const btRigidBody& body, btScalar timeStep) const;
    bool MovesFarEnough(const btRigidBody& body, const btVector3& motion) const;
    bool Sweeps(btRigidBody& body, const btVector3& to, Sweep& sweep);
    void ApplySpeculativeRestitution();
};

} // namespace engine
