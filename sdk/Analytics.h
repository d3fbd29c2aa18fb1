#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "sdk/AnalyticsParameter.h"
#include "sdk/DependencyStatus.h"

namespace sdk {

/// Analytics events and dynamic links.
///
/// Events may be logged at any time, also before the dependency check has answered. The check runs on a
/// thread of its own; its continuation and every link notification run on the main thread.
class Analytics {
  public:
    using DependencyCallback = std::function<void(DependencyStatus)>;
    using LinkListener = std::function<void(const std::string& url)>;

    /// Most parameters an event keeps; further ones are dropped.
    static constexpr std::size_t MAX_PARAMETERS = 25;
    /// Longest event or parameter name. [characters]
    static constexpr std::size_t MAX_NAME_LENGTH = 40;
    /// Longest string value kept; longer ones are cut. [bytes]
    static constexpr std::size_t MAX_STRING_VALUE = 100;

    virtual ~Analytics() = default;

    /// Checks, on a worker thread, that the SDK can run, then calls continuation on the main thread.
    virtual void CheckAndFixDependenciesAsync(DependencyCallback continuation) = 0;

    /// Logs an event without parameters.
    virtual void LogEvent(std::string_view name) = 0;
    /// Logs an event with parameters, kept in the order given.
    virtual void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) = 0;
    /// Logs an event with parameters, kept in the order given.
    void LogEvent(std::string_view name, std::initializer_list<AnalyticsParameter> parameters) {
        LogEvent(name, std::span<const AnalyticsParameter>(parameters.begin(), parameters.size()));
    }
    /// Logs an event with one string parameter.
    void LogEvent(std::string_view name, std::string_view parameterName, std::string_view value) {
        LogEvent(name, {AnalyticsParameter(parameterName, value)});
    }
    /// Logs an event with one integer parameter (any integer type but bool, widened to 64 bits).
    template <std::integral T>
    requires(!std::same_as<T, bool>) void LogEvent(std::string_view name, std::string_view parameterName, T value) {
        LogEvent(name, {AnalyticsParameter(parameterName, value)});
    }
    /// Logs an event with one floating-point parameter.
    void LogEvent(std::string_view name, std::string_view parameterName, double value) {
        LogEvent(name, {AnalyticsParameter(parameterName, value)});
    }

    /// Adds a listener told of each dynamic link received; a link that arrived before any listener is given to
    /// the first one. Returns an id for RemoveDynamicLinkListener.
    virtual int AddDynamicLinkListener(LinkListener listener) = 0;
    /// Removes a listener; links not yet delivered to it are not.
    virtual void RemoveDynamicLinkListener(int id) = 0;
};

} // namespace sdk
