/*
 * Settles the folders once and stores them in the configuration, so every engine built from it,
 * first or restarted, shares them.
 */
#include "tests/support/TestWorld.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <unistd.h>

namespace voltrun {

TestWorld::TestWorld(engine::EngineConfig config) : config_(std::move(config)) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "voltrun-test-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary folder");
    root_ = tmpl;
    // A folder the caller names is used as given and is not removed with root_.
    dataDir_ = config_.dataDir.empty() ? root_ / "data" : config_.dataDir;
    configDir_ = config_.configDir.empty() ? root_ / "config" : config_.configDir;
    config_.dataDir = dataDir_;
    config_.configDir = configDir_;
    engine::SetConsoleLogging(std::getenv("VOLTRUN_TEST_LOG") != nullptr);
    world_ = std::make_unique<engine::Engine>(config_);
}

TestWorld::~TestWorld() {
    world_.reset();
    // With an error code, a failed removal cannot throw from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void TestWorld::Restart() {
    // Without this reset, the new engine would be built while the old one still lived.
    world_.reset();
    world_ = std::make_unique<engine::Engine>(config_);
}

} // namespace voltrun
