/*
 * Turns JSON text into a model and puts that model on scene objects. Parsing walks the parts in
 * order, and each shape goes through a MeshBuilder into one mesh whose vertices carry their part's
 * index as bone. When something was bevelled, the same walk runs again for a square-edged mesh.
 * Loaded models are cached by address and share their mesh and material with the objects they are
 * attached to. Part order matters throughout: a parent comes before its children, and a part's
 * index is its bone number.
 */
#include "engine/render/Model.h"

#include "engine/assets/Assets.h"
#include "engine/core/Fault.h"
#include "engine/math/Maths.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

#include <map>

namespace fm {
namespace {
using json = nlohmann::json;

/// Where a fault points: "models/tree.json: part 'crown', shape 2".
struct Context {
    std::string source;
    std::string entry;
    // Does not return, so the readers below can use a value straight after their check. An empty
    // entry leaves just the source in front of the message.
    [[noreturn]] void error(const std::string& what) const {
        fail("{}: {}{}", source, entry.empty() ? "" : entry + ": ", what);
    }
};

// The numbers are the case labels of the switch in buildShape, where 3 is the default branch. A
// new shape needs an entry here and a case there.
const std::map<std::string, int, std::less<>> kKnownShapes = {{"box", 0}, {"lathe", 1}, {"blob", 2}, {"extrude", 3}};

// A single number fills all three components, so a size of 2 means (2, 2, 2). A missing key gives
// the fallback, but a present key of the wrong form is an error.
glm::vec3 vec3Of(const json& j, const char* key, glm::vec3 fallback, const Context& c) {
    if (!j.contains(key)) return fallback;
    const json& v = j[key];
    if (v.is_number()) return glm::vec3(v.get<float>());
    if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
        c.error(fmt::format("'{}' must be a number or three numbers", key));
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// Unlike the other readers this has no fallback: the list must be present, though it may be empty.
std::vector<glm::vec2> pointsOf(const json& j, const char* key, const Context& c) {
    if (!j.contains(key) || !j[key].is_array()) c.error(fmt::format("needs '{}', a list of [a, b] points", key));
    std::vector<glm::vec2> out;
    for (auto& p : j[key]) {
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            c.error(fmt::format("'{}' holds a point that is not two numbers", key));
        out.push_back({p[0].get<float>(), p[1].get<float>()});
    }
    return out;
}

glm::vec4 colourOf(const json& j, const char* key, glm::vec4 fallback, const Context& c) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_string()) c.error(fmt::format("'{}' must be a colour text", key));
    try {
        return parseColour(j[key].get<std::string>());
    } catch (const Fault& f) {
        // Raised again through the context so that the message also names the file and the shape
        // or part.
        c.error(f.what());
    }
}

float numberOf(const json& j, const char* key, float fallback, const Context& c) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) c.error(fmt::format("'{}' must be a number", key));
    return j[key].get<float>();
}

// A vertex is scaled first, then turned, then moved. Scale 2 and at (0, 3, 0) without rotation
// take (1, 0, 0) to (2, 3, 0); in another order the offset would be scaled or turned as well.
glm::mat4 placement(const json& s, const Context& c) {
    glm::mat4 m = glm::translate(glm::mat4(1), vec3Of(s, "at", glm::vec3(0), c));
    m *= glm::mat4_cast(math::euler(vec3Of(s, "rotate", glm::vec3(0), c)));
    return glm::scale(m, vec3Of(s, "scale", glm::vec3(1), c));
}

// Refuses unknown keys, since a misspelt one would otherwise quietly leave its default in force. A
// new field must be added to the allowed list as well as read.
void checkKeys(const json& j, std::initializer_list<const char*> allowed, const Context& c) {
    for (auto& [key, value] : j.items()) {
        bool ok = false;
        for (auto* a : allowed) ok |= key == a;
        if (!ok) c.error(fmt::format("unknown field '{}'", key));
    }
}

// The style comes by value, filled in from the part, so what one shape changes does not reach the
// next.
void buildShape(MeshBuilder& b, const json& s, ShapeStyle style, const Context& c) {
    if (!s.is_object() || !s.contains("type") || !s["type"].is_string()) c.error("a shape needs a 'type'");
    std::string type = s["type"];
    auto kind = kKnownShapes.find(type);
    if (kind == kKnownShapes.end()) c.error(fmt::format("unknown shape type '{}'", type));
    // One list serves all shape types, so a key meant for another type, such as a bevel on a blob,
    // is accepted and ignored.
    checkKeys(s,
              {"type", "at", "rotate", "scale", "colour", "top", "sway", "smooth", "size", "bevel", "profile",
               "segments", "detail", "jitter", "seed", "outline", "depth", "axis", "mirror"},
              c);
    style.bottom = colourOf(s, "colour", style.bottom, c);
    style.top = colourOf(s, "top", style.bottom, c);
    style.sway = numberOf(s, "sway", style.sway, c);
    style.smooth = s.value("smooth", false);
    glm::mat4 at = placement(s, c);
    // Remembers where this shape's vertices begin, so that the mirroring at the end copies this
    // shape alone.
    std::size_t first = b.vertexCount();
    switch (kind->second) {
    case 0:
        b.bevelBox(at, vec3Of(s, "size", glm::vec3(1), c), numberOf(s, "bevel", 0.08f, c), style);
        break;
    case 1:
        b.lathe(at, pointsOf(s, "profile", c), int(numberOf(s, "segments", 8, c)), style);
        break;
    case 2:
        b.blob(at, vec3Of(s, "size", glm::vec3(1), c), int(numberOf(s, "detail", 1, c)),
               numberOf(s, "jitter", 0.15f, c), static_cast<std::uint32_t>(numberOf(s, "seed", 1, c)), style);
        break;
    default: {
        std::string axis = s.value("axis", std::string("y"));
        if (axis != "x" && axis != "y" && axis != "z") c.error(fmt::format("axis '{}' is not x, y or z", axis));
        // The check above leaves only x, y or z, so the subtraction gives 0, 1 or 2.
        b.extrude(at, pointsOf(s, "outline", c), numberOf(s, "depth", 0.2f, c), axis[0] - 'x', style);
    }
    }
    if (s.value("mirror", false)) b.mirrorX(first);
}

int indexIn(const std::vector<ModelPart>& parts, std::string_view name) {
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == name) return static_cast<int>(i);
    return -1;
}

// Checks the root, shapes the parts once or twice, then picks the material. The first fault
// throws, so a half-built model is not returned.
std::shared_ptr<Model> build(const json& root, const std::string& source) {
    Context c{source, {}};
    if (!root.is_object() || !root.contains("parts") || !root["parts"].is_array() || root["parts"].empty())
        c.error("a model needs a non-empty 'parts' list");
    checkKeys(root, {"parts", "sway", "rim", "comment"}, c);
    auto model = std::make_shared<Model>();
    model->address = source;
    // Every part's shapes into one mesh, with square edges or bevelled ones.
    auto shapeAll = [&](MeshBuilder& b, std::vector<ModelPart>& parts) {
        // Runs once for each mesh. The part list must start empty each time, because its length
        // gives the bone numbers and its names are checked for repeats.
        for (auto& p : root["parts"]) {
            Context pc{source, fmt::format("part {}", parts.size())};
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) pc.error("a part needs a 'name'");
            ModelPart part;
            part.name = p["name"];
            // From here errors name the part; until its name is known they could only give its
            // position.
            pc.entry = fmt::format("part '{}'", part.name);
            checkKeys(p, {"name", "parent", "pivot", "shapes", "mirror", "colour", "top", "sway"}, pc);
            // Names must be unique because parents and partIndex find parts by name and stop at
            // the first match.
            if (indexIn(parts, part.name) >= 0) pc.error("a part of this name exists already");
            if (p.contains("parent")) {
                // Only parts already finished are searched, so a part cannot be its own parent and
                // no loop can form. attach relies on this order when it looks up the parent's
                // bone.
                part.parent = indexIn(parts, p.value("parent", std::string()));
                if (part.parent < 0) pc.error(fmt::format("parent '{}' is not an earlier part", p["parent"].dump()));
            }
            part.pivot = vec3Of(p, "pivot", glm::vec3(0), pc);
            ShapeStyle style;
            // The index this part will have once it is pushed below, and so its place among the
            // bones made by attach.
            style.bone = static_cast<int>(parts.size());
            style.bottom = colourOf(p, "colour", glm::vec4(1), pc);
            style.top = colourOf(p, "top", style.bottom, pc);
            style.sway = numberOf(p, "sway", 0, pc);
            if (!p.contains("shapes") || !p["shapes"].is_array()) pc.error("a part needs a 'shapes' list");
            std::size_t first = b.vertexCount();
            int n = 0;
            for (auto& s : p["shapes"]) buildShape(b, s, style, {source, fmt::format("{}, shape {}", pc.entry, n++)});
            // Covers the part's vertices so far, including mirrored shapes: a shape with its own
            // mirror inside a mirrored part ends up four times.
            if (p.value("mirror", false)) b.mirrorX(first);
            parts.push_back(part);
            // Matches SkinnedMeshRenderer::kMaxBones, the most bone matrices a renderer supplies.
            if (parts.size() > 48) pc.error("a model has at most 48 parts");
        }
    };
    MeshBuilder b;
    shapeAll(b, model->parts);
    // Bevels are a few centimetres: further off than a pixel's width they only cost triangles, so the
    // model keeps a square-edged copy to be drawn there instead.
    const float bevel = b.widestBevel();
    // finish also starts a new count of the widest bevel, which is why that was read first. The
    // emptied builder is then reused for the second pass.
    model->mesh = b.finish(source);
    if (bevel > 0) {
        // Filled only for the numbering and checks of the second walk, then dropped; the model
        // keeps the parts from the first.
        std::vector<ModelPart> again;
        b.setSquareEdges(true);
        shapeAll(b, again);
        model->mesh->simpler = b.finish(source + " (square edges)");
        model->mesh->simplerDetail = bevel;
    }
    model->material = Material::standard();
    float rim = numberOf(root, "rim", 0, c);
    // Only a model with a rim gets a material of its own; the others share the standard one.
    if (rim > 0) {
        model->material = std::make_shared<Material>(ShaderKind::Lit, source);
        model->material->setFloat("_RimPower", rim);
    }
    return model;
}

// The transparent comparison lets load search by string_view without building a string first.
std::map<std::string, std::shared_ptr<const Model>, std::less<>>& cache() {
    static std::map<std::string, std::shared_ptr<const Model>, std::less<>> c;
    return c;
}
} // namespace

// Nothing is cached here, so each call builds a new model.
std::shared_ptr<Model> Model::parse(std::string_view text, std::string source) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        fail("{}: not valid JSON: {}", source, e.what());
    }
    return build(root, source);
}

std::shared_ptr<const Model> Model::load(std::string_view address) {
    if (auto it = cache().find(address); it != cache().end()) return it->second;
    auto model = parse(Assets::readText(address), std::string(address));
    // Reached only when parsing succeeded, so a failed load leaves no entry and the next call
    // reads the file again.
    cache()[std::string(address)] = model;
    return model;
}

// Models still held elsewhere live on through their shared pointers; only the cache lets go.
void Model::clearCache() { cache().clear(); }

int Model::partIndex(std::string_view name) const { return indexIn(parts, name); }

// The object is named after the file: "models/tree.json" becomes "tree".
Object* Model::spawn(Object* parent, bool rigged) const {
    std::string name = address;
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (name.ends_with(".json")) name.resize(name.size() - 5);
    Object* root = Scene::current().create(name, parent);
    attach(*root, rigged);
    return root;
}

void Model::attach(Object& root, bool rigged) const {
    Scene& scene = Scene::current();
    if (!rigged) {
        // A plain attach reuses a renderer that is already there, and replaces its mesh and
        // materials.
        auto* r = root.get<MeshRenderer>() ? root.get<MeshRenderer>() : root.add<MeshRenderer>();
        r->mesh = mesh;
        r->sharedMaterials = {material};
        return;
    }
    auto* r = root.add<SkinnedMeshRenderer>();
    r->mesh = mesh;
    r->sharedMaterials = {material};
    std::vector<Object*> bones;
    for (auto& part : parts) {
        // The parent's bone exists by now, because build accepts only earlier parts as parents.
        Object* up = part.parent >= 0 ? bones[part.parent] : &root;
        Object* bone = scene.create(part.name, up);
        glm::vec3 parentPivot = part.parent >= 0 ? parts[part.parent].pivot : glm::vec3(0);
        // Pivots are in model space but a child's position is relative to its parent: pivot (0, 3,
        // 0) under a parent at (0, 2, 0) gives (0, 1, 0).
        bone->setLocalPosition(part.pivot - parentPivot);
        bone->setLayer(root.layer());
        bones.push_back(bone);
        r->bones.emplace_back(bone);
        // Bones start unturned, so undoing the pivot's offset is the whole inverse. It must be
        // pushed in step with the bone, as boneMatrices pairs the two by index.
        r->inverseBindPoses.push_back(glm::translate(glm::mat4(1), -part.pivot));
    }
}

// Goes through the cache, so views naming the same file share one mesh. An empty name is a fault
// here, before a file is looked for.
void ModelView::onCreate() {
    if (model.empty()) fail("a model view on '{}' names no model", object().name);
    Model::load(model)->attach(object(), rigged);
}

REGISTER_BEHAVIOUR(ModelView)

} // namespace fm
