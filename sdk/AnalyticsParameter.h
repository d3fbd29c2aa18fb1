#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace sdk {

/// One name-value pair of an analytics event: a string, a 64-bit integer or a double.
class AnalyticsParameter {
  public:
    using Value = std::variant<std::string, std::int64_t, double>;

    /// A string parameter.
    AnalyticsParameter(std::string_view name, std::string_view value) : name_(name), value_(std::string(value)) {}
    /// A string parameter (from a literal).
    AnalyticsParameter(std::string_view name, const char* value) : AnalyticsParameter(name, std::string_view(value)) {}
    /// A string parameter.
    AnalyticsParameter(std::string_view name, const std::string& value)
        : AnalyticsParameter(name, std::string_view(value)) {}
    /// An integer parameter (any integer type but bool), widened to 64 bits.
    template <std::integral T>
    requires(!std::same_as<T, bool>) AnalyticsParameter(std::string_view name, T value)
        : name_(name), value_(static_cast<std::int64_t>(value)) {}
    /// A floating-point parameter.
    AnalyticsParameter(std::string_view name, double value) : name_(name), value_(value) {}

    /// The parameter's name.
    const std::string& name() const { return name_; }
    /// The parameter's value.
    const Value& value() const { return value_; }

  private:
    std::string name_;
    Value value_;
};

} // namespace sdk
