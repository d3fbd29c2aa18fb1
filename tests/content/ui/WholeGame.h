#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/GameModules.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestWorld.h"

namespace ui_test {

/// The whole game, headless on a 1920 × 1080 screen (canvas units are pixels), its scenes registered from a
/// data folder.
class WholeGame {
  public:
    voltrun::TestWorld tw;
    std::unique_ptr<content::GameModules> modules = std::make_unique<content::GameModules>(tw.world());
    content::ContentHold content;

    ~WholeGame() { modules.reset(); }

    engine::Engine& world() { return tw.world(); }
    /// Registers the scenes from dataDir and runs the start-up to the main menu.
    void ReachMenu(const std::filesystem::path& dataDir) {
        content = content::RegisterAll(world(), dataDir);
        world().LoadScene(0);
        tw.StepUntilSoon([&] { return world().activeSceneIndex() == 1; }, 900);
        ASSERT_EQ(world().activeSceneIndex(), 1);
        tw.Step(5);
    }
    /// The active object named name, or the object at a path from one ("Main Menu/Classic Screen/Header"), or null.
    engine::GameObject* Object(const std::string& name) {
        const std::size_t slash = name.find('/');
        engine::GameObject* top = world().Find(name.substr(0, slash));
        if (!top || slash == std::string::npos) return top;
        engine::Transform* below = top->transform().Find(name.substr(slash + 1));
        return below ? &below->gameObject() : nullptr;
    }
    /// The centre of an element's rectangle in canvas units (origin lower-left).
    engine::Vec2 Centre(const std::string& name) {
        engine::GameObject* o = Object(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? o->GetComponent<engine::RectTransform>()->canvasRect().center() : engine::Vec2(-1.0f);
    }
};

} // namespace ui_test
