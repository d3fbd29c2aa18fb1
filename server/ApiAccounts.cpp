// Device accounts and sign-in.
#include <pqxx/pqxx>

#include "server/Api.h"
#include "server/ApiSupport.h"
#include "server/Database.h"
#include "server/Secrets.h"

namespace server {

namespace {

// A device id (32 hex digits) or secret (64): lower-cased, or empty when it is not that.
std::string HexKey(const nlohmann::json& body, const char* key, std::size_t length) {
    // The 256-byte cap only decides the message: a longer value is refused as too long, any other
    // wrong length as not being the right number of hex digits.
    std::string s = TextField(body, key, 256);
    if (s.size() != length) throw BadRequest(std::string("\"") + key + "\" must be " + std::to_string(length) + " hex digits");
    for (char& c : s) {
        // Folding to lower case makes "AB" and "ab" the same device id, and gives a secret the
        // same hash however its digits were typed.
        if (c >= 'A' && c <= 'F') c = static_cast<char>(c - 'A' + 'a');
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            throw BadRequest(std::string("\"") + key + "\" must be " + std::to_string(length) + " hex digits");
    }
    return s;
}

std::string DisplayName(const nlohmann::json& body) {
    // 128 bytes hold 32 characters of four UTF-8 bytes each, so a name within the character limit
    // below is never refused for its size.
    const std::string& name = TextField(body, "name", 128);
    const std::size_t n = CodePoints(name);
    if (n < 1 || n > 32) throw BadRequest("\"name\" must be 1 to 32 characters");
    // The bytes must be read as unsigned: those of a multi-byte character are 0x80 or more, and as
    // negative values they would count as below 0x20 and be refused.
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f) throw BadRequest("\"name\" must not hold control characters");
    return name;
}

pqxx::binarystring Bytes(const std::vector<std::uint8_t>& v) { return pqxx::binarystring(v.data(), v.size()); }

} // namespace

ApiResponse Api::CreateAccount(const nlohmann::json& body) {
    RequireObject(body);
    const std::string device = HexKey(body, "deviceId", 32);
    const std::string secret = HexKey(body, "secret", 64);
    const std::string name = DisplayName(body);
    Limit("d" + device);

    // A new salt is drawn for each request and stored beside the hash, because CreateSession needs
    // it to compute the same hash again.
    const std::vector<std::uint8_t> salt = Secrets::RandomBytes(Secrets::SALT_BYTES);
    const std::vector<std::uint8_t> hash = Secrets::SecretHash(secret, salt);
    const pqxx::result r = database_.Primary().Run([&](pqxx::connection& c) {
        pqxx::nontransaction tx(c);
        pqxx::result res = tx.exec_prepared("account_create", device, Bytes(salt), Bytes(hash), name, NowMs());
        tx.commit();
        return res;
    });
    // An empty result from account_create is taken as "device already registered", so no separate
    // lookup has to come first.
    if (r.empty()) throw ApiError(409, "conflict", "this device already has an account; sign in with it");
    // The id goes out as text because JSON readers that keep numbers as doubles lose digits above
    // 2^53.
    const nlohmann::json j{{"playerId", PlayerIdText(r[0][0].as<std::int64_t>())}, {"name", name}};
    return ApiResponse{201, j.dump(), {}};
}

ApiResponse Api::CreateSession(const nlohmann::json& body) {
    RequireObject(body);
    const std::string device = HexKey(body, "deviceId", 32);
    const std::string secret = HexKey(body, "secret", 64);
    Limit("d" + device);

    const std::string token = Secrets::NewToken();
    // The session row gets only this hash; the token itself goes nowhere but into the answer, so
    // it cannot be read back from the row later.
    const std::vector<std::uint8_t> tokenHash = Secrets::TokenHash(token);
    const std::int64_t now = NowMs();
    // The lifetime is configured in seconds but times are in milliseconds: 3600 adds 3,600,000.
    const std::int64_t expires = now + config_.tokenTtlSeconds * 1000;
    std::int64_t player = 0;
    std::string name;
    // player and name are set only on the path that returns true, so they must not be used before
    // signedIn has been checked.
    const bool signedIn = database_.Primary().Run([&](pqxx::connection& c) {
        pqxx::nontransaction tx(c);
        const pqxx::result a = tx.exec_prepared("account_by_device", device);
        if (a.empty()) return false;
        const pqxx::binarystring salt(a[0][1]);
        const pqxx::binarystring stored(a[0][2]);
        const std::vector<std::uint8_t> hash =
            Secrets::SecretHash(secret, std::span(reinterpret_cast<const std::uint8_t*>(salt.data()), salt.size()));
        if (!Secrets::SameHash(hash, std::span(reinterpret_cast<const std::uint8_t*>(stored.data()), stored.size())))
            return false;
        player = a[0][0].as<std::int64_t>();
        name = a[0][3].as<std::string>();
        tx.exec_prepared("session_create", Bytes(tokenHash), player, expires);
        tx.commit();
        return true;
    });
    // The same answer for an unknown device and a wrong secret: neither says which accounts exist.
    if (!signedIn) throw ApiError(401, "unauthorized", "unknown device or wrong secret");
    const nlohmann::json j{
        {"token", token}, {"expiresAtMs", expires}, {"playerId", PlayerIdText(player)}, {"name", name}};
    return ApiResponse{200, j.dump(), {}};
}

} // namespace server
