#pragma once
// SyncVar<T>: a variable of a networked behaviour that the host shares with every client.
//
//     class Clock : public NetworkBehaviour {
//     public:
//         SyncVar<int> hour{this, 6, &Clock::hourChanged};
//         void hourChanged(const int& old, const int& now);
//     };
//
// Assigning an equal value does nothing. On the host (and on an object not spawned at all) the hook
// runs inside the assignment, never re-entrantly: a hook that assigns its own variable just stores the
// value. Changes are marked in the behaviour's 64-bit dirty mask by declaration order and sent at the
// end of the frame (several assignments in one frame send the last value). On a client, a received
// value that differs is stored and then the hook runs, the first state included and before the start
// callbacks. A client's own assignment stays local and runs no hook.
#include "engine/core/Fault.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/Wire.h"

#include <functional>
#include <utility>

namespace fm {

template <class T> class SyncVar final : public SyncField {
public:
    /// Runs on the behaviour that holds the variable; keeps no object, so copies stay correct.
    using Hook = std::function<void(NetworkBehaviour&, const T& old, const T& now)>;

    template <class D>
    requires std::is_base_of_v<NetworkBehaviour, D>
    explicit SyncVar(D* owner, T initial = T{}, void (D::*hook)(const T&, const T&) = nullptr)
        : SyncField(owner), value_(std::move(initial)) {
        if (hook)
            hook_ = [hook](NetworkBehaviour& b, const T& old, const T& now) { (static_cast<D&>(b).*hook)(old, now); };
    }
    SyncVar(const SyncVar& other) = default;

    SyncVar& operator=(const T& v) {
        set(v);
        return *this;
    }
    SyncVar& operator=(const SyncVar& other) {
        set(other.value_);
        return *this;
    }
    const T& get() const { return value_; }
    operator const T&() const { return value_; }
    const T* operator->() const { return &value_; }

    void set(const T& v) {
        if (v == value_) return;
        T old = std::exchange(value_, v);
        if (owner().writesStayLocal()) return;
        owner().markDirty(bit());
        runHook(old);
    }

    void writeFull(WireWriter& w) const override { wireWrite(w, value_); }
    void read(WireReader& r, bool full) override {
        T incoming = wireRead<T>(r);
        if (incoming == value_) return;
        T old = std::exchange(value_, std::move(incoming));
        runHook(old);
    }

private:
    void runHook(const T& old) {
        if (!hook_ || inHook_) return;
        inHook_ = true;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{inHook_};
        hook_(owner(), old, value_);
    }

    T value_;
    Hook hook_;
    bool inHook_ = false;
};

} // namespace fm
