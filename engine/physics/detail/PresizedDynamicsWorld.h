#pragma once
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

namespace engine::detail {

/// The discrete dynamics world with its object lists and island tables reserved up front, so that objects coming
/// into play (pooled projectiles, volumes switched on) do not grow them.
class PresizedDynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    /// Reserves room for bodies rigid bodies and objects collision objects in all (bodies included).
    PresizedDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                          btCollisionConfiguration* configuration, int bodies, int objects)
        : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
        m_collisionObjects.reserve(objects);
        m_nonStaticRigidBodies.reserve(bodies);
        // The island tables are sized to every object at each step; growing them once keeps their capacity.
        getSimulationIslandManager()->getUnionFind().reset(objects);
        getSimulationIslandManager()->getUnionFind().reset(0);
        // Each island goes to the solver on its own instead of being batched with others into lists that grow
        // whenever more islands are awake at once than before.
        getSolverInfo().m_minimumSolverBatchSize = 1;
    }
};

} // namespace engine::detail
