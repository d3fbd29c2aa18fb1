#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

struct Piece : Component {};
struct Wheel : Piece {};
struct Other : Component {};

std::vector<Piece*> Pieces(const Engine& world) {
    std::vector<Piece*> out;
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
    Piece& first = a.AddComponent<Piece>();
    a.AddComponent<Other>();
    EXPECT_EQ(Pieces(world), (std::vector<Piece*>{&first}));
    EXPECT_EQ(world.FindComponent<Wheel>(), nullptr);

    // Added after a search, derived types included, in creation order.
    GameObject& b = world.CreateObject("B");
    Wheel& wheel = b.AddComponent<Wheel>();
    EXPECT_EQ(Pieces(world), (std::vector<Piece*>{&first, &wheel}));
    EXPECT_EQ(world.FindComponent<Wheel>(), &wheel);

    // Deactivated, disabled and back: only live ones are found.
    b.SetActive(false);
    EXPECT_EQ(Pieces(world), (std::vector<Piece*>{&first}));
    b.SetActive(true);
    first.SetEnabled(false);
    EXPECT_EQ(Pieces(world), (std::vector<Piece*>{&wheel}));
    EXPECT_EQ(world.FindComponent<Piece>(), &wheel);
    first.SetEnabled(true);

    // Destroyed: gone at once from the searches and from GetComponent, and after the frame as well.
    const auto before = world.componentsVersion();
    world.Destroy(b);
    tw.Step();
    EXPECT_NE(world.componentsVersion(), before);
    EXPECT_EQ(Pieces(world), (std::vector<Piece*>{&first}));
    EXPECT_EQ(world.FindComponent<Wheel>(), nullptr);

    // One component destroyed on its own; a new one in its place.
    world.Destroy(first);
    tw.Step();
    EXPECT_TRUE(Pieces(world).empty());
    Piece& again = a.AddComponent<Piece>();
    EXPECT_EQ(Pieces(world), (std::vector<Piece*>{&again}));
    EXPECT_EQ(a.GetComponent<Piece>(), &again);
}

TEST(FindComponents, EnablingOrActivatingLeavesTheVersionAlone) {
    voltrun::TestWorld tw;
    Engine& world = tw.world();
    GameObject& a = world.CreateObject("A");
    Piece& part = a.AddComponent<Piece>();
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
