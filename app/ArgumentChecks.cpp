/*
 * Judges option values while the command line is still being parsed, before a run starts. The
 * checks are stateless functions that turn a text into a reason for refusal, or an empty text to
 * accept it. Seconds, seed and URL are judged from the text alone, while the level check also
 * loads the game's level table and the services check passes its text on to the fault validator.
 */
#include "app/ArgumentChecks.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "content/GameSettings.h"
#include "content/LaunchLevelOption.h"
#include "content/levels/LevelLayout.h"
#include "engine/core/Paths.h"
#include "sdk/ServiceFaults.h"

namespace app {

std::string CheckLevel(const std::string& value) {
    const std::optional<content::LaunchLevelOption::Request> request = content::LaunchLevelOption::Parse(value);
    if (!request) return "expected classic:L:V, survival:L or tutorial";
    content::GameSettings game;
    try {
        game = content::GameSettings::FromFile(engine::Paths::GameDataDir() / "game.json");
    } catch (const std::exception&) {
        // Without its scene table the game cannot start at all; it says so itself when it tries.
        return {};
    }
    const int count = static_cast<int>(game.levelData.size());
    if (request->levelIndex >= count)
        return "the game has no level " + std::to_string(request->levelIndex) + " (its levels are 0 to " +
               std::to_string(count - 1) + ")";
    const GameManager::LevelData& level = game.levelData[static_cast<std::size_t>(request->levelIndex)];
    // Survival is settled here because survival:L names no variant; anything else goes on to the
    // classic checks.
    if (request->type == LevelType::Survival) {
        if (level.survivalLevelSceneIndex >= GameManager::NO_SCENE_INDEX)
            return "level " + std::to_string(request->levelIndex) + " has no survival mode";
        return {};
    }
    if (level.classicLevelSceneIndex >= GameManager::NO_SCENE_INDEX)
        return "level " + std::to_string(request->levelIndex) + " has no classic mode";
    if (request->variantIndex >= content::LevelLayout::VARIANT_SLOTS)
        return "a classic level has variants 0 to " + std::to_string(content::LevelLayout::VARIANT_SLOTS - 1);
    return {};
}

namespace {
std::string Number(double v) {
    char text[32];
    // Six significant digits at most, so the buffer is ample: 0.001 stays "0.001" and 1e9 becomes
    // "1e+09".
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}
} // namespace

std::string CheckSeconds(const std::string& value, double min, double max) {
    const char* begin = value.c_str();
    char* end = nullptr;
    const double seconds = std::strtod(begin, &end);
    // An empty text needs its own test: strtod then leaves end at begin, which equals begin + 0.
    // The comparison catches trailing text, as in "5s".
    if (value.empty() || end != begin + value.size()) return "expected a number of seconds";
    // strtod reads "nan" and "inf" as numbers, and NaN passes both comparisons, so only isfinite
    // refuses it.
    if (!std::isfinite(seconds) || seconds < min || seconds > max)
        return "expected a number of seconds from " + Number(min) + " to " + Number(max);
    return {};
}

std::string CheckSeed(const std::string& value) {
    std::uint64_t seed = 0;
    const char* end = value.data() + value.size();
    const auto [stop, ec] = std::from_chars(value.data(), end, seed);
    if (value.empty() || value[0] == '-' || value[0] == '+' || stop != end || ec == std::errc::invalid_argument)
        return "expected a whole number from 0 to 18446744073709551615";
    // On overflow from_chars still consumes all the digits, so 18446744073709551616 gets past the
    // test above and is refused here.
    if (ec == std::errc::result_out_of_range) return "the seed is past its range (0 to 18446744073709551615)";
    return {};
}

std::string CheckServices(const std::string& value) {
    std::string message;
    return sdk::ServiceFaults::Validate(value, &message) ? std::string() : message;
}

std::string CheckHttpUrl(const std::string& value) {
    return value.rfind("https://", 0) == 0 || value.rfind("http://", 0) == 0 ? std::string()
                                                                             : std::string("expected an http(s) URL");
}

} // namespace app
