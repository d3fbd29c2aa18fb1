/*
 * Covers the data side of rendering without drawing anything: materials and their named
 * properties, per-renderer material instances, lookup and cloning in the AssetStore, and texture
 * pixels. Materials keep values under property names, and a binding decides which name feeds the
 * shader inputs. The tests therefore write by name and read back either by name or through
 * inputs(). Sharing is checked by comparing addresses, copying by changing one side and reading
 * the other.
 */
#include <gtest/gtest.h>

#include "engine/render/AssetStore.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "tests/support/TestWorld.h"

using namespace engine;

TEST(Material, AuthoredPropertyNamesFeedTheShaderOnceBound) {
    Texture yellow(4, 4, Vec4(1, 1, 0, 1)), camo(4, 4, Vec4(0, 0.5f, 0, 1));
    Material robot("Robot");
    robot.BindMainTexture("Texture2D_3D5420BB");
    robot.BindEmission("Vector1_Flash");
    robot.SetTexture("Texture2D_3D5420BB", &yellow);
    EXPECT_EQ(robot.inputs().mainTexture, &yellow);
    // The binding is to the name and not to the texture, so a later value under that name reaches
    // the shader without binding again.
    robot.SetTexture("Texture2D_3D5420BB", &camo);
    EXPECT_EQ(robot.inputs().mainTexture, &camo);
    EXPECT_EQ(robot.GetTexture("Texture2D_3D5420BB"), &camo);

    robot.SetFloat("Vector1_Flash", 3.0f);
    EXPECT_FLOAT_EQ(robot.inputs().emission, 3.0f);
    // Zero is also what an absent float reads as; setting it must still replace the 3 in the
    // shader input.
    robot.SetFloat("Vector1_Flash", 0.0f);
    EXPECT_FLOAT_EQ(robot.inputs().emission, 0.0f);
    // The conventional names no longer reach the shader.
    robot.SetTexture(Material::MAIN_TEX, &yellow);
    EXPECT_EQ(robot.inputs().mainTexture, &camo);
}

TEST(Material, AbsentPropertiesReadAsDefaultsAndTypesAreSeparate) {
    Material m;
    EXPECT_FALSE(m.HasProperty("_Glow"));
    EXPECT_EQ(m.GetColor("_Glow"), Vec4(1.0f));
    EXPECT_FLOAT_EQ(m.GetFloat("_Glow"), 0.0f);
    EXPECT_EQ(m.GetTexture("_Glow"), nullptr);
    m.SetFloat("_Glow", 2.0f);
    EXPECT_TRUE(m.HasProperty("_Glow"));
    EXPECT_EQ(m.GetColor("_Glow"), Vec4(1.0f)) << "a float does not answer as a colour";
}

TEST(Material, SettingAnExistingPropertyDoesNotGrowTheMaterial) {
    Material m;
    m.SetFloat("_Emission", 1.0f);
    // Copied before the loop, so it must keep 1 while the original goes on to 99.
    const Material copy = m;
    for (int i = 0; i < 100; ++i) m.SetFloat("_Emission", static_cast<float>(i));
    EXPECT_FLOAT_EQ(m.GetFloat("_Emission"), 99.0f);
    EXPECT_FLOAT_EQ(copy.GetFloat("_Emission"), 1.0f);
}

class MeshRendererMaterials : public voltrun::WorldTest {};

TEST_F(MeshRendererMaterials, AnInstanceChangesOneRendererOnlyAndKeepsItsAddress) {
    AssetStore store;
    Material& shared = store.CreateMaterial("Blood");
    Material& other = store.CreateMaterial("Oil");
    auto& a = world().CreateObject("A").AddComponent<MeshRenderer>(nullptr, &shared);
    auto& b = world().CreateObject("B").AddComponent<MeshRenderer>(nullptr, &shared);
    // The first request copies the shared material for this renderer alone; b goes on using the
    // shared one.
    Material* own = a.InstanceMaterial();
    ASSERT_NE(own, &shared);
    EXPECT_EQ(a.InstanceMaterial(), own) << "made once";
    own->SetMainColor(Vec4(1, 0, 0, 1));
    EXPECT_EQ(shared.inputs().color, Vec4(1.0f));
    EXPECT_EQ(b.material(), &shared);

    a.SetMaterial(&other);
    // The address stays the same but the contents now come from the new material, as the name
    // shows. A pointer kept from before therefore sees the Oil copy.
    EXPECT_EQ(a.InstanceMaterial(), own) << "a second copy reuses the first one's storage";
    EXPECT_EQ(own->name(), "Oil (Instance)");
}

TEST(AssetStore, FindsAssetsByNameAndClonesMaterials) {
    AssetStore store;
    Mesh& cube = store.CreateMesh("Cube");
    Texture& skin = store.CreateTexture("Skin", 8, 8);
    Material& m = store.CreateMaterial("Robot");
    m.SetFloat("_Emission", 2.0f);
    EXPECT_EQ(store.FindMesh("Cube"), &cube);
    EXPECT_EQ(store.FindTexture("Skin"), &skin);
    EXPECT_EQ(store.FindMaterial("Missing"), nullptr);
    Material& clone = store.CloneMaterial(m);
    EXPECT_EQ(clone.name(), "Robot (Instance)");
    EXPECT_FLOAT_EQ(clone.GetFloat("_Emission"), 2.0f);
    // The original and its clone both count, so a clone is stored as an asset of its own.
    EXPECT_EQ(store.materialCount(), 2);
}

TEST(Texture, PixelsAreClampedAndOutOfRangeWritesIgnored) {
    Texture t(2, 2, Vec4(0, 0, 0, 1));
    // Channels are limited to 0 to 1, so 2.0 reads back as 1 and -1.0 as 0. 0.5 has no exact 8-bit
    // value, hence the tolerance of 1/255.
    t.SetPixel(1, 0, Vec4(2.0f, -1.0f, 0.5f, 1.0f));
    t.SetPixel(5, 5, Vec4(1.0f));
    const Vec4 p = t.GetPixel(1, 0);
    EXPECT_FLOAT_EQ(p.r, 1.0f);
    EXPECT_FLOAT_EQ(p.g, 0.0f);
    EXPECT_NEAR(p.b, 0.5f, 1.0f / 255.0f);
    // x = 9 is limited to 1 and y = -3 to 0.
    EXPECT_EQ(t.GetPixel(9, -3), t.GetPixel(1, 0)) << "reads clamp to the edge";
    // A 2 by 2 texture with four channels takes exactly 16 bytes; 3 are refused.
    EXPECT_FALSE(t.SetPixels(std::vector<std::uint8_t>(3)));
    const auto before = t.version();
    EXPECT_TRUE(t.SetPixels(std::vector<std::uint8_t>(16, 7)));
    // A higher version is how a user of the texture can tell that the pixels have changed.
    EXPECT_GT(t.version(), before);
}
