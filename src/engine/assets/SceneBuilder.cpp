/*
 * Builds objects in two passes, because a reference may name something that does not exist yet.
 * The first pass merges each description with its base, creates the object, its behaviours and its
 * children, and queues every reference it meets. The second walks the queued paths and fills the
 * fields, once after the templates and again in finish(), which then activates the scene roots.
 * Template files must be added before anything that extends or copies them. Problems are collected
 * in one report and building goes on past them, so a single run can list many.
 */
#include "engine/assets/SceneBuilder.h"

#include "engine/assets/SpecMerge.h"
#include "engine/math/Maths.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <map>
#include <set>

namespace fm {
namespace {

/// The members of an object description that are plain values.
struct ObjectSpec {
    // These defaults are what an object gets for each member its data leaves out.
    std::string name = "Object";
    bool active = true;
    std::string tag = "Untagged";
    std::int32_t layer = 0;
    glm::vec3 position{0};
    glm::vec3 rotation{0};
    glm::vec3 scale{1};
    // Listed so that strict reading accepts it; addObjects() acts on it, reading it from the
    // merged description.
    bool keep = false;
    FIELDS(name, active, tag, layer, position, rotation, scale, keep)
};

// Members that ObjectSpec does not hold. They are handed to the strict reader as the caller's own,
// otherwise each would be reported as unknown.
const std::vector<std::string> objectOwnKeys = {"behaviours", "children", "template", "extends", "$file"};
const std::vector<std::string> behaviourOwnKeys = {"type", "enabled", "remove", "$file"};

// After a merge, parts of one object can come from different files, so each part may name its own
// in "$file". A part without one takes the file of what encloses it.
std::string fileOf(const Json& spec, const std::string& fallback) {
    const Json* f = spec.isObject() ? spec.find("$file") : nullptr;
    return f && f->isString() ? f->asString() : fallback;
}

// Absent, not a string and not an object all give an empty text, so callers have a single case to
// test.
std::string textMember(const Json& spec, std::string_view key) {
    const Json* v = spec.isObject() ? spec.find(key) : nullptr;
    return v && v->isString() ? v->asString() : std::string();
}

// One reference waiting for its target. `ref` points at a field inside the owner, so it may be
// written only while `owner` still holds; templateRoot is null for scene objects.
struct PendingReference {
    Ref<Behaviour> owner;
    Object* templateRoot;
    std::string path;
    RefBase* ref;
    FieldVisitor::Accept accept;
    std::string file;
    int line;
    std::string entry;
};

struct TemplateSource {
    Json spec;
    std::string file;
};

/// Objects that data marked "keep": a scene loaded again does not make a second one of the same name.
std::vector<Ref<Object>>& keptFromData() {
    static std::vector<Ref<Object>> list;
    return list;
}

// Dead entries are dropped first, so a kept object that was destroyed can be made again and the
// name comparison touches only living ones.
bool alreadyKept(const std::string& name) {
    std::erase_if(keptFromData(), [](auto& r) { return !r; });
    return std::any_of(keptFromData().begin(), keptFromData().end(), [&](auto& r) { return r->name == name; });
}

bool marked(const Json& spec, std::string_view key) {
    const Json* v = spec.isObject() ? spec.find(key) : nullptr;
    return v && v->isBool() && v->asBool();
}
} // namespace

// `templates` holds descriptions as authored, `resolved` the same ones merged with their bases.
// currentOwner and currentTemplateRoot say what is being built, so that resolve() can note where a
// path starts.
struct SceneBuilder::State : ReferenceResolver {
    DataReport ownReport;
    DataReport* report;
    std::vector<std::string> templateOrder;
    std::map<std::string, TemplateSource, std::less<>> templates;
    std::map<std::string, Json, std::less<>> resolved;
    std::vector<std::pair<Object*, bool>> roots;
    std::vector<PendingReference> references;
    Ref<Behaviour> currentOwner;
    Object* currentTemplateRoot = nullptr;

    explicit State(DataReport* r) : report(r ? r : &ownReport) {}

    void problem(const std::string& file, int line, const std::string& entry, const std::string& message) {
        report->add(DataError(file, line, entry, message));
    }

    void resolve(const std::string& path, RefBase& ref, FieldVisitor::Accept accept, const std::string& file, int line,
                 const std::string& entry) override {
        // Only queues the path. The owner is the behaviour whose fields are being read at this
        // moment, so addBehaviours() has to set currentOwner before it visits them.
        references.push_back({currentOwner, currentTemplateRoot, path, &ref, accept, file, line, entry});
    }

    // --- Templates

    const Json* resolvedTemplate(const std::string& name, std::vector<std::string>& chain) {
        // Returned pointers stay good while further templates are resolved, because a std::map
        // does not move its entries.
        if (auto it = resolved.find(name); it != resolved.end()) return &it->second;
        auto src = templates.find(name);
        if (src == templates.end()) return nullptr;
        // `chain` holds the names being resolved on the way here. If A extends B and B extends A,
        // the chain is A, B when A comes up again, and the recursion ends here with a message.
        if (std::find(chain.begin(), chain.end(), name) != chain.end()) {
            problem(src->second.file, src->second.spec.line(), name,
                    "extends itself through " + fmt::format("{}", fmt::join(chain, " -> ")));
            return nullptr;
        }
        chain.push_back(name);
        Json spec = src->second.spec;
        if (std::string base = textMember(spec, "extends"); !base.empty()) {
            const Json* baseSpec = resolvedTemplate(base, chain);
            if (!baseSpec) {
                // A base that exists but failed has already reported its own reason, so only a
                // name that no file defines is reported here.
                if (!templates.count(base))
                    problem(src->second.file, spec.find("extends")->line(), name,
                            fmt::format("extends '{}', which no template file defines", base));
                chain.pop_back();
                return nullptr;
            }
            // The base is fully merged by now, so a longer line of variants is combined from the
            // root down, one step per level.
            spec = spec::merge(*baseSpec, spec);
        }
        chain.pop_back();
        return &(resolved[name] = std::move(spec));
    }

    // --- Objects

    Object* build(const Json& spec, Object* parent, bool asTemplate, const std::string& fallbackFile,
                  const std::string& path) {
        std::string file = fileOf(spec, fallbackFile);
        if (!spec.isObject()) {
            problem(file, spec.line(), path, fmt::format("expected an object, found {}", spec.kindName()));
            return nullptr;
        }
        ObjectSpec plain;
        std::string named = textMember(spec, "name");
        // The path used in messages: "Lamp" under "Town" becomes "Town/Lamp". An object without a
        // name goes by its parent's path.
        std::string here = named.empty() ? path : (path.empty() ? named : path + "/" + named);
        fromJson(spec, plain, file, here, {.strict = true, .report = report, .ownKeys = objectOwnKeys});
        Scene& scene = Scene::current();
        // Only the top of a template goes through createTemplate(); its children are created under
        // their parent like those of a scene object.
        Object* o = asTemplate && !parent ? scene.createTemplate(plain.name) : scene.create(plain.name, parent);
        // Children take their authored flag at once, since the inactive root above them holds them
        // back. A scene root's own flag is remembered by addObjects() instead.
        if (!parent && !asTemplate)
            o->setActive(false); // activated in finish(), once everything exists
        else
            o->setActive(plain.active);
        // Stays set while the whole tree below is built, so every reference in it knows its
        // template; buildTemplates() clears it afterwards.
        if (asTemplate && !parent) currentTemplateRoot = o;
        o->tag = plain.tag;
        // A layer outside the range is reported and the object keeps the layer it was created
        // with.
        if (plain.layer < 0 || plain.layer > 31)
            problem(file, spec.line(), here, "layer must be 0..31");
        else
            o->setLayer(plain.layer);
        o->setLocalPosition(plain.position);
        o->setLocalRotation(math::euler(plain.rotation));
        o->setLocalScale(plain.scale);
        if (const Json* list = spec.find("behaviours")) addBehaviours(*list, *o, file, here);
        if (const Json* list = spec.find("children")) {
            if (!list->isArray())
                problem(file, list->line(), here + ".children", "expected a list of objects");
            else
                for (const Json& child : list->items()) build(child, o, asTemplate, file, here);
        }
        return o;
    }

    void addBehaviours(const Json& list, Object& o, const std::string& objectFile, const std::string& here) {
        if (!list.isArray()) return problem(objectFile, list.line(), here + ".behaviours", "expected a list");
        for (const Json& spec : list.items()) {
            std::string file = fileOf(spec, objectFile);
            std::string typeName = textMember(spec, "type");
            if (typeName.empty()) {
                problem(file, spec.line(), here, "a behaviour has no \"type\"");
                continue;
            }
            // Looked up before anything is added, so an unknown name costs only this entry and the
            // rest of the list is still built.
            const BehaviourType* type = Registry::find(typeName);
            if (!type) {
                problem(file, spec.line(), here, fmt::format("unknown behaviour '{}'", typeName));
                continue;
            }
            Behaviour* b = o.addByName(typeName);
            currentOwner = b;
            JsonFieldReader reader(spec, file, here + ":" + typeName,
                                   {.strict = true, .report = report, .references = this, .ownKeys = behaviourOwnKeys});
            type->visit(*b, reader);
            reader.finish();
            // Applied after the fields are filled, so the behaviour has its data before its
            // enabled state is set.
            if (const Json* enabled = spec.find("enabled"); enabled && enabled->isBool())
                b->setEnabled(enabled->asBool());
        }
    }

    // --- References

    Object* walk(const PendingReference& r) {
        Object* owner = r.owner ? &r.owner->object() : nullptr;
        std::string_view path = r.path;
        Object* at = owner;
        if (path.front() == '@') {
            // For "@DropBag/Bulb" the slash is at 8, so the template name is the 7 characters
            // after the '@' and "Bulb" is left to find inside it.
            auto slash = path.find('/');
            const Object* t =
                Scene::current().findTemplate(path.substr(1, slash == std::string_view::npos ? path.npos : slash - 1));
            at = const_cast<Object*>(t);
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        } else if (path.front() == '/') {
            path.remove_prefix(1);
            auto slash = path.find('/');
            std::string_view rootName = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
            at = nullptr;
            // Inside a template, "/Name" can mean only the template's own root, so a template
            // never gets tied to an object of the scene that happens to be loaded.
            if (r.templateRoot) {
                if (r.templateRoot->name == rootName) at = r.templateRoot;
            } else {
                // Roots already due for destruction are passed over. If several living ones share
                // the name, the last in the list is taken.
                for (Object* root : Scene::current().roots())
                    if (root->name == rootName && !root->destroyPending()) at = root;
            }
        }
        // Each ".." climbs one parent and "." stays, so "../Door" looks for "Door" from the
        // owner's parent. Climbing above a root makes `at` null and ends the loop.
        while (at && (path.substr(0, 2) == ".." || path.substr(0, 1) == ".")) {
            bool up = path.substr(0, 2) == "..";
            if (up) at = at->parent();
            path.remove_prefix(up ? 2 : 1);
            if (!path.empty() && path.front() == '/') path.remove_prefix(1);
        }
        if (at && !path.empty()) at = at->find(path);
        return at;
    }

    void resolveReferences() {
        for (auto& r : references) {
            // The field to fill lies inside the owner, so when the owner is gone there is nothing
            // left to write to.
            if (!r.owner) continue;
            Object* target = walk(r);
            if (!target) {
                problem(r.file, r.line, r.entry, fmt::format("reference '{}' names nothing", r.path));
                continue;
            }
            // The object itself is offered first, then its living behaviours in order; the first
            // one the field accepts is used. This lets one path serve fields that hold an object
            // and fields that hold a behaviour.
            Tracked* chosen = r.accept(target);
            for (auto& b : target->behaviours())
                if (!chosen && b->alive()) chosen = r.accept(b.get());
            if (!chosen)
                problem(r.file, r.line, r.entry, fmt::format("'{}' has nothing of the type this field holds", r.path));
            else
                r.ref->reset(chosen);
        }
        // Emptied so that finish() handles only what was queued after buildTemplates().
        references.clear();
    }
};

SceneBuilder::SceneBuilder(DataReport* report) : state_(std::make_unique<State>(report)) {}
SceneBuilder::~SceneBuilder() = default;

void SceneBuilder::addTemplateFile(const Json& file, const std::string& address) {
    State& s = *state_;
    const Json* list = file.isObject() ? file.find("templates") : nullptr;
    if (!list || !list->isArray()) return s.problem(address, file.line(), "", "expected {\"templates\": [...]}");
    // An unknown member is reported, yet the templates in the file are still read.
    for (std::size_t k = 0; k < file.keys().size(); ++k)
        if (file.keys()[k] != "templates")
            s.problem(address, file.items()[k].line(), "", fmt::format("unknown member '{}'", file.keys()[k]));
    for (const Json& entry : list->items()) {
        std::string name = textMember(entry, "name");
        if (name.empty()) {
            s.problem(address, entry.line(), "templates", "a template has no \"name\"");
            continue;
        }
        // The first definition stays in force and the later one is skipped.
        if (auto it = s.templates.find(name); it != s.templates.end()) {
            s.problem(address, entry.line(), name,
                      fmt::format("template '{}' is defined twice (first in {}:{})", name, it->second.file,
                                  it->second.spec.line()));
            continue;
        }
        Json stamped = entry;
        spec::stampFile(stamped, address);
        s.templates.emplace(name, TemplateSource{std::move(stamped), address});
        s.templateOrder.push_back(name);
    }
}

void SceneBuilder::buildTemplates() {
    State& s = *state_;
    for (const std::string& name : s.templateOrder) {
        // A template the scene already has is left as it is, so references to it go on pointing at
        // the same object.
        if (Scene::current().findTemplate(name)) continue;
        std::vector<std::string> chain;
        const Json* spec = s.resolvedTemplate(name, chain);
        if (!spec) continue;
        s.build(*spec, nullptr, true, s.templates.find(name)->second.file, "");
        s.currentTemplateRoot = nullptr;
    }
    // References inside templates point into their own trees (or at other templates): settle them now.
    s.resolveReferences();
}

void SceneBuilder::addObjects(const Json& objects, const std::string& address) {
    State& s = *state_;
    if (!objects.isArray()) return s.problem(address, objects.line(), "objects", "expected a list of objects");
    for (const Json& entry : objects.items()) {
        Json spec = entry;
        // Stamped before the merge, while it is still clear which members come from the scene file
        // and which from the template.
        spec::stampFile(spec, address);
        if (std::string base = textMember(entry, "template"); !base.empty()) {
            std::vector<std::string> chain;
            const Json* baseSpec = s.resolvedTemplate(base, chain);
            if (!baseSpec) {
                s.problem(address, entry.line(), textMember(entry, "name"),
                          fmt::format("copies template '{}', which no template file defines", base));
                continue;
            }
            spec = spec::merge(*baseSpec, spec);
        }
        // Read after the merge, so a template can mark its copies as kept. A kept object that is
        // still alive is not built a second time.
        bool keep = marked(spec, "keep");
        if (keep && alreadyKept(textMember(spec, "name"))) continue;
        if (Object* root = s.build(spec, nullptr, false, address, "")) {
            const Json* active = spec.find("active");
            // build() switched the root off, so its authored state is saved here for finish(). A
            // missing flag counts as active.
            s.roots.emplace_back(root, !active || !active->isBool() || active->asBool());
            if (keep) {
                Scene::current().keepAcrossLoads(root);
                keptFromData().emplace_back(root);
            }
        }
    }
}

std::vector<Object*> SceneBuilder::finish(bool activate) {
    State& s = *state_;
    // References come before activation, so behaviours find their fields filled when they start.
    s.resolveReferences();
    std::vector<Object*> out;
    for (auto& [root, active] : s.roots) {
        out.push_back(root);
        // Activating one root may run code that destroys another, hence the check on each.
        if (activate && active && root->alive()) root->setActive(true);
    }
    s.roots.clear();
    // Throws only when the caller gave no report, and only after the roots were handled; with a
    // report, the caller decides what its problems mean.
    if (s.report == &s.ownReport) s.ownReport.throwIfAny();
    return out;
}

std::vector<std::string> SceneBuilder::templateNames() const { return state_->templateOrder; }

} // namespace fm
