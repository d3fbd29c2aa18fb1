#pragma once
#include "engine/core/Component.h"

namespace engine {

/// Clips every graphic below its object to the object's rectangle, for drawing and for pointer hits
/// (the viewport of a scroll view).
class RectMask : public Component {};

} // namespace engine
