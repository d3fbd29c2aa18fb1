#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace server {

/// Random tokens, secret hashes and base64, all through libsodium. Call Init once before any other use.
class Secrets {
  public:
    /// Bytes of a secret salt.
    static constexpr std::size_t SALT_BYTES = 16;
    /// Bytes of a secret or token hash.
    static constexpr std::size_t HASH_BYTES = 32;

    /// Initialises libsodium; false when it cannot (no random source).
    static bool Init();
    /// count random bytes.
    static std::vector<std::uint8_t> RandomBytes(std::size_t count);
    /// A new session token: 32 random bytes as URL-safe base64 without padding (43 characters).
    static std::string NewToken();
    /// The hash a token is stored under (BLAKE2b-256). Tokens are random, so no salt or stretching is needed.
    static std::vector<std::uint8_t> TokenHash(std::string_view token);
    /// The hash a device secret is stored under: BLAKE2b-256 keyed with the account's own salt. The secret is
    /// 256 random bits made by the game, so a fast keyed hash is as strong as a slow password hash here.
    static std::vector<std::uint8_t> SecretHash(std::string_view secret, std::span<const std::uint8_t> salt);
    /// Compares two hashes in constant time.
    static bool SameHash(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);
    /// Standard base64 (with padding) of bytes.
    static std::string Base64(std::span<const std::uint8_t> bytes);
    /// The bytes of standard base64 text, or nullopt when text is not exactly that (no spaces, padding required).
    static std::optional<std::vector<std::uint8_t>> FromBase64(std::string_view text);
};

} // namespace server
