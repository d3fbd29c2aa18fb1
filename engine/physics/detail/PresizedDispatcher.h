#pragma once
#include <btBulletCollisionCommon.h>

namespace engine::detail {

/// The collision dispatcher with its list of contact manifolds reserved up front (the manifolds themselves come
/// from the configuration's pool).
class PresizedDispatcher : public btCollisionDispatcher {
  public:
    /// Reserves room for manifolds manifolds alive at once.
    PresizedDispatcher(btCollisionConfiguration* configuration, int manifolds) : btCollisionDispatcher(configuration) {
        m_manifoldsPtr.reserve(manifolds);
    }
};

} // namespace engine::detail
