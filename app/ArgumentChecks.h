#pragma once
#include <string>

namespace app {

// Checks of option values, one per kind of value: each returns an empty text for a good value and otherwise
// the reason it is refused, which the command line reports before exiting with the bad-arguments code.

/// "classic:L:V", "survival:L" or "tutorial", naming a level and mode the game's data has.
std::string CheckLevel(const std::string& value);
/// A number of seconds: finite, at least min and at most max.
std::string CheckSeconds(const std::string& value, double min, double max);
/// A whole number from 0 to 18446744073709551615 (the seed's range).
std::string CheckSeed(const std::string& value);
/// Fault items every one of which names a service and one of its faults (see sdk/ServiceFaults.h).
std::string CheckServices(const std::string& value);
/// An http:// or https:// address.
std::string CheckHttpUrl(const std::string& value);

} // namespace app
