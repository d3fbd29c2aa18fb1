/*
 * Thin wrappers over libsodium that turn its buffer-and-length calls into strings and vectors.
 * They hold no state of their own.
 */
#include "server/Secrets.h"

#include <sodium.h>

namespace server {

// sodium_init returns 1 when it has already run, so a repeated call also succeeds.
bool Secrets::Init() { return sodium_init() >= 0; }

std::vector<std::uint8_t> Secrets::RandomBytes(std::size_t count) {
    std::vector<std::uint8_t> bytes(count);
    randombytes_buf(bytes.data(), bytes.size());
    return bytes;
}

std::string Secrets::NewToken() {
    const std::vector<std::uint8_t> raw = RandomBytes(32);
    // The length counts a terminating zero: 44 for 32 bytes, cut to 43 characters below.
    std::string text(sodium_base64_ENCODED_LEN(raw.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
    sodium_bin2base64(text.data(), text.size(), raw.data(), raw.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    text.resize(text.find('\0'));
    return text;
}

std::vector<std::uint8_t> Secrets::TokenHash(std::string_view token) {
    std::vector<std::uint8_t> hash(HASH_BYTES);
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                       nullptr, 0);
    return hash;
}

std::vector<std::uint8_t> Secrets::SecretHash(std::string_view secret, std::span<const std::uint8_t> salt) {
    std::vector<std::uint8_t> hash(HASH_BYTES);
    // The salt is passed as the hash's key, so the same salt is needed to get the same hash again.
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(secret.data()), secret.size(),
                       salt.data(), salt.size());
    return hash;
}

bool Secrets::SameHash(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    // The sizes are compared first because sodium_memcmp reads a.size() bytes from both.
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string Secrets::Base64(std::span<const std::uint8_t> bytes) {
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    text.resize(text.size() - 1); // the terminating zero
    return text;
}

std::optional<std::vector<std::uint8_t>> Secrets::FromBase64(std::string_view text) {
    // Four characters hold at most three bytes; the extra 3 leave room for an incomplete last
    // group. Eight characters get 9 bytes of room and need at most 6.
    std::vector<std::uint8_t> bytes(text.size() / 4 * 3 + 3);
    std::size_t length = 0;
    const char* end = nullptr;
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    // Given an end pointer, the decoder stops at the first foreign character and still reports
    // success, so text with anything left over is refused here.
    if (end != text.data() + text.size()) return std::nullopt;
    bytes.resize(length);
    return bytes;
}

} // namespace server
