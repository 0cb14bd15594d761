#pragma once
// One list of a type's fields serves templates, save records and the wire.
//
//     struct DateSave {
//         int day = 1, week = 1;
//         FIELDS(day, week)
//     };
//
// FIELDS declares `fields(FieldVisitor&)`, which hands each member by name to a visitor: the JSON
// reader of templates and key/value saves, the binary record writer, the network encoder. Members may
// be numbers, bools, enums, strings, GLM vectors and quaternions, Refs, records with FIELDS of their
// own, std::vector, std::array and std::optional of any of these (optional means "absent" differs
// from "empty").
#include "engine/core/ForEach.h"
#include "engine/core/Ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace fm {

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    /// True when the visitor fills the fields (a reader), false when it reads them (a writer).
    virtual bool reading() const = 0;

    virtual void value(const char* name, bool& v) = 0;
    virtual void value(const char* name, std::int32_t& v) = 0;
    virtual void value(const char* name, std::uint32_t& v) = 0;
    virtual void value(const char* name, std::int64_t& v) = 0;
    virtual void value(const char* name, std::uint64_t& v) = 0;
    virtual void value(const char* name, float& v) = 0;
    virtual void value(const char* name, double& v) = 0;
    virtual void value(const char* name, std::string& v) = 0;
    virtual void value(const char* name, std::vector<std::uint8_t>& bytes) = 0;
    virtual void value(const char* name, glm::vec2& v);
    virtual void value(const char* name, glm::vec3& v);
    virtual void value(const char* name, glm::vec4& v);
    virtual void value(const char* name, glm::quat& v);
    /// References are meaningful only inside one scene (templates, copies); other visitors skip them.
    virtual void reference(const char* name, RefBase& ref) {}
    /// The same, with a test of the field's target type: `accept` returns a candidate when it is of
    /// that type (so data can aim a Ref<Light> at the Light of an object), else null.
    using Accept = Tracked* (*)(Tracked*);
    virtual void reference(const char* name, RefBase& ref, Accept accept) { reference(name, ref); }

    /// Opens a nested record. `present` says (writer) or learns (reader) whether it exists; the
    /// record's fields are visited only when this returns true.
    virtual bool beginRecord(const char* name, bool& present) = 0;
    /// Opens a value record (see isValueRecord), which is always present. Visitors that keep a
    /// presence flag may leave it out here; by default it is an ordinary record.
    virtual bool beginValueRecord(const char* name) {
        bool present = true;
        return beginRecord(name, present);
    }
    virtual void endRecord() = 0;
    /// Opens a list. A writer passes the count; a reader learns it, bounded before anything is
    /// allocated. `present` distinguishes an absent list from an empty one.
    virtual bool beginList(const char* name, std::size_t& count, bool& present) = 0;
    virtual void endList() = 0;
};

template <class T> void visitField(FieldVisitor& v, const char* name, T& field);

/// A small record that can never be absent (a map position, a wind direction) declares
/// `static constexpr bool valueRecord = true;` beside its FIELDS; the wire then sends it without a flag.
template <class T> constexpr bool isValueRecord = requires { requires T::valueRecord; };

namespace detail {
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsArray : std::false_type {};
template <class T, std::size_t N> struct IsArray<std::array<T, N>> : std::true_type {};
template <class T> constexpr bool hasFields = requires(T& t, FieldVisitor& v) { t.fields(v); };
template <class R> struct RefTarget;
template <class U> struct RefTarget<Ref<U>> { using type = U; };
// A Ref's target type must be complete wherever FIELDS lists the Ref.
template <class R> Tracked* acceptRef(Tracked* t) {
    using U = typename RefTarget<R>::type;
    if (auto* u = dynamic_cast<U*>(t)) return static_cast<Tracked*>(u);
    return nullptr;
}
template <class T> constexpr bool isPlain = requires(FieldVisitor& v, const char* n, T& t) { v.value(n, t); };

template <class T> void visitList(FieldVisitor& v, const char* name, std::vector<T>& items, bool& present) {
    std::size_t count = items.size();
    if (!v.beginList(name, count, present)) {
        if (v.reading() && !present) items.clear();
        return;
    }
    if (v.reading()) items.resize(count);
    if constexpr (std::is_same_v<T, bool>) { // std::vector<bool> hands out proxies, not references
        for (std::size_t i = 0; i < items.size(); ++i) {
            bool flag = items[i];
            visitField(v, nullptr, flag);
            items[i] = flag;
        }
    } else if constexpr (hasFields<T> && !isValueRecord<T> && !isPlain<T>) {
        // Each record of a list carries its own presence flag. One that says "no record" is no
        // entry at all: standing a default record in its place would invent one (an empty sign at
        // tile 0, 0) that nobody wrote.
        std::vector<bool> absent(items.size(), false);
        for (std::size_t i = 0; i < items.size(); ++i) {
            bool present = true;
            if (v.beginRecord(nullptr, present)) {
                items[i].fields(v);
                v.endRecord();
            } else {
                absent[i] = v.reading() && !present;
            }
        }
        std::size_t kept = 0;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (!absent[i]) {
                if (kept != i) items[kept] = std::move(items[i]);
                ++kept;
            }
        items.resize(kept);
    } else {
        for (auto& item : items) visitField(v, nullptr, item);
    }
    v.endList();
}
} // namespace detail

template <class T> void visitField(FieldVisitor& v, const char* name, T& field) {
    if constexpr (std::is_same_v<T, std::vector<std::uint8_t>> || detail::isPlain<T>) {
        v.value(name, field);
    } else if constexpr (std::is_enum_v<T>) {
        auto raw = static_cast<std::int32_t>(field);
        v.value(name, raw);
        field = static_cast<T>(raw);
    } else if constexpr (std::is_same_v<T, std::int8_t> || std::is_same_v<T, std::int16_t> ||
                         std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::uint16_t>) {
        auto raw = static_cast<std::int32_t>(field);
        v.value(name, raw);
        field = static_cast<T>(raw);
    } else if constexpr (std::is_base_of_v<RefBase, T>) {
        v.reference(name, field, &detail::acceptRef<T>);
    } else if constexpr (detail::hasFields<T>) {
        bool present = true;
        if (isValueRecord<T> ? v.beginValueRecord(name) : v.beginRecord(name, present)) {
            field.fields(v);
            v.endRecord();
        }
    } else if constexpr (detail::IsVector<T>::value) {
        bool present = true;
        detail::visitList(v, name, field, present);
    } else if constexpr (detail::IsArray<T>::value) {
        std::size_t count = field.size();
        bool present = true;
        if (v.beginList(name, count, present)) {
            for (std::size_t i = 0; i < field.size(); ++i)
                if (i < count || !v.reading()) visitField(v, nullptr, field[i]);
            v.endList();
        }
    } else if constexpr (detail::IsOptional<T>::value) {
        using Inner = typename T::value_type;
        bool present = field.has_value();
        if constexpr (detail::IsVector<Inner>::value) {
            Inner items = present ? *field : Inner{};
            detail::visitList(v, name, items, present);
            if (v.reading()) field = present ? std::optional<Inner>(std::move(items)) : std::nullopt;
        } else {
            static_assert(detail::hasFields<Inner>, "optional holds a record or a list");
            Inner record = present ? *field : Inner{};
            if (v.beginRecord(name, present)) {
                record.fields(v);
                v.endRecord();
            }
            if (v.reading()) field = present ? std::optional<Inner>(std::move(record)) : std::nullopt;
        }
    } else {
        static_assert(sizeof(T) == 0, "this member type cannot be listed in FIELDS");
    }
}

/// Visits every field of a record at the top level, without opening a record around them.
template <class T> void visitFields(FieldVisitor& v, T& record) { record.fields(v); }

} // namespace fm

#define FM_VISIT_ONE_FIELD(member) ::fm::visitField(visitor, #member, member);
#define FIELDS(...)                                                                                                    \
    void fields(::fm::FieldVisitor& visitor) { FM_FOR_EACH(FM_VISIT_ONE_FIELD, __VA_ARGS__) }
