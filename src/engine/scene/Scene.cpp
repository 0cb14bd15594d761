/*
 * Owns the object trees, copies them, tears them down and calls the behaviours' hooks. A copy is
 * built inactive, its behaviours are registered, and activating it leads to onCreate and onEnable;
 * runStarts then calls onStart, after which the frame passes reach the behaviour through
 * hookUsers_. Physics and frame passes resume waiting routines after the hooks. Destruction is
 * queued and carried out in processDestroys, while clear destroys at once. An exception from a
 * hook is reported and the pass goes on with the next behaviour.
 */
#include "engine/scene/Scene.h"

#include "engine/core/Fault.h"
#include "engine/core/Time.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Routines.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

namespace fm {
namespace {
/// Per behaviour type, the frame hooks found empty (bits as in Behaviour::emptyHooks_). A type's hooks
/// are the same for every instance, so once one instance shows a hook empty, no other one is listed
/// for it: idle and pooled instances, which never run to find out for themselves, included.
std::unordered_map<std::type_index, std::uint8_t>& emptyHooksOfType() {
    static std::unordered_map<std::type_index, std::uint8_t> known;
    return known;
}

/// Runs one callback of a behaviour, reporting a fault it throws as "Type.callback". The name is made
/// only for a fault: objects shown and hidden in bulk run many callbacks a frame.
template <class F> void callGuarded(Behaviour* b, const char* what, F&& fn) {
    try {
        fn();
    } catch (...) {
        reportCurrentFault(fmt::format("{}.{}", b->typeName(), what));
    }
}

// Gives 0, no hook known to be empty, for a type not met yet. typeid on the reference yields the
// object's real class, not Behaviour.
std::uint8_t emptyHooksOf(const Behaviour& b) {
    const auto& known = emptyHooksOfType();
    auto it = known.find(std::type_index(typeid(b)));
    return it == known.end() ? 0 : it->second;
}
} // namespace

Scene& Scene::current() {
    // Never destroyed: at exit, behaviours' destructors would otherwise run after the engine's other
    // static tables are gone. Engine::shutdown clears the scene properly.
    static Scene* scene = new Scene;
    return *scene;
}

Scene::Scene() : routines_(std::make_unique<Routines>()) {}
Scene::~Scene() = default;

Object* Scene::create(std::string name, Object* parent) {
    auto o = std::make_unique<Object>(std::move(name));
    Object* raw = o.get();
    raw->scene_ = this;
    if (parent) {
        raw->parent_ = parent;
        // childViews_ holds plain pointers and ownedChildren_ the ownership. Both must change
        // together, followed by childrenChanged.
        parent->childViews_.push_back(raw);
        parent->ownedChildren_.push_back(std::move(o));
        parent->childrenChanged();
        // Anything created under a template becomes part of that template.
        raw->isTemplate_ = parent->isTemplate_;
    } else {
        roots_.push_back(std::move(o));
    }
    return raw;
}

// Templates live in their own list, so roots and findByName do not return them.
Object* Scene::createTemplate(std::string name) {
    auto o = std::make_unique<Object>(std::move(name));
    o->scene_ = this;
    o->isTemplate_ = true;
    Object* raw = o.get();
    templates_.push_back(std::move(o));
    return raw;
}

// With duplicate names, the template created first wins.
const Object* Scene::findTemplate(std::string_view name) const {
    for (auto& t : templates_)
        if (t->name == name) return t.get();
    return nullptr;
}

// --- Copying

namespace {
using RemapTable = std::unordered_map<const Tracked*, Tracked*>;

/// Points every Ref of a fresh copy that aimed inside the source at the matching part of the copy.
class RefRemapper final : public FieldVisitor {
public:
    explicit RefRemapper(const RemapTable& t) : table(t) {}
    bool reading() const override { return false; }
    void value(const char*, bool&) override {}
    void value(const char*, std::int32_t&) override {}
    void value(const char*, std::uint32_t&) override {}
    void value(const char*, std::int64_t&) override {}
    void value(const char*, std::uint64_t&) override {}
    void value(const char*, float&) override {}
    void value(const char*, double&) override {}
    void value(const char*, std::string&) override {}
    void value(const char*, std::vector<std::uint8_t>&) override {}
    void value(const char*, glm::vec2&) override {}
    void value(const char*, glm::vec3&) override {}
    void value(const char*, glm::vec4&) override {}
    void value(const char*, glm::quat&) override {}
    void reference(const char*, RefBase& ref) override {
        // A target missing from the table lies outside the copied tree, so that reference is left
        // alone and the copy shares the target with its source.
        if (auto it = table.find(ref.target()); it != table.end()) ref.reset(it->second);
    }
    // Records and lists that are present are entered, so references nested in them are reached
    // too.
    bool beginRecord(const char*, bool& present) override { return present; }
    void endRecord() override {}
    bool beginList(const char*, std::size_t&, bool& present) override { return present; }
    void endList() override {}
    const RemapTable& table;
};

// Copies one object and its live behaviours, without children; build walks the tree. Each source
// part is entered in the table beside its copy. The behaviours go out as raw pointers, which
// instantiate takes into ownership when it attaches them. The template flag is not carried over.
std::unique_ptr<Object> copyTree(const Object& src, Scene* scene, RemapTable& table, std::vector<Behaviour*>& made) {
    auto o = std::make_unique<Object>(src.name);
    table[&src] = o.get();
    o->tag = src.tag;
    o->setLayer(src.layer());
    o->setLocalPosition(src.localPosition());
    o->setLocalRotation(src.localRotation());
    o->setLocalScale(src.localScale());
    for (auto& b : src.behaviours()) {
        if (!b->alive()) continue;
        const Behaviour& behaviour = *b;
        const BehaviourType* type = Registry::find(std::type_index(typeid(behaviour)));
        if (!type) fail("behaviour of {} is not registered and cannot be copied", src.name);
        made.push_back(type->copy(*b).release());
        table[b.get()] = made.back();
    }
    return o;
}
} // namespace

Object* Scene::instantiate(const Object& source, Object* parent) {
    // Build the whole copy inactive and detached, so no callback runs before references are fixed.
    RemapTable table;
    struct Pending {
        Object* object;
        std::vector<Behaviour*> behaviours;
        bool active;
    };
    std::vector<Pending> pending;
    std::function<std::unique_ptr<Object>(const Object&)> build = [&](const Object& src) {
        std::vector<Behaviour*> made;
        auto copy = copyTree(src, this, table, made);
        // Added before the children are visited, so parents precede children and the front entry
        // is the top of the copy, which the final setActive relies on.
        pending.push_back({copy.get(), made, src.activeSelf()});
        for (auto* c : src.children()) {
            if (c->destroyPending()) continue;
            auto child = build(*c);
            child->parent_ = copy.get();
            copy->childViews_.push_back(child.get());
            copy->childrenChanged();
            copy->ownedChildren_.push_back(std::move(child));
        }
        return copy;
    };
    auto top = build(source);
    // Remapping waits until the whole tree is built: a behaviour on the top object may refer to a
    // child that enters the table only later.
    RefRemapper remap(table);
    for (auto& p : pending) {
        p.object->scene_ = this;
        // The field is written directly, because setActive could run callbacks while references
        // still point into the source.
        p.object->activeSelf_ = false;
        for (auto* b : p.behaviours) {
            b->object_ = p.object;
            if (auto* type = Registry::find(std::type_index(typeid(*b)))) type->visit(*b, remap);
            p.object->behaviours_.emplace_back(b);
            p.object->behavioursChanged();
            registerBehaviour(b);
        }
    }
    Object* raw = top.get();
    raw->parent_ = parent;
    if (parent) {
        parent->childViews_.push_back(raw);
        parent->ownedChildren_.push_back(std::move(top));
        parent->childrenChanged();
    } else {
        roots_.push_back(std::move(top));
    }
    // The top is still inactive, so the children's flags can be restored without callbacks. The
    // setActive below then switches on the finished tree in one go, or leaves it off if the source
    // was inactive.
    for (auto& p : pending)
        if (p.object != raw) p.object->activeSelf_ = p.active;
    raw->setActive(pending.front().active);
    return raw;
}

Object* Scene::instantiate(const Object& source, glm::vec3 position, glm::quat rotation, Object* parent) {
    // Place before activation so creation callbacks already see the final pose.
    bool active = source.activeSelf();
    Object* copy = nullptr;
    {
        auto& src = const_cast<Object&>(source);
        // With the source's own flag off, the inner call records an inactive top and runs no
        // creation callbacks. The flag is set directly, so the source gets no callbacks either,
        // and it is restored even when copying throws.
        src.activeSelf_ = false;
        try {
            copy = instantiate(source, parent);
        } catch (...) {
            src.activeSelf_ = active;
            throw;
        }
        src.activeSelf_ = active;
    }
    copy->setPosition(position);
    copy->setRotation(rotation);
    copy->setActive(active);
    return copy;
}

// --- Lookup

std::vector<Object*> Scene::roots() const {
    std::vector<Object*> out;
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

Object* Scene::findByName(std::string_view name, bool includeInactive) const {
    for (auto& r : roots_) {
        // Nothing below an inactive root can be active, so its whole tree is passed over.
        if (!includeInactive && !r->activeInHierarchy()) continue;
        if (r->name == name && !r->destroyPending()) return r.get();
        if (auto* found = r->findDeep(name); found && (includeInactive || found->activeInHierarchy())) return found;
    }
    return nullptr;
}

// Accepts any object of a tree and keeps that tree's root. The list holds references without
// ownership, and an object listed twice does no harm.
void Scene::keepAcrossLoads(Object* root) {
    if (root) kept_.emplace_back(root->root());
}

// --- Life cycle plumbing

void Scene::registerBehaviour(Behaviour* b) {
    Object::structureChanged();
    behaviours_.push_back(b);
    pendingStart_.emplace_back(b);
    const std::uint8_t empty = emptyHooksOf(*b);
    // Bit n of the mask stands for hook n. With a mask of 10, binary 1010, bits 1 and 3 are set,
    // so the behaviour is listed for hooks 0 and 2, the physics step and late frame.
    for (int hook = 0; hook < 4; ++hook)
        if (!(empty >> hook & 1)) hookUsers_[hook].emplace_back(b);
}

void Scene::callCreateAndEnable(Behaviour* b) {
    if (!b->created_) {
        // Set before the call, so an onCreate that leads back here does not run twice. The
        // conditions for onEnable are read afterwards, as onCreate may have changed them.
        b->created_ = true;
        callGuarded(b, "onCreate", [&] { b->onCreate(); });
    }
    if (b->enabled_ && !b->enabledCalled_ && b->object_->activeInHierarchy() && !b->destroyPending_) {
        b->enabledCalled_ = true;
        // The behaviour may already be listed from registerBehaviour; runStarts skips the second
        // entry once started_ is set.
        if (!b->started_) pendingStart_.emplace_back(b);
        callGuarded(b, "onEnable", [&] { b->onEnable(); });
    }
}

void Scene::callDisable(Behaviour* b) {
    // Pairs the calls: onDisable runs only after an onEnable, and once for each.
    if (!b->enabledCalled_) return;
    b->enabledCalled_ = false;
    callGuarded(b, "onDisable", [&] { b->onDisable(); });
}

void Scene::adoptRoot(std::unique_ptr<Object> o) { roots_.push_back(std::move(o)); }

// Passes ownership to the caller, who must put the object somewhere or it is destroyed with the
// returned pointer.
std::unique_ptr<Object> Scene::releaseRoot(Object* o) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == o; });
    if (it == roots_.end()) fail("{} is not a root of the scene", o->name);
    auto out = std::move(*it);
    roots_.erase(it);
    return out;
}

// The queues hold Refs, so an entry whose target was destroyed before its turn reads as null and
// is skipped.
void Scene::queueDestroy(Object* o) { destroyQueue_.emplace_back(o); }
void Scene::queueDestroy(Behaviour* b) { behaviourDestroyQueue_.emplace_back(b); }

void Scene::forgetBehaviour(Behaviour* b) {
    auto it = std::find(behaviours_.begin(), behaviours_.end(), b);
    // The slot is nulled, not erased, so that loops over behaviours_ by index keep their place;
    // processDestroys removes the nulls later.
    if (it != behaviours_.end()) *it = nullptr;
    compactNeeded_ = true;
}

// The order matters: onDisable, then the routines stop, then onDestroy, all while the behaviour
// still counts as alive. One that was never created gets no onDestroy. The memory is not freed
// here; that happens when the owning pointer is erased.
void Scene::destroyBehaviourNow(Behaviour* b) {
    if (b->object_ && b->object_->activeInHierarchy()) callDisable(b);
    routines_->stopOwner(b);
    if (b->created_) callGuarded(b, "onDestroy", [&] { b->onDestroy(); });
    forgetBehaviour(b);
    b->markDestroyed();
    Object::structureChanged();
    if (b->object_) b->object_->behavioursChanged();
}

void Scene::destroyNow(Object* o) {
    // An object already torn down is left alone, so repeated requests are harmless.
    if (!o->alive()) return;
    if (o->activeInHierarchy()) {
        o->activeSelf_ = false;
        o->propagateActive(false);
    }
    std::function<void(Object*)> tearDown = [&](Object* x) {
        for (auto& b : x->behaviours_)
            if (b->alive()) destroyBehaviourNow(b.get());
        // Callbacks may move or remove children, so the walk uses a copy of the list. An object's
        // own behaviours go before those of its children.
        for (auto* c : std::vector(x->childViews_)) tearDown(c);
        x->markDestroyed();
        Object::structureChanged();
    };
    tearDown(o);
    // Only a top-level template sits in templates_; a template's child is owned by its parent,
    // like any other child. Erasing the owning pointer frees the whole subtree.
    if (o->isTemplate_ && !o->parent_) {
        std::erase_if(templates_, [&](auto& t) { return t.get() == o; });
    } else if (o->parent_) {
        Object* p = o->parent_;
        std::erase(p->childViews_, o);
        p->childrenChanged();
        std::erase_if(p->ownedChildren_, [&](auto& c) { return c.get() == o; });
    } else {
        std::erase_if(roots_, [&](auto& r) { return r.get() == o; });
    }
}

void Scene::clear() {
    // A behaviour torn down may move an object under another root (a cast float back onto its rod),
    // so the roots are walked from a list taken first, each read again before it is destroyed.
    std::vector<Ref<Object>> rootsNow;
    for (auto& r : roots()) rootsNow.emplace_back(r);
    for (const Ref<Object>& ref : rootsNow) {
        Object* r = ref.get();
        // A former root that has gained a parent now shares the fate of its new root.
        if (!r || r->parent()) continue;
        bool keep = std::any_of(kept_.begin(), kept_.end(), [&](auto& k) { return k.get() == r; });
        if (!keep) destroyNow(r);
    }
    // Pointers are gathered first because destroyNow erases from templates_.
    for (auto& t : std::vector<Object*>([&] {
             std::vector<Object*> v;
             for (auto& t : templates_) v.push_back(t.get());
             return v;
         }()))
        destroyNow(t);
    std::erase_if(kept_, [](auto& k) { return !k; });
    destroyQueue_.clear();
    behaviourDestroyQueue_.clear();
    std::erase(behaviours_, nullptr);
    for (auto& users : hookUsers_) std::erase_if(users, [](auto& r) { return !r; });
}

// --- Passes

template <class F> void Scene::eachLive(const char* what, int hook, F&& call) {
    auto& users = hookUsers_[hook];
    const auto bit = static_cast<std::uint8_t>(1 << hook);
    std::size_t n = users.size(), gone = 0;
    bool learnt = false;
    // The count is taken at the start, so behaviours added by a hook wait for the next pass. The
    // second test covers a list that shrinks meanwhile.
    for (std::size_t i = 0; i < n && i < users.size(); ++i) {
        Behaviour* b = users[i].get();
        if (!b || (b->emptyHooks_ & bit)) {
            ++gone;
            continue;
        }
        if (!b->started_ || !b->isActiveAndEnabled()) continue;
        try {
            call(b);
            // The bit is looked at after the call, when the hook has had its chance to prove
            // empty. The finding is stored for the type, and learnt turns true only the first
            // time, which triggers the sweep below.
            if (b->emptyHooks_ & bit) {
                std::uint8_t& known = emptyHooksOfType()[std::type_index(typeid(*b))];
                learnt |= !(known & bit);
                known |= bit;
            }
        } catch (...) {
            reportCurrentFault(fmt::format("{}.{}", b->typeName(), what));
        }
    }
    // A new finding removes every user of such a type at once. Otherwise dead entries are swept
    // only when more than 64 and over an eighth of the list: 70 gone entries cause a sweep in a
    // list of 500 (560 > 500) but not in one of 600.
    if (learnt)
        std::erase_if(users, [bit](auto& r) { return !r || (r->emptyHooks_ & bit) || (emptyHooksOf(*r) & bit); });
    else if (gone > 64 && gone * 8 > users.size())
        std::erase_if(users, [bit](auto& r) { return !r || (r->emptyHooks_ & bit); });
}

void Scene::runStarts() {
    // Start runs once, before a behaviour's first physics step or frame, when it is active and enabled.
    // Those not active and enabled leave the list; becoming so puts them back (callCreateAndEnable).
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i].get();
        if (!b || b->started_ || !b->isActiveAndEnabled()) continue;
        // Set first, so an onStart that throws is reported and not tried again.
        b->started_ = true;
        callGuarded(b, "onStart", [&] { b->onStart(); });
    }
    std::erase_if(pendingStart_, [](auto& r) { return !r || r->started_ || !r->isActiveAndEnabled(); });
}

void Scene::physicsStep() {
    // Both this pass and frame begin with the starts, so onStart comes first whichever pass a new
    // behaviour meets.
    runStarts();
    eachLive("onPhysicsStep", 0, [](Behaviour* b) { b->onPhysicsStep(); });
    routines_->runPhysicsPass();
}

void Scene::frame() {
    runStarts();
    eachLive("onFrame", 1, [](Behaviour* b) { b->onFrame(); });
    routines_->runFramePass();
}

// No starts here: a behaviour created since the last runStarts is passed over by eachLive until it
// has started.
void Scene::lateFrame() {
    eachLive("onLateFrame", 2, [](Behaviour* b) { b->onLateFrame(); });
}

void Scene::ik() {
    eachLive("onIK", 3, [](Behaviour* b) { b->onIK(); });
}

void Scene::endOfFrame() { routines_->runEndOfFramePass(); }

void Scene::processDestroys() {
    // Destroying may queue more (onDestroy destroying others); run until settled.
    for (int round = 0; round < 16 && (!destroyQueue_.empty() || !behaviourDestroyQueue_.empty()); ++round) {
        // Moved out before the loop, so requests made by callbacks land in the emptied member and
        // are taken up in the next round.
        auto behaviours = std::move(behaviourDestroyQueue_);
        behaviourDestroyQueue_.clear();
        for (auto& ref : behaviours) {
            Behaviour* b = ref.get();
            if (!b) continue;
            // Read before the teardown, since the erase below frees the behaviour and needs its
            // owner's list.
            Object* owner = b->object_;
            destroyBehaviourNow(b);
            std::erase_if(owner->behaviours_, [&](auto& p) { return p.get() == b; });
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& ref : objects)
            if (Object* o = ref.get()) destroyNow(o);
    }
    if (compactNeeded_) {
        std::erase(behaviours_, nullptr);
        compactNeeded_ = false;
    }
}

void Scene::appPause(bool paused) {
    // Behaviours added by an onAppPause are not told of this change, and nulled slots are skipped.
    std::size_t n = behaviours_.size();
    for (std::size_t i = 0; i < n && i < behaviours_.size(); ++i)
        if (Behaviour* b = behaviours_[i]; b && b->isActiveAndEnabled())
            callGuarded(b, "onAppPause", [&] { b->onAppPause(paused); });
}

} // namespace fm
