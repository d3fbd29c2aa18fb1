/*
 * Scales the turn by frame time, so speed is independent of frame rate: 18 degrees per second
 * takes 20 seconds a turn.
 */
#include "content/menu/Turntable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace content {

void Turntable::OnFrameStep() {
    transform().Rotate(engine::Vec3(0.0f, degreesPerSecond * engine::Time::unscaledDeltaTime(), 0.0f), true);
}

} // namespace content
