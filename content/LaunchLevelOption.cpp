/*
 * Turns the "level" launch option into a single LoadLevel call. OnFirstFrame checks a static flag
 * shared by all instances, has Parse translate the option's text, and passes the result to the
 * game manager if one exists. Text that Parse does not recognise leaves the player in the menu
 * with a warning in the log.
 */
#include "content/LaunchLevelOption.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/RunInfo.h"
#include "game/shell/GameManager.h"

namespace content {

bool LaunchLevelOption::consumed = false;
// The flag outlives the component, so returning to the menu does not start the level again; this
// callback clears it on a static reset.
engine::StaticReset LaunchLevelOption::staticReset([] { consumed = false; });

namespace {
bool ParseInt(std::string_view text, int& out) {
    // Three digits at most keep the number within 0 to 999, and the first-character test turns
    // away "-1", which from_chars would accept.
    if (text.empty() || text.size() > 3 || text[0] < '0' || text[0] > '9') return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // All of the text must be used up, so "2x" fails although from_chars reads the 2.
    return ec == std::errc() && end == text.data() + text.size();
}
} // namespace

std::optional<LaunchLevelOption::Request> LaunchLevelOption::Parse(std::string_view value) {
    // The tutorial is what classic level 0, variant 0 plays.
    if (value == "tutorial") return Request{LevelType::Classic, 0, 0};
    Request r;
    if (value.starts_with("classic:")) {
        // For "classic:2:1" the rest is "2:1", which splits at its first colon into level 2 and
        // variant 1. A further colon would end up in the variant text and make it fail.
        const std::string_view rest = value.substr(8);
        const std::size_t colon = rest.find(':');
        if (colon == std::string_view::npos) return std::nullopt;
        if (!ParseInt(rest.substr(0, colon), r.levelIndex) || !ParseInt(rest.substr(colon + 1), r.variantIndex))
            return std::nullopt;
        r.type = LevelType::Classic;
        return r;
    }
    if (value.starts_with("survival:")) {
        if (!ParseInt(value.substr(9), r.levelIndex)) return std::nullopt;
        r.type = LevelType::Survival;
        r.variantIndex = GameManager::NO_VARIANT;
        return r;
    }
    return std::nullopt;
}

void LaunchLevelOption::OnFirstFrame() {
    if (consumed || !engine::RunInfo::HasOption("level")) return;
    // Set before parsing, so a misspelt value also uses up the one attempt and is warned about
    // once.
    consumed = true;
    const std::string value = engine::RunInfo::Option("level");
    const std::optional<Request> request = Parse(value);
    if (!request) {
        engine::LogWarning("No level to start for --level " + value);
        return;
    }
    if (GameManager::instance)
        GameManager::instance->LoadLevel(request->type, request->levelIndex, request->variantIndex);
}

} // namespace content
