#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace sdk {

/// The account by which this device signs in to a game-services server: a random id and a random secret,
/// made on first use from the system's cryptographic random source and kept in the data folder in a file only
/// the player's user may read ({"deviceId": 32 hex digits, "secret": 64 hex digits}).
///
/// The secret is never logged; it is wiped from memory when the account goes away. Copying the file to
/// another data folder signs that folder in as the same player. A file that is there but not a well-formed
/// account is kept aside ("<file>.corrupt-<time>") before a new account replaces it, so a damaged account can
/// still be recovered by hand.
class DeviceAccount {
  public:
    /// Name of the account file in the data folder.
    static constexpr std::string_view FILE_NAME = "services-account.json";
    /// Length of the id and the secret in hex digits.
    static constexpr std::size_t ID_HEX = 32;
    static constexpr std::size_t SECRET_HEX = 64;

    /// The account kept in file, or a new one written there. nullopt (with error set) when no account could
    /// be read or stored; created tells whether a new one was made.
    static std::optional<DeviceAccount> LoadOrCreate(const std::filesystem::path& file, std::string* error,
                                                     bool* created = nullptr);
    /// Parses the account file's text; nullopt when it is not a well-formed account.
    static std::optional<DeviceAccount> Parse(std::string_view text);

    DeviceAccount(DeviceAccount&& other) noexcept;
    DeviceAccount& operator=(DeviceAccount&& other) noexcept;
    DeviceAccount(const DeviceAccount&) = delete;
    DeviceAccount& operator=(const DeviceAccount&) = delete;
    ~DeviceAccount();

    /// The device's id (lower-case hex).
    const std::string& deviceId() const { return deviceId_; }
    /// The device's secret (lower-case hex). Goes only into the sign-in request's body.
    const std::string& secret() const { return secret_; }

  private:
    DeviceAccount(std::string deviceId, std::string secret);
    void Wipe();

    std::string deviceId_;
    std::string secret_;
};

} // namespace sdk
