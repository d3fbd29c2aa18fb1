/*
 * Creates the one shared SystemInfo on first call, replacing only its default processor count.
 */
#include "engine/core/SystemInfo.h"

#include <thread>

namespace engine {

SystemInfo& SystemInfo::Current() {
    static SystemInfo info = [] {
        SystemInfo i;
        i.processorCount = static_cast<int>(std::thread::hardware_concurrency());
        return i;
    }();
    return info;
}

} // namespace engine
