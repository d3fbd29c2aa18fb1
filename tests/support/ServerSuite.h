#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "server/testkit/PgCluster.h"
#include "server/testkit/ServerProcess.h"

namespace voltrun {

/// A GoogleTest fixture whose suite shares a PostgreSQL cluster of its own and a game-services server on it: both
/// start before the suite's first test and stop after its last. Base is the fixture it extends.
template <class Base = ::testing::Test> class ServerSuite : public Base {
  public:
    static void SetUpTestSuite() {
        cluster_ = testkit::PgCluster::Start({});
        server_ = std::make_unique<testkit::ServerProcess>(cluster_->Url(), std::vector<std::string>{"--threads", "4"});
    }
    static void TearDownTestSuite() {
        server_.reset();
        cluster_.reset();
    }

  protected:
    /// The suite's server, as the game names it.
    static std::string ServerUrl() { return "http://127.0.0.1:" + std::to_string(server_->Port()); }

    static inline std::unique_ptr<testkit::PgCluster> cluster_;
    static inline std::unique_ptr<testkit::ServerProcess> server_;
};

} // namespace voltrun
