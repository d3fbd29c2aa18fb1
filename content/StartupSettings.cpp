/*
 * Parses the loading screen's settings from JSON and reports each parse or content problem as a
 * runtime_error.
 */
#include "content/StartupSettings.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "content/TextFile.h"

namespace content {

StartupSettings StartupSettings::FromJson(std::string_view text) {
    StartupSettings s;
    try {
        const nlohmann::json j = nlohmann::json::parse(text);
        // The index is optional and keeps its default of 1 when absent; a value of the wrong type
        // still throws.
        s.mainMenuIndex = j.value("mainMenuIndex", s.mainMenuIndex);
        // The list is required: at() throws when the key is missing.
        s.loadingSources = j.at("loadingSources").get<std::vector<std::string>>();
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("start-up settings: ") + e.what());
    }
    // With no expected report the first frame would divide by zero and the menu would never wait.
    if (s.loadingSources.empty()) throw std::runtime_error("start-up settings: loadingSources is empty");
    return s;
}

StartupSettings StartupSettings::FromFile(const std::filesystem::path& file) {
    try {
        return FromJson(TextFile::Read(file));
    } catch (const std::runtime_error& e) {
        // Prefixes the file name, giving for example "startup.json: start-up settings:
        // loadingSources is empty".
        throw std::runtime_error(file.filename().string() + ": " + e.what());
    }
}

} // namespace content
