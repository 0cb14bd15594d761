#pragma once
// Model: a thing's look, read from a text file under data/models/. A model is named parts, each made of
// shapes (bevelled box, lathe, blob, extrusion), optionally mirrored across x, coloured from the palette with
// a bottom-to-top gradient. Parts double as bones: each has a parent and a pivot, and its vertices follow it
// when the model is spawned rigged. The mesh is built once at load and shared by every copy, so copies draw
// instanced. The format is described in docs/models.md.
#include "engine/render/Image.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Behaviour.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fm {

class Material;
class Object;
class RenderTarget;

struct ModelPart {
    std::string name;
    /// Index of the parent part, -1 for a root part.
    int parent = -1;
    /// Where the part turns, in model space.
    glm::vec3 pivot{0};
};

class Model {
public:
    std::string address;
    std::vector<ModelPart> parts;
    std::shared_ptr<Mesh> mesh;
    std::shared_ptr<Material> material;

    /// Loads (once) and returns the model at a data address such as "models/tree.json". Throws a Fault
    /// naming the file and the entry at fault.
    static std::shared_ptr<const Model> load(std::string_view address);
    /// Builds a model from JSON text; `source` names it in errors.
    static std::shared_ptr<Model> parse(std::string_view json, std::string source);
    /// Forgets loaded models (the next load reads the file again).
    static void clearCache();

    int partIndex(std::string_view name) const;
    Bounds bounds() const { return mesh ? mesh->bounds() : Bounds{}; }

    /// A new object drawing this model. Rigged: a child object per part at its pivot, moved by animation,
    /// and a skinned renderer following them; otherwise one plain (instanced) renderer.
    Object* spawn(Object* parent = nullptr, bool rigged = false) const;
    /// Gives an existing object this model's renderer (and, rigged, its part objects as children).
    void attach(Object& object, bool rigged = false) const;
};

/// ModelView: shows a model file on its object, for scenes and templates written in data
/// ({"ModelView": {"model": "models/house.json"}}). The renderer is made when the object is created.
class ModelView : public Behaviour {
public:
    std::string model;
    bool rigged = false;
    FIELDS(model, rigged)

    void onCreate() override;
};

/// Renders a model to a small RGBA picture with a transparent background (item icons). Needs drawing;
/// returns an empty image without a GL context.
Image renderModelIcon(const Model& model, int size = 128, glm::vec3 viewAngles = {28, 35, 0});
/// The same picture drawn into a target that is kept (icons shown live by the interface); false
/// without a GL context or a mesh.
bool renderModelIconInto(const Model& model, const std::shared_ptr<RenderTarget>& target,
                         glm::vec3 viewAngles = {28, 35, 0});

} // namespace fm
