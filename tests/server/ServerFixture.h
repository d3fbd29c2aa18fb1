#pragma once
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "game/progress/DataObject.h"
#include "server/testkit/Base64.h"
#include "server/testkit/HttpClient.h"
#include "server/testkit/PgCluster.h"
#include "server/testkit/Player.h"
#include "server/testkit/ServerProcess.h"

/// A suite's own PostgreSQL cluster and one voltrun-server on it, made once for the suite; each test gets a client.
class ServerFixture : public ::testing::Test {
  public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

  protected:
    /// The suite's cluster and server.
    static testkit::PgCluster& Cluster() { return *cluster_; }
    static testkit::ServerProcess& Server() { return *server_; }
    /// A client of the suite's server.
    testkit::HttpClient& Client() { return client_; }
    /// A new signed-in player on the suite's server.
    testkit::Player NewPlayer(const std::string& name = "Player") { return testkit::Player::Create(client_, name); }

    /// A real save record as the game writes it, with the given age, in base64.
    static std::string SaveRecordBase64(int saveAge);
    /// The bytes of a save record the game's decoder refuses (cut short), in base64.
    static std::string BrokenSaveRecordBase64();
    /// The record with the given age.
    static DataObject Record(int saveAge);

    /// The first survival board's id and the path of its page.
    static const std::string& Board();
    static std::string BoardPath(const std::string& board = Board()) { return "/v1/leaderboards/" + board; }

  private:
    static std::unique_ptr<testkit::PgCluster> cluster_;
    static std::unique_ptr<testkit::ServerProcess> server_;
    testkit::HttpClient client_{server_->Port()};
};

using testkit::FromBase64;
using testkit::ToBase64;
