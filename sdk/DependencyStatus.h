#pragma once
#include <string_view>

namespace sdk {

/// Answer of the analytics dependency check: whether the SDK can run on this device.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

/// The status's name as the SDK spells it ("Available", "UnavailableOther", ...).
std::string_view DependencyStatusName(DependencyStatus status);

} // namespace sdk
