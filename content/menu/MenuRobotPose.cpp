/*
 * Holds the animator's BallMode flag at false from each late step.
 */
#include "content/menu/MenuRobotPose.h"

#include "engine/anim/Animator.h"

namespace content {

void MenuRobotPose::OnLateStep() {
    if (animator) animator->SetBool("BallMode", false);
}

} // namespace content
