/*
 * Enables the guarded component only while no listed modal is active in the hierarchy; null
 * entries count as closed.
 */
#include "content/menu/ModalGuard.h"

#include "engine/core/GameObject.h"

namespace content {

void ModalGuard::OnFirstFrame() { OnLateStep(); }

void ModalGuard::OnLateStep() {
    if (!guarded) return;
    bool modal = false;
    for (const engine::GameObject* m : modals) modal = modal || (m && m->activeInHierarchy());
    if (guarded->enabled() == modal) guarded->SetEnabled(!modal);
}

} // namespace content
