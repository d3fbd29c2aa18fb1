/*
 * Builds the menu's 3D scene in two parts: a camera that is made in any case, then the light,
 * turntable and robot, which need both a renderer and the robot's content. Meshes and materials
 * are found by name in the asset store before being created, so building the menu again reuses
 * them. The robot is instantiated before its components are set up, because they need its animator
 * and its body transform.
 */
#include "content/menu/MenuStage.h"

#include "content/menu/MenuRobotPose.h"
#include "content/menu/Turntable.h"
#include "content/robot/RobotContent.h"
#include "content/ui/Theme.h"
#include "content/ui/UiKit.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/render/AssetStore.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderModule.h"
#include "game/player/PlayerCreator.h"
#include "game/ui/PlayerMM.h"

namespace content {
namespace {

using engine::Vec3;
using engine::Vec4;

engine::Mesh& StageMesh(engine::AssetStore& assets, const char* name, float radius, float height) {
    // The name alone is the key: radius and height count only when the mesh is first made. Two
    // sizes therefore need two names, or the second caller gets the first one's shape.
    if (engine::Mesh* m = assets.FindMesh(name)) return *m;
    engine::Mesh& mesh = assets.CreateMesh(name);
    engine::Primitives::Cylinder(mesh, radius, height, 48);
    return mesh;
}

// The stage's materials are made once per asset store; their colours follow the theme each time the menu is built.
engine::Material& StageMaterial(engine::AssetStore& assets, const char* name, const Vec4& colour,
                                engine::Material::Shader shader) {
    engine::Material* material = assets.FindMaterial(name);
    // The shader is likewise fixed at creation, while the colour below is set on each call.
    if (!material) material = &assets.CreateMaterial(name, shader);
    material->SetMainColor(colour);
    return *material;
}

} // namespace

MenuStage MenuStage::Build(MenuContext& context) {
    MenuStage s;
    engine::Engine& world = context.world;
    engine::GameObject& cameraObject = world.CreateObject("Menu Camera");
    cameraObject.SetTag("MainCamera");
    // The robot stands right of the screen's centre, beside the menu's buttons and cards.
    cameraObject.transform().SetPosition(Vec3(-1.95f, 1.75f, -5.9f));
    // The target shares the camera's x, so the view is not turned sideways, only tilted down: 0.8
    // units over 5.9, about 8 degrees. The robot at x = 0 thus stands 1.95 units to the side of
    // the view's centre line.
    cameraObject.transform().LookAt(Vec3(-1.95f, 0.95f, 0.0f));
    s.camera = &cameraObject.AddComponent<engine::Camera>();
    s.camera->SetFieldOfView(38.0f);
    const Theme& theme = context.ui.theme();
    s.camera->SetBackgroundColor(theme.Colour("stage"));

    engine::RenderModule* render = world.GetModule<engine::RenderModule>();
    // From here on robot and player are set only if both exist; on this early return they stay
    // null, so users of the stage must check them.
    if (!render || !context.robot) return s;
    engine::AssetStore& assets = render->assets();

    engine::GameObject& light = world.CreateObject("Menu Light");
    light.transform().SetEulerAngles(Vec3(50.0f, 35.0f, 0.0f));
    engine::Light& sun = light.AddComponent<engine::Light>();
    sun.SetIntensity(1.1f);
    sun.SetAmbient(Vec3(theme.Colour("stage-ambient")));

    // The turntable: a dark plinth with a bright rim.
    engine::GameObject& plinth = world.CreateObject("Turntable");
    plinth.transform().SetPosition(Vec3(0.0f, -0.15f, 0.0f));
    plinth.AddComponent<engine::MeshRenderer>(
        &StageMesh(assets, "Menu Plinth", 1.3f, 0.3f),
        &StageMaterial(assets, "Menu Plinth", theme.Colour("stage-plinth"), engine::Material::Shader::Lit));
    engine::GameObject& rim = world.CreateObject("Turntable Rim", &plinth.transform());
    // The three cylinders are equally high, so the small lifts keep their upper faces from
    // coinciding and flickering: the rim sits 0.01 above the plinth and the top 0.01 above the
    // rim. With radii of 1.37 and 1.25, a bright ring 0.12 wide stays visible around the top.
    rim.transform().SetLocalPosition(Vec3(0.0f, 0.01f, 0.0f));
    rim.AddComponent<engine::MeshRenderer>(
        &StageMesh(assets, "Menu Rim", 1.37f, 0.3f),
        &StageMaterial(assets, "Menu Rim", theme.Colour("cyan"), engine::Material::Shader::Unlit));
    engine::GameObject& top = world.CreateObject("Turntable Top", &plinth.transform());
    top.transform().SetLocalPosition(Vec3(0.0f, 0.02f, 0.0f));
    top.AddComponent<engine::MeshRenderer>(
        &StageMesh(assets, "Menu Plinth Top", 1.25f, 0.3f),
        &StageMaterial(assets, "Menu Plinth Top", theme.Colour("stage-top"), engine::Material::Shader::Lit));

    engine::GameObject& robot = world.Instantiate(context.robot->displayTemplate(), Vec3(0.0f, 0.75f, 0.0f),
                                                  engine::Math::Euler(Vec3(0.0f, 200.0f, 0.0f)));
    robot.transform().SetLocalScale(Vec3(1.5f));
    s.robot = &robot;
    // At 16 degrees a second a full turn takes 360 / 16 = 22.5 seconds.
    robot.AddComponent<Turntable>().degreesPerSecond = 16.0f;
    engine::Animator* animator = robot.GetComponent<engine::Animator>();
    robot.AddComponent<MenuRobotPose>().animator = animator;

    engine::GameObject& hider = world.CreateObject("Hidden Weapons", &robot.transform());
    // Being inactive, this object also keeps whatever is parented under it out of sight; the
    // preview receives it as hiderTransform.
    hider.SetActive(false);
    PlayerMM& mm = robot.AddComponent<PlayerMM>();
    // The cast relies on the values 0, 1 and 2 of WeaponName being the weapons to preview. Each
    // entry pairs the two chambers of one weapon, the true variant first, and stores their
    // addresses, so the chambers must outlive the preview.
    for (int w = 0; w < 3; ++w) {
        const auto name = static_cast<WeaponName>(w);
        mm.weaponData.push_back(
            {name, &context.robot->weapons().chamber(name, true), &context.robot->weapons().chamber(name, false)});
    }
    mm.animator = animator;
    mm.playerBody = robot.transform().Find(PlayerCreator::BODY_PATH);
    mm.hiderTransform = &hider.transform();
    // Passed by address, so the preview works with the robot content's own material and not a
    // copy.
    mm.playerMaterial = &context.robot->robotMaterial();
    mm.playerTextures = context.robot->skinTextures();
    s.player = &mm;
    return s;
}

} // namespace content
