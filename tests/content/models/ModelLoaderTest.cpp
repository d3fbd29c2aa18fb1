// The glTF reader on files a designer or a tool may have damaged: each is refused with a message that names the
// file and the fault, and a sound one reads into shared meshes and materials.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/models/ModelLoader.h"
#include "engine/core/GameObject.h"
#include "engine/render/AssetStore.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A small model: a node "Part" below a node "Root", drawing one triangle from a buffer file beside the model
// (three positions, three 16-bit indices and a stray one past them, then three colours as normalised bytes, the
// way some exporters write them), with a material "Paint".
struct Fixture {
    // The folder's name holds the process id, so test processes running side by side do not write
    // over each other. Two fixtures alive in one process would share it, and the first to be
    // destroyed would delete it for both.
    fs::path dir;
    Fixture() {
        dir = fs::temp_directory_path() / ("voltrun-model-test-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        const float positions[9] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};
        // The fourth index is the stray one. The sound model's index view covers 6 bytes and stops
        // before it. The case "index past the vertices" starts the accessor 2 bytes later and
        // widens the view to 8, so it reads 1, 2, 7, and 7 is past a mesh of 3 vertices.
        const std::uint16_t indices[4] = {0, 1, 2, 7};
        // The write order fixes the byte offsets that Model() names: 36 bytes of positions at 0, 8
        // of indices at 36, 12 of colours at 44, 56 in all. The stream closes when the constructor
        // ends, so the file is complete before a test reads it.
        std::ofstream out(dir / "part.bin", std::ios::binary);
        out.write(reinterpret_cast<const char*>(positions), sizeof positions);
        out.write(reinterpret_cast<const char*>(indices), sizeof indices);
        // Four bytes a corner: red, green, blue, all opaque. Read as normalised, 255 becomes 1.0,
        // so the second corner is (0, 1, 0, 1).
        const unsigned char colours[12] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255};
        out.write(reinterpret_cast<const char*>(colours), sizeof colours);
    }
    ~Fixture() {
        std::error_code ec;
        // The overload taking ec reports a failed removal there instead of throwing a
        // filesystem_error out of a destructor. The result is ignored, so a folder that cannot be
        // removed stays behind without failing the test.
        fs::remove_all(dir, ec);
    }

    // Parses a new document on each call, so a case can damage its own copy without touching the
    // next one's.
    static json Model() {
        // Cases reach into this by position: accessors 0, 1 and 2 are positions, indices and
        // colours, so one pushed after them becomes accessor 3. The views cover bytes 0 to 36, 36
        // to 42 and 44 to 56, and the gap of 2 bytes is the stray index. A change to the
        // constructor's arrays has to be repeated in these offsets and lengths.
        return json::parse(R"({
          "asset": {"version": "2.0"},
          "scene": 0,
          "scenes": [{"nodes": [0]}],
          "nodes": [{"name": "Root", "children": [1]},
                    {"name": "Part", "mesh": 0, "translation": [1.0, 2.0, 3.0], "scale": [2.0, 2.0, 2.0]}],
          "meshes": [{"name": "Triangle", "primitives": [{"attributes": {"POSITION": 0, "COLOR_0": 2}, "indices": 1, "material": 0}]}],
          "materials": [{"name": "Paint", "pbrMetallicRoughness": {"baseColorFactor": [0.25, 0.5, 0.75, 1.0]}}],
          "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                         "min": [0, 0, 0], "max": [1, 1, 1]},
                        {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"},
                        {"bufferView": 2, "componentType": 5121, "normalized": true, "count": 3, "type": "VEC4"}],
          "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36},
                          {"buffer": 0, "byteOffset": 36, "byteLength": 6},
                          {"buffer": 0, "byteOffset": 44, "byteLength": 12}],
          "buffers": [{"uri": "part.bin", "byteLength": 56}]
        })");
    }

    fs::path Write(const std::string& name, const std::string& text) const {
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // whole before its path is returned. Opening it empties a file of the same name, and
        // binary mode keeps bytes such as "\r\n" unchanged on every platform.
        std::ofstream(dir / name, std::ios::binary) << text;
        return dir / name;
    }
};

// The message of the refusal of file, or "" when it was read.
std::string Refusal(const fs::path& file) {
    // A new store for each call, because a store reads a path once and then hands back the same
    // model. The damaged cases all use one path, so a store kept between them could answer with an
    // earlier case's model.
    engine::AssetStore assets;
    try {
        content::ModelLoader::Load(assets, file);
    } catch (const std::runtime_error& e) {
        // Only a std::runtime_error counts as a refusal. Another type, such as the JSON library's
        // own exceptions, which derive directly from std::exception, passes through and fails the
        // test. The text is copied into the returned string before the exception is destroyed.
        return e.what();
    }
    // An accepted file cannot pass for a refused one: no path or fault text is found in an empty
    // string, so the caller's checks fail.
    return "";
}

TEST(ModelLoader, ASoundFileReadsIntoTheEnginesAxesAndItsObjectsShareMeshAndMaterial) {
    Fixture f;
    const fs::path file = f.Write("sound.gltf", Fixture::Model().dump());
    engine::AssetStore assets;
    const engine::Model& model = content::ModelLoader::Load(assets, file);
    // Compares addresses, not contents: a second read that built an equal model would fail here.
    EXPECT_EQ(&content::ModelLoader::Load(assets, file), &model) << "read once per store";

    // A node is found by the names from the scene's root down to it, joined by slashes.
    const engine::Model::Node* part = model.Find("Root/Part");
    // Asserted rather than expected, since the lines below dereference the pointer.
    ASSERT_NE(part, nullptr);
    // glTF's +X is the model's left, the engine's -X.
    EXPECT_EQ(part->position, engine::Vec3(-1.0f, 2.0f, 3.0f));
    // Mirroring the x axis flips the sign of a translation's x but leaves a scale as it was.
    EXPECT_EQ(part->scale, engine::Vec3(2.0f));
    // The node's mesh has one primitive, which becomes one draw. The assertion guards the access
    // to draws[0].
    ASSERT_EQ(part->draws.size(), 1u);
    const engine::Mesh& mesh = *part->draws[0].mesh;
    // The buffer's (1, 0, 0) is mirrored and nothing more. The node's placement is not worked into
    // the vertices: with its scale of 2 and its x of -1 this corner would be at x = -3.
    EXPECT_EQ(mesh.vertices()[0], engine::Vec3(-1.0f, 0.0f, 0.0f));
    // The triangle still faces the way it did: its corners run the other way round once mirrored.
    EXPECT_EQ(mesh.indices(), (std::vector<std::uint32_t>{0, 2, 1}));
    ASSERT_EQ(mesh.colors().size(), 3u);
    // The bytes 0, 255, 0, 255 come out as exactly 0 and 1, so an exact comparison holds.
    EXPECT_EQ(mesh.colors()[1], engine::Vec4(0.0f, 1.0f, 0.0f, 1.0f));

    voltrun::TestWorld tw;
    engine::GameObject& a = tw->CreateObject("A");
    engine::GameObject& b = tw->CreateObject("B");
    // Both objects are given the model's own material list, which is what lets the material
    // pointers below be equal.
    model.Instantiate(a, model.Materials());
    model.Instantiate(b, model.Materials());
    // The path starts below the object, so "Root" is a child of A and not A itself.
    const auto* ra = a.transform().Find("Root/Part")->gameObject().GetComponent<engine::MeshRenderer>();
    const auto* rb = b.transform().Find("Root/Part")->gameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(ra, nullptr);
    ASSERT_NE(rb, nullptr);
    // Pointer equality again: two meshes with the same contents would not do.
    EXPECT_EQ(ra->mesh(), rb->mesh());
    EXPECT_EQ(ra->material(), rb->material());
    EXPECT_EQ(ra->material()->name(), "Paint");
    // The file's colour arrives unchanged. Its components are exact in binary floating point, so
    // no tolerance is needed.
    EXPECT_EQ(ra->material()->inputs().color, engine::Vec4(0.25f, 0.5f, 0.75f, 1.0f));
}

// The small model with one more item of a kind ("nodes", "meshes", ...) than a file may have: copies of its first.
std::string Many(const char* kind) {
    json m = Fixture::Model();
    // A copy, not a reference, because the next line replaces the array it comes from.
    const json first = m[kind][0];
    m[kind] = json::array();
    // The <= makes one more than the limit, 4097 for a limit of 4096, the smallest count that must
    // be refused. The copied nodes all name node 1 as their child, node 1 included, so the
    // expected message also requires the count to be checked before the tree is walked.
    for (std::size_t i = 0; i <= content::ModelLoader::MAX_ITEMS; ++i) m[kind].push_back(first);
    return m.dump();
}

// The small model's buffer with its first position's x not a number.
std::string NotANumberBuffer() {
    const float positions[9] = {std::nanf(""), 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    // The fourth index is unused but keeps its 2 bytes, so the colours still start at 44 and the
    // model's views fit this buffer too.
    const std::uint16_t indices[4] = {0, 1, 2, 0};
    const unsigned char colours[12] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255};
    // The length is passed because the data holds zero bytes, at which a string built from the
    // pointer alone would stop.
    std::string bytes(reinterpret_cast<const char*>(positions), sizeof positions);
    bytes.append(reinterpret_cast<const char*>(indices), sizeof indices);
    bytes.append(reinterpret_cast<const char*>(colours), sizeof colours);
    return bytes;
}

// Each case changes the sound model, or replaces its text, and Refusal must return a message
// holding both the path and the expected fault.
TEST(ModelLoader, DamagedFilesAreRefusedNamingTheFileAndTheFault) {
    Fixture f;
    const struct Case {
        const char* name;
        // A function rather than a finished string, so that a case can use the fixture's folder or
        // first write a second file, as the one with nan.bin does. It runs only when the loop
        // reaches its case.
        std::function<std::string()> text;
        // A part of the message, not all of it. Where a file breaks two rules it also fixes which
        // is reported: an accessor of (1 << 20) + 1 elements overruns its 36-byte view as well,
        // yet the element limit must be the one named.
        const char* fault;
    } cases[] = {
        {"truncated JSON", [] { const std::string t = Fixture::Model().dump(); return t.substr(0, t.size() / 2); },
         "is not a glTF 2.0 file"},
        {"not JSON at all", [] { return std::string("\x89PNG\r\n", 6); }, "is not a glTF 2.0 file"},
        {"bad accessor index", [] { json m = Fixture::Model(); m["meshes"][0]["primitives"][0]["attributes"]["POSITION"] = 7; return m.dump(); },
         "accessor 7, which does not exist"},
        {"index past the vertices", [] { json m = Fixture::Model(); m["accessors"][1]["byteOffset"] = 2; m["bufferViews"][1]["byteLength"] = 8; return m.dump(); },
         "holds index 7, past the 3 vertices"},
        {"index count not in threes", [] { json m = Fixture::Model(); m["accessors"][1]["count"] = 2; return m.dump(); },
         "index count that is not a multiple of 3"},
        {"buffer too short for its view", [] { json m = Fixture::Model(); m["bufferViews"][0]["byteLength"] = 400; return m.dump(); },
         "reaches past the end of its buffer"},
        {"accessor past its view", [] { json m = Fixture::Model(); m["accessors"][0]["count"] = 30; return m.dump(); },
         "reaches past the end of its buffer view"},
        {"accessor of the wrong kind", [] { json m = Fixture::Model(); m["accessors"][0]["type"] = "VEC2"; return m.dump(); },
         "POSITION must be VEC3 of floats"},
        {"colours as integers not marked normalised", [] { json m = Fixture::Model(); m["accessors"][2]["normalized"] = false; return m.dump(); },
         "COLOR_0 must be VEC4 of floats or normalised integers"},
        {"missing buffer file", [] { json m = Fixture::Model(); m["buffers"][0]["uri"] = "gone.bin"; return m.dump(); },
         "is not a glTF 2.0 file"},
        {"buffer outside the model's folder", [] { json m = Fixture::Model(); m["buffers"][0]["uri"] = "../part.bin"; return m.dump(); },
         "is not a glTF 2.0 file"},
        // Both name the real part.bin, so only the folder guard refuses them.
        {"buffer reached by climbing out of the folder and back in", [&f] { json m = Fixture::Model(); m["buffers"][0]["uri"] = "../" + f.dir.filename().string() + "/part.bin"; return m.dump(); },
         "is not a glTF 2.0 file"},
        {"buffer named by an absolute path", [&f] { json m = Fixture::Model(); m["buffers"][0]["uri"] = (f.dir / "part.bin").string(); return m.dump(); },
         "is not a glTF 2.0 file"},
        {"child node that does not exist", [] { json m = Fixture::Model(); m["nodes"][0]["children"] = {5}; return m.dump(); },
         "node index 5 does not exist"},
        {"node that is its own child", [] { json m = Fixture::Model(); m["nodes"][1]["children"] = {0}; return m.dump(); },
         "appears more than once"},
        {"material that does not exist", [] { json m = Fixture::Model(); m["meshes"][0]["primitives"][0]["material"] = 3; return m.dump(); },
         "material 3, which does not exist"},
        {"colour out of range", [] { json m = Fixture::Model(); m["materials"][0]["pbrMetallicRoughness"]["baseColorFactor"] = {2, 0, 0, 1}; return m.dump(); },
         "baseColorFactor is out of range"},
        {"points instead of triangles", [] { json m = Fixture::Model(); m["meshes"][0]["primitives"][0]["mode"] = 0; return m.dump(); },
         "is not a triangle list"},
        {"rotation that is not a rotation", [] { json m = Fixture::Model(); m["nodes"][1]["rotation"] = {0, 0, 0, 0}; return m.dump(); },
         "is not a unit quaternion"},
        {"elements overlapping in their view", [] { json m = Fixture::Model(); m["bufferViews"][0]["byteStride"] = 8; return m.dump(); },
         "byte stride out of range"},
        {"node placed by a matrix", [] { json m = Fixture::Model(); m["nodes"][0]["matrix"] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}; return m.dump(); },
         "is placed by a matrix"},
        {"no scene", [] { json m = Fixture::Model(); m.erase("scenes"); m.erase("scene"); return m.dump(); },
         "has no scene"},
        {"default scene that does not exist", [] { json m = Fixture::Model(); m["scene"] = 3; return m.dump(); },
         "the default scene 3 does not exist"},
        {"too many nodes", [] { return Many("nodes"); }, "more than 4096 nodes"},
        {"too many meshes", [] { return Many("meshes"); }, "more than 4096 meshes"},
        {"too many materials", [] { return Many("materials"); }, "more than 4096 materials"},
        {"too many accessors", [] { return Many("accessors"); }, "more than 4096 accessors"},
        {"too many buffer views", [] { return Many("bufferViews"); }, "more than 4096 buffer views"},
        {"too many buffers", [] { return Many("buffers"); }, "more than 4096 buffers"},
        {"node tree too deep", [] { json m = Fixture::Model(); m["nodes"] = json::array(); for (int i = 0; i <= 64; ++i) m["nodes"].push_back({{"name", "N"}, {"children", {i + 1}}}); m["nodes"].push_back({{"name", "Leaf"}}); return m.dump(); },
         "the node tree is deeper than 64"},
        {"sparse accessor", [] { json m = Fixture::Model(); m["accessors"][0]["sparse"] = {{"count", 1}, {"indices", {{"bufferView", 1}, {"componentType", 5123}}}, {"values", {{"bufferView", 0}}}}; return m.dump(); },
         "is sparse, which the game does not read"},
        {"more vertices than a mesh may have", [] { json m = Fixture::Model(); m["accessors"][0]["count"] = (1 << 20) + 1; return m.dump(); },
         "has more than 1048576 elements"},
        {"accessor of a buffer view that does not exist", [] { json m = Fixture::Model(); m["accessors"][0]["bufferView"] = 9; return m.dump(); },
         "names buffer view 9, which does not exist"},
        {"no POSITION", [] { json m = Fixture::Model(); m["meshes"][0]["primitives"][0]["attributes"].erase("POSITION"); return m.dump(); },
         "has no POSITION"},
        {"fewer normals than positions", [] { json m = Fixture::Model(); m["accessors"].push_back({{"bufferView", 0}, {"componentType", 5126}, {"count", 2}, {"type", "VEC3"}}); m["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] = 3; return m.dump(); },
         "NORMAL does not match POSITION's count"},
        {"fewer texture coordinates than positions", [] { json m = Fixture::Model(); m["accessors"].push_back({{"bufferView", 0}, {"componentType", 5126}, {"count", 2}, {"type", "VEC2"}}); m["meshes"][0]["primitives"][0]["attributes"]["TEXCOORD_0"] = 3; return m.dump(); },
         "TEXCOORD_0 does not match POSITION's count"},
        {"fewer colours than positions", [] { json m = Fixture::Model(); m["accessors"][2]["count"] = 2; return m.dump(); },
         "COLOR_0 does not match POSITION's count"},
        {"colours of two numbers", [] { json m = Fixture::Model(); m["accessors"][2]["type"] = "VEC2"; return m.dump(); },
         "COLOR_0 must be VEC3 or VEC4"},
        {"indices that are not scalars", [] { json m = Fixture::Model(); m["accessors"][1]["type"] = "VEC3"; return m.dump(); },
         "must be SCALAR"},
        {"indices as floats", [] { json m = Fixture::Model(); m["accessors"][1]["componentType"] = 5126; return m.dump(); },
         "must be unsigned bytes, shorts or ints"},
        {"position that is not a number", [&f] { f.Write("nan.bin", NotANumberBuffer()); json m = Fixture::Model(); m["buffers"][0]["uri"] = "nan.bin"; return m.dump(); },
         "POSITION holds a number out of range"},
        {"unknown alphaMode", [] { json m = Fixture::Model(); m["materials"][0]["alphaMode"] = "GLOW"; return m.dump(); },
         "has an unknown alphaMode"},
        {"unknown blend", [] { json m = Fixture::Model(); m["materials"][0]["extras"] = {{"blend", "glow"}}; return m.dump(); },
         "has an unknown extras blend"},
        {"render queue out of range", [] { json m = Fixture::Model(); m["materials"][0]["extras"] = {{"renderQueue", 20000}}; return m.dump(); },
         "has a renderQueue out of range"},
        {"render queue between two", [] { json m = Fixture::Model(); m["materials"][0]["extras"] = {{"renderQueue", 1.5}}; return m.dump(); },
         "has a renderQueue out of range"},
        {"emissive colour out of range", [] { json m = Fixture::Model(); m["materials"][0]["emissiveFactor"] = {0, 3, 0}; return m.dump(); },
         "emissiveFactor is out of range"},
        {"mesh that does not exist", [] { json m = Fixture::Model(); m["nodes"][1]["mesh"] = 4; return m.dump(); },
         "names mesh 4, which does not exist"},
        {"translation far out", [] { json m = Fixture::Model(); m["nodes"][1]["translation"] = {1e9, 0, 0}; return m.dump(); },
         "translation is out of range"},
        {"scale of two numbers", [] { json m = Fixture::Model(); m["nodes"][1]["scale"] = {2, 2}; return m.dump(); },
         "scale must have 3 numbers"},
        {"rotation of three numbers", [] { json m = Fixture::Model(); m["nodes"][1]["rotation"] = {0, 0, 1}; return m.dump(); },
         "rotation must have 4 numbers"},
    };
    for (const Case& c : cases) {
        // Adds the case's name to failures in this round of the loop, which would otherwise all
        // point at the same lines.
        SCOPED_TRACE(c.name);
        const fs::path file = f.Write("damaged.gltf", c.text());
        const std::string message = Refusal(file);
        // Expected rather than asserted, so one wrong message does not keep the later cases from
        // running.
        EXPECT_NE(message.find(file.string() + ": "), std::string::npos) << message;
        EXPECT_NE(message.find(c.fault), std::string::npos) << message;
    }
    // The folder exists and only the model is absent. This has a message of its own, while a
    // missing buffer file is reported as "is not a glTF 2.0 file".
    const std::string missing = Refusal(f.dir / "absent.gltf");
    EXPECT_NE(missing.find((f.dir / "absent.gltf").string() + ": the model file cannot be read"), std::string::npos)
        << missing;
}

TEST(ModelLoader, AMissingNodeOrMaterialIsRefusedByName) {
    Fixture f;
    engine::AssetStore assets;
    const fs::path file = f.Write("named.gltf", Fixture::Model().dump());
    const engine::Model& model = content::ModelLoader::Load(assets, file);
    EXPECT_NO_THROW(content::ModelLoader::Require(model, {"Root", "Root/Part"}));
    // Caught by hand because the whole message is compared, which EXPECT_THROW does not do.
    try {
        // The first path exists and the second does not, so the message must pick out the one that
        // is missing, given in full with its space.
        content::ModelLoader::Require(model, {"Root", "Root/Barrel/Spawn Point"});
        // Without this line the test would pass when Require throws nothing.
        ADD_FAILURE() << "a missing node was accepted";
    } catch (const std::runtime_error& e) {
        // Require is given only the model, so the path in the message has to come from what the
        // model kept when it was loaded.
        EXPECT_EQ(std::string(e.what()), file.string() + ": node \"Root/Barrel/Spawn Point\" is missing");
    }
    // The model's one material is "Paint". Here only the exception's type is checked, not its
    // text.
    EXPECT_THROW(content::ModelLoader::RequireMaterial(model, "Robot"), std::runtime_error);
}

} // namespace
