/*
 * Turns the table of tutorial steps into a template that creates the tutorial's objects in a
 * world. The constructor makes one cube mesh and three materials, shared by all the boxes, and a
 * template whose build function calls Build. Build goes through the steps in order, has MakeBox
 * create their boxes, then lays out the interface and gives the Tutorial component pointers to
 * both. The constructor's template refers to the content without owning it, while the one from
 * LoadTemplate shares ownership.
 */
#include "content/tutorial/TutorialContent.h"

#include <string>

#include "content/ui/UiContent.h"
#include "content/ui/UiKit.h"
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

using engine::Vec3;

// Build looks up the last three names again, so renaming one of those elements means changing it
// here, in Build and in the layout file.
constexpr UiBinding BINDINGS[] = {
    {TutorialContent::LAYOUT, "", "Instruction Panel", UiNeed::Object},
    {TutorialContent::LAYOUT, "", "Instruction", UiNeed::Text},
    {TutorialContent::LAYOUT, "", "Control Hint", UiNeed::Text},
    {TutorialContent::LAYOUT, "", "Next Level Button", UiNeed::Button},
};
// Pads are a thin slab; the rest of a place's height is its column of light.
constexpr float PAD_HEIGHT = 0.08f;

// The look is a child object of its own, so scaling the mesh to size leaves the parent, which
// carries the collider, unscaled. centreY lifts the mesh above the parent's origin, which lies on
// the floor.
void Model(engine::GameObject& parent, const char* name, engine::Mesh* mesh, engine::Material* material,
           const Vec3& size, float centreY) {
    engine::GameObject& model = parent.engine().CreateObject(name, &parent.transform());
    model.transform().SetLocalPosition(Vec3(0.0f, centreY, 0.0f));
    model.transform().SetLocalScale(size);
    model.AddComponent<engine::MeshRenderer>(mesh, material).SetCastShadows(false);
}

} // namespace

std::span<const UiBinding> TutorialContent::Bindings() { return BINDINGS; }

TutorialContent::TutorialContent(engine::AssetStore& assets, TutorialTables tables, std::shared_ptr<const UiContent> ui)
    : tables_(std::move(tables)), ui_(std::move(ui)) {
    // Read through the member: the parameter ui has been moved from and is null by now.
    const Theme& theme = ui_->theme;
    cube_ = &assets.CreateMesh("Tutorial Box");
    engine::Primitives::Cube(*cube_);
    targetMaterial_ = &assets.CreateMaterial("Tutorial Target");
    targetMaterial_->SetMainColor(theme.Colour("target-red"));
    targetMaterial_->SetFloat(engine::Material::EMISSION, 0.35f);
    padMaterial_ = &assets.CreateMaterial("Tutorial Pad", engine::Material::Shader::Unlit);
    padMaterial_->SetMainColor(theme.Colour("pad-green"));
    columnMaterial_ =
        &assets.CreateMaterial("Tutorial Column", engine::Material::Shader::Unlit, engine::Material::Blend::Additive);
    columnMaterial_->SetMainColor(theme.Colour("column-green"));
    // With both sides drawn, the column's far walls add their light too, and it can still be seen
    // from inside.
    columnMaterial_->SetDoubleSided(true);
    // The function holds a bare this. That is why the class cannot be copied or moved: a copied
    // template_ would still build from the first object.
    template_ = {"Tutorial", true, [this](engine::GameObject& root) { Build(root); }};
}

std::unique_ptr<TutorialContent> TutorialContent::Load(engine::AssetStore& assets, const std::filesystem::path& dataDir,
                                                       std::shared_ptr<const UiContent> ui) {
    return std::make_unique<TutorialContent>(assets, TutorialTables::FromFile(dataDir / "tutorial.json"),
                                             std::move(ui));
}

engine::Template TutorialContent::LoadTemplate(engine::AssetStore& assets, const std::filesystem::path& dataDir,
                                               std::shared_ptr<const UiContent> ui) {
    std::shared_ptr<const TutorialContent> content = Load(assets, dataDir, std::move(ui));
    engine::Template t = content->tutorialTemplate();
    // Replaces the copied function, which holds only a bare pointer, with one that shares
    // ownership. Without this the content would be destroyed on return, and a later build would
    // use a dead object. The content's own template_ keeps the bare pointer, so the content does
    // not keep itself alive.
    t.build = [content](engine::GameObject& root) { content->Build(root); };
    return t;
}

engine::GameObject& TutorialContent::MakeBox(engine::GameObject& root, const TutorialTables::Box& box, bool target,
                                             const std::string& name) const {
    // Testing x alone is enough for tables read by FromJson, where a size is either left out and
    // zero, or positive on all three axes. A place with no size becomes 2.4 × 1.5 × 2.4.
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
        // For a place of the default size the pad is 0.08 high with its centre at 0.04, and the
        // column is 2.16 wide and 1.5 high with its centre at 0.75, so a rim of the pad shows
        // around the light.
        Model(object, "Column", cube_, columnMaterial_, Vec3(0.9f * size.x, size.y, 0.9f * size.z), 0.5f * size.y);
    }
    object.SetActive(false);
    return object;
}

void TutorialContent::Build(engine::GameObject& root) const {
    engine::Engine& world = root.engine();
    Tutorial& tutorial = root.AddComponent<Tutorial>();

    // The counters run on over all the steps, so names do not repeat: two target steps with two
    // boxes each give "Target 1" to "Target 4".
    int targets = 0;
    int places = 0;
    for (const TutorialTables::Step& step : tables_.steps) {
        Tutorial::TutorialData data;
        data.tutorialTextValue = step.text;
        data.tutorialType = step.type;
        data.inputType = step.input;
        // Boxes of any other step type are made as places. Control steps from FromJson have no
        // boxes, so the loop below does nothing for them.
        const bool target = step.type == Tutorial::TutorialType::ShootableTrigger;
        for (const TutorialTables::Box& box : step.boxes) {
            const std::string name =
                target ? "Target " + std::to_string(++targets) : "Place " + std::to_string(++places);
            data.tutorialBoxes.push_back(&MakeBox(root, box, target, name));
        }
        // Added even when it has no boxes, so entry i here stays in line with step i of the table.
        tutorial.tutorialData.push_back(std::move(data));
    }

    engine::GameObject& ui = world.CreateObject("Tutorial Interface", &root.transform());
    ui.AddComponent<engine::RectTransform>();
    engine::Canvas& canvas = ui.AddComponent<engine::Canvas>();
    canvas.SetReferenceResolution(UiKit::REFERENCE);
    canvas.SetSortingOrder(SORTING_ORDER);

    // Under the enemy bar at the top edge, between the timer with its medal times and the pause button, clear
    // of the health bar and the controls.
    const LayoutView view = UiKit(ui_->theme, ui_->layouts, UiArt::Of(world)).Build(LAYOUT, ui.transform());
    engine::Text& text = view.Get<engine::Text>("Instruction");
    // The first instruction is in place as soon as the panel exists. The constructor also accepts
    // a table without steps, for which front() would be undefined.
    text.SetText(tables_.steps.empty() ? "" : tables_.steps.front().text);
    tutorial.tutorialText = &text;
    // Beside the step's own words, the keys or buttons of the device in use.
    ControlHint& hint = view.Object("Control Hint").AddComponent<ControlHint>();
    // The hint writes to a Text on the same element it is attached to, and it needs the Tutorial
    // component made at the start of Build.
    hint.text = &view.Get<engine::Text>("Control Hint");
    hint.tutorial = &tutorial;
    tutorial.nextLevelButton = &view.Object("Next Level Button");
}

} // namespace content
