// The game's own models in data/models, read through the real content: every model loads with the nodes the code
// finds by name, a copy of the data with a damaged or incomplete model is refused at start-up naming the file,
// and an enemy's look is changed by changing its model file alone.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/Content.h"
#include "content/GameTables.h"
#include "content/levels/LevelContent.h"
#include "content/models/ModelFiles.h"
#include "content/robot/RobotContent.h"
#include "content/enemies/EnemyTemplates.h"
#include "engine/anim/AnimationModule.h"
#include "engine/core/Paths.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/AssetStore.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/PlayerCreator.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A copy of the game's data folder that a test may change; removed afterwards.
struct DataCopy {
    fs::path dir;
    DataCopy() {
        // The process id keeps test processes that run side by side out of each other's folder.
        // Within one process each copy gets the same path, so two copies must not be alive at
        // once: the second would wipe the first.
        dir = fs::temp_directory_path() / ("voltrun-models-data-" + std::to_string(::getpid()));
        // A run that was cut short can leave a folder under the same id; its files must not mix
        // with the fresh copy.
        fs::remove_all(dir);
        fs::copy(engine::Paths::GameDataDir(), dir, fs::copy_options::recursive);
    }
    ~DataCopy() {
        std::error_code ec;
        // Given an error code, remove_all reports a failure through it instead of throwing out of
        // a destructor, which would end the program.
        fs::remove_all(dir, ec);
    }
    fs::path Model(const char* file) const { return content::ModelFiles::Folder(dir) / file; }
    json Read(const char* file) const {
        std::ifstream in(Model(file));
        return json::parse(in);
    }
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before the content is loaded from it.
    void Write(const char* file, const json& model) const { std::ofstream(Model(file)) << model.dump(2); }
    // The node named name in a model's JSON.
    static json& Node(json& model, const std::string& name) {
        // A node without a name reads as the empty string and is passed over. The reference
        // returned points into model, so assigning through it changes the JSON that the caller
        // writes back.
        for (json& n : model["nodes"])
            if (n.value("name", "") == name) return n;
        throw std::runtime_error("no node " + name);
    }
};

// Loads level content from a chosen data folder and builds its templates in a test world. The
// modules are declared before the world, so they are destroyed after it.
class GameModels : public ::testing::Test {
  protected:
    engine::PhysicsWorld physics;
    engine::NavWorld nav;
    engine::AnimationModule animation;
    voltrun::TestWorld tw;
    engine::AssetStore assets;

    GameModels() {
        tw->AddModule(&physics);
        tw->AddModule(&nav);
        tw->AddModule(&animation);
    }
    // This body runs before any member is destroyed, so the world is still whole when the modules
    // leave it, last added first.
    ~GameModels() override {
        tw->RemoveModule(&animation);
        tw->RemoveModule(&nav);
        tw->RemoveModule(&physics);
    }
    std::shared_ptr<content::LevelContent> Load(const fs::path& dataDir) {
        return content::LevelContent::Load(assets, std::make_shared<const content::GameTables>(content::GameTables::Load(dataDir)),
                                           dataDir);
    }
    // Null stands both for a path that leads nowhere and for a node without a renderer, so one
    // check covers both.
    static const engine::MeshRenderer* Drawn(engine::GameObject& root, const char* path) {
        engine::Transform* t = root.transform().Find(path);
        return t ? t->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
    }
};

TEST_F(GameModels, EveryModelLoadsWithTheNodesTheGameFindsInIt) {
    const std::shared_ptr<content::LevelContent> content = Load(engine::Paths::GameDataDir());
    const content::RobotContent& robot = content->robot();

    engine::GameObject& r = tw->Instantiate(robot.robotTemplate());
    ASSERT_NE(r.transform().Find(PlayerCreator::BODY_PATH), nullptr);
    // The robot's left leg is on its left: the files' axes are turned into the engine's.
    EXPECT_LT(r.transform().Find("Ball/Armature/B_Root/B_Leg_L")->localPosition().x, 0.0f);
    const engine::MeshRenderer* shell = Drawn(r, "Ball/Armature/B_Root/Shell");
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->material(), &robot.robotMaterial()) << "the skinned material takes the \"Robot\" slot";
    const engine::MeshRenderer* visor = Drawn(r, "Ball/Armature/B_Root/B_Body/Visor");
    ASSERT_NE(visor, nullptr);

    for (int w = 0; w < 3; ++w)
        for (bool left : {true, false}) {
            engine::GameObject& c = tw->Instantiate(robot.weapons().chamber(static_cast<WeaponName>(w), left));
            // The path comes from the game's own SpawnPointPath, so renaming the node in a
            // chamber's file alone fails here.
            EXPECT_NE(c.transform().Find(PlayerCreator::SpawnPointPath(static_cast<WeaponName>(w), left)), nullptr);
            const engine::MeshRenderer* housing =
                Drawn(c, left ? "B_Left_Barrell_Holder/Housing" : "B_Right_Barrell_Holder/Housing");
            ASSERT_NE(housing, nullptr);
            EXPECT_EQ(housing->material(), &robot.robotMaterial());
        }
    for (const engine::Template* shot : {&robot.weapons().bullet(), &robot.weapons().enemyBullet(), &robot.weapons().grenade()})
        EXPECT_NE(tw->Instantiate(*shot).GetComponent<engine::MeshRenderer>(), nullptr) << shot->name;
    engine::GameObject& blade = tw->Instantiate(robot.weapons().blade());
    const float length = robot.weapons().tuning().blade.length;
    // The glow's centre lies halfway along the blade: a tuned length of 2 would put it at z 1.
    EXPECT_FLOAT_EQ(blade.transform().Find("Glow")->localPosition().z, length * 0.5f) << "stretched to the tuned blade";

    // The rows follow the numeric values of ZombieType, since the loop below casts its index to
    // that type; reordering the enum means reordering the rows.
    const char* const parts[6][3] = {{"Body/Torso", "Body/Eye L", "Body/Tread R"},
                                     {"Body/Torso", "Body/Head", "Body/Leg L"},
                                     {"Body/Tower", "Body/Ring/Halo", "Body/Ring/Orb"},
                                     {"Body/Tower", "Body/Ring/Halo", "Body/Ring/Orb"},
                                     {"Body/Turret", "Body/Sight", "Barrel/Tube"},
                                     {"Body/Turret", "Tube L/Tube", "Tube R/Tube"}};
    for (int type = 0; type < 6; ++type) {
        engine::GameObject& enemy = tw->Instantiate(content->enemies().Enemy(static_cast<ZombieType>(type)));
        for (const char* part : parts[type]) EXPECT_NE(Drawn(enemy, part), nullptr) << type << " " << part;
        EXPECT_NE(enemy.transform().Find("Impact"), nullptr);
    }
    engine::GameObject& creeper = tw->Instantiate(content->enemies().Enemy(ZombieType::Creeper));
    // A unit cube is one mesh however many models draw it, so it is drawn in one batch.
    EXPECT_EQ(Drawn(creeper, "Body/Torso")->mesh(), visor->mesh());
    engine::GameObject& missile = tw->Instantiate(content->enemies().missile());
    EXPECT_NE(Drawn(missile, "Shell"), nullptr);
}

TEST_F(GameModels, TheStartUpRefusesADamagedOrIncompleteModelNamingTheFile) {
    // Each case damages one file in a fresh copy of the data; message is the text that must follow
    // the file's full path in the error.
    const struct Case {
        const char* file;
        std::function<void(const DataCopy&)> damage;
        std::string message;
    } cases[] = {
        {content::ModelFiles::CREEPER,
         [](const DataCopy& d) {
             json m = d.Read(content::ModelFiles::CREEPER);
             DataCopy::Node(m, "Body")["name"] = "Hull";
             d.Write(content::ModelFiles::CREEPER, m);
         },
         ": node \"Body\" is missing"},
        {content::ModelFiles::ROBOT,
         [](const DataCopy& d) {
             json m = d.Read(content::ModelFiles::ROBOT);
             // One node is renamed, yet the error is expected to give the whole path from the
             // model's root, which shows where the node belongs.
             DataCopy::Node(m, "B_Body")["name"] = "Torso";
             d.Write(content::ModelFiles::ROBOT, m);
         },
         ": node \"Ball/Armature/B_Root/B_Body\" is missing"},
        {content::ModelFiles::Chamber(1, false),
         [](const DataCopy& d) {
             json m = d.Read(content::ModelFiles::Chamber(1, false));
             DataCopy::Node(m, "Spawn Point")["name"] = "Muzzle";
             d.Write(content::ModelFiles::Chamber(1, false), m);
         },
         ": node \"B_Right_Barrell_Holder/B_Right_Barrells/Right Grenade Barrel/Spawn Point\" is missing"},
        {content::ModelFiles::SHOOTER, [](const DataCopy& d) { fs::remove(d.Model(content::ModelFiles::SHOOTER)); },
         ": the model file cannot be read"},
        {content::ModelFiles::MISSILER,
         [](const DataCopy& d) {
             std::ifstream in(d.Model(content::ModelFiles::MISSILER));
             std::stringstream text;
             text << in.rdbuf();
             in.close();
             // The first 900 characters are a JSON text that breaks off midway, so the file is
             // refused as a whole and no node is named.
             std::ofstream(d.Model(content::ModelFiles::MISSILER)) << text.str().substr(0, 900);
         },
         ": is not a glTF 2.0 file"},
        {content::ModelFiles::WALL,
         [](const DataCopy& d) {
             json m = d.Read(content::ModelFiles::WALL);
             // The accessor now claims 1000 positions. At three floats of 4 bytes each that is
             // 12000 bytes, more than the buffer view holds, so the loader has to compare the
             // count with the view before it reads.
             m["accessors"][0]["count"] = 1000;
             d.Write(content::ModelFiles::WALL, m);
         },
         ": mesh 0 primitive 0 POSITION reaches past the end of its buffer view"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A new copy for each case, so that damage does not add up. It is removed at the end of
        // the pass, before the next one claims the same folder.
        DataCopy data;
        c.damage(data);
        voltrun::TestWorld world;
        try {
            content::RegisterAll(world.world(), data.dir);
            // ADD_FAILURE records the failure without throwing, so the catch below does not
            // swallow it and the remaining cases still run.
            ADD_FAILURE() << "the damaged model was accepted";
        } catch (const std::runtime_error& e) {
            // Path and message are searched for as one piece, so an error that names another file
            // fails even if its wording matches.
            EXPECT_NE(std::string(e.what()).find(data.Model(c.file).string() + c.message), std::string::npos) << e.what();
        }
    }
}

TEST_F(GameModels, ChangingAnEnemysModelFileChangesTheEnemyBuiltFromIt) {
    DataCopy data;
    json creeper = data.Read(content::ModelFiles::CREEPER);
    for (json& m : creeper["materials"])
        if (m["name"] == "Creeper Hull") m["pbrMetallicRoughness"]["baseColorFactor"] = {0.1, 0.2, 0.9, 1.0};
    DataCopy::Node(creeper, "Torso")["scale"] = {1.2, 0.55, 0.75};
    data.Write(content::ModelFiles::CREEPER, creeper);

    const std::shared_ptr<content::LevelContent> changed = Load(data.dir);
    engine::GameObject& enemy = tw->Instantiate(changed->enemies().Enemy(ZombieType::Creeper));
    const engine::MeshRenderer* torso = Drawn(enemy, "Body/Torso");
    ASSERT_NE(torso, nullptr);
    EXPECT_EQ(torso->material()->inputs().color, engine::Vec4(0.1f, 0.2f, 0.9f, 1.0f));
    EXPECT_EQ(torso->transform().localScale(), engine::Vec3(1.2f, 0.55f, 0.75f));
    // The same pointer, not just an equal colour: both parts are drawn with one material, so the
    // single edit above recolours both.
    EXPECT_EQ(Drawn(enemy, "Body/Head")->material(), torso->material()) << "the head shares the hull";

    // The game's own data still builds the green creeper.
    engine::AssetStore other;
    // Loaded through a second store, so nothing that the first load left in assets can stand in
    // for the game's own files.
    const std::shared_ptr<content::LevelContent> original = content::LevelContent::Load(
        other, std::make_shared<const content::GameTables>(content::GameTables::Load(engine::Paths::GameDataDir())),
        engine::Paths::GameDataDir());
    engine::GameObject& green = tw->Instantiate(original->enemies().Enemy(ZombieType::Creeper));
    EXPECT_EQ(Drawn(green, "Body/Torso")->material()->inputs().color, engine::Vec4(0.35f, 0.8f, 0.3f, 1.0f));
}

} // namespace
