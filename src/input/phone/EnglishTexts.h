#pragma once
// The English texts the translation tables know, for the content checks that make sure a text the
// data shows can be translated.
#include <set>
#include <string>

namespace fm {

/// Every text in the key table, as written there ("þ" for a line break).
std::set<std::string> englishTexts();

} // namespace fm
