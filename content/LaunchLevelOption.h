#pragma once
#include <optional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/StaticReset.h"
#include "game/levels/LevelType.h"

namespace content {

/// Goes straight to the level named by the "level" launch option ("classic:L:V", "survival:L"), once per run,
/// on the main menu's first frame after start-up.
class LaunchLevelOption : public engine::Component {
  public:
    /// A level asked for on the command line.
    struct Request {
        LevelType type = LevelType::Classic;
        int levelIndex = 0;
        int variantIndex = 0;
    };

    /// The request spelled by an option value ("tutorial" is classic level 0, variant 0); nothing for another spelling.
    static std::optional<Request> Parse(std::string_view value);

    void OnFirstFrame() override;

  private:
    static bool consumed;
    static engine::StaticReset staticReset;
};

} // namespace content
