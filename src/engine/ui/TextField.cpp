/*
 * Edits a UTF-8 string by code point while focused and mirrors it into a label, a placeholder and
 * a caret image. focus() opens the edit, onFrame() applies the frame's input, and endEdit() closes
 * it from a key, an outside click, deselection or disabling. insert() and erase() raise changed;
 * refreshShown() then brings the visuals up to date. caret_ counts code points, not bytes.
 */
#include "engine/ui/TextField.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Events.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>

namespace fm {
namespace {

std::vector<char32_t> codePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) out.push_back(decodeUtf8(s, i));
    return out;
}

std::string join(const std::vector<char32_t>& codes) {
    std::string out;
    for (char32_t c : codes) appendUtf8(out, c);
    return out;
}

} // namespace

void TextField::setCaret(int position) { caret_ = std::clamp(position, 0, int(codePoints(text).size())); }

std::function<bool(TextField&)> TextField::focusHandler;

void TextField::focus() {
    if (!interactable || focused_) return;
    // The handler runs before any state changes, so a field it takes over is neither selected nor
    // marked focused.
    if (focusHandler && focusHandler(*this)) return;
    focused_ = true;
    // Any huge value means the end, since setCaret clamps it to the text's length.
    setCaret(1 << 30);
    blink_ = 0;
    UiEvents::select(objectPtr());
    Input::setTextInputActive(true);
    refreshShown();
}

void TextField::endEdit() {
    if (!focused_) return;
    // Cleared before the selection is dropped: a deselect that calls back into endEdit() then
    // returns at once, and editEnded is raised once.
    focused_ = false;
    Input::setTextInputActive(false);
    if (UiEvents::selected() == objectPtr()) UiEvents::select(nullptr);
    refreshShown();
    editEnded.raise(text);
}

// Does not raise changed, which is kept for edits made through insert() and erase(). The caret is
// clamped again because the new text may be shorter.
void TextField::setText(std::string value) {
    text = std::move(value);
    setCaret(caret_);
    refreshShown();
}

void TextField::insert(const std::string& typed) {
    auto codes = codePoints(text);
    auto adding = codePoints(typed);
    // Drops control characters such as newline and tab, which keeps typed text on one line.
    std::erase_if(adding, [](char32_t c) { return c < 0x20; });
    if (characterLimit > 0)
        adding.resize(std::min<std::size_t>(adding.size(), std::max(0, characterLimit - int(codes.size()))));
    if (adding.empty()) return;
    codes.insert(codes.begin() + caret_, adding.begin(), adding.end());
    caret_ += int(adding.size());
    text = join(codes);
    changed.raise(text);
}

void TextField::erase(int from, int count) {
    auto codes = codePoints(text);
    from = std::clamp(from, 0, int(codes.size()));
    // Delete at the end of the text clamps the count to 0, so nothing changes and no event is
    // raised.
    count = std::clamp(count, 0, int(codes.size()) - from);
    if (count == 0) return;
    codes.erase(codes.begin() + from, codes.begin() + from + count);
    text = join(codes);
    caret_ = from;
    changed.raise(text);
}

void TextField::onFrame() {
    if (focused_) {
        // A press elsewhere ends the edit, as the player expects of any text box.
        if (Input::mousePressed(0)) {
            Object* hit = UiEvents::topmostAt(Input::mousePosition());
            if (!hit || (hit != objectPtr() && !hit->isDescendantOf(objectPtr()))) return endEdit();
        }
        // Typed text goes in before the keys are looked at, so letters arriving in the same frame
        // as Enter are still part of the finished text.
        if (!Input::typedText().empty()) insert(Input::typedText());
        if (Input::keyPressed("backspace") && caret_ > 0) erase(caret_ - 1, 1);
        if (Input::keyPressed("delete")) erase(caret_, 1);
        if (Input::keyPressed("leftArrow")) setCaret(caret_ - 1);
        if (Input::keyPressed("rightArrow")) setCaret(caret_ + 1);
        if (Input::keyPressed("home")) setCaret(0);
        if (Input::keyPressed("end")) setCaret(1 << 30);
        if (Input::keyPressed("enter") || Input::keyPressed("numpadEnter") || Input::keyPressed("escape"))
            return endEdit();
        blink_ += Time::unscaledDelta();
    }
    // Runs without focus as well, so a direct write to the public text field shows up on the next
    // frame.
    refreshShown();
}

void TextField::onDisable() { endEdit(); }

void TextField::refreshShown() {
    if (Text* l = label.get()) {
        // Markup would drop typed tags from the layout, and caret indices would no longer match
        // code points.
        l->richText = false;
        l->text = text;
    }
    if (Text* p = placeholder.get()) p->object().setActive(text.empty() && !focused_);
    UiImage* c = caretImage.get();
    Text* l = label.get();
    if (!c || !l) return;
    // Lit for the first 0.55 of each second; focus() zeroes the clock, so the caret starts out
    // visible.
    bool on = focused_ && std::fmod(blink_, 1.0f) < 0.55f;
    c->color.w = on ? 1.0f : 0.0f;
    if (!on) return;
    UiBox box = l->rect().localBox();
    // The layout holds one more caret than characters: "abc" has four, and index 3 stands after
    // the c.
    const auto& carets = l->layout().carets;
    glm::vec2 at =
        carets.empty() ? glm::vec2(0, -box.size().y / 2) : carets[std::min<std::size_t>(caret_, carets.size() - 1)];
    glm::vec2 world = glm::vec2(l->object().transformPoint({box.min.x + at.x + 1, box.max.y + at.y, 0}));
    if (auto* r = c->get<UiRect>()) r->setWorldPosition(world);
}

REGISTER_BEHAVIOUR(TextField)

} // namespace fm
