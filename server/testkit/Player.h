#pragma once
#include <cstdint>
#include <string>

#include "server/testkit/HttpClient.h"

namespace testkit {

/// A device account as the game makes one: a random device id and secret, signed in.
struct Player {
    std::string deviceId;
    std::string secret;
    std::string name;
    std::string playerId;
    std::string token;

    /// A new device identity (not yet known to the server).
    static Player NewDevice(const std::string& name);
    /// Creates the account and signs in; throws std::runtime_error when either is refused.
    static Player Create(HttpClient& client, const std::string& name);
    /// Signs in again (a new token); throws std::runtime_error when refused.
    void SignIn(HttpClient& client);
};

} // namespace testkit
