/*
 * Turns a class into a BehaviourType record whose functions make, copy and visit an instance
 * through the Behaviour base. REGISTER_BEHAVIOUR defines a constant at namespace scope;
 * initialising it calls registerBehaviour, which hands the record to Registry::add for later
 * lookup by name or C++ type.
 */
#pragma once
// The table of behaviour types by name, filled by REGISTER_BEHAVIOUR lines in each type's own file,
// so templates and scenes in data can name behaviours and list their fields.
#include "engine/core/Fields.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace fm {

class Behaviour;

struct BehaviourType {
    std::string name;
    std::type_index type;
    std::function<std::unique_ptr<Behaviour>()> create;
    // The argument must be of exactly the registered type, since the copy follows an unchecked
    // static_cast; finding the record by the object's typeid ensures that.
    std::function<std::unique_ptr<Behaviour>(const Behaviour&)> copy;
    std::function<void(Behaviour&, FieldVisitor&)> visit;
};

class Registry {
public:
    static void add(BehaviourType type);
    static const BehaviourType* find(std::string_view name);
    static const BehaviourType* find(std::type_index type);
    static std::vector<const BehaviourType*> all();
};

namespace detail {
// Lets a type without a fields method be registered too; its visit then does nothing.
template <class T>
concept HasFieldList = requires(T& t, FieldVisitor& v) {
    t.fields(v);
};
template <class T> bool registerBehaviour(const char* name) {
    Registry::add(
        BehaviourType{name, typeid(T), [] { return std::unique_ptr<Behaviour>(new T()); },
                      [](const Behaviour& b) { return std::unique_ptr<Behaviour>(new T(static_cast<const T&>(b))); },
                      [](Behaviour& b, FieldVisitor& v) {
                          if constexpr (HasFieldList<T>) static_cast<T&>(b).fields(v);
                      }});
    return true;
}
} // namespace detail

} // namespace fm

// The line number in the name lets one source file hold several registrations.
#define FM_PP_UNIQUE(base) FM_PP_CAT(base, __LINE__)
#define REGISTER_BEHAVIOUR(Type)                                                                                       \
    namespace {                                                                                                        \
    [[maybe_unused]] const bool FM_PP_UNIQUE(registered_) = ::fm::detail::registerBehaviour<Type>(#Type);              \
    }
