#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

struct Part : Component {};
struct Wheel : Part {};
struct Other : Component {};

std::vector<Part*> Parts(const Engine& world) {
    std::vector<Part*> out;
    world.FindComponents(out);
    return out;
}

} // namespace

// The world keeps the list of each type it has been asked for; every change of its components must show in the
// next search, whenever in the frame it comes.
TEST(FindComponents, EverySearchSeesTheComponentsOfTheWorldAsTheyAreNow) {
    voltrun::TestWorld tw;
    Engine& world = tw.world();
    GameObject& a = world.CreateObject("A");
    Part& first = a.AddComponent<Part>();
    a.AddComponent<Other>();
    EXPECT_EQ(Parts(world), (std::vector<Part*>{&first}));
    EXPECT_EQ(world.FindComponent<Wheel>(), nullptr);

    // Added after a search, derived types included, in creation order.
    GameObject& b = world.CreateObject("B");
    Wheel& wheel = b.AddComponent<Wheel>();
    EXPECT_EQ(Parts(world), (std::vector<Part*>{&first, &wheel}));
    EXPECT_EQ(world.FindComponent<Wheel>(), &wheel);

    // Deactivated, disabled and back: only live ones are found.
    b.SetActive(false);
    EXPECT_EQ(Parts(world), (std::vector<Part*>{&first}));
    b.SetActive(true);
    first.SetEnabled(false);
    EXPECT_EQ(Parts(world), (std::vector<Part*>{&wheel}));
    EXPECT_EQ(world.FindComponent<Part>(), &wheel);
    first.SetEnabled(true);

    // Destroyed: gone at once from the searches and from GetComponent, and after the frame as well.
    const auto before = world.componentsVersion();
    world.Destroy(b);
    tw.Step();
    EXPECT_NE(world.componentsVersion(), before);
    EXPECT_EQ(Parts(world), (std::vector<Part*>{&first}));
    EXPECT_EQ(world.FindComponent<Wheel>(), nullptr);

    // One component destroyed on its own; a new one in its place.
    world.Destroy(first);
    tw.Step();
    EXPECT_TRUE(Parts(world).empty());
    Part& again = a.AddComponent<Part>();
    EXPECT_EQ(Parts(world), (std::vector<Part*>{&again}));
    EXPECT_EQ(a.GetComponent<Part>(), &again);
}

TEST(FindComponents, EnablingOrActivatingLeavesTheVersionAlone) {
    voltrun::TestWorld tw;
    Engine& world = tw.world();
    GameObject& a = world.CreateObject("A");
    Part& part = a.AddComponent<Part>();
    const auto version = world.componentsVersion();
    a.SetActive(false);
    a.SetActive(true);
    part.SetEnabled(false);
    part.SetEnabled(true);
    tw.Step();
    EXPECT_EQ(world.componentsVersion(), version);
    a.AddComponent<Other>();
    EXPECT_NE(world.componentsVersion(), version);
}
