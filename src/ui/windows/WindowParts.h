#pragma once
// WindowParts: the small steps every window of authored widgets takes when it is set up and filled:
// showing or hiding a part, wiring a button (an inventory button or a plain one) to an action, and
// writing the text of a named child of a row.
#include "engine/scene/Behaviour.h"
#include "engine/scene/Object.h"

#include <functional>
#include <string>

namespace fm::windowparts {

/// Shows or hides a part; a missing part is left alone.
void show(const Ref<Object>& part, bool on);
/// Runs `action` when the part's button is pressed, whichever kind of button it carries.
void onPress(const Ref<Object>& part, Behaviour* owner, std::function<void()> action);
/// Writes the text of the child called `child` of a row, when it has one.
void setChildText(Object& row, const char* child, const std::string& text);

} // namespace fm::windowparts
