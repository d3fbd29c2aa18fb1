/*
 * Keeps typed settings in a map in memory and copies them to and from one JSON object on disk. The
 * constructor loads the file; after that, getters, setters and deletions touch only the map, and a
 * change raises dirty_ so a caller can tell that a Save is due. Load and Save both lower the flag,
 * and Save writes whether or not it was raised.
 */
#include "engine/core/SettingsStore.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

// Clears the map before any early return, so unsaved changes are lost and a missing, unreadable or
// malformed file leaves it empty, with getters answering their defaultValue.
void SettingsStore::Load() {
    values_.clear();
    dirty_ = false;
    if (file_.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) return;
    std::ifstream in(file_, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    if (!in.good() && !in.eof()) {
        LogError("Settings file " + file_.string() + " could not be read; using defaults");
        return;
    }
    nlohmann::json doc = nlohmann::json::parse(buf.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        LogError("Settings file " + file_.string() + " is not valid; using defaults");
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto& v = it.value();
        // The form of the JSON number picks the kind: 3 loads as int, 3.0 as float. A boolean or
        // null matches no branch and is dropped, so the next Save leaves it out of the file.
        if (v.is_number_integer())
            values_[it.key()] = static_cast<int>(v.get<long long>());
        else if (v.is_number_float())
            values_[it.key()] = v.get<float>();
        else if (v.is_string())
            values_[it.key()] = v.get<std::string>();
        // Other kinds are not ours to keep.
    }
}

bool SettingsStore::Save() {
    dirty_ = false;
    if (file_.empty()) return true;
    nlohmann::json doc = nlohmann::json::object();
    // A float widens to double without loss and reads back as the same float; 2.0f is written as
    // 2.0, so it stays a float on reload.
    for (const auto& [k, v] : values_) {
        if (const int* i = std::get_if<int>(&v))
            doc[k] = *i;
        else if (const float* f = std::get_if<float>(&v))
            doc[k] = static_cast<double>(*f);
        else
            doc[k] = std::get<std::string>(v);
    }
    const std::string text = doc.dump(2);
    std::error_code ec;
    // If this fails, fopen below fails too and reports it.
    std::filesystem::create_directories(file_.parent_path(), ec);
    const std::filesystem::path tmp = file_.string() + ".tmp";
    {
        std::FILE* f = std::fopen(tmp.c_str(), "wb");
        if (!f) {
            LogError("Settings file " + file_.string() + " could not be written");
            return false;
        }
        // fwrite may only fill the stdio buffer, so fflush is needed to reveal a write error
        // before the old file is replaced.
        const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
        std::fclose(f);
        if (!ok) {
            std::filesystem::remove(tmp, ec);
            LogError("Settings file " + file_.string() + " could not be written");
            return false;
        }
    }
    std::filesystem::rename(tmp, file_, ec);
    if (ec) {
        LogError("Settings file " + file_.string() + " could not be replaced: " + ec.message());
        return false;
    }
    return true;
}

bool SettingsStore::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void SettingsStore::DeleteAll() {
    values_.clear();
    dirty_ = true;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

void SettingsStore::SetInt(std::string_view key, int value) {
    // Assignment replaces the whole variant, so the kind may change: after SetInt on a key that
    // held a float, GetFloat returns its default.
    values_[std::string(key)] = value;
    dirty_ = true;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    values_[std::string(key)] = value;
    dirty_ = true;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
    dirty_ = true;
}

} // namespace engine
