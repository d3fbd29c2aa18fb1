#include "engine/core/Format.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// printf's %G writes at least two exponent digits, as the game's number texts do ("1E-05", "1E+07").
std::string General(double value, int digits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*G", digits, value);
    if (std::strcmp(buf, "-0") == 0) return "-0";
    return buf;
}

} // namespace

std::string Format::Float(float value) { return General(static_cast<double>(value), 7); }
std::string Format::Double(double value) { return General(value, 15); }
std::string Format::Bool(bool value) { return value ? "True" : "False"; }

std::string Format::Time(int minutes, int seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d:%02d", minutes, seconds);
    return buf;
}

std::string Format::Int(long long value) { return std::to_string(value); }

} // namespace engine
