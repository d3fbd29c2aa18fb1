/*
 * Keeps launch options and reported results in three maps inside one static object, which the
 * accessors reach through Get. The two Report overloads keep a key in just one of the result maps,
 * so the latest report decides both its value and its type. Nothing here locks, so callers on
 * several threads must coordinate.
 */
#include "engine/core/RunInfo.h"

#include "engine/core/StaticReset.h"

namespace engine {
namespace {

struct State {
    std::map<std::string, std::string, std::less<>> options;
    std::map<std::string, std::string, std::less<>> texts;
    std::map<std::string, double, std::less<>> numbers;
};

State& Get() {
    static State s;
    return s;
}

// Hands Clear to the static reset mechanism, so options go too and must be set again afterwards.
StaticReset g_reset([] { RunInfo::Clear(); });

} // namespace

void RunInfo::SetOption(std::string_view name, std::string_view value) { Get().options[std::string(name)] = std::string(value); }
bool RunInfo::HasOption(std::string_view name) { return Get().options.find(name) != Get().options.end(); }
std::string RunInfo::Option(std::string_view name, std::string_view fallback) {
    auto it = Get().options.find(name);
    return it == Get().options.end() ? std::string(fallback) : it->second;
}
void RunInfo::Report(std::string_view key, std::string_view value) {
    // Without this, a key first reported as a number would appear in both maps.
    Get().numbers.erase(std::string(key));
    Get().texts[std::string(key)] = std::string(value);
}
void RunInfo::Report(std::string_view key, double value) {
    Get().texts.erase(std::string(key));
    Get().numbers[std::string(key)] = value;
}
const std::map<std::string, std::string, std::less<>>& RunInfo::texts() { return Get().texts; }
const std::map<std::string, double, std::less<>>& RunInfo::numbers() { return Get().numbers; }
void RunInfo::Clear() {
    Get().options.clear();
    Get().texts.clear();
    Get().numbers.clear();
}

} // namespace engine
