#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/InputModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiModule.h"
#include "tests/support/TestWorld.h"

namespace uitest {

/// A headless world with the input and interface modules and one 1920×1080 screen canvas at scale 1.
class UiTest : public ::testing::Test {
  protected:
    engine::InputModule input;
    engine::UiModule ui;
    voltrun::TestWorld tw;
    engine::GameObject* canvasObject = nullptr;
    engine::Canvas* canvas = nullptr;

    UiTest() {
        tw->AddModule(&input);
        tw->AddModule(&ui);
        canvasObject = &tw->CreateObject("Canvas");
        canvasObject->AddComponent<engine::RectTransform>();
        canvas = &canvasObject->AddComponent<engine::Canvas>();
    }
    ~UiTest() override {
        tw->RemoveModule(&ui);
        tw->RemoveModule(&input);
    }

    /// An element with a rectangle (and an image so pointers hit it), centred at pos (canvas units from the
    /// lower-left corner), of the given size.
    engine::GameObject& Element(const char* name, engine::Vec2 pos, engine::Vec2 size,
                                engine::GameObject* parent = nullptr) {
        engine::GameObject& o = tw->CreateObject(name, &(parent ? *parent : *canvasObject).transform());
        auto& rt = o.AddComponent<engine::RectTransform>();
        if (!parent)
            rt.Set(engine::Vec2(0.0f), engine::Vec2(0.0f), engine::Vec2(0.5f), size, pos);
        else
            rt.Set(engine::Vec2(0.5f), engine::Vec2(0.5f), engine::Vec2(0.5f), size, pos);
        o.AddComponent<engine::Image>();
        return o;
    }
};

} // namespace uitest
