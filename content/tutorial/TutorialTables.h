#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/MathUtil.h"
#include "game/levels/Tutorial.h"

namespace content {

/// The tutorial's steps (data/tutorial.json): per step its instruction, how it is completed and, for the
/// target and place steps, where its boxes stand in the arena.
struct TutorialTables {
    /// A target or a place: a box standing on the floor.
    struct Box {
        /// Centre of the box's footprint on the floor. [units]
        engine::Vec3 position{0.0f};
        /// Full size; zero picks the look's own size (a target or a place). [units, >= 0]
        engine::Vec3 size{0.0f};
        /// Heading about the vertical axis. [degrees]
        float rotationY = 0.0f;
    };
    /// One step.
    struct Step {
        std::string text;
        Tutorial::TutorialType type = Tutorial::TutorialType::InputAction;
        Tutorial::InputType input = Tutorial::InputType::Jump;
        std::vector<Box> boxes;
    };

    /// Size of a target when the table gives none: a crate at chest height of the robot's guns.
    static constexpr engine::Vec3 TARGET_SIZE{1.2f, 1.6f, 1.2f};
    /// Size of a place when the table gives none: a pad whose volume is tall enough to hold the robot.
    static constexpr engine::Vec3 PLACE_SIZE{2.4f, 1.5f, 2.4f};

    /// The steps, in order. [at least one; a target or place step has at least one box]
    std::vector<Step> steps;

    /// The step type with this name ("ShootableTrigger", "PlayerTrigger", "InputAction"); throws
    /// std::runtime_error for another name.
    static Tutorial::TutorialType ParseType(std::string_view name);
    /// The control with this name ("Jump", "ToggleBall"); throws std::runtime_error for another name.
    static Tutorial::InputType ParseInput(std::string_view name);

    /// Reads JSON text; throws std::runtime_error naming the problem.
    static TutorialTables FromJson(std::string_view text);
    /// Reads a file; throws std::runtime_error when it cannot be read or parsed.
    static TutorialTables FromFile(const std::filesystem::path& file);
};

} // namespace content
