#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// Player choices that outlive a run: int, float and string values by key, in one JSON file.
///
/// Changes are written at the end of the frame, when the app is paused or quits, and by Save, atomically and
/// durably (AtomicFile). While a value is still being dragged (HoldWrites), the end-of-frame writes wait for its
/// release, so a drag is one write; a pause, a quit or Save still write at once. Setting a key to the value and kind
/// it holds is no change, so it costs no write (unless the last write failed). A missing
/// file means defaults; an unreadable one means defaults with one logged error, and the file is kept aside as
/// "settings.json.corrupt-<UTC time>" before anything is written in its place. Values are taken as stored:
/// whoever reads one bounds it to what it can use.
class SettingsStore {
public:
    SettingsStore() = default;
    /// Uses file as the backing file and reads it.
    explicit SettingsStore(std::filesystem::path file);

    /// Reads the backing file again, replacing what is held.
    void Load();
    /// Writes pending changes now. Returns false (and logs) when the file cannot be written.
    bool Save();
    /// True when changes wait to be written.
    bool dirty() const { return dirty_; }
    /// Holds back the end-of-frame writes while a value is changed frame after frame (a slider held by the
    /// player); every hold is ended by one ReleaseWrites. Values change in memory as ever.
    void HoldWrites() { ++holds_; }
    /// Ends one hold; when none is left, the end of the frame writes what is pending.
    void ReleaseWrites() {
        if (holds_ > 0) --holds_;
    }
    /// True when the end of the frame should write: changes wait and nothing holds them.
    bool writeDue() const { return dirty_ && holds_ == 0; }
    /// Times the file has been written since the store was made.
    std::uint64_t writeCount() const { return writes_; }

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    /// The int under key; defaultValue when absent or stored as another kind.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    /// The float under key (a stored whole number counts as that number); defaultValue when absent or a string.
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetFloat(std::string_view key, float value);
    /// The string under key; defaultValue when absent or stored as another kind.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);

    /// The backing file (empty: memory only).
    const std::filesystem::path& file() const { return file_; }

private:
    using Value = std::variant<int, float, std::string>;
    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    int holds_ = 0;
    std::uint64_t writes_ = 0;
    // An unreadable file could not be kept aside: writing would destroy it.
    bool keepOff_ = false;
    // The last write failed: the file may not hold what the memory does.
    bool unsaved_ = false;

    // Sets key to value, pending a write unless it holds that value already.
    void Put(std::string_view key, Value value);

    void KeepUnreadableAside();
};

} // namespace engine
