#pragma once
#include <filesystem>
#include <memory>
#include <span>

#include "content/tutorial/TutorialTables.h"
#include "content/ui/UiBinding.h"
#include "engine/core/Template.h"

namespace engine {
class AssetStore;
class Material;
class Mesh;
} // namespace engine

namespace content {

struct UiContent;

/// The tutorial of classic level 0: the object the level manager places as variant 0's enemy combo.
///
/// Its template makes "Tutorial" at the arena's origin with the Tutorial component and its steps; under it
/// every target (a red crate) and every place (a green pad with a glowing column), each a trigger volume with
/// a TutorialBox, hidden until its turn; and "Tutorial Interface", a canvas with the instruction panel at the
/// top of the screen and the "Next Level Button", hidden until the last step begins (both from tutorial.json of
/// the interface's layouts; the crates' and pads' colours are the theme's). It brings no enemies, so
/// the level's own ending never comes: the next-level button is the way on.
///
/// Keep the object while anything made from its template lives; the asset store must outlive it.
class TutorialContent {
  public:
    /// Sorting order of the tutorial's canvas: above the in-play interface, below pause and result panels.
    static constexpr int SORTING_ORDER = 6;
    /// The layout file of the tutorial's panels.
    static constexpr const char* LAYOUT = "tutorial.json";

    /// The elements the tutorial's code binds to.
    static std::span<const UiBinding> Bindings();

    /// Builds the template from the steps and the interface's data; the meshes and materials go into assets.
    TutorialContent(engine::AssetStore& assets, TutorialTables tables, std::shared_ptr<const UiContent> ui);
    TutorialContent(const TutorialContent&) = delete;
    TutorialContent& operator=(const TutorialContent&) = delete;

    /// Reads data/tutorial.json from dataDir and builds; throws std::runtime_error naming the problem.
    static std::unique_ptr<TutorialContent> Load(engine::AssetStore& assets, const std::filesystem::path& dataDir,
                                                 std::shared_ptr<const UiContent> ui);

    /// Reads data/tutorial.json from dataDir and returns the tutorial's template on its own: the template keeps
    /// the content it is built from alive for as long as any copy of it lives (assets must outlive them all).
    /// This is what a level's content puts in as the enemy combo of level 0, variant 0.
    static engine::Template LoadTemplate(engine::AssetStore& assets, const std::filesystem::path& dataDir,
                                         std::shared_ptr<const UiContent> ui);

    /// The tutorial, for ClassicLevelManager::LevelVariant::enemyComboPrefab of level 0, variant 0.
    const engine::Template& tutorialTemplate() const { return template_; }
    /// The steps it was built from.
    const TutorialTables& tables() const { return tables_; }
    /// The interface's theme and layouts its panels are built from.
    const UiContent& ui() const { return *ui_; }

  private:
    void Build(engine::GameObject& root) const;
    engine::GameObject& MakeBox(engine::GameObject& root, const TutorialTables::Box& box, bool target,
                                const std::string& name) const;

    TutorialTables tables_;
    std::shared_ptr<const UiContent> ui_;
    engine::Mesh* cube_ = nullptr;
    engine::Material* targetMaterial_ = nullptr;
    engine::Material* padMaterial_ = nullptr;
    engine::Material* columnMaterial_ = nullptr;
    engine::Template template_;
};

} // namespace content
