#pragma once
// For the engine's own readers of hand-written data (clips, animators, effects): a field that no reader
// knows is a typing mistake in the data, so it is reported with where it stands rather than passed
// over. Engine sources only, since it speaks the JSON library's own type.
#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <string_view>

namespace fm {

/// Fails with a data fault naming `where` when the object `j` holds a field other than `keys`.
void allowOnly(const nlohmann::json& j, std::initializer_list<std::string_view> keys, std::string_view where);

} // namespace fm
