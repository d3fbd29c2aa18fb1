/*
 * Forwards each call to the engine that Engine::Current returns at that moment. No clock state is
 * kept here, so both readings and settings belong to the current world: after another engine
 * becomes current, the same calls read and change that one, and a time scale set earlier stays
 * with the engine that received it.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

float Time::deltaTime() { return Engine::Current().deltaTime(); }
float Time::unscaledDeltaTime() { return Engine::Current().unscaledDeltaTime(); }
double Time::time() { return Engine::Current().time(); }
double Time::realtimeSinceStartup() { return Engine::Current().realtimeSinceStartup(); }
float Time::fixedDeltaTime() { return Engine::Current().fixedDeltaTime(); }
void Time::SetFixedDeltaTime(float seconds) { Engine::Current().SetFixedDeltaTime(seconds); }
float Time::timeScale() { return Engine::Current().timeScale(); }
void Time::SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }
long long Time::frameCount() { return Engine::Current().frameCount(); }
int Time::targetFrameRate() { return Engine::Current().targetFrameRate(); }
void Time::SetTargetFrameRate(int fps) { Engine::Current().SetTargetFrameRate(fps); }
bool Time::neverSleep() { return Engine::Current().neverSleep(); }
void Time::SetNeverSleep(bool value) { Engine::Current().SetNeverSleep(value); }

} // namespace engine
