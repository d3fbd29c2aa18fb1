/*
 * Keeps the device's sign-in identity in a small JSON file and in memory. LoadOrCreate reads the
 * file, lets Parse judge it, and returns that account when it is well formed. Otherwise it moves
 * an unusable file aside, draws a new id and secret, and returns them only after they are stored.
 * Moves, assignment and destruction all go through Wipe.
 */
#include "sdk/DeviceAccount.h"

#include <chrono>
#include <ctime>

#include <nlohmann/json.hpp>
#include <sodium.h>

#include "sdk/PrivateFile.h"
#include "sdk/WallClock.h"

namespace sdk {
namespace {

constexpr std::size_t MAX_FILE_BYTES = 4096;

// Length and case must match exactly: "ab" passes for length 2, "AB" and "abc" do not.
bool IsLowerHex(std::string_view s, std::size_t length) {
    if (s.size() != length) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// bytes must not exceed the 64 of raw. The string gets one extra place for the terminator
// sodium_bin2hex writes: 16 bytes need 33 characters, and pop_back leaves 32 digits.
std::string RandomHex(std::size_t bytes) {
    unsigned char raw[64];
    randombytes_buf(raw, bytes);
    std::string hex(bytes * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), raw, bytes);
    sodium_memzero(raw, sizeof raw);
    hex.pop_back();
    return hex;
}

using wall_clock::Timestamp;

} // namespace

DeviceAccount::DeviceAccount(std::string deviceId, std::string secret)
    : deviceId_(std::move(deviceId)), secret_(std::move(secret)) {}

DeviceAccount::DeviceAccount(DeviceAccount&& other) noexcept
    : deviceId_(std::move(other.deviceId_)), secret_(std::move(other.secret_)) {
    other.Wipe();
}

DeviceAccount& DeviceAccount::operator=(DeviceAccount&& other) noexcept {
    if (this != &other) {
        // The old secret is zeroed before the assignment can release or reuse its buffer.
        Wipe();
        deviceId_ = std::move(other.deviceId_);
        secret_ = std::move(other.secret_);
        other.Wipe();
    }
    return *this;
}

DeviceAccount::~DeviceAccount() { Wipe(); }

void DeviceAccount::Wipe() {
    // clear() only resets the length, so the characters are zeroed first.
    if (!secret_.empty()) sodium_memzero(secret_.data(), secret_.size());
    secret_.clear();
}

std::optional<DeviceAccount> DeviceAccount::Parse(std::string_view text) {
    // With exceptions turned off, malformed text gives a discarded value, which fails the
    // is_object test.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    auto id = doc.find("deviceId");
    auto secret = doc.find("secret");
    if (id == doc.end() || secret == doc.end() || !id->is_string() || !secret->is_string()) return std::nullopt;
    const std::string& idText = id->get_ref<const std::string&>();
    const std::string& secretText = secret->get_ref<const std::string&>();
    if (!IsLowerHex(idText, ID_HEX) || !IsLowerHex(secretText, SECRET_HEX)) return std::nullopt;
    return DeviceAccount(idText, secretText);
}

std::optional<DeviceAccount> DeviceAccount::LoadOrCreate(const std::filesystem::path& file, std::string* error,
                                                         bool* created) {
    if (created) *created = false;
    // Must come before RandomHex. Repeated calls are fine: libsodium returns 1 when already set
    // up, and only a negative value is a failure.
    if (sodium_init() < 0) {
        if (error) *error = "the system's random source cannot be used";
        return std::nullopt;
    }
    std::string readError;
    std::optional<std::string> text = PrivateFile::Read(file, MAX_FILE_BYTES, &readError);
    if (text) {
        std::optional<DeviceAccount> account = Parse(*text);
        sodium_memzero(text->data(), text->size());
        if (account) return account;
    }
    std::error_code ec;
    // With neither text nor a read error, nothing is moved and a new account is made directly.
    if (text || !readError.empty()) {
        // There is a file, but not one we can use: keep it for the player rather than overwrite it.
        if (std::filesystem::exists(file, ec)) {
            std::filesystem::path aside = file;
            aside += ".corrupt-" + Timestamp();
            std::filesystem::rename(file, aside, ec);
            // Stop here, or the write below would go to the path the old file still occupies.
            if (ec) {
                if (error) *error = "the account file " + file.string() + " is damaged and cannot be moved aside";
                return std::nullopt;
            }
        }
    }

    DeviceAccount account(RandomHex(ID_HEX / 2), RandomHex(SECRET_HEX / 2));
    // Built by hand (both values are hex) so that no copy of the secret is left in a JSON value.
    std::string body = "{\"deviceId\":\"" + account.deviceId_ + "\",\"secret\":\"" + account.secret_ + "\"}\n";
    std::string writeError;
    const bool written = PrivateFile::Write(file, body, &writeError);
    sodium_memzero(body.data(), body.size());
    // An account that was not stored is not handed out, as it would be lost with the process.
    if (!written) {
        if (error) *error = writeError;
        return std::nullopt;
    }
    if (created) *created = true;
    return account;
}

} // namespace sdk
