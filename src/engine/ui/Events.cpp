/*
 * Turns each frame's mouse or touch state into callbacks on PointerTarget behaviours. process()
 * makes a reading for each pointer, and runPointer() finds the topmost object under it, then
 * settles hover, press, drag, release and wheel in that order. Events go to the hit object or the
 * nearest ancestor able to answer. Press and drag state is kept per pointer, while the selection
 * is shared by all of them.
 */
#include "engine/ui/Events.h"

#include "engine/core/Fault.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/Rect.h"

#include <algorithm>
#include <climits>
#include <map>

namespace fm {
namespace {

/// One pointer: the mouse, or one finger. Each finger presses and drags on its own, so a thumb can
/// hold the stick while the other taps a button.
struct PointerState {
    Ref<Object> hovered, pressed, dragging;
    glm::vec2 position{0}, pressPosition{0};
    bool down = false, dragStarted = false;
    int button = 0;
};
constexpr std::int64_t mouseId = INT64_MIN;

struct Shared {
    std::map<std::int64_t, PointerState> pointers;
    std::int64_t primary = mouseId;
    Ref<Object> selected;
};
Shared& shared() {
    static Shared s;
    return s;
}
// process() sets this before each runPointer(), and the helpers below depend on it through ps().
// Entries of a std::map stay in place when others are added, so the address holds while further
// fingers appear.
PointerState* active = nullptr;
/// The pointer being processed.
PointerState& ps() { return *active; }
/// The mouse, or the first finger down.
PointerState& primary() { return shared().pointers[shared().primary]; }

constexpr float dragThreshold = 8; // window pixels before a press becomes a drag

/// The behaviours of the first object from `o` upward that has any PointerTarget.
std::vector<PointerTarget*> targetsFrom(Object* o, bool (*want)(PointerTarget*) = nullptr) {
    // An object whose targets are all disabled or refused by `want` is passed over like one with
    // none. A label without a target inside a button therefore leads to the button.
    for (; o; o = o->parent()) {
        std::vector<PointerTarget*> found;
        for (auto& b : o->behaviours())
            if (auto* t = dynamic_cast<PointerTarget*>(b.get()); t && b->isActiveAndEnabled() && (!want || want(t)))
                found.push_back(t);
        if (!found.empty()) return found;
    }
    return {};
}
Object* ownerOf(Object* o, bool (*want)(PointerTarget*) = nullptr) {
    for (; o; o = o->parent())
        for (auto& b : o->behaviours())
            if (auto* t = dynamic_cast<PointerTarget*>(b.get()); t && b->isActiveAndEnabled() && (!want || want(t)))
                return o;
    return nullptr;
}

/// Delivers to each target on its own, so that one failing handler does not stop the others.
template <class F> void send(Object* o, F&& call, bool (*want)(PointerTarget*) = nullptr) {
    for (auto* t : targetsFrom(o, want)) guarded("interface event", [&] { call(*t); });
}

bool wantsDrag(PointerTarget* t) { return t->wantsDrag(); }
bool wantsScroll(PointerTarget* t) { return t->wantsScroll(); }

/// Where the pointer is and whether its button went down or up this frame.
struct Reading {
    glm::vec2 position;
    bool present = true, pressed = false, released = false;
    int button = 0;
};

Reading readMouse() {
    Reading r{Input::mousePosition()};
    for (int b = 0; b < 3; ++b) {
        if (Input::mousePressed(b) && !r.pressed) r.pressed = true, r.button = b;
        // Only the button recorded at the last press can end it; letting go of another one is
        // ignored.
        if (Input::mouseReleased(b) && b == ps().button) r.released = true;
    }
    return r;
}

void updateHover(Object* top, const PointerEvent& e) {
    // Owners are compared, not hit objects, so moving from a button's label to its background
    // raises neither exit nor enter.
    Object* now = ownerOf(top);
    if (now == ps().hovered.get()) return;
    if (Object* old = ps().hovered.get()) send(old, [&](PointerTarget& t) { t.onPointerExit(e); });
    ps().hovered = Ref<Object>(now);
    if (now) send(now, [&](PointerTarget& t) { t.onPointerEnter(e); });
}

void press(Object* top, PointerEvent& e) {
    PointerState& s = ps();
    s.down = true;
    s.dragStarted = false;
    s.pressPosition = e.position;
    s.pressed = Ref<Object>(ownerOf(top));
    // This may be a different object from the pressed one: on a button inside a scrolling list,
    // the button takes the press and the list the drag.
    s.dragging = Ref<Object>(ownerOf(top, wantsDrag));
    e.pressPosition = e.position;
    if (Object* p = s.pressed.get()) send(p, [&](PointerTarget& t) { t.onPointerDown(e); });
}

void release(Object* top, PointerEvent& e) {
    PointerState& s = ps();
    s.down = false;
    Object* pressed = s.pressed.get();
    if (pressed) send(pressed, [&](PointerTarget& t) { t.onPointerUp(e); });
    // A gesture that became a drag ends as a drag and gives no click. Otherwise the click needs
    // the pointer to be over the same owner it pressed.
    if (s.dragStarted) {
        if (Object* d = s.dragging.get())
            send(
                d, [&](PointerTarget& t) { t.onEndDrag(e); }, wantsDrag);
    } else if (pressed && ownerOf(top) == pressed) {
        send(pressed, [&](PointerTarget& t) { t.onClick(e); });
    }
    s.pressed = {};
    s.dragging = {};
    s.dragStarted = false;
}

void drag(PointerEvent& e) {
    PointerState& s = ps();
    Object* d = s.dragging.get();
    if (!s.down || !d) return;
    // Measured from the press point, so slow movement adds up. From (100, 100), reaching (106,
    // 105) is about 7.8 pixels and still a press; (106, 106) is about 8.5 and begins a drag.
    if (!s.dragStarted && glm::distance(e.position, s.pressPosition) >= dragThreshold) {
        s.dragStarted = true;
        send(
            d, [&](PointerTarget& t) { t.onBeginDrag(e); }, wantsDrag);
    }
    // The frame that begins a drag can deliver onDrag too, with that frame's movement alone and
    // not the whole way from the press.
    if (s.dragStarted && e.delta != glm::vec2(0))
        send(
            d, [&](PointerTarget& t) { t.onDrag(e); }, wantsDrag);
}

} // namespace

std::vector<UiHit> UiEvents::hitsAt(glm::vec2 point) {
    std::vector<UiHit> hits;
    auto canvases = Canvas::ordered();
    // Canvases and testers are listed in drawing order, so both are walked backwards; topmostAt()
    // relies on the front hit being the uppermost.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        // Those under an inactive object are left out, as a walk over the active tree would.
        const auto& testers = (*it)->rayTesters();
        for (auto t = testers.rbegin(); t != testers.rend(); ++t)
            if ((*t)->alive() && (*t)->object().activeInHierarchy()) (*t)->test(point, hits);
    }
    return hits;
}

Object* UiEvents::topmostAt(glm::vec2 point) {
    auto hits = hitsAt(point);
    return hits.empty() ? nullptr : hits.front().object;
}

bool UiEvents::pointerOverUi() { return topmostAt(primary().position) != nullptr; }
Object* UiEvents::hovered() { return primary().hovered.get(); }
Object* UiEvents::selected() { return shared().selected.get(); }
glm::vec2 UiEvents::pointerPosition() { return primary().position; }

void UiEvents::select(Object* o) {
    Object* old = shared().selected.get();
    if (old == o) return;
    // Stored before the callbacks, so a handler that asks for selected() already gets the new
    // object.
    shared().selected = Ref<Object>(o);
    if (old) send(old, [](PointerTarget& t) { t.onDeselect(); });
    if (o) send(o, [](PointerTarget& t) { t.onSelect(); });
}

namespace {
/// Moves one pointer to its new reading and delivers what changed.
void runPointer(const Reading& r, bool withWheel) {
    PointerState& s = ps();
    PointerEvent e;
    // Must come before the stored position is replaced. A new finger starts from (0, 0) and gets a
    // large first delta, but press() moves pressPosition to the finger, so no drag starts from it.
    e.delta = r.position - s.position;
    e.position = s.position = r.position;
    e.pressPosition = s.pressPosition;
    e.button = r.pressed ? r.button : s.button;
    Object* top = UiEvents::topmostAt(r.position);
    updateHover(top, e);
    if (r.pressed) {
        s.button = r.button;
        press(top, e);
    }
    drag(e);
    if (r.released && s.down) release(top, e);
    // A lifted finger leaves only after its release. Button clears held_ on exit, so the other
    // order would lose its released event.
    if (!r.present) updateHover(nullptr, e);
    if (glm::vec2 wheel = Input::wheel(); withWheel && wheel != glm::vec2(0)) {
        e.scroll = wheel;
        send(
            top, [&](PointerTarget& t) { t.onScroll(e); }, wantsScroll);
    }
}
} // namespace

void UiEvents::process() {
    Shared& sh = shared();
    const auto& touches = Input::touches();
    if (touches.empty()) {
        sh.primary = mouseId;
        active = &sh.pointers[mouseId];
        runPointer(readMouse(), true);
        return;
    }
    // While touches are listed the mouse is not processed, and the first finger answers for
    // hovered() and pointerPosition().
    sh.primary = touches.front().id;
    for (const Touch& t : touches) {
        bool ended = t.phase == TouchPhase::Ended;
        active = &sh.pointers[t.id];
        runPointer({t.position, !ended, t.phase == TouchPhase::Began, ended, 0}, false);
    }
    // Fingers that lifted are forgotten; the mouse keeps its state for when it moves again.
    std::erase_if(sh.pointers, [&](const auto& entry) {
        if (entry.first == mouseId) return false;
        return std::none_of(touches.begin(), touches.end(),
                            [&](const Touch& t) { return t.id == entry.first && t.phase != TouchPhase::Ended; });
    });
}

void UiEvents::submit() {
    Object* o = selected();
    if (!o) return;
    PointerEvent e;
    e.position = e.pressPosition = o->get<UiRect>() ? o->get<UiRect>()->worldPosition() : glm::vec2(0);
    // Only onClick is sent, so a selected Button raises clicked without pressed or released.
    send(o, [&](PointerTarget& t) { t.onClick(e); });
}

void UiEvents::reset() {
    // Hover, press and selection are dropped without exit or deselect callbacks.
    shared() = Shared{};
    active = nullptr;
}

} // namespace fm
