#pragma once
// Ref<T>: the only way to keep a scene object or behaviour across frames. It reads as empty once its
// target is destroyed, so a destroyed thing tests as absent while the reference stays in its list.
#include "engine/core/Fault.h"

#include <memory>
#include <type_traits>

namespace fm {

/// Anything a Ref can point at. Each instance carries a small shared liveness flag.
class Tracked {
public:
    Tracked() : life_(std::make_shared<bool>(true)) {}
    Tracked(const Tracked&) : life_(std::make_shared<bool>(true)) {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() { *life_ = false; }

    bool alive() const { return *life_; }
    const std::shared_ptr<bool>& life() const { return life_; }

protected:
    /// Called when the engine destroys the thing: every Ref to it reads as empty from now on.
    void markDestroyed() { *life_ = false; }

private:
    std::shared_ptr<bool> life_;
};

/// The untyped part of a Ref, which field visitors and template copies work on.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(Tracked* target) { reset(target); }

    Tracked* target() const { return life_ && *life_ ? target_ : nullptr; }
    void reset(Tracked* target) {
        target_ = target;
        life_ = target ? target->life() : nullptr;
    }
    explicit operator bool() const { return target() != nullptr; }

protected:
    Tracked* target_ = nullptr;
    std::shared_ptr<bool> life_;
};

template <class T> class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : RefBase(static_cast<Tracked*>(target)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : RefBase(static_cast<Tracked*>(other.get())) {}

    T* get() const { return static_cast<T*>(target()); }
    T* operator->() const { return &checked(); }
    T& operator*() const { return checked(); }

    /// Compares what the references point at now: a destroyed target equals nullptr.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

    template <class U> Ref<U> as() const { return Ref<U>(dynamic_cast<U*>(get())); }

private:
    T& checked() const {
        T* t = get();
        if (!t) throw Fault(target_ ? "reference to a destroyed object" : "empty reference");
        return *t;
    }
};

} // namespace fm
