#pragma once
// SceneBuilder: turns scene and template data (docs/data.md) into templates and objects of the
// current scene. An object lists its behaviours by registered name with their FIELDS, and its
// children; a template may extend another, so a variant is a few lines; a scene object may be a copy of
// a template with changes. References are paths ("Lamp/Bulb", "../Door", "/Town/Board", "@DropBag"),
// resolved once everything is built. Scene objects stay inactive until finish(), so every object of a
// scene exists before any of them is created or enabled.
#include "engine/assets/Json.h"
#include "engine/assets/JsonFields.h"

#include <memory>
#include <string>
#include <vector>

namespace fm {

class Object;

class SceneBuilder {
public:
    /// Problems go to `report` when given; otherwise finish() throws the first one.
    explicit SceneBuilder(DataReport* report = nullptr);
    ~SceneBuilder();

    /// Adds the templates of a template file: {"templates": [ {...}, ... ]}.
    void addTemplateFile(const Json& file, const std::string& address);
    /// Creates every template added so far, with bases merged into their variants.
    void buildTemplates();
    /// Creates the objects of a list (a scene file's "objects"), inactive for now.
    void addObjects(const Json& objects, const std::string& address);
    /// Resolves references, then (when asked) activates the built roots as authored. Returns the roots.
    std::vector<Object*> finish(bool activate = true);

    /// Names of the templates added so far (for the content checker).
    std::vector<std::string> templateNames() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace fm
