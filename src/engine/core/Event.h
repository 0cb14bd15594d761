#pragma once
// Event<A...>: synchronous signals. Listeners may subscribe or leave at any time, even during a raise;
// a raise calls exactly those subscribed when it began and still subscribed when their turn comes.
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace fm {

using Subscription = std::uint64_t;

template <class... A> class Event {
public:
    /// Subscribes fn; the number returned unsubscribes it.
    Subscription subscribe(std::function<void(A...)> fn) { return add(std::move(fn), nullptr); }
    /// Subscribes fn for as long as `owner` lives; a destroyed owner is dropped silently.
    Subscription subscribe(const Tracked* owner, std::function<void(A...)> fn) {
        return add(std::move(fn), owner ? owner->life() : nullptr);
    }
    void unsubscribe(Subscription id) {
        for (auto& s : slots_)
            if (s->id == id) s->live = false;
        prune();
    }
    void clear() {
        for (auto& s : slots_) s->live = false;
        slots_.clear();
    }
    bool empty() const { return slots_.empty(); }

    void raise(A... args) {
        auto snapshot = slots_;
        for (auto& s : snapshot) {
            if (!s->live) continue;
            if (s->ownerLife && !*s->ownerLife) {
                s->live = false;
                continue;
            }
            s->fn(args...);
        }
        prune();
    }

private:
    struct Slot {
        Subscription id;
        std::function<void(A...)> fn;
        std::shared_ptr<bool> ownerLife;
        bool live = true;
    };
    Subscription add(std::function<void(A...)> fn, std::shared_ptr<bool> life) {
        auto slot = std::make_shared<Slot>(Slot{++lastId_, std::move(fn), std::move(life)});
        slots_.push_back(slot);
        return slot->id;
    }
    void prune() {
        std::erase_if(slots_, [](const auto& s) { return !s->live || (s->ownerLife && !*s->ownerLife); });
    }
    std::vector<std::shared_ptr<Slot>> slots_;
    Subscription lastId_ = 0;
};

} // namespace fm
