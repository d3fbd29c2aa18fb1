/*
 * Starts the whole game in a test world, steps it from scene 0 until scene 1 is active and writes
 * the object tree under "Main Menu" as text, one line per object. A recursive function visits each
 * object before its children, and the indentation shows the nesting. The text goes to the file
 * that the environment variable TREE_OUT names. The one thing checked is that the menu exists; the
 * dump itself is compared with nothing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>

#include "content/Content.h"
#include "content/GameModules.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TestWorld.h"

TEST(ZzScratch, DumpMenuTree) {
    voltrun::TestWorld tw;
    auto modules = std::make_unique<content::GameModules>(tw.world());
    content::RegisterAll(tw.world());
    tw.world().LoadScene(0);
    // The wait is capped at 900 frames, so a start-up that never reaches scene 1 ends the loop
    // instead of hanging the test.
    for (int i = 0; i < 900 && tw.world().activeSceneIndex() != 1; ++i) tw.Step();
    tw.Step(5);
    std::ofstream out(std::getenv("TREE_OUT"));
    auto v2 = [](engine::Vec2 v) { char b[64]; std::snprintf(b, sizeof b, "(%.3f,%.3f)", v.x, v.y); return std::string(b); };
    auto v4 = [](engine::Vec4 v) { char b[96]; std::snprintf(b, sizeof b, "(%.4f,%.4f,%.4f,%.4f)", v.x, v.y, v.z, v.w); return std::string(b); };
    // Held in a std::function because a lambda declared with auto cannot call itself by name.
    // Depth 2, for example, indents a line by four spaces.
    std::function<void(engine::Transform&, int)> dump = [&](engine::Transform& t, int depth) {
        engine::GameObject& o = t.gameObject();
        out << std::string(depth * 2, ' ') << o.name() << (o.activeSelf() ? "" : " [off]");
        if (auto* r = o.GetComponent<engine::RectTransform>())
            out << " a" << v2(r->anchorMin()) << v2(r->anchorMax()) << " p" << v2(r->pivot()) << " s" << v2(r->sizeDelta()) << " at" << v2(r->anchoredPosition());
        if (auto* i = o.GetComponent<engine::Image>())
            out << " img" << v4(i->color()) << " rc" << i->raycastTarget() << " tex" << (i->texture() != nullptr) << " ty" << int(i->type()) << " fill" << i->fillAmount();
        if (auto* x = o.GetComponent<engine::Text>())
            out << " txt'" << x->text() << "' " << x->fontSize() << " st" << int(x->fontStyle()) << " al" << int(x->alignment()) << v4(x->color()) << " rc" << x->raycastTarget() << " w" << x->wrap();
        if (auto* b = o.GetComponent<engine::Button>()) {
            const auto& c = b->colors();
            out << " btn" << v4(c.normalColor) << v4(c.highlightedColor) << v4(c.pressedColor) << v4(c.selectedColor) << v4(c.disabledColor);
        }
        std::vector<engine::Component*> comps;
        o.GetComponents<engine::Component>(comps);
        out << " comps" << comps.size() << "\n";
        for (engine::Transform* c : t.children()) dump(*c, depth + 1);
    };
    engine::GameObject* menu = tw.world().Find("Main Menu");
    ASSERT_NE(menu, nullptr);
    dump(menu->transform(), 0);
    modules.reset();
}
