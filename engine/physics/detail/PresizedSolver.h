#pragma once
#include <btBulletDynamicsCommon.h>

namespace engine::detail {

/// The sequential-impulse solver with its per-step pools reserved up front, so that the first time the contacts
/// reach a new peak in play the solver finds room instead of growing its arrays.
class PresizedSolver : public btSequentialImpulseConstraintSolver {
  public:
    /// Reserves the body pool for bodies and the contact and friction pools for contacts contact points.
    PresizedSolver(int bodies, int contacts) {
        m_tmpSolverBodyPool.reserve(bodies + 1);
        m_tmpSolverContactConstraintPool.reserve(contacts);
        m_tmpSolverContactFrictionConstraintPool.reserve(contacts);
        m_orderTmpConstraintPool.reserve(contacts);
        m_orderFrictionConstraintPool.reserve(contacts);
    }
};

} // namespace engine::detail
