#include "content/tutorial/TutorialContent.h"

#include <string>

#include "content/robot/HudWidgets.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/AssetStore.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/levels/TutorialBox.h"
#include "game/ui/ControlHint.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

const Vec4 TARGET_RED{0.92f, 0.22f, 0.16f, 1.0f};
const Vec4 PAD_GREEN{0.25f, 0.9f, 0.4f, 1.0f};
const Vec4 COLUMN_GREEN{0.3f, 1.0f, 0.5f, 0.25f};
const Vec4 PANEL{0.05f, 0.07f, 0.11f, 0.8f};
const Vec4 BUTTON{0.95f, 0.7f, 0.15f, 1.0f};
const Vec4 WHITE{1.0f};
const Vec4 HINT{0.55f, 0.9f, 1.0f, 1.0f};
const Vec4 INK{0.08f, 0.08f, 0.1f, 1.0f};
// Pads are a thin slab; the rest of a place's height is its column of light.
constexpr float PAD_HEIGHT = 0.08f;

void Model(engine::GameObject& parent, const char* name, engine::Mesh* mesh, engine::Material* material,
           const Vec3& size, float centreY) {
    engine::GameObject& model = parent.engine().CreateObject(name, &parent.transform());
    model.transform().SetLocalPosition(Vec3(0.0f, centreY, 0.0f));
    model.transform().SetLocalScale(size);
    model.AddComponent<engine::MeshRenderer>(mesh, material).SetCastShadows(false);
}

} // namespace

TutorialContent::TutorialContent(engine::AssetStore& assets, TutorialTables tables) : tables_(std::move(tables)) {
    cube_ = &assets.CreateMesh("Tutorial Box");
    engine::Primitives::Cube(*cube_);
    targetMaterial_ = &assets.CreateMaterial("Tutorial Target");
    targetMaterial_->SetMainColor(TARGET_RED);
    targetMaterial_->SetFloat(engine::Material::EMISSION, 0.35f);
    padMaterial_ = &assets.CreateMaterial("Tutorial Pad", engine::Material::Shader::Unlit);
    padMaterial_->SetMainColor(PAD_GREEN);
    columnMaterial_ =
        &assets.CreateMaterial("Tutorial Column", engine::Material::Shader::Unlit, engine::Material::Blend::Additive);
    columnMaterial_->SetMainColor(COLUMN_GREEN);
    columnMaterial_->SetDoubleSided(true);
    template_ = {"Tutorial", true, [this](engine::GameObject& root) { Build(root); }};
}

std::unique_ptr<TutorialContent> TutorialContent::Load(engine::AssetStore& assets,
                                                       const std::filesystem::path& dataDir) {
    return std::make_unique<TutorialContent>(assets, TutorialTables::FromFile(dataDir / "tutorial.json"));
}

engine::Template TutorialContent::LoadTemplate(engine::AssetStore& assets, const std::filesystem::path& dataDir) {
    std::shared_ptr<const TutorialContent> content = Load(assets, dataDir);
    engine::Template t = content->tutorialTemplate();
    t.build = [content](engine::GameObject& root) { content->Build(root); };
    return t;
}

engine::GameObject& TutorialContent::MakeBox(engine::GameObject& root, const TutorialTables::Box& box, bool target,
                                             const std::string& name) const {
    const Vec3 size =
        box.size.x > 0.0f ? box.size : (target ? TutorialTables::TARGET_SIZE : TutorialTables::PLACE_SIZE);
    engine::GameObject& object = root.engine().CreateObject(name, &root.transform());
    object.transform().SetLocalPosition(box.position);
    object.transform().SetLocalRotation(engine::Math::Euler(Vec3(0.0f, box.rotationY, 0.0f)));
    // The volume stands on the floor: its centre is half its height up.
    object.AddComponent<engine::BoxCollider>(size, Vec3(0.0f, 0.5f * size.y, 0.0f)).SetIsTrigger(true);
    object.AddComponent<TutorialBox>();
    if (target) {
        Model(object, "Crate", cube_, targetMaterial_, size, 0.5f * size.y);
    } else {
        Model(object, "Pad", cube_, padMaterial_, Vec3(size.x, PAD_HEIGHT, size.z), 0.5f * PAD_HEIGHT);
        Model(object, "Column", cube_, columnMaterial_, Vec3(0.9f * size.x, size.y, 0.9f * size.z), 0.5f * size.y);
    }
    object.SetActive(false);
    return object;
}

void TutorialContent::Build(engine::GameObject& root) const {
    engine::Engine& world = root.engine();
    Tutorial& tutorial = root.AddComponent<Tutorial>();

    int targets = 0;
    int places = 0;
    for (const TutorialTables::Step& step : tables_.steps) {
        Tutorial::TutorialData data;
        data.tutorialTextValue = step.text;
        data.tutorialType = step.type;
        data.inputType = step.input;
        const bool target = step.type == Tutorial::TutorialType::ShootableTrigger;
        for (const TutorialTables::Box& box : step.boxes) {
            const std::string name =
                target ? "Target " + std::to_string(++targets) : "Place " + std::to_string(++places);
            data.tutorialBoxes.push_back(&MakeBox(root, box, target, name));
        }
        tutorial.tutorialData.push_back(std::move(data));
    }

    engine::GameObject& ui = world.CreateObject("Tutorial Interface", &root.transform());
    ui.AddComponent<engine::RectTransform>();
    engine::Canvas& canvas = ui.AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution(Vec2(1920.0f, 1080.0f));
    canvas.SetSortingOrder(SORTING_ORDER);

    // Under the enemy bar at the top edge, between the timer with its medal times and the pause button, clear
    // of the health bar and the controls.
    engine::RectTransform& panel = HudWidgets::Rect(ui.transform(), "Instruction Panel");
    panel.Set(Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(920.0f, 165.0f), Vec2(0.0f, -132.0f));
    panel.gameObject().AddComponent<engine::Image>().SetColor(PANEL);
    panel.gameObject().GetComponent<engine::Image>()->SetRaycastTarget(false);
    engine::RectTransform& instruction = HudWidgets::Rect(panel.transform(), "Instruction");
    instruction.Set(Vec2(0.0f), Vec2(1.0f), Vec2(0.5f), Vec2(-40.0f, -24.0f), Vec2(0.0f));
    engine::Text& text =
        HudWidgets::Label(instruction, tables_.steps.empty() ? "" : tables_.steps.front().text, 36.0f, WHITE);
    text.SetWrap(true);
    tutorial.tutorialText = &text;
    // Beside the step's own words, the keys or buttons of the device in use.
    engine::RectTransform& hintRect = HudWidgets::Rect(panel.transform(), "Control Hint");
    hintRect.Set(Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f), Vec2(0.5f, 1.0f), Vec2(920.0f, 54.0f), Vec2(0.0f, -4.0f));
    ControlHint& hint = hintRect.gameObject().AddComponent<ControlHint>();
    hint.text = &HudWidgets::Label(hintRect, "", 32.0f, HINT);
    hint.tutorial = &tutorial;

    engine::RectTransform& next = HudWidgets::Rect(ui.transform(), "Next Level Button");
    next.Set(Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f), Vec2(1.0f, 0.5f), Vec2(380.0f, 120.0f), Vec2(-40.0f, 120.0f));
    engine::Image& face = next.gameObject().AddComponent<engine::Image>();
    face.SetColor(BUTTON);
    engine::Button& button = next.gameObject().AddComponent<engine::Button>();
    button.SetTargetGraphic(&face);
    engine::RectTransform& caption = HudWidgets::Rect(next.transform(), "Text");
    caption.StretchToParent();
    HudWidgets::Label(caption, "NEXT LEVEL", 46.0f, INK);
    tutorial.nextLevelButton = &next.gameObject();
}

} // namespace content
