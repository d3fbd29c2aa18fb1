/*
 * Loads glTF models into the engine's asset store and refuses a file that does not fit with an
 * exception that names it. Load and FromText first look for a model of the same name and otherwise
 * go to Parse, which runs tinygltf with file access limited to the model's folder and lets Reader
 * convert the result into a staged model. Reader takes the materials first, then walks the node
 * tree of one scene and reads meshes as nodes name them, mirroring X on the way. Meshes and
 * materials equal to those of stored models are shared.
 */
#include "content/models/ModelLoader.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <stdexcept>
#include <tuple>
#include <vector>

#include <tiny_gltf.h>

#include "content/models/GltfAxes.h"
#include "engine/core/WholeFile.h"
#include "engine/render/AssetStore.h"

namespace content {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// Never returns, and the checks rely on it: the code after a failed check would otherwise go on
// with the bad value.
[[noreturn]] void Fail(const std::string& file, const std::string& what) { throw std::runtime_error(file + ": " + what); }

// Reads at most limit bytes of path; false when it cannot be read or is larger.
bool ReadBounded(const std::filesystem::path& path, std::size_t limit, std::vector<unsigned char>& out, std::string& why) {
    // The reason put in why is only the end of a sentence, so each caller sets its own subject
    // before it, as in "the model file cannot be read". On failure out is left as it was.
    const engine::WholeFile::Result read = engine::WholeFile::Read(path, limit);
    if (!read.ok()) {
        why = read.status == engine::WholeFile::Status::TooLarge ? "is larger than " + std::to_string(limit) + " bytes"
                                                                 : "cannot be read";
        return false;
    }
    out.assign(read.bytes.begin(), read.bytes.end());
    return true;
}

// tinygltf's file access, held to the model's own folder: a buffer names a plain file beside the model, never a
// path that climbs out of it or an absolute one, and it is read with a size bound. Nothing is ever written.
struct Folder {
    std::filesystem::path dir;
};

// Accepts "robot.bin" but not "../robot.bin", "bin/robot.bin" or "..". Both kinds of slash are
// refused on every platform. A NUL is refused because file functions that take C strings stop at
// it and would open another name than the one checked.
bool PlainName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name != "." && name != ".." && name.find('\0') == std::string::npos;
}

// tinygltf joins the folder it is given (left empty here) and the URI; what reaches these is the URI itself. A
// plain name is let through to the read, which says whether the file is there.
bool FileExists(const std::string& name, void*) { return PlainName(name); }

// Returned unchanged, so no home folder or environment variable is expanded in a name.
std::string ExpandFilePath(const std::string& path, void*) { return path; }

bool ReadWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& name, void* user) {
    // user is the Folder that Parse hands over with the callbacks. It lives on Parse's stack,
    // which outlasts the parser's work.
    const auto* folder = static_cast<const Folder*>(user);
    if (!PlainName(name)) {
        if (err) *err += "the buffer \"" + name + "\" is not a file beside the model";
        return false;
    }
    std::string why;
    if (!ReadBounded(folder->dir / name, ModelLoader::MAX_FILE_BYTES, *out, why)) {
        if (err) *err += "the buffer file \"" + name + "\" " + why;
        return false;
    }
    return true;
}

bool WriteWholeFile(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "models are never written while loading";
    return false;
}

// Images are not drawn from model files: they are skipped unread.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Everything read from one file, with the file's name for the messages.
class Reader {
  public:
    // Holds references to the store, the parsed file and the target model, so all three must
    // outlive the reader. Parse uses it as a temporary within one statement.
    Reader(engine::AssetStore& assets, const tinygltf::Model& gltf, engine::Model& model, std::string file)
        : assets_(assets), gltf_(gltf), model_(model), file_(std::move(file)) {}

    // The order matters: the counts are bounded before anything loops over them, and the materials
    // fill their slots before a primitive refers to one by index. Only nodes reachable from the
    // chosen scene are read; the others are dropped.
    void Read() {
        CheckCounts();
        ReadMaterials();
        if (gltf_.scenes.empty()) Fail(file_, "the file has no scene");
        // tinygltf leaves defaultScene at -1 when the file names none, and then the first scene is
        // taken.
        const int sceneIndex = gltf_.defaultScene >= 0 ? gltf_.defaultScene : 0;
        if (static_cast<std::size_t>(sceneIndex) >= gltf_.scenes.size())
            Fail(file_, "the default scene " + std::to_string(sceneIndex) + " does not exist");
        used_.assign(gltf_.nodes.size(), false);
        // A file node is used at most once, so this is room enough for the whole tree.
        model_.nodes().reserve(gltf_.nodes.size());
        for (int n : gltf_.scenes[static_cast<std::size_t>(sceneIndex)].nodes) model_.roots().push_back(ReadNode(n, 1));
    }

  private:
    void CheckCounts() const {
        auto bound = [&](std::size_t count, const char* what) {
            if (count > ModelLoader::MAX_ITEMS)
                Fail(file_, std::string("more than ") + std::to_string(ModelLoader::MAX_ITEMS) + " " + what);
        };
        bound(gltf_.nodes.size(), "nodes");
        bound(gltf_.meshes.size(), "meshes");
        bound(gltf_.materials.size(), "materials");
        bound(gltf_.accessors.size(), "accessors");
        bound(gltf_.bufferViews.size(), "buffer views");
        bound(gltf_.buffers.size(), "buffers");
    }

    // ---- materials ----

    void ReadMaterials() {
        // Adds exactly one slot per file material, in file order, even when the material itself is
        // shared with an earlier model. ReadDraws depends on this, as it uses the file's material
        // index directly as the slot index.
        for (std::size_t i = 0; i < gltf_.materials.size(); ++i) {
            const tinygltf::Material& m = gltf_.materials[i];
            const std::string where = "material " + std::to_string(i);
            const std::string name = m.name.empty() ? "Material " + std::to_string(i) : m.name;
            const bool unlit = m.extensions.count("KHR_materials_unlit") > 0;
            engine::Material::Blend blend = engine::Material::Blend::Opaque;
            // MASK is accepted but drawn as opaque; no cutoff is read.
            if (m.alphaMode == "BLEND") blend = engine::Material::Blend::AlphaBlend;
            else if (m.alphaMode != "OPAQUE" && m.alphaMode != "MASK") Fail(file_, where + " has an unknown alphaMode");
            int queue = 0;
            if (m.extras.IsObject()) {
                // The extras have the last word on blending: "additive" replaces what alphaMode
                // gave, while "normal" keeps it, so BLEND with "normal" stays AlphaBlend. A
                // missing value or one that is not a string is ignored, and any other string
                // fails.
                const tinygltf::Value& b = m.extras.Get("blend");
                if (b.IsString()) {
                    if (b.Get<std::string>() == "additive") blend = engine::Material::Blend::Additive;
                    else if (b.Get<std::string>() != "normal") Fail(file_, where + " has an unknown extras blend");
                }
                const tinygltf::Value& q = m.extras.Get("renderQueue");
                if (q.IsNumber()) {
                    const double v = q.GetNumberAsDouble();
                    // Checked while the value is still a double, because converting a non-finite
                    // or far too large double to int is undefined. 3000 passes, 3000.5 fails the
                    // floor test.
                    if (!std::isfinite(v) || v < -10000.0 || v > 10000.0 || v != std::floor(v))
                        Fail(file_, where + " has a renderQueue out of range");
                    queue = static_cast<int>(v);
                }
            }
            const Vec4 colour = Colour(m.pbrMetallicRoughness.baseColorFactor, 4, Vec4(1.0f), where + " baseColorFactor");
            const Vec4 emissive = Colour(m.emissiveFactor, 3, Vec4(0.0f, 0.0f, 0.0f, 1.0f), where + " emissiveFactor");
            const engine::Material::Shader shader = unlit ? engine::Material::Shader::Unlit : engine::Material::Shader::Lit;
            // Black emission counts as none: neither the emission colour nor its switch is set
            // then, and FindEqualMaterial compares for that same absence.
            const bool glows = emissive.r > 0.0f || emissive.g > 0.0f || emissive.b > 0.0f;
            engine::Material* material = FindEqualMaterial(name, shader, blend, m.doubleSided, queue, colour, glows, emissive);
            if (!material) {
                material = &assets_.CreateMaterial(name, shader, blend);
                material->SetMainColor(colour);
                material->SetDoubleSided(m.doubleSided);
                material->SetRenderQueue(queue);
                if (glows) {
                    material->SetColor(engine::Material::EMISSION_COLOR, Vec4(emissive.r, emissive.g, emissive.b, 1.0f));
                    material->SetFloat(engine::Material::EMISSION, 1.0f);
                }
            }
            model_.materials().push_back({name, material});
        }
    }

    Vec4 Colour(const std::vector<double>& values, std::size_t size, const Vec4& fallback, const std::string& where) const {
        if (values.empty()) return fallback;
        if (values.size() != size) Fail(file_, where + " must have " + std::to_string(size) + " numbers");
        // Starting from the fallback supplies what the file's list does not hold: an emissive
        // factor has three numbers and keeps the fallback's alpha of 1.
        Vec4 c = fallback;
        for (std::size_t i = 0; i < size; ++i) {
            const double v = values[i];
            if (!std::isfinite(v) || v < 0.0 || v > 1.0) Fail(file_, where + " is out of range");
            c[static_cast<int>(i)] = static_cast<float>(v);
        }
        return c;
    }

    // A material of an earlier model with the same name and the same look is shared, as one made by code would be.
    engine::Material* FindEqualMaterial(const std::string& name, engine::Material::Shader shader,
                                        engine::Material::Blend blend, bool doubleSided, int queue, const Vec4& colour,
                                        bool glows, const Vec4& emissive) const {
        // Searches the models already in the store. The staged model is not among them, so two
        // equal materials within one file stay separate. A material with a main texture is passed
        // over, since those made by ReadMaterials have none.
        for (int i = 0; i < assets_.modelCount(); ++i) {
            for (const engine::Model::Slot& s : assets_.model(i).materials()) {
                const engine::Material* m = s.material;
                if (!m || s.name != name || m->name() != name || m->shader() != shader || m->blend() != blend ||
                    m->doubleSided() != doubleSided || m->renderQueue() != queue || m->inputs().color != colour ||
                    m->inputs().mainTexture)
                    continue;
                const bool hasEmission = m->HasProperty(engine::Material::EMISSION);
                if (hasEmission != glows) continue;
                // The stored emission colour was given alpha 1, so the comparison has to build its
                // value the same way.
                if (glows && m->GetColor(engine::Material::EMISSION_COLOR) != Vec4(emissive.r, emissive.g, emissive.b, 1.0f))
                    continue;
                return s.material;
            }
        }
        return nullptr;
    }

    // ---- nodes ----

    int ReadNode(int index, int depth) {
        // Adds the node with its whole subtree and returns the node's slot in the model, which can
        // differ from its index in the file.
        if (index < 0 || static_cast<std::size_t>(index) >= gltf_.nodes.size())
            Fail(file_, "node index " + std::to_string(index) + " does not exist");
        // Roots count as depth 1. The bound also limits how deep this method calls itself.
        if (depth > ModelLoader::MAX_DEPTH)
            Fail(file_, "the node tree is deeper than " + std::to_string(ModelLoader::MAX_DEPTH));
        if (used_[static_cast<std::size_t>(index)])
            Fail(file_, "node " + std::to_string(index) + " appears more than once in the tree");
        // Marked before the children are read, so a node that lists itself or an ancestor as a
        // child fails the check above instead of recursing on. The same check refuses a node
        // shared by two parents.
        used_[static_cast<std::size_t>(index)] = true;
        const tinygltf::Node& n = gltf_.nodes[static_cast<std::size_t>(index)];
        const std::string where = "node " + std::to_string(index) + (n.name.empty() ? "" : " \"" + n.name + "\"");
        engine::Model::Node node;
        node.name = n.name.empty() ? "Node " + std::to_string(index) : n.name;
        if (!n.matrix.empty()) Fail(file_, where + " is placed by a matrix; give it translation, rotation and scale");
        if (!n.translation.empty()) node.position = GltfAxes::Mirror(Vector3(n.translation, where + " translation"));
        // Scale is not mirrored: flipping X changes directions, not the sizes along the axes.
        if (!n.scale.empty()) node.scale = Vector3(n.scale, where + " scale");
        if (!n.rotation.empty()) {
            if (n.rotation.size() != 4) Fail(file_, where + " rotation must have 4 numbers");
            // glTF stores x, y, z, w, while the engine's constructor takes w first. A quarter turn
            // about Y, written (0, 0.707, 0, 0.707), becomes w 0.707 and y 0.707, and Mirror then
            // makes y -0.707.
            engine::Quat q(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                           static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]));
            const float length = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
            // Leaves one percent for rounding: a length of 1.005 passes and is kept without
            // normalising, 1.02 fails.
            if (!std::isfinite(length) || std::fabs(length - 1.0f) > 0.01f)
                Fail(file_, where + " rotation is not a unit quaternion");
            node.rotation = GltfAxes::Mirror(q);
        }
        if (n.mesh >= 0) {
            if (static_cast<std::size_t>(n.mesh) >= gltf_.meshes.size())
                Fail(file_, where + " names mesh " + std::to_string(n.mesh) + ", which does not exist");
            ReadDraws(n.mesh, node.draws);
        }
        // Children are read before this node's slot is filled, so indices are handed out depth first.
        std::vector<int> children;
        for (int c : n.children) children.push_back(ReadNode(c, depth + 1));
        node.children = std::move(children);
        // A parent lands behind its children: if node 0 has the children 1 and 2, the slots hold
        // 1, 2, 0 and the parent's returned index is 2.
        model_.nodes().push_back(std::move(node));
        return static_cast<int>(model_.nodes().size()) - 1;
    }

    Vec3 Vector3(const std::vector<double>& values, const std::string& where) const {
        if (values.size() != 3) Fail(file_, where + " must have 3 numbers");
        const Vec3 v(static_cast<float>(values[0]), static_cast<float>(values[1]), static_cast<float>(values[2]));
        // The check runs on the narrowed floats, since those are the values kept. Each component
        // may reach a million either way.
        if (!Finite(v) || std::fabs(v.x) > 1e6f || std::fabs(v.y) > 1e6f || std::fabs(v.z) > 1e6f)
            Fail(file_, where + " is out of range");
        return v;
    }

    // ---- meshes ----

    void ReadDraws(int meshIndex, std::vector<engine::Model::Draw>& draws) {
        const tinygltf::Mesh& mesh = gltf_.meshes[static_cast<std::size_t>(meshIndex)];
        for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
            const tinygltf::Primitive& prim = mesh.primitives[p];
            const std::string where = "mesh " + std::to_string(meshIndex) + " primitive " + std::to_string(p);
            // A mode of -1 is tinygltf's mark for one the file left out, and glTF's default is
            // triangles. Strips, fans, lines and points fail.
            if (prim.mode != -1 && prim.mode != TINYGLTF_MODE_TRIANGLES) Fail(file_, where + " is not a triangle list");
            int material = -1;
            if (prim.material >= 0) {
                if (static_cast<std::size_t>(prim.material) >= model_.materials().size())
                    Fail(file_, where + " names material " + std::to_string(prim.material) + ", which does not exist");
                material = prim.material;
            } else {
                material = DefaultMaterial();
            }
            auto attribute = [&](const char* name) {
                const auto found = prim.attributes.find(name);
                return found == prim.attributes.end() ? -1 : found->second;
            };
            // A missing attribute or index list enters the key as -1. Primitives with the same
            // five accessors share one mesh even when their materials differ.
            const std::tuple<int, int, int, int, int> key{attribute("POSITION"), attribute("NORMAL"),
                                                          attribute("TEXCOORD_0"), attribute("COLOR_0"), prim.indices};
            // A reference into the map: a new key starts out null and is filled by the assignment
            // below. ReadMesh searches this map while the entry is still null, so FindEqualMesh
            // has to test for null.
            engine::Mesh*& made = meshes_[key];
            if (!made) made = ReadMesh(mesh.name.empty() ? "Mesh " + std::to_string(meshIndex) : mesh.name, key, where);
            draws.push_back({made, material});
        }
    }

    // glTF draws a primitive without a material in plain white.
    int DefaultMaterial() {
        // Made when first needed and appended behind the file's own materials, whose slot numbers
        // therefore do not shift. Later primitives without a material reuse it.
        if (defaultMaterial_ < 0) {
            engine::Material& m = assets_.CreateMaterial("Default");
            model_.materials().push_back({"Default", &m});
            defaultMaterial_ = static_cast<int>(model_.materials().size()) - 1;
        }
        return defaultMaterial_;
    }

    engine::Mesh* ReadMesh(const std::string& name, const std::tuple<int, int, int, int, int>& key,
                           const std::string& where) {
        const auto [positionAccessor, normalAccessor, uvAccessor, colourAccessor, indexAccessor] = key;
        if (positionAccessor < 0) Fail(file_, where + " has no POSITION");
        // The data is gathered outside the store, so an equal mesh can be found before a new one
        // is made, and a failed check in this method leaves no mesh behind.
        engine::Mesh scratch(name);
        std::vector<Vec3>& positions = scratch.vertices();
        ReadFloats(positionAccessor, TINYGLTF_TYPE_VEC3, where + " POSITION", ModelLoader::MAX_VERTICES,
                   [&](std::size_t, const float* f) { positions.push_back(GltfAxes::Mirror(Vec3(f[0], f[1], f[2]))); });
        const std::size_t count = positions.size();
        if (normalAccessor >= 0) {
            // count is the upper limit here, so an accessor that is too long fails in Elements,
            // and one that is too short fails at the size comparison below. TEXCOORD_0 and COLOR_0
            // are held to the vertex count in the same way.
            ReadFloats(normalAccessor, TINYGLTF_TYPE_VEC3, where + " NORMAL", count, [&](std::size_t, const float* f) {
                scratch.normals().push_back(GltfAxes::Mirror(Vec3(f[0], f[1], f[2])));
            });
            if (scratch.normals().size() != count) Fail(file_, where + " NORMAL does not match POSITION's count");
        }
        if (uvAccessor >= 0) {
            ReadFloats(uvAccessor, TINYGLTF_TYPE_VEC2, where + " TEXCOORD_0", count,
                       [&](std::size_t, const float* f) { scratch.uvs().push_back(Vec2(f[0], f[1])); }, true);
            if (scratch.uvs().size() != count) Fail(file_, where + " TEXCOORD_0 does not match POSITION's count");
        }
        if (colourAccessor >= 0) {
            // Looked up first because glTF allows colours with or without alpha, and ReadFloats
            // needs one definite type to check against. A VEC3 colour gets alpha 1.
            const int type = Accessor(colourAccessor, where + " COLOR_0").type;
            if (type != TINYGLTF_TYPE_VEC3 && type != TINYGLTF_TYPE_VEC4) Fail(file_, where + " COLOR_0 must be VEC3 or VEC4");
            ReadFloats(colourAccessor, type, where + " COLOR_0", count, [&](std::size_t, const float* f) {
                scratch.colors().push_back(Vec4(f[0], f[1], f[2], type == TINYGLTF_TYPE_VEC4 ? f[3] : 1.0f));
            }, true);
            if (scratch.colors().size() != count) Fail(file_, where + " COLOR_0 does not match POSITION's count");
        }
        std::vector<std::uint32_t>& indices = scratch.indices();
        if (indexAccessor >= 0) {
            ReadIndices(indexAccessor, where + " indices", count, indices);
        } else {
            // Without an index accessor the vertices are taken in order, three to a triangle: six
            // vertices give the indices 0 to 5.
            for (std::size_t i = 0; i < count; ++i) indices.push_back(static_cast<std::uint32_t>(i));
        }
        if (indices.size() % 3 != 0) Fail(file_, where + " has an index count that is not a multiple of 3");
        // Mirroring turned every triangle over; swapping two corners turns it back.
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);

        if (engine::Mesh* same = FindEqualMesh(scratch)) return same;
        engine::Mesh& mesh = assets_.CreateMesh(name);
        mesh.vertices() = std::move(scratch.vertices());
        mesh.normals() = std::move(scratch.normals());
        mesh.uvs() = std::move(scratch.uvs());
        mesh.colors() = std::move(scratch.colors());
        mesh.indices() = std::move(scratch.indices());
        mesh.MarkChanged();
        return &mesh;
    }

    // The same shape in another model (the unit cube every model has) is one mesh, so it is drawn as one batch.
    engine::Mesh* FindEqualMesh(const engine::Mesh& mesh) const {
        // Compares values exactly, without a tolerance, and leaves the name out, so a shared mesh
        // keeps the name it was first made with.
        const auto same = [&](const engine::Mesh* m) {
            return m && m->vertices() == mesh.vertices() && m->indices() == mesh.indices() &&
                   m->normals() == mesh.normals() && m->uvs() == mesh.uvs() && m->colors() == mesh.colors();
        };
        for (int i = 0; i < assets_.modelCount(); ++i)
            for (const engine::Model::Node& n : assets_.model(i).nodes())
                for (const engine::Model::Draw& d : n.draws)
                    if (same(d.mesh)) return d.mesh;
        // The meshes made for this file belong to no stored model yet, so they have to be searched
        // separately.
        for (const auto& [key, m] : meshes_)
            if (same(m)) return m;
        return nullptr;
    }

    const tinygltf::Accessor& Accessor(int index, const std::string& where) const {
        if (index < 0 || static_cast<std::size_t>(index) >= gltf_.accessors.size())
            Fail(file_, where + " names accessor " + std::to_string(index) + ", which does not exist");
        return gltf_.accessors[static_cast<std::size_t>(index)];
    }

    // The bytes of an accessor's elements, checked to lie inside its view and its buffer.
    struct Span {
        const unsigned char* first;
        std::size_t stride;
        std::size_t count;
    };

    Span Elements(const tinygltf::Accessor& a, std::size_t elementBytes, std::size_t maxCount, const std::string& where) const {
        // The checks go inwards, from view to buffer to element range, and each relies on the ones
        // before it. Nothing is copied: the returned pointer is good only as long as the parsed
        // file is.
        if (a.sparse.isSparse) Fail(file_, where + " is sparse, which the game does not read");
        if (a.count > maxCount) Fail(file_, where + " has more than " + std::to_string(maxCount) + " elements");
        if (a.bufferView < 0 || static_cast<std::size_t>(a.bufferView) >= gltf_.bufferViews.size())
            Fail(file_, where + " names buffer view " + std::to_string(a.bufferView) + ", which does not exist");
        const tinygltf::BufferView& view = gltf_.bufferViews[static_cast<std::size_t>(a.bufferView)];
        if (view.buffer < 0 || static_cast<std::size_t>(view.buffer) >= gltf_.buffers.size())
            Fail(file_, where + "'s buffer view names buffer " + std::to_string(view.buffer) + ", which does not exist");
        const std::vector<unsigned char>& data = gltf_.buffers[static_cast<std::size_t>(view.buffer)].data;
        const std::uint64_t viewStart = view.byteOffset;
        const std::uint64_t viewLength = view.byteLength;
        // Subtracting from the size, instead of adding offset and length, keeps large values from
        // wrapping round. The first test ensures that the subtraction cannot go below zero.
        if (viewStart > data.size() || viewLength > data.size() - viewStart)
            Fail(file_, where + "'s buffer view reaches past the end of its buffer");
        // A view without a stride is tightly packed, so VEC3 floats step by 12 bytes. 252 is the
        // largest stride glTF allows.
        const std::uint64_t stride = view.byteStride ? view.byteStride : elementBytes;
        if (stride < elementBytes || stride > 252) Fail(file_, where + " has a byte stride out of range");
        const std::uint64_t offset = a.byteOffset;
        if (a.count > 0) {
            // The last element needs only its own bytes, not a full stride: three elements of 12
            // bytes at stride 16 from offset 0 end at 44, not 48. The offset is also tested alone,
            // since a huge one could wrap the sum.
            const std::uint64_t end = offset + stride * (static_cast<std::uint64_t>(a.count) - 1) + elementBytes;
            if (offset > viewLength || end > viewLength) Fail(file_, where + " reaches past the end of its buffer view");
        }
        return {data.data() + viewStart + offset, static_cast<std::size_t>(stride), a.count};
    }

    // Floats, or for texture coordinates and colours (normalised true) also unsigned bytes or shorts mapped to
    // [0, 1], as glTF allows and some exporters write.
    template <class Visit>
    void ReadFloats(int index, int type, const std::string& where, std::size_t maxCount, Visit visit,
                    bool normalised = false) const {
        const tinygltf::Accessor& a = Accessor(index, where);
        const bool floats = a.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT;
        const bool bytes = a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
        const bool shorts = a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
        const char* kind = type == TINYGLTF_TYPE_VEC2 ? "VEC2" : type == TINYGLTF_TYPE_VEC3 ? "VEC3" : "VEC4";
        // Integers need both the caller's normalised and the accessor's own normalized flag.
        // Positions and normals are read without the former, so they must be floats.
        if (a.type != type || !(floats || (normalised && a.normalized && (bytes || shorts))))
            Fail(file_, where + " must be " + kind + (normalised ? " of floats or normalised integers" : " of floats"));
        const std::size_t components = type == TINYGLTF_TYPE_VEC2 ? 2 : type == TINYGLTF_TYPE_VEC3 ? 3 : 4;
        const std::size_t size = floats ? sizeof(float) : bytes ? 1 : 2;
        const Span span = Elements(a, components * size, maxCount, where);
        float f[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        for (std::size_t i = 0; i < span.count; ++i) {
            const unsigned char* p = span.first + i * span.stride;
            if (floats) {
                // memcpy is used because offset and stride are not checked for alignment, and
                // reading through a float pointer would need it.
                std::memcpy(f, p, components * sizeof(float));
            } else {
                for (std::size_t c = 0; c < components; ++c) {
                    std::uint16_t v = 0;
                    if (bytes) v = p[c];
                    else std::memcpy(&v, p + c * 2, 2);
                    // Divides by the type's largest value: byte 255 and short 65535 both give 1,
                    // and byte 51 gives 0.2.
                    f[c] = static_cast<float>(v) / (bytes ? 255.0f : 65535.0f);
                }
            }
            for (std::size_t c = 0; c < components; ++c)
                if (!std::isfinite(f[c]) || std::fabs(f[c]) > 1e6f) Fail(file_, where + " holds a number out of range");
            // f is one buffer reused for every element, so visit has to take its values out before
            // it returns.
            visit(i, f);
        }
    }

    void ReadIndices(int index, const std::string& where, std::size_t vertexCount, std::vector<std::uint32_t>& out) const {
        const tinygltf::Accessor& a = Accessor(index, where);
        if (a.type != TINYGLTF_TYPE_SCALAR) Fail(file_, where + " must be SCALAR");
        std::size_t bytes = 0;
        switch (a.componentType) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: bytes = 1; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: bytes = 2; break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: bytes = 4; break;
        default: Fail(file_, where + " must be unsigned bytes, shorts or ints");
        }
        // Bounded by MAX_INDICES and not by the vertex count, because triangles share vertices and
        // a list may well be longer than the vertices are many.
        const Span span = Elements(a, bytes, ModelLoader::MAX_INDICES, where);
        out.reserve(span.count);
        for (std::size_t i = 0; i < span.count; ++i) {
            const unsigned char* p = span.first + i * span.stride;
            // Starts at zero and takes narrower types by widening, so the range check below is the
            // same for all three sizes.
            std::uint32_t v = 0;
            if (bytes == 1) v = p[0];
            else if (bytes == 2) {
                std::uint16_t s;
                std::memcpy(&s, p, 2);
                v = s;
            } else {
                std::memcpy(&v, p, 4);
            }
            // With 24 vertices, 23 is the last index accepted. With none, the first index already
            // fails.
            if (v >= vertexCount)
                Fail(file_, where + " holds index " + std::to_string(v) + ", past the " + std::to_string(vertexCount) +
                                " vertices");
            out.push_back(v);
        }
    }

    engine::AssetStore& assets_;
    const tinygltf::Model& gltf_;
    engine::Model& model_;
    std::string file_;
    // Indexed by the file's node numbers; Read sizes it before the first call of ReadNode.
    std::vector<bool> used_;
    // Meshes by their accessors for position, normal, texture coordinates, colour and indices, in
    // that order. The store owns them.
    std::map<std::tuple<int, int, int, int, int>, engine::Mesh*> meshes_;
    // Slot of the default material in the model, or -1 until a primitive without a material turns
    // up.
    int defaultMaterial_ = -1;
};

// Parses and checks into a model that is added to the store only when the whole file is sound.
const engine::Model& Parse(engine::AssetStore& assets, std::string_view text, const std::string& name,
                           const std::filesystem::path& folder) {
    // Load has bounded its bytes already, but FromText passes its text straight on. The check
    // comes before the size is narrowed to the unsigned int the parser takes.
    if (text.size() > ModelLoader::MAX_FILE_BYTES)
        Fail(name, "is larger than " + std::to_string(ModelLoader::MAX_FILE_BYTES) + " bytes");
    Folder access{folder};
    tinygltf::TinyGLTF parser;
    parser.SetFsCallbacks({&FileExists, &ExpandFilePath, &ReadWholeFile, &WriteWholeFile, &access});
    // The loader reports success without reading anything, so a file that names images still
    // parses.
    parser.SetImageLoader(&SkipImage, nullptr);
    tinygltf::Model gltf;
    std::string err, warn;
    bool parsed = false;
    // An exception out of the parser leaves parsed false, so it ends in the same message as an
    // ordinary refusal, with the file's name in front.
    try {
        parsed = parser.LoadASCIIFromString(&gltf, &err, &warn, text.data(), static_cast<unsigned int>(text.size()), "");
    } catch (const std::exception& e) {
        err = e.what();
    }
    if (!parsed) {
        while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) err.pop_back();
        Fail(name, "is not a glTF 2.0 file that can be read (" + (err.empty() ? std::string("no reason given") : err) + ")");
    }
    // Built aside first: a refused file leaves nothing half made in the store but the meshes and materials it
    // made, which nothing points at.
    engine::Model staged(name);
    Reader(assets, gltf, staged, name).Read();
    // Reached only when Read has not thrown. The name enters the store here, so a refused file is
    // not found by FindModel later, and another attempt parses it afresh.
    engine::Model& model = assets.CreateModel(name);
    model = std::move(staged);
    return model;
}

} // namespace

const engine::Model& ModelLoader::Load(engine::AssetStore& assets, const std::filesystem::path& file) {
    const std::string name = file.string();
    // The path as spelled is the model's name, so loading it again returns the stored model
    // without touching the disk, even if the file has changed since.
    if (const engine::Model* found = assets.FindModel(name)) return *found;
    std::vector<unsigned char> bytes;
    std::string why;
    if (!ReadBounded(file, MAX_FILE_BYTES, bytes, why)) Fail(name, "the model file " + why);
    return Parse(assets, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), name,
                 file.parent_path());
}

const engine::Model& ModelLoader::FromText(engine::AssetStore& assets, std::string_view text, const std::string& name,
                                           const std::filesystem::path& folder) {
    // A known name wins over the text, which is then not parsed. Different texts therefore need
    // different names.
    if (const engine::Model* found = assets.FindModel(name)) return *found;
    return Parse(assets, text, name, folder);
}

void ModelLoader::Require(const engine::Model& model, std::initializer_list<std::string_view> paths) {
    // Throws at the first path that is missing, so later ones go unreported until that is mended.
    // An empty list passes.
    for (std::string_view path : paths)
        if (!model.Find(path)) Fail(model.name(), "node \"" + std::string(path) + "\" is missing");
}

void ModelLoader::RequireMaterial(const engine::Model& model, std::string_view name) {
    // FindMaterial signals an unknown name by a negative index, so slot 0 counts as found.
    if (model.FindMaterial(name) < 0) Fail(model.name(), "material \"" + std::string(name) + "\" is missing");
}

} // namespace content
