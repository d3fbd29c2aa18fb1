/*
 * Makes random device identities and takes them through the account and session calls of the API.
 * Creating a player registers the identity first and then signs in, since the session request
 * repeats the same device id and secret.
 */
#include "server/testkit/Player.h"

#include <random>
#include <stdexcept>

namespace testkit {

namespace {

std::string RandomHex(std::size_t digits) {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    static const char* HEX = "0123456789abcdef";
    std::string s(digits, '0');
    // The low four bits of each draw pick one digit, so 32 digits carry 128 bits.
    for (char& c : s) c = HEX[random() & 15];
    return s;
}

} // namespace

Player Player::NewDevice(const std::string& name) { return Player{RandomHex(32), RandomHex(64), name, {}, {}}; }

Player Player::Create(HttpClient& client, const std::string& name) {
    Player p = NewDevice(name);
    const HttpAnswer a = client.Call("POST", "/v1/accounts",
                                     nlohmann::json{{"deviceId", p.deviceId}, {"secret", p.secret}, {"name", name}});
    if (a.status != 201) throw std::runtime_error("account refused: " + a.body);
    p.playerId = a.json.at("playerId").get<std::string>();
    // Fills token, which stays empty until a sign-in succeeds.
    p.SignIn(client);
    return p;
}

void Player::SignIn(HttpClient& client) {
    const HttpAnswer a = client.Call("POST", "/v1/sessions", nlohmann::json{{"deviceId", deviceId}, {"secret", secret}});
    if (a.status != 200) throw std::runtime_error("sign-in refused: " + a.body);
    token = a.json.at("token").get<std::string>();
}

} // namespace testkit
