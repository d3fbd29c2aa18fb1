#pragma once
// Helpers shared by the handlers: the error they throw and strict readers of JSON fields.
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace server {

/// A refusal: the status, the error code and a message for people. extra is merged into the error body.
struct ApiError : std::runtime_error {
    ApiError(int s, std::string c, const std::string& message, nlohmann::json e = nlohmann::json::object())
        : std::runtime_error(message), status(s), code(std::move(c)), extra(std::move(e)) {}
    int status;
    std::string code;
    nlohmann::json extra;
};

inline ApiError BadRequest(const std::string& message) { return ApiError(400, "bad_request", message); }

/// body must be a JSON object.
inline const nlohmann::json& RequireObject(const nlohmann::json& body) {
    if (!body.is_object()) throw BadRequest("the body must be a JSON object");
    return body;
}

/// The text field key, required, of at most maxBytes bytes.
inline const std::string& TextField(const nlohmann::json& o, const char* key, std::size_t maxBytes) {
    const auto it = o.find(key);
    if (it == o.end()) throw BadRequest(std::string("missing field \"") + key + "\"");
    if (!it->is_string()) throw BadRequest(std::string("\"") + key + "\" must be a text");
    const std::string& s = it->get_ref<const std::string&>();
    if (s.size() > maxBytes) throw BadRequest(std::string("\"") + key + "\" is too long");
    return s;
}

/// The integer field key, required, in [low, high]. 5.0 is not an integer.
inline std::int64_t IntField(const nlohmann::json& o, const char* key, std::int64_t low, std::int64_t high,
                             int rangeStatus = 400, const char* rangeCode = "bad_request") {
    const auto it = o.find(key);
    if (it == o.end()) throw BadRequest(std::string("missing field \"") + key + "\"");
    // A whole number too large for 64 bits reaches us as a floating-point value: it is out of range, not of
    // the wrong type.
    const bool hugeWhole = it->is_number_float() && std::isfinite(it->get<double>()) &&
                           std::floor(it->get<double>()) == it->get<double>() && std::fabs(it->get<double>()) >= 9.2e18;
    if (!it->is_number_integer() && !hugeWhole) throw BadRequest(std::string("\"") + key + "\" must be an integer");
    const bool fits = hugeWhole ? false
                      : it->is_number_unsigned()
                          ? it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                          : true;
    const std::int64_t v = fits ? it->get<std::int64_t>() : 0;
    if (!fits || v < low || v > high)
        throw ApiError(rangeStatus, rangeCode,
                       std::string("\"") + key + "\" must be between " + std::to_string(low) + " and " +
                           std::to_string(high));
    return v;
}

/// Number of code points in UTF-8 text (the JSON reader has already refused malformed UTF-8).
inline std::size_t CodePoints(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

/// True when s is 1..maxLength characters of [A-Za-z0-9_] plus those in extra.
inline bool PlainName(std::string_view s, std::size_t maxLength, std::string_view extra = {}) {
    if (s.empty() || s.size() > maxLength) return false;
    for (char c : s) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                        extra.find(c) != std::string_view::npos;
        if (!ok) return false;
    }
    return true;
}

/// The player id as the API shows it.
inline std::string PlayerIdText(std::int64_t id) { return std::to_string(id); }

} // namespace server
