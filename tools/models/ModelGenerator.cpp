// Writes the game's first models, data/models/*.gltf with their buffers beside them in *.bin, from the part lists
// below: each model is a tree of named nodes (bones, mount points) and parts, each part a unit primitive placed,
// turned and scaled, drawn with a named material. The game reads the files, not this program; run it (make models) only to make the files again from
// these lists, which overwrites any change made to them in a 3D tool.
//
//     voltrun_models DATA_DIR     reads DATA_DIR/enemies.json and weapons.json, writes DATA_DIR/models/
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <tiny_gltf.h>

#include "content/enemies/EnemyTuning.h"
#include "content/models/GltfAxes.h"
#include "content/models/ModelFiles.h"
#include "content/weapons/WeaponTuning.h"
#include "engine/render/Mesh.h"
#include "engine/render/Primitives.h"

namespace {

using content::GltfAxes;
using engine::Vec3;
using engine::Vec4;

// The shortest decimal that reads back as the same float, so the files say 0.72 where the lists say 0.72f.
double Decimal(float value) {
    // Minus zero compares equal to zero, so it leaves here as plain 0 and no "-0" reaches a file.
    if (value == 0.0f) return 0.0; // a mirrored zero too
    // A float's shortest form needs at most about 15 characters, such as -1.1754944e-38, so 32
    // leaves room for the terminator.
    char text[32];
    // to_chars writes no terminating zero, and strtod needs one, so it is put at result.ptr below.
    const auto result = std::to_chars(text, text + sizeof text, value);
    *result.ptr = '\0';
    // Parsing the text gives the double nearest to 0.72; a plain cast of 0.72f would give
    // 0.7200000286 and print all those digits.
    return std::strtod(text, nullptr);
}

// Turns a Y-axis primitive to lie along Z (a quarter turn about X), normals included.
void LayAlongZ(engine::Mesh& mesh) {
    // The turn carries +Y to +Z, so for a shape laid this way the z of a part's scale is its
    // length, and x and y are its thickness.
    const engine::Quat turn = engine::Math::Euler(90.0f, 0.0f, 0.0f);
    for (Vec3& v : mesh.vertices()) v = turn * v;
    // The turn neither scales nor shears, so normals take the same quaternion as the vertices and
    // keep their length.
    for (Vec3& n : mesh.normals()) n = turn * n;
    mesh.MarkChanged();
}

// The shapes parts are made of, each a unit primitive (the meshes the game drew before it read models).
struct Shape {
    // Also the key under which ModelWriter keeps the geometry: two shapes with one name in the
    // same writer would both get the mesh of whichever was used first.
    const char* name;
    // Fills an empty mesh. A writer calls it only when it first meets the name, so it must give
    // the same result wherever the shape is used.
    std::function<void(engine::Mesh&)> make;
};

// Radius 0.5 makes the sphere 1 across, so a part's scale reads directly as its size: Vec3(0.09f)
// gives a ball 0.09 wide.
const Shape SPHERE{"Sphere", [](engine::Mesh& m) { engine::Primitives::Sphere(m, 0.5f, 20, 14); }};
const Shape CUBE{"Cube", [](engine::Mesh& m) { engine::Primitives::Cube(m); }};
const Shape CYLINDER{"Cylinder", [](engine::Mesh& m) { engine::Primitives::Cylinder(m, 0.5f, 1.0f, 16); }};
const Shape CYLINDER_Z{"Cylinder Z", [](engine::Mesh& m) {
                           engine::Primitives::Cylinder(m, 0.5f, 1.0f, 16);
                           LayAlongZ(m);
                       }};
// Made with a length of 2 where the cylinders have 1, so a z scale of 0.5 gives a capsule 1 long.
const Shape CAPSULE_Z{"Capsule Z", [](engine::Mesh& m) {
                          engine::Primitives::Capsule(m, 0.5f, 2.0f, 12, 4);
                          LayAlongZ(m);
                      }};
const Shape RING{"Ring", [](engine::Mesh& m) { engine::Primitives::Torus(m, 0.5f, 0.08f, 32, 8); }};
const Shape PLANE{"Plane", [](engine::Mesh& m) { engine::Primitives::Plane(m, engine::Vec2(1.0f)); }};

// Chooses what Material writes beside the colour. The two glow looks are marked unlit, and
// blending is set apart from that, so a look may have either or both.
enum class Look { Lit, Glow, GlowAdditive, SeeThrough };

// One glTF file being written.
class ModelWriter {
  public:
    // Scene 0 and buffer 0 must exist before anything is added: Node lists top nodes in scenes[0],
    // View points every view at buffer 0, and Save fills buffers[0].
    ModelWriter() {
        gltf_.asset.version = "2.0";
        gltf_.asset.generator = "voltrun_models";
        gltf_.scenes.emplace_back();
        gltf_.defaultScene = 0;
        gltf_.buffers.emplace_back();
    }

    /// A material; the name is how code and skins find it.
    int Material(const std::string& name, const Vec4& colour, Look look = Look::Lit) {
        tinygltf::Material m;
        m.name = name;
        m.pbrMetallicRoughness.baseColorFactor = {Decimal(colour.r), Decimal(colour.g), Decimal(colour.b), Decimal(colour.a)};
        // glTF takes a missing metallic factor as 1, fully metal, so 0 has to be set for plain
        // matt colours.
        m.pbrMetallicRoughness.metallicFactor = 0.0;
        m.pbrMetallicRoughness.roughnessFactor = 1.0;
        if (look == Look::Glow || look == Look::GlowAdditive) {
            // The extension has no settings; the presence of its empty object is what makes the
            // material unlit.
            m.extensions["KHR_materials_unlit"] = tinygltf::Value(tinygltf::Value::Object());
            // A file must also name its extensions at the top level, once each. The emptiness test
            // is enough only while this is the sole extension; a second one would need a check by
            // name.
            if (gltf_.extensionsUsed.empty()) gltf_.extensionsUsed.push_back("KHR_materials_unlit");
        }
        // Under glTF's default mode, OPAQUE, alpha is ignored, so a colour such as the reticle's
        // with alpha 0.9 would be drawn solid.
        if (look == Look::GlowAdditive || look == Look::SeeThrough) m.alphaMode = "BLEND";
        // Core glTF has no additive mode, so the wish goes into extras, which is free for an
        // application's own data. A reader that doesn't know it falls back to ordinary blending.
        if (look == Look::GlowAdditive) {
            tinygltf::Value::Object extras;
            extras["blend"] = tinygltf::Value(std::string("additive"));
            m.extras = tinygltf::Value(extras);
        }
        // Nothing looks for an equal name first: every call adds a material. The index returned is
        // good only with this same writer.
        gltf_.materials.push_back(m);
        return static_cast<int>(gltf_.materials.size()) - 1;
    }

    /// An empty node (a bone or a mount point) below parent (-1: a top node of the scene).
    int Node(int parent, const std::string& name, const Vec3& position = Vec3(0.0f),
             const Vec3& eulerDegrees = Vec3(0.0f), const Vec3& scale = Vec3(1.0f)) {
        tinygltf::Node n;
        n.name = name;
        // A field left empty means the glTF default, so zero offsets, zero turns and unit scales
        // stay out of the file.
        if (position != Vec3(0.0f)) n.translation = Numbers(GltfAxes::Mirror(position));
        if (eulerDegrees != Vec3(0.0f)) {
            // The turn has to be mirrored along with the positions, or parts would lean the wrong
            // way. glTF stores quaternions as x, y, z, w, with w last.
            const engine::Quat q = GltfAxes::Mirror(engine::Math::Euler(eulerDegrees));
            n.rotation = {Decimal(q.x), Decimal(q.y), Decimal(q.z), Decimal(q.w)};
        }
        // Scale is a size along each axis, which mirroring doesn't change, so it goes in as given.
        if (scale != Vec3(1.0f)) n.scale = Numbers(scale);
        gltf_.nodes.push_back(n);
        // Nodes are handed round as indices, not references, because a later push_back may move
        // the whole array.
        const int index = static_cast<int>(gltf_.nodes.size()) - 1;
        // A node with no parent must be listed in the scene, or it and everything below it would
        // belong to no scene. Any other parent must be an index this writer returned earlier.
        if (parent < 0) gltf_.scenes[0].nodes.push_back(index);
        else gltf_.nodes[static_cast<std::size_t>(parent)].children.push_back(index);
        return index;
    }

    /// A visible part: shape drawn with material, placed by position, scale and Euler angles in degrees.
    int Part(int parent, const std::string& name, const Shape& shape, int material, const Vec3& position,
             const Vec3& scale = Vec3(1.0f), const Vec3& eulerDegrees = Vec3(0.0f)) {
        // Part takes scale before angles, Node takes angles before scale. Both are Vec3, so a
        // mix-up compiles and only shows as a misshapen model.
        const int node = Node(parent, name, position, eulerDegrees, scale);
        gltf_.nodes[static_cast<std::size_t>(node)].mesh = Mesh(shape.name, shape.make, material);
        return node;
    }

    /// A part whose mesh is made by make (a one-off shape) rather than a unit primitive.
    int MeshPart(int parent, const std::string& name, const std::string& meshName,
                 const std::function<void(engine::Mesh&)>& make, int material) {
        // The node has no offset, turn or scale: a one-off mesh is built at its final size and
        // place. meshName shares one set of keys with the shape names, so it must differ from any
        // shape used in the same writer.
        const int node = Node(parent, name);
        gltf_.nodes[static_cast<std::size_t>(node)].mesh = Mesh(meshName, make, material);
        return node;
    }

    /// Writes the file, with its buffer beside it in a .bin file of the same name (read without decoding, and
    /// the way a 3D tool writes a .gltf).
    void Save(const std::filesystem::path& file) {
        // The bytes are handed over only here, so every part must be added before Save.
        tinygltf::Buffer& buffer = gltf_.buffers[0];
        buffer.data = bytes_;
        // The uri is a bare file name, which glTF resolves against the folder of the .gltf: a.gltf
        // refers to a.bin, and the two must be moved together.
        buffer.uri = file.stem().string() + ".bin";
        tinygltf::TinyGLTF writer;
        // The flags are, in order, embed images, embed buffers, pretty print and write binary. The
        // second must stay false, or the buffer would go into the JSON as text.
        if (!writer.WriteGltfSceneToFile(&gltf_, file.string(), true, false, true, false)) {
            std::fprintf(stderr, "voltrun_models: cannot write %s\n", file.c_str());
            // Ends the program at once without passing through main's catch; models saved before
            // this one stay on disk.
            std::exit(1);
        }
        std::printf("wrote %s\n", file.c_str());
    }

  private:
    std::vector<double> Numbers(const Vec3& v) { return {Decimal(v.x), Decimal(v.y), Decimal(v.z)}; }

    struct Geometry {
        // Indices into the file's accessors. normal and uv stay -1 when the mesh has none, and
        // Mesh then leaves out that attribute.
        int position, normal, uv, indices;
    };

    // One glTF mesh per shape and material; meshes of one shape share its accessors.
    int Mesh(const std::string& shapeName, const std::function<void(engine::Mesh&)>& make, int material) {
        // Two caches work here. The robot's six spheres use two materials, so they become two glTF
        // meshes, while the sphere's vertices are written once and both meshes point at them.
        const auto key = std::make_pair(shapeName, material);
        if (const auto found = meshes_.find(key); found != meshes_.end()) return found->second;
        auto geometry = geometry_.find(shapeName);
        if (geometry == geometry_.end()) {
            engine::Mesh mesh;
            make(mesh);
            geometry = geometry_.emplace(shapeName, Write(mesh)).first;
        }
        tinygltf::Primitive p;
        p.attributes["POSITION"] = geometry->second.position;
        if (geometry->second.normal >= 0) p.attributes["NORMAL"] = geometry->second.normal;
        if (geometry->second.uv >= 0) p.attributes["TEXCOORD_0"] = geometry->second.uv;
        p.indices = geometry->second.indices;
        // In glTF the material belongs to the mesh's primitive and a node can't override it, which
        // is why each new material needs another mesh.
        p.material = material;
        p.mode = TINYGLTF_MODE_TRIANGLES;
        tinygltf::Mesh m;
        m.name = shapeName;
        m.primitives.push_back(p);
        gltf_.meshes.push_back(m);
        meshes_[key] = static_cast<int>(gltf_.meshes.size()) - 1;
        return meshes_[key];
    }

    // Appends one array to the buffer and describes it. Zeros are added first up to a multiple of
    // 4, since glTF wants data aligned to its component size: after 6 bytes of short indices two
    // zeros follow, and the next view starts at 8.
    int View(const void* data, std::size_t size, int target) {
        while (bytes_.size() % 4) bytes_.push_back(0);
        tinygltf::BufferView view;
        view.buffer = 0;
        // Taken after the padding and before the insert, so it is the exact start of this array;
        // the padding belongs to no view.
        view.byteOffset = bytes_.size();
        view.byteLength = size;
        view.target = target;
        const auto* p = static_cast<const unsigned char*>(data);
        // The bytes are copied, so callers may pass a local vector that is gone after the call.
        bytes_.insert(bytes_.end(), p, p + size);
        gltf_.bufferViews.push_back(view);
        return static_cast<int>(gltf_.bufferViews.size()) - 1;
    }

    // count is in whole elements, not numbers: 24 positions are 72 floats but a count of 24. The
    // accessor's own offset stays 0 because every view holds a single array.
    int Accessor(int view, int componentType, int type, std::size_t count) {
        tinygltf::Accessor a;
        a.bufferView = view;
        a.componentType = componentType;
        a.type = type;
        a.count = count;
        gltf_.accessors.push_back(a);
        return static_cast<int>(gltf_.accessors.size()) - 1;
    }

    // Puts a mesh's arrays into the buffer, turned to glTF's axes, and returns where they are. It
    // knows nothing of materials, so its result can serve several meshes.
    Geometry Write(const engine::Mesh& mesh) {
        Geometry g{-1, -1, -1, -1};
        std::vector<float> positions;
        // The bounds start inside out, so the first vertex sets both.
        Vec3 lo(1e30f), hi(-1e30f);
        for (const Vec3& v : mesh.vertices()) {
            // Mirrored before the bounds are taken, so that they describe the numbers stored in
            // the file and not the game's own.
            const Vec3 m = GltfAxes::Mirror(v);
            positions.insert(positions.end(), {m.x, m.y, m.z});
            lo = glm::min(lo, m);
            hi = glm::max(hi, m);
        }
        g.position = Accessor(View(positions.data(), positions.size() * sizeof(float), TINYGLTF_TARGET_ARRAY_BUFFER),
                              TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, mesh.vertices().size());
        // glTF requires bounds on positions. These skip Decimal on purpose of exactness: rounding
        // to the shortest decimal could make them differ from the floats in the buffer.
        gltf_.accessors[static_cast<std::size_t>(g.position)].minValues = {lo.x, lo.y, lo.z};
        gltf_.accessors[static_cast<std::size_t>(g.position)].maxValues = {hi.x, hi.y, hi.z};
        if (!mesh.normals().empty()) {
            std::vector<float> normals;
            for (const Vec3& n : mesh.normals()) {
                // A mirrored surface has mirrored normals; left as they were, some would point
                // into the shape and light it wrongly.
                const Vec3 m = GltfAxes::Mirror(n);
                normals.insert(normals.end(), {m.x, m.y, m.z});
            }
            g.normal = Accessor(View(normals.data(), normals.size() * sizeof(float), TINYGLTF_TARGET_ARRAY_BUFFER),
                                TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, mesh.normals().size());
        }
        if (!mesh.uvs().empty()) {
            std::vector<float> uvs;
            // Texture coordinates don't lie in model space, so mirroring leaves them alone.
            for (const engine::Vec2& uv : mesh.uvs()) uvs.insert(uvs.end(), {uv.x, uv.y});
            g.uv = Accessor(View(uvs.data(), uvs.size() * sizeof(float), TINYGLTF_TARGET_ARRAY_BUFFER),
                            TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC2, mesh.uvs().size());
        }
        // Mirroring turns every triangle over; swapping two corners turns it back to face outwards.
        std::vector<std::uint32_t> indices = mesh.indices();
        // A triangle 0, 1, 2 becomes 0, 2, 1. The bound i + 2 keeps the swap inside the array even
        // if its length is no multiple of 3.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
        // With at most 65535 vertices the highest index is 65534, which fits 16 bits and stays
        // clear of 65535, a value glTF reserves. Larger meshes take 32-bit indices.
        if (mesh.vertices().size() < 65536) {
            std::vector<std::uint16_t> shorts(indices.begin(), indices.end());
            g.indices = Accessor(View(shorts.data(), shorts.size() * 2, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
                                 TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR, shorts.size());
        } else {
            g.indices = Accessor(View(indices.data(), indices.size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
                                 TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, indices.size());
        }
        return g;
    }

    tinygltf::Model gltf_;
    // Collects the arrays of all geometry until Save; views refer to it by offset, so nothing may
    // be inserted or removed before its end.
    std::vector<unsigned char> bytes_;
    std::map<std::string, Geometry> geometry_;
    // From shape name and material index to the index in gltf_.meshes.
    std::map<std::pair<std::string, int>, int> meshes_;
};

// Gives the tuning files' three-part colours the alpha that Material needs, opaque unless told
// otherwise.
Vec4 Rgba(const Vec3& c, float a = 1.0f) { return Vec4(c.r, c.g, c.b, a); }

// ---- the robot ----

void Robot(const std::filesystem::path& dir) {
    ModelWriter w;
    // "Robot" is drawn with the robot's skinned material, which the game makes; this one stands in for it in a
    // 3D tool.
    const int skin = w.Material("Robot", Vec4(1.0f));
    const int joint = w.Material("Robot Joint", Vec4(0.16f, 0.17f, 0.2f, 1.0f));
    const int visor = w.Material("Robot Visor", Vec4(0.05f, 0.07f, 0.1f, 1.0f));
    const int eye = w.Material("Robot Eye", Vec4(0.3f, 0.95f, 1.0f, 1.0f), Look::Glow);

    // Ball, Armature and B_Root all sit at the origin unturned, so offsets below them are measured
    // from the robot's centre.
    const int ball = w.Node(-1, "Ball");
    const int armature = w.Node(ball, "Armature");
    const int bRoot = w.Node(armature, "B_Root");
    w.Part(bRoot, "Shell", SPHERE, skin, Vec3(0.0f));
    // The scale reaches everything below: the core, 0.64 wide here, comes out at 0.64 * 0.72 =
    // 0.46 inside the shell's 1.
    const int body = w.Node(bRoot, "B_Body", Vec3(0.0f), Vec3(0.0f), Vec3(0.72f));
    w.Part(body, "Core", SPHERE, skin, Vec3(0.0f), Vec3(0.64f));
    w.Part(body, "Visor", CUBE, visor, Vec3(0.0f, 0.08f, 0.27f), Vec3(0.38f, 0.14f, 0.1f));
    // The visor reaches from z 0.22 to 0.32, so the eye's centre lies on its front face and half
    // the ball shows.
    w.Part(body, "Eye", SPHERE, eye, Vec3(0.0f, 0.08f, 0.32f), Vec3(0.09f));
    w.Part(body, "Back Plate", CUBE, joint, Vec3(0.0f, 0.02f, -0.28f), Vec3(0.3f, 0.3f, 0.08f));
    w.Part(body, "Antenna", CYLINDER, joint, Vec3(0.08f, 0.36f, -0.06f), Vec3(0.03f, 0.18f, 0.03f));
    // The antenna ends at 0.36 + 0.09 = 0.45, and the tip, 0.06 across, spans 0.43 to 0.49 and so
    // caps it.
    w.Part(body, "Antenna Tip", SPHERE, eye, Vec3(0.08f, 0.46f, -0.06f), Vec3(0.06f));
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -0.15f : 0.15f;
        // Legs hang from B_Root, not the body, so the body's scale doesn't touch them. Their own
        // is a fifth: the sole at -0.38 ends up at -0.05 - 0.076 = -0.126, well inside the shell's
        // radius of 0.5.
        const int leg = w.Node(bRoot, side == 0 ? "B_Leg_L" : "B_Leg_R", Vec3(x, -0.05f, 0.0f), Vec3(0.0f), Vec3(0.2f));
        w.Part(leg, "Thigh", CYLINDER, joint, Vec3(0.0f, -0.17f, 0.0f), Vec3(0.1f, 0.3f, 0.1f));
        w.Part(leg, "Knee", SPHERE, skin, Vec3(0.0f, -0.04f, 0.0f), Vec3(0.13f));
        w.Part(leg, "Foot", CUBE, joint, Vec3(0.0f, -0.35f, 0.04f), Vec3(0.16f, 0.06f, 0.24f));
    }
    w.Save(dir / content::ModelFiles::ROBOT);

    // A new file needs a new writer. Indices from w mean nothing in r, so the reticle makes its
    // own material.
    ModelWriter r;
    const int reticle = r.Material("Reticle", Vec4(1.0f, 0.3f, 0.2f, 0.9f), Look::GlowAdditive);
    r.Part(-1, "Ring", RING, reticle, Vec3(0.0f), Vec3(0.9f, 0.3f, 0.9f));
    r.Part(-1, "Dot", SPHERE, reticle, Vec3(0.0f), Vec3(0.12f, 0.02f, 0.12f));
    r.Save(dir / content::ModelFiles::RETICLE);
}

// ---- the weapons and their projectiles ----

void Weapons(const std::filesystem::path& dir, const content::WeaponTuning& tuning) {
    // Six files, one for each weapon on each side. All share the holder, housing and barrels node;
    // the branches add the weapon's own parts and a "Spawn Point" in front of them.
    for (int weapon = 0; weapon < 3; ++weapon)
        for (int side = 0; side < 2; ++side) {
            const bool left = side == 0;
            ModelWriter w;
            // The housing is drawn in the robot's own skinned material in the game.
            const int housing = w.Material("Chamber Housing", Vec4(0.8f, 0.8f, 0.8f, 1.0f));
            const int metal = w.Material("Gun Metal", Vec4(0.22f, 0.24f, 0.28f, 1.0f));
            const std::string s = left ? "Left" : "Right";
            // The sides differ in the names and in the sign of x; what hangs below is the same for
            // both.
            const int holder = w.Node(-1, "B_" + s + "_Barrell_Holder", Vec3(left ? -0.42f : 0.42f, 0.02f, 0.0f));
            w.Part(holder, "Housing", CUBE, housing, Vec3(0.0f), Vec3(0.2f, 0.26f, 0.36f));
            const int barrels = w.Node(holder, "B_" + s + "_Barrells", Vec3(0.0f, 0.0f, 0.12f));
            if (weapon == 0) {
                const int glow = w.Material("Muzzle Glow", Vec4(1.0f, 0.8f, 0.25f, 1.0f), Look::Glow);
                const int gun = w.Node(barrels, s + "_Barrells", Vec3(0.0f, 0.0f, 0.1f));
                for (float y : {-0.05f, 0.05f})
                    w.Part(gun, y < 0.0f ? "Barrel Low" : "Barrel High", CYLINDER_Z, metal, Vec3(0.0f, y, 0.12f),
                           Vec3(0.07f, 0.07f, 0.42f));
                w.Part(gun, "Muzzle", CYLINDER_Z, glow, Vec3(0.0f, 0.0f, 0.33f), Vec3(0.16f, 0.16f, 0.03f));
                // The barrels end at 0.12 + 0.21 = 0.33 and the muzzle disc at 0.345, so the point
                // lies just in front of both.
                w.Node(gun, "Spawn Point", Vec3(0.0f, 0.0f, 0.38f));
            } else if (weapon == 1) {
                const int olive = w.Material("Launcher Olive", Vec4(0.32f, 0.38f, 0.2f, 1.0f));
                const int glow = w.Material("Muzzle Glow", Vec4(1.0f, 0.8f, 0.25f, 1.0f), Look::Glow);
                // A negative turn about X lifts the front. With a pitch of 30 degrees, the spawn
                // point 0.4 along the tube would sit 0.2 above the tube's base and 0.35 ahead. The
                // angle is fixed in the file, so a new launchPitch shows only after the models are
                // made again.
                const int tube = w.Node(barrels, s + " Grenade Barrel", Vec3(0.0f, 0.0f, 0.06f),
                                        Vec3(-tuning.grenade.launchPitch, 0.0f, 0.0f));
                w.Part(tube, "Tube", CYLINDER_Z, olive, Vec3(0.0f, 0.0f, 0.15f), Vec3(0.17f, 0.17f, 0.4f));
                w.Part(tube, "Band", CYLINDER_Z, glow, Vec3(0.0f, 0.0f, 0.3f), Vec3(0.19f, 0.19f, 0.04f));
                w.Node(tube, "Spawn Point", Vec3(0.0f, 0.0f, 0.4f));
            } else {
                const int blade = w.Material("Sabre Blade", Vec4(0.3f, 0.85f, 1.0f, 0.85f), Look::GlowAdditive);
                const int hilt = w.Node(barrels, s + "_Sabre_Barrel", Vec3(0.0f, 0.0f, 0.04f));
                w.Part(hilt, "Emitter", CYLINDER_Z, metal, Vec3(0.0f, 0.0f, 0.08f), Vec3(0.11f, 0.11f, 0.22f));
                w.Part(hilt, "Emitter Glow", CYLINDER_Z, blade, Vec3(0.0f, 0.0f, 0.19f), Vec3(0.13f, 0.13f, 0.02f));
                // The emitter ends at 0.19 and the glowing disc, 0.02 thick, at 0.2, so the
                // blade's point is exactly on the disc's front face.
                w.Node(hilt, "Spawn Point", Vec3(0.0f, 0.0f, 0.2f));
            }
            w.Save(dir / content::ModelFiles::Chamber(weapon, left));
        }

    {
        ModelWriter w;
        const int bolt = w.Material("Blaster Bolt", Vec4(0.55f, 0.95f, 1.0f, 1.0f), Look::Glow);
        // Made to size rather than scaled from the unit capsule, whose round ends would be
        // stretched out of shape by unequal scales.
        w.MeshPart(-1, "Blaster Bolt", "Bolt", [](engine::Mesh& m) {
            engine::Primitives::Capsule(m, 0.06f, 0.45f, 10, 3);
            LayAlongZ(m);
        }, bolt);
        w.Save(dir / content::ModelFiles::BLASTER_BOLT);
    }
    {
        ModelWriter w;
        const int bolt = w.Material("Enemy Bolt", Vec4(1.0f, 0.3f, 0.15f, 1.0f), Look::Glow);
        w.MeshPart(-1, "Zombie Bolt", "Enemy Bolt", [](engine::Mesh& m) { engine::Primitives::Sphere(m, 0.16f, 12, 8); },
                   bolt);
        w.Save(dir / content::ModelFiles::ENEMY_BOLT);
    }
    {
        ModelWriter w;
        const int shell = w.Material("Grenade Shell", Vec4(0.2f, 0.3f, 0.15f, 1.0f));
        // The sphere is built with the tuned radius, so a change in weapons.json needs a new run
        // before the model matches it.
        const float radius = tuning.grenade.radius;
        w.MeshPart(-1, "Grenade", "Grenade", [radius](engine::Mesh& m) { engine::Primitives::Sphere(m, radius, 14, 10); },
                   shell);
        w.Save(dir / content::ModelFiles::GRENADE);
    }
    {
        // A blade of length 1 and width 1; the game stretches it to the blade's length and width.
        ModelWriter w;
        const int blade = w.Material("Sabre Blade", Vec4(0.3f, 0.85f, 1.0f, 0.85f), Look::GlowAdditive);
        const int core = w.Material("Sabre Core", Vec4(0.9f, 1.0f, 1.0f, 1.0f), Look::Glow);
        // The capsule's length of 2 halves to 1 and its centre moves to 0.5, so the blade runs
        // from 0 to 1 along Z and stretching it keeps its base in place. The core, at 0.48, stays
        // 0.02 short of the glow at both ends.
        w.Part(-1, "Glow", CAPSULE_Z, blade, Vec3(0.0f, 0.0f, 0.5f), Vec3(1.6f, 1.6f, 0.5f));
        w.Part(-1, "Core", CAPSULE_Z, core, Vec3(0.0f, 0.0f, 0.5f), Vec3(0.6f, 0.6f, 0.48f));
        w.Save(dir / content::ModelFiles::SABRE_BLADE);
    }
}

// ---- the enemies ----

struct EnemyLooks {
    // Material indices, valid only in the writer that EnemyMaterials was given.
    int metal, dark, eye;
};

// Call it once per writer, since each call adds all three again. Braces evaluate from left to
// right, so in a new writer they take indices 0, 1 and 2.
EnemyLooks EnemyMaterials(ModelWriter& w) {
    return {w.Material("Enemy Metal", Vec4(0.32f, 0.34f, 0.38f, 1.0f)), w.Material("Enemy Dark", Vec4(0.12f, 0.12f, 0.14f, 1.0f)),
            w.Material("Enemy Eye", Vec4(1.0f, 0.95f, 0.3f, 1.0f), Look::Glow)};
}

void Enemies(const std::filesystem::path& dir, const content::EnemyTuning& tuning) {
    {
        ModelWriter w;
        const EnemyLooks l = EnemyMaterials(w);
        const int hull = w.Material("Creeper Hull", Rgba(tuning.creeper.common.colour));
        // The origin is on the ground: the treads span y 0 to 0.24, and the torso starts at 0.225,
        // so the two overlap and leave no gap.
        const int m = w.Node(-1, "Body");
        w.Part(m, "Torso", CUBE, hull, {0.0f, 0.5f, 0.0f}, {0.9f, 0.55f, 0.75f});
        w.Part(m, "Head", CUBE, hull, {0.0f, 0.92f, 0.12f}, {0.5f, 0.32f, 0.45f});
        w.Part(m, "Eye L", SPHERE, l.eye, {-0.12f, 0.95f, 0.35f}, Vec3(0.1f));
        w.Part(m, "Eye R", SPHERE, l.eye, {0.12f, 0.95f, 0.35f}, Vec3(0.1f));
        w.Part(m, "Claw L", CUBE, l.dark, {-0.5f, 0.45f, 0.35f}, {0.14f, 0.14f, 0.45f});
        w.Part(m, "Claw R", CUBE, l.dark, {0.5f, 0.45f, 0.35f}, {0.14f, 0.14f, 0.45f});
        w.Part(m, "Tread L", CUBE, l.metal, {-0.35f, 0.12f, 0.0f}, {0.2f, 0.24f, 0.8f});
        w.Part(m, "Tread R", CUBE, l.metal, {0.35f, 0.12f, 0.0f}, {0.2f, 0.24f, 0.8f});
        w.Save(dir / content::ModelFiles::CREEPER);
    }
    {
        ModelWriter w;
        const EnemyLooks l = EnemyMaterials(w);
        const int hull = w.Material("Chaser Hull", Rgba(tuning.chaser.common.colour));
        const int m = w.Node(-1, "Body");
        // The ball is stretched to span y 0.5 to 1.5, and the legs reach up to 0.6, so their tops
        // are hidden in it.
        w.Part(m, "Torso", SPHERE, hull, {0.0f, 1.0f, 0.0f}, {0.55f, 1.0f, 0.45f});
        w.Part(m, "Head", CUBE, hull, {0.0f, 1.6f, 0.05f}, {0.3f, 0.3f, 0.3f}, {45.0f, 45.0f, 0.0f});
        w.Part(m, "Eye", SPHERE, l.eye, {0.0f, 1.62f, 0.22f}, Vec3(0.12f));
        // A positive turn about Z leans the top towards -x, so the left spike points outwards; the
        // right one needs the opposite sign.
        w.Part(m, "Spike L", CUBE, l.dark, {-0.3f, 1.3f, -0.05f}, {0.08f, 0.4f, 0.08f}, {0.0f, 0.0f, 30.0f});
        w.Part(m, "Spike R", CUBE, l.dark, {0.3f, 1.3f, -0.05f}, {0.08f, 0.4f, 0.08f}, {0.0f, 0.0f, -30.0f});
        w.Part(m, "Leg L", CYLINDER, l.metal, {-0.14f, 0.3f, 0.0f}, {0.12f, 0.6f, 0.12f});
        w.Part(m, "Leg R", CYLINDER, l.metal, {0.14f, 0.3f, 0.0f}, {0.12f, 0.6f, 0.12f});
        w.Save(dir / content::ModelFiles::CHASER);
    }
    // Both summoners have the same shape; only the hull's material and the file differ.
    for (int chaser = 0; chaser < 2; ++chaser) {
        ModelWriter w;
        const EnemyLooks l = EnemyMaterials(w);
        const int hull = chaser ? w.Material("Chaser Summoner Hull", Rgba(tuning.chaserSummoner.common.colour))
                                : w.Material("Creeper Summoner Hull", Rgba(tuning.creeperSummoner.common.colour));
        const int glow = w.Material("Summoner Orb", Vec4(0.75f, 0.45f, 1.0f, 1.0f), Look::Glow);
        const int m = w.Node(-1, "Body");
        w.Part(m, "Base", CYLINDER, l.metal, {0.0f, 0.15f, 0.0f}, {1.3f, 0.3f, 1.3f});
        w.Part(m, "Tower", CYLINDER, hull, {0.0f, 1.0f, 0.0f}, {0.8f, 1.5f, 0.8f});
        // The halo and orb have a node of their own above the tower's top at 1.75, so they can be
        // moved together without the tower.
        const int ring = w.Node(m, "Ring", {0.0f, 1.85f, 0.0f});
        w.Part(ring, "Halo", RING, glow, Vec3(0.0f), {1.6f, 1.6f, 1.6f});
        w.Part(ring, "Orb", SPHERE, glow, {0.0f, 0.15f, 0.0f}, Vec3(0.4f));
        w.Save(dir / (chaser ? content::ModelFiles::CHASER_SUMMONER : content::ModelFiles::CREEPER_SUMMONER));
    }
    // One base and turret serve both enemies: the missiler gets two raised tubes, the shooter one
    // level barrel and a sight.
    for (int missiles = 0; missiles < 2; ++missiles) {
        ModelWriter w;
        const EnemyLooks l = EnemyMaterials(w);
        const int hull = missiles ? w.Material("Missiler Hull", Rgba(tuning.missiler.common.colour))
                                  : w.Material("Shooter Hull", Rgba(tuning.shooter.common.colour));
        const int m = w.Node(-1, "Body");
        w.Part(m, "Base", CYLINDER, l.dark, {0.0f, 0.2f, 0.0f}, {1.2f, 0.4f, 1.2f});
        w.Part(m, "Turret", CUBE, hull, {0.0f, 0.7f, 0.0f}, {0.85f, 0.5f, 0.85f});
        // The barrels turn with the root, beside the body that sinks when the turret dies.
        auto gun = [&](const std::string& name, const Vec3& at, const Vec3& euler) {
            // With -1 as parent, at is measured from the model's origin, not from Body.
            const int barrel = w.Node(-1, name, at, euler);
            w.Part(barrel, "Tube", CYLINDER_Z, l.metal, {0.0f, 0.0f, 0.35f},
                   missiles ? Vec3(0.22f, 0.22f, 0.7f) : Vec3(0.16f, 0.16f, 0.8f));
            // The tubes end at 0.7 and the barrel at 0.35 + 0.4 = 0.75, so one point at 0.8 clears
            // both.
            w.Node(barrel, "Spawn Point", {0.0f, 0.0f, 0.8f});
        };
        if (missiles) {
            const Vec3 pitch(-tuning.missile.launchPitch, 0.0f, 0.0f);
            gun("Tube L", {-0.3f, 0.9f, 0.0f}, pitch);
            gun("Tube R", {0.3f, 0.9f, 0.0f}, pitch);
        } else {
            gun("Barrel", {0.0f, 0.7f, 0.3f}, Vec3(0.0f));
            // Hung on the body, unlike the barrel, so it sinks with the turret, whose top at 0.95
            // it sits on.
            w.Part(m, "Sight", SPHERE, l.eye, {0.0f, 0.98f, 0.3f}, Vec3(0.14f));
        }
        w.Save(dir / (missiles ? content::ModelFiles::MISSILER : content::ModelFiles::SHOOTER));
    }
    {
        ModelWriter w;
        const int hull = w.Material("Missile Hull", Vec4(0.85f, 0.88f, 0.95f, 1.0f));
        const int flame = w.Material("Missile Flame", Vec4(1.0f, 0.55f, 0.15f, 1.0f), Look::Glow);
        // The shell is 2 * 0.25 = 0.5 long with its tail at -0.25; the flame spans -0.41 to -0.19,
        // so it starts inside the tail and trails behind.
        w.Part(-1, "Shell", CAPSULE_Z, hull, Vec3(0.0f), {0.18f, 0.18f, 0.25f});
        w.Part(-1, "Flame", SPHERE, flame, {0.0f, 0.0f, -0.3f}, {0.14f, 0.14f, 0.22f});
        w.Save(dir / content::ModelFiles::MISSILE);
    }
}

// ---- the arenas' props: white, so each level's colours show as they are ----

void Props(const std::filesystem::path& dir) {
    const struct {
        const char* file;
        const char* node;
    } blocks[] = {{content::ModelFiles::FLOOR, "Floor"}, {content::ModelFiles::WALL, "Wall"}, {content::ModelFiles::CRATE, "Crate"}};
    for (const auto& b : blocks) {
        ModelWriter w;
        // One name serves both node and material. The cube keeps its unit size around the origin,
        // so a scale given to it later is its size.
        w.Part(-1, b.node, CUBE, w.Material(b.node, Vec4(1.0f)), Vec3(0.0f));
        w.Save(dir / b.file);
    }
    // A plane of 1 by 1 with the plated texture once; each arena stretches it to its floor and repeats the texture.
    ModelWriter w;
    w.Part(-1, "Plates", PLANE, w.Material("Floor Plates", Vec4(1.0f)), Vec3(0.0f));
    w.Save(dir / content::ModelFiles::FLOOR_PLATES);
}

} // namespace

int main(int argc, char** argv) {
    // A wrong call exits with 2, a failure while running with 1.
    if (argc != 2) {
        std::fprintf(stderr, "usage: voltrun_models DATA_DIR\n");
        return 2;
    }
    const std::filesystem::path data = argv[1];
    try {
        // Both tuning files are read before anything is written, so if either read throws, the
        // models already on disk are left as they were.
        const content::EnemyTuning enemies = content::EnemyTuning::FromFile(data / "enemies.json");
        const content::WeaponTuning weapons = content::WeaponTuning::FromFile(data / "weapons.json");
        const std::filesystem::path dir = data / content::ModelFiles::FOLDER;
        // Makes missing parent folders too and accepts a folder that exists. It has to come before
        // the first Save, which only opens files.
        std::filesystem::create_directories(dir);
        Robot(dir);
        Weapons(dir, weapons);
        Enemies(dir, enemies);
        Props(dir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "voltrun_models: %s\n", e.what());
        return 1;
    }
    return 0;
}
