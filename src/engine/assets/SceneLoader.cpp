/*
 * Loads a scene and the template files it names, then swaps it in for the current one.
 * Asynchronous loads wait in `pending`, and update() moves them on at the end of each frame: first
 * the scene file, then the templates it lists, then the swap. loadNow() does the same in one
 * blocking call, and check() builds a scene only to collect its problems. All three go through
 * build(), so a check meets the same messages as the game.
 */
#include "engine/assets/SceneLoader.h"

#include "engine/assets/Assets.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Module.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace fm {

// The requests of one load. Templates can be asked for only once the scene file is read, as that
// file names them; update() releases the whole set after the swap.
struct SceneLoad::Files {
    AssetRequest<Json> scene;
    std::vector<std::pair<std::string, AssetRequest<Json>>> templates;
};

namespace {
// Loads not yet swapped in, highest priority first. Ownership is shared with the caller, so a
// handle stays usable after the load leaves this list.
std::vector<std::shared_ptr<SceneLoad>> pending;
std::string current;

/// The template files a scene names: addresses, or folders ("objects/") meaning every .json below them.
std::vector<std::string> templateAddresses(const Json& scene, const std::string& address, DataReport& report) {
    std::vector<std::string> out;
    if (!scene.isObject()) {
        report.add(DataError(address, scene.line(), "", "expected a scene object"));
        return out;
    }
    // Unknown members are reported without stopping, so the template list below is still examined.
    for (std::size_t i = 0; i < scene.keys().size(); ++i)
        if (scene.keys()[i] != "templates" && scene.keys()[i] != "objects")
            report.add(
                DataError(address, scene.items()[i].line(), "", fmt::format("unknown member '{}'", scene.keys()[i])));
    const Json* list = scene.find("templates");
    if (!list) return out;
    if (!list->isArray()) {
        report.add(DataError(address, list->line(), "templates", "expected a list of addresses"));
        return out;
    }
    for (const Json& entry : list->items()) {
        if (!entry.isString() || entry.asString().empty()) {
            report.add(DataError(address, entry.line(), "templates", "expected an address"));
            continue;
        }
        const std::string& name = entry.asString();
        // A trailing slash marks a folder, which is searched at every depth; any other entry must
        // be an existing file.
        if (name.back() != '/') {
            if (!Assets::exists(name))
                report.add(DataError(address, entry.line(), "templates", fmt::format("missing file '{}'", name)));
            else
                out.push_back(name);
            continue;
        }
        auto found = Assets::list(name, ".json", true);
        if (found.empty())
            report.add(
                DataError(address, entry.line(), "templates", fmt::format("folder '{}' holds no .json file", name)));
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

/// Replaces the scene (or, for a check, builds beside it without activating).
std::vector<Object*> build(const std::string& address, const Json& scene,
                           const std::vector<std::pair<std::string, Json>>& templates, DataReport& report,
                           bool activate) {
    // The order matters: all template files first, so one may extend a template from another file,
    // then the templates themselves, then the objects that copy or reference them.
    SceneBuilder builder(&report);
    for (auto& [file, json] : templates) builder.addTemplateFile(json, file);
    builder.buildTemplates();
    if (const Json* objects = scene.isObject() ? scene.find("objects") : nullptr) builder.addObjects(*objects, address);
    return builder.finish(activate);
}

void clearScene() {
    Scene::current().clear();
    // Modules are told after the scene is empty, each under its own guard and name, so a fault is
    // tied to the module that caused it.
    for (auto* m : Modules::all()) guarded(fmt::format("{}.sceneCleared", m->name()), [&] { m->sceneCleared(); });
}

void replace(const std::string& address, const Json& scene, const std::vector<std::pair<std::string, Json>>& templates,
             DataReport& report) {
    clearScene();
    build(address, scene, templates, report, true);
    // Set before the event is raised, so listeners that ask for currentAddress() get the new
    // scene, already built and activated.
    current = address;
    SceneLoader::loaded().raise(address);
}

void failLoad(SceneLoad& load, const std::string& why) {
    reportFault(fmt::format("loading scene {}", load.address()), why);
}

/// Drives pending loads at the end of every frame, after the frame's destroys.
class SceneLoadModule final : public EngineModule {
public:
    std::string_view name() const override { return "scenes"; }
    int order() const override { return 100; }
    void endFrame() override { SceneLoader::update(); }
    // Drops the waiting loads, which releases this list's share of their requests.
    void shutdown() override { pending.clear(); }
};
REGISTER_ENGINE_MODULE(SceneLoadModule)
} // namespace

// Goes as far as finished requests allow and returns without waiting; update() calls it again next
// frame until the load is ready or failed.
void SceneLoad::advance() {
    Files& files = *files_;
    if (!templatesAsked_) {
        if (!files.scene.done()) return;
        if (files.scene.failed()) {
            failed_ = true;
            error_ = files.scene.error();
            return;
        }
        DataReport report;
        for (auto& name : templateAddresses(*files.scene.get(), address_, report))
            files.templates.emplace_back(name, Assets::loadAsync<Json>(name, priority_));
        templatesAsked_ = true;
        // One bad entry in the template list fails the load while the old scene is still
        // untouched. Only the first problem becomes the error text.
        if (!report.empty()) {
            failed_ = true;
            error_ = report.problems().front().what();
            return;
        }
    }
    for (auto& [name, request] : files.templates) {
        if (!request.done()) return;
        if (request.failed()) {
            failed_ = true;
            error_ = request.error();
            return;
        }
    }
    ready_ = true;
}

float SceneLoad::progress() const {
    // A failed load also counts as complete, so something waiting for 1 does not wait forever.
    if (ready_ || failed_) return 1;
    if (!files_ || !templatesAsked_) return 0;
    // The scene file counts as one part already read. With 3 templates of which 1 is done, that is
    // 2 of 4, or 0.5.
    std::size_t total = files_->templates.size() + 1, read = 1;
    for (auto& [name, request] : files_->templates) read += request.done() ? 1 : 0;
    return static_cast<float>(read) / static_cast<float>(total);
}

std::shared_ptr<SceneLoad> SceneLoader::loadAsync(std::string address, SceneActivation activation, int priority) {
    auto load = std::make_shared<SceneLoad>();
    load->address_ = std::move(address);
    load->priority_ = priority;
    // Without immediate activation the load is still read to the end, then stays in `pending`
    // until it is allowed.
    load->allowed_ = activation == SceneActivation::Immediate;
    load->files_ = std::make_shared<SceneLoad::Files>();
    try {
        load->files_->scene = Assets::loadAsync<Json>(load->address_, priority);
    } catch (const std::exception& e) {
        // A request that fails at once is reported and returned as failed, and never enters
        // `pending`.
        load->failed_ = true;
        load->error_ = e.what();
        failLoad(*load, load->error_);
        return load;
    }
    pending.push_back(load);
    // Stable, so loads of equal priority keep the order they were asked for: priorities 0, 5, 0
    // become 5, then the first 0, then the second.
    std::stable_sort(pending.begin(), pending.end(), [](auto& a, auto& b) { return a->priority_ > b->priority_; });
    return load;
}

void SceneLoader::update() {
    // Walks a copy, so a change to `pending` during a step cannot upset the loop.
    for (auto& load : std::vector(pending)) {
        if (load->ready_ || load->failed_) continue;
        load->advance();
        if (load->failed_) failLoad(*load, load->error_);
    }
    std::erase_if(pending, [](auto& load) { return load->failed_; });
    // At most one scene is swapped in per call. A ready load that is not yet allowed does not hold
    // back an allowed one behind it.
    auto next = std::find_if(pending.begin(), pending.end(), [](auto& load) { return load->ready_ && load->allowed_; });
    if (next == pending.end()) return;
    auto load = *next;
    // Taken out before the swap, because code run by the new scene or by loaded() may ask for
    // another load and change `pending`. The local pointer keeps this load alive meanwhile.
    pending.erase(next);
    std::vector<std::pair<std::string, Json>> templates;
    for (auto& [name, request] : load->files_->templates) templates.emplace_back(name, *request.get());
    DataReport report;
    replace(load->address_, *load->files_->scene.get(), templates, report);
    // Problems found while building are logged, but the scene stays in place and the load counts
    // as activated.
    for (auto& problem : report.problems()) failLoad(*load, problem.what());
    load->activated_ = true;
    load->files_.reset();
}

void SceneLoader::loadNow(const std::string& address) {
    auto scene = Assets::load<Json>(address);
    DataReport report;
    std::vector<std::pair<std::string, Json>> templates;
    for (auto& name : templateAddresses(*scene, address, report))
        templates.emplace_back(name, *Assets::load<Json>(name));
    // Thrown before replace(), so a bad template list leaves the current scene standing. The
    // second call below comes after the swap: by then the new scene is in place, problems and all.
    report.throwIfAny();
    replace(address, *scene, templates, report);
    report.throwIfAny();
}

// Clears the current scene before and after, so it must not run while that scene is still needed.
// The current address stays unchanged and loaded() is not raised.
void SceneLoader::check(const std::string& address, DataReport& report) {
    std::shared_ptr<Json> scene;
    try {
        scene = Assets::load<Json>(address);
    } catch (const DataError& e) {
        return report.add(e);
    } catch (const std::exception& e) {
        return report.add(DataError(address, 0, "", e.what()));
    }
    std::vector<std::pair<std::string, Json>> templates;
    for (auto& name : templateAddresses(*scene, address, report)) {
        try {
            templates.emplace_back(name, *Assets::load<Json>(name));
        } catch (const DataError& e) {
            // A template file with bad data is noted and skipped, so the remaining files and the
            // scene are still checked.
            report.add(e);
        }
    }
    Scene::current().clear();
    // Kept objects outlive clear(), so a check removes what it built by hand.
    for (Object* root : build(address, *scene, templates, report, false)) root->destroy();
    // Carries out the destroys now instead of leaving them for later, so the next check starts
    // without these objects.
    Scene::current().processDestroys();
    Scene::current().clear();
}

const std::string& SceneLoader::currentAddress() { return current; }

Event<const std::string&>& SceneLoader::loaded() {
    static Event<const std::string&> event;
    return event;
}

} // namespace fm
