/*
 * Holds settings in memory and mirrors them to one JSON file. Load replaces the map from the file,
 * the setters change it through Put, and Save writes the whole map out. Three flags link them:
 * dirty_ marks changes not yet written, unsaved_ remembers a failed write, and keepOff_ blocks
 * writing over an unreadable file that could not be moved aside. The getters never insert the
 * default they return.
 */
#include "engine/core/SettingsStore.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/WholeFile.h"

namespace engine {
namespace {

// The file holds a few dozen choices; one past this size is not a settings file. [bytes]
constexpr std::size_t MAX_FILE_BYTES = 1u << 20;

} // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file_(std::move(file)) { Load(); }

// Changes not saved before this call are lost with the old map; holds and the write count carry
// over.
void SettingsStore::Load() {
    values_.clear();
    dirty_ = false;
    keepOff_ = false;
    if (file_.empty()) return;
    const WholeFile::Result read = WholeFile::Read(file_, MAX_FILE_BYTES);
    // No file is an ordinary first start, so nothing is logged or set aside.
    if (read.status == WholeFile::Status::Missing) return;
    if (!read.ok()) {
        LogError("Settings file " + file_.string() + " could not be read; using defaults");
        KeepUnreadableAside();
        return;
    }
    // With exceptions turned off, bad JSON comes back as a discarded value, which the next test
    // catches.
    nlohmann::json doc = nlohmann::json::parse(read.bytes, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        LogError("Settings file " + file_.string() + " is not valid; using defaults");
        KeepUnreadableAside();
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto& v = it.value();
        if (v.is_number_integer()) {
            // A number past the int range keeps its sign and saturates rather than wrapping.
            const double wide = v.get<double>();
            // The bounds are compared as double because an unsigned value past the long long range
            // would turn negative in get<long long>. So 3000000000 gives 2147483647 and
            // -3000000000 gives -2147483648.
            values_[it.key()] = wide >= static_cast<double>(std::numeric_limits<int>::max())   ? std::numeric_limits<int>::max()
                                : wide <= static_cast<double>(std::numeric_limits<int>::min()) ? std::numeric_limits<int>::min()
                                                                                               : static_cast<int>(v.get<long long>());
        } else if (v.is_number_float()) {
            values_[it.key()] = static_cast<float>(v.get<double>());
        } else if (v.is_string()) {
            values_[it.key()] = v.get<std::string>();
        }
        // Other kinds are not ours to keep.
    }
}

void SettingsStore::KeepUnreadableAside() {
    // The player's choices may still be in there: the file is kept for a look, never written over.
    try {
        const std::filesystem::path kept = AtomicFile::KeepAside(file_, "corrupt");
        LogWarning("Unreadable settings file kept as " + kept.string());
    } catch (const std::exception& e) {
        LogError(std::string(e.what()) + "; the settings of this run are not saved");
        // Stays set until the next Load, and Save returns false meanwhile.
        keepOff_ = true;
    }
}

bool SettingsStore::Save() {
    // Cleared before the outcome is known, so a failed write is not tried again every frame; the
    // next set or delete makes it due again.
    dirty_ = false;
    if (file_.empty()) return true;
    if (keepOff_) return false;
    nlohmann::json doc = nlohmann::json::object();
    // A float such as 2.0f is written as 2.0, so it loads as a float again. NaN and infinity have
    // no JSON form and are written as 0.0; the library would write null, which Load skips.
    for (const auto& [k, v] : values_) {
        if (const int* i = std::get_if<int>(&v))
            doc[k] = *i;
        else if (const float* f = std::get_if<float>(&v))
            doc[k] = std::isfinite(*f) ? static_cast<double>(*f) : 0.0;
        else
            doc[k] = std::get<std::string>(v);
    }
    // Invalid UTF-8 in a string is replaced here; the default handler would throw, and this call
    // is outside the try block.
    const std::string text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    try {
        AtomicFile::Write(file_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        ++writes_;
        unsaved_ = false;
    } catch (const std::exception& e) {
        LogError("Settings file " + file_.string() + " could not be written: " + e.what());
        unsaved_ = true;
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
    // Set even when the map was already empty. The next save writes an empty object and does not
    // delete the file.
    dirty_ = true;
}

// A stored float is not rounded: 2.5 under key gives defaultValue.
int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

// The comparison covers the kind too, so 1 and 1.0f differ and the new kind replaces the old. NaN
// equals nothing, so setting it again counts as a change.
void SettingsStore::Put(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // The file holds it already: writing it again would only cost a durable write. After a write that failed,
        // any set writes again.
        if (it->second == value && !unsaved_) return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    dirty_ = true;
}

void SettingsStore::SetInt(std::string_view key, int value) { Put(key, value); }

// A stored int past 16777216 may be rounded: 16777217 comes back as 16777216.
float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const float* v = std::get_if<float>(&it->second)) return *v;
    // A whole number is a float too ("Music Volume": -20 written by hand).
    if (const int* whole = std::get_if<int>(&it->second)) return static_cast<float>(*whole);
    return defaultValue;
}

void SettingsStore::SetFloat(std::string_view key, float value) { Put(key, value); }

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

} // namespace engine
