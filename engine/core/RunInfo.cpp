/*
 * Keeps launch options and reported values in one process-wide state that the RunInfo methods
 * reach through Get. Reports go through Set, which first drops the key from the maps of the other
 * kinds, so the four value maps never share a key. The getters return references to the live maps,
 * so later reports and Clear show through them. Nothing here takes a lock.
 */
#include "engine/core/RunInfo.h"

#include "engine/core/StaticReset.h"

#include <type_traits>
#include <utility>

namespace engine {
namespace {

struct RunInfoState {
    std::map<std::string, std::string, std::less<>> options;
    std::map<std::string, std::string, std::less<>> texts;
    std::map<std::string, double, std::less<>> numbers;
    std::map<std::string, long long, std::less<>> counts;
    std::map<std::string, bool, std::less<>> flags;

    // Forgets key in every map of another kind than Keep's (each kind has its own map type).
    template <typename Keep>
    void ForgetOthers(std::string_view key) {
        auto drop = [key](auto& map) {
            if constexpr (!std::is_same_v<std::decay_t<decltype(map)>, Keep>) {
                if (auto it = map.find(key); it != map.end()) map.erase(it);
            }
        };
        // options is not in this list: it has the same type as texts, and a report leaves a launch
        // option of the same name alone.
        drop(texts);
        drop(numbers);
        drop(counts);
        drop(flags);
    }
    // Sets the value of key in map, making a node only for a key not seen yet.
    template <typename Map, typename Value>
    void Set(Map& map, std::string_view key, Value&& value) {
        ForgetOthers<Map>(key);
        if (auto it = map.find(key); it != map.end()) it->second = std::forward<Value>(value);
        else map.emplace(std::string(key), std::forward<Value>(value));
    }
};

RunInfoState& Get() {
    // Made on the first call, so static initializers in other source files find the maps already
    // built.
    static RunInfoState s;
    return s;
}

// ResetAll also forgets the launch options, so they have to be set after it.
StaticReset g_reset([] { RunInfo::Clear(); });

} // namespace

void RunInfo::SetOption(std::string_view name, std::string_view value) { Get().options[std::string(name)] = std::string(value); }
bool RunInfo::HasOption(std::string_view name) { return Get().options.find(name) != Get().options.end(); }
std::string RunInfo::Option(std::string_view name, std::string_view fallback) {
    auto it = Get().options.find(name);
    return it == Get().options.end() ? std::string(fallback) : it->second;
}
void RunInfo::Report(std::string_view key, std::string_view value) { Get().Set(Get().texts, key, std::string(value)); }
void RunInfo::Report(std::string_view key, double value) { Get().Set(Get().numbers, key, value); }
void RunInfo::ReportCount(std::string_view key, long long value) { Get().Set(Get().counts, key, value); }
void RunInfo::AddCount(std::string_view key, long long delta) {
    RunInfoState& s = Get();
    auto it = s.counts.find(key);
    // Only counts is searched for the old value: after Report(key, 2.5), AddCount(key, 3) leaves
    // the count 3 and drops the 2.5.
    s.Set(s.counts, key, (it == s.counts.end() ? 0 : it->second) + delta);
}
void RunInfo::ReportFlag(std::string_view key, bool value) { Get().Set(Get().flags, key, value); }
const std::map<std::string, std::string, std::less<>>& RunInfo::texts() { return Get().texts; }
const std::map<std::string, double, std::less<>>& RunInfo::numbers() { return Get().numbers; }
const std::map<std::string, long long, std::less<>>& RunInfo::counts() { return Get().counts; }
const std::map<std::string, bool, std::less<>>& RunInfo::flags() { return Get().flags; }
void RunInfo::Clear() {
    Get().options.clear();
    Get().texts.clear();
    Get().numbers.clear();
    Get().counts.clear();
    Get().flags.clear();
}

} // namespace engine
