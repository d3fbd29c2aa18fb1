#pragma once

namespace sdk {
class Services;
}
struct ServicesConfig;

namespace content {

/// What the game-services console knows of the game's leaderboards and achievements (their titles, names
/// and descriptions), given to the local or networked game services so that their screens read as the real ones
/// would (a server knows boards and achievements by id only). Nothing is told to other game services.
class ServicesConsole {
  public:
    /// Names the configured survival leaderboards ("Survival Level 1"...) and the seven achievements with the
    /// console texts of the services table.
    static void Define(sdk::Services& services, const ServicesConfig& config);
};

} // namespace content
