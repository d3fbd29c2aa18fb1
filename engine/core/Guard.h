#pragma once
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

/// Runs f, logging (as an error) and swallowing any exception it throws: the engine does this around every
/// moment, callback and routine step it dispatches, so one faulty component never stops the frame.
template <class F>
void Guarded(F&& f) noexcept {
    try {
        f();
    } catch (const std::exception& e) {
        LogError(e.what());
    } catch (...) {
        LogError("Unknown exception");
    }
}

} // namespace engine
