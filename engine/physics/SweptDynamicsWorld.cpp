/*
 * Runs the parts of Bullet's step where bodies are boxed, predicted and moved, stopping fast
 * convex bodies at the first thing their swept sphere meets. Each continuous pass calls Predict,
 * which integrates the pose and hands its centre to Sweeps, and that casts the sphere. The first
 * pass, ahead of the solver, turns a hit into a contact the solver can act on. The second, with
 * the solved velocities, cuts the motion short. The manifolds made by the first pass stay in
 * m_predictiveManifolds until its next run, so the restitution step can still read the solver's
 * impulses from them.
 */
#include "engine/physics/SweptDynamicsWorld.hpp"

#include "engine/physics/SphereSweep.hpp"

namespace engine {

// Motion is the whole step's displacement in world space, so Motion * Hit.Fraction is the path up
// to the touch. Hit is to be relied on only when Sweeps returned true.
struct SweptDynamicsWorld::Sweep {
    SphereSweepHit Hit;
    btVector3      Motion;
};

bool SweptDynamicsWorld::Predict(btRigidBody& body, btScalar timeStep, btTransform& predicted, Sweep& sweep) {
    // Filled in whatever the sweep then answers: integrateTransforms moves the body to this pose
    // even when false comes back.
    body.predictIntegratedTransform(timeStep, predicted);
    return Sweeps(body, predicted.getOrigin(), sweep);
}

// The predicted centre is Bullet's own sum, so the motion is the one its prediction would give.
bool SweptDynamicsWorld::WouldSweep(const btRigidBody& body, btScalar timeStep) const {
    const btVector3& from = body.getWorldTransform().getOrigin();
    const btVector3  to   = from + body.getLinearVelocity() * timeStep;
    return MovesFarEnough(body, to - from);
}

bool SweptDynamicsWorld::MovesFarEnough(const btRigidBody& body, const btVector3& motion) const {
    // Both sides are squared lengths, and a threshold of 0 turns sweeping off for the body. With a
    // motion threshold of 0.5 (0.25 squared), a move of 0.6 (0.36) is swept and one of exactly 0.5
    // is not.
    const btScalar threshold = body.getCcdSquareMotionThreshold();
    return getDispatchInfo().m_useContinuous && threshold != 0 && threshold < motion.length2();
}

bool SweptDynamicsWorld::Sweeps(btRigidBody& body, const btVector3& to, Sweep& sweep) {
    const btVector3& from = body.getWorldTransform().getOrigin();
    sweep.Motion          = to - from;
    if (!MovesFarEnough(body, sweep.Motion)) return false;
    // A body with a compound or other non-convex shape is never swept, however fast it goes.
    if (!body.getCollisionShape()->isConvex()) return false;
    // The sphere keeps its basis, so only its centre moves.
    sweep.Hit = SweepSphereThrough(*this, body, body.getCcdSweptSphereRadius(), from, to,
                                   getDispatchInfo().m_allowedCcdPenetration);
    return sweep.Hit.Object && sweep.Hit.Fraction < 1;
}

void SweptDynamicsWorld::updateAabbs() {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btCollisionObject* object = m_collisionObjects[i];
        // A sleeping object keeps the last box it was given.
        if (StepUpdatesBox(*object)) updateSingleAabb(object);
    }
}

void SweptDynamicsWorld::saveKinematicState(btScalar timeStep) {
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
        if (!body || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
        const btTransform& from = body->getInterpolationWorldTransform();
        const btTransform& to   = body->getWorldTransform();
        // Bullet's way is kept for a zero step, which would divide by zero below, for a body with
        // a motion state, and for a basis that differs at all, since only that path works out a
        // spin.
        if (timeStep == 0 || body->getMotionState() || !(from.getBasis() == to.getBasis())) {
            body->saveKinematicState(timeStep);
            continue;
        }
        const btVector3 velocity = (to.getOrigin() - from.getOrigin()) / timeStep;
        body->setLinearVelocity(velocity);
        body->setAngularVelocity(btVector3(0, 0, 0));
        body->setInterpolationLinearVelocity(velocity);
        body->setInterpolationAngularVelocity(btVector3(0, 0, 0));
        // The next step measures its move from here; left behind, the same move would be counted
        // again.
        body->setInterpolationWorldTransform(to);
    }
}

void SweptDynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
        body.applyDamping(timeStep);
        // Only the interpolation pose is written; the body itself stays put until
        // integrateTransforms.
        body.predictIntegratedTransform(timeStep, body.getInterpolationWorldTransform());
    }
}

void SweptDynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        // Reset before the skips, so sleeping bodies do not keep an earlier step's fraction.
        body.setHitFraction(1);
        if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
        // Most bodies move too little to be swept: those are spared the turn's integration.
        if (!WouldSweep(body, timeStep)) continue;
        btTransform predicted;
        Sweep       sweep;
        if (!Predict(body, timeStep, predicted, sweep)) continue;

        const btCollisionObject& other    = *sweep.Hit.Object;
        const btVector3&         normal   = sweep.Hit.Normal;
        const btVector3          reach    = sweep.Motion * sweep.Hit.Fraction;
        const btVector3          pointOnB = body.getWorldTransform().getOrigin() + reach;
        btPersistentManifold*    manifold = m_dispatcher1->getNewManifold(&body, &other);
        m_predictiveManifolds.push_back(manifold);
        // The last argument is the gap left along the normal. A motion of (0, -2, 0) hit at 0.25
        // under a normal of (0, 1, 0) gives a reach of (0, -0.5, 0) and a distance of 0.5. The
        // point on the other body is where the sphere's centre stops, not a point on the surface.
        btManifoldPoint point(btVector3(0, 0, 0), other.getWorldTransform().invXform(pointOnB), normal, reach.dot(-normal));
        btManifoldPoint& added      = manifold->getContactPoint(manifold->addManifoldPoint(point, true));
        added.m_combinedRestitution = 0;
        added.m_combinedFriction    = gCalculateCombinedFrictionCallback(&body, &other);
        added.m_positionWorldOnA    = body.getWorldTransform().getOrigin();
        added.m_positionWorldOnB    = pointOnB;
    }
}

void SweptDynamicsWorld::integrateTransforms(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody& body = *m_nonStaticRigidBodies[i];
        body.setHitFraction(1);
        if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
        btTransform predicted;
        Sweep       sweep;
        if (Predict(body, timeStep, predicted, sweep)) {
            // Stop the step where the sphere first touches.
            body.setHitFraction(sweep.Hit.Fraction);
            // Integrated afresh for the shorter time, so the turn is cut along with the move: a
            // fraction of 0.25 gives a quarter of both.
            body.predictIntegratedTransform(timeStep * sweep.Hit.Fraction, predicted);
            body.setHitFraction(0);
        }
        body.proceedToTransform(predicted);
    }
    if (m_applySpeculativeContactRestitution) ApplySpeculativeRestitution();
}

// Bullet's own, kept for a world that turns it on (ours leave it off).
void SweptDynamicsWorld::ApplySpeculativeRestitution() {
    for (int i = 0; i < m_predictiveManifolds.size(); ++i) {
        btPersistentManifold* manifold = m_predictiveManifolds[i];
        btRigidBody*          body0    = btRigidBody::upcast(const_cast<btCollisionObject*>(manifold->getBody0()));
        btRigidBody*          body1    = btRigidBody::upcast(const_cast<btCollisionObject*>(manifold->getBody1()));
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point       = manifold->getContactPoint(p);
            const btScalar         restitution = gCalculateCombinedRestitutionCallback(body0, body1);
            // The impulse is the one the solver left on the predictive point; a contact it never
            // pushed on gives no bounce.
            if (restitution <= 0 || point.m_appliedImpulse == 0) continue;
            const btVector3 impulse = -point.m_normalWorldOnB * point.m_appliedImpulse * restitution;
            if (body0) body0->applyImpulse(impulse, point.getPositionWorldOnA() - body0->getWorldTransform().getOrigin());
            if (body1) body1->applyImpulse(-impulse, point.getPositionWorldOnB() - body1->getWorldTransform().getOrigin());
        }
    }
}

} // namespace engine
