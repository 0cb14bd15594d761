#pragma once
// SyncList<T>: a list of a networked behaviour that the host shares with every client.
//
//     SyncList<MapPoint> points{this, &Map::pointsChanged};   // void pointsChanged(ListOp op, int index)
//
// Changes go through add, insert, set, removeAt and clear; each calls the change callback with the
// operation and index at once on the host, and again on every client when the operation arrives, in
// the same order. Editing an element in place sends nothing. A client's own edits stay local. The
// first state carries the whole list and calls nothing.
#include "engine/core/Fault.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/Wire.h"

#include <functional>
#include <vector>

namespace fm {

enum class ListOp : std::uint8_t { Add, Insert, Set, RemoveAt, Clear };

template <class T> class SyncList final : public SyncField {
public:
    using Callback = std::function<void(NetworkBehaviour&, ListOp, int index)>;

    template <class D>
    requires std::is_base_of_v<NetworkBehaviour, D>
    explicit SyncList(D* owner, void (D::*changed)(ListOp, int) = nullptr) : SyncField(owner) {
        if (changed)
            callback_ = [changed](NetworkBehaviour& b, ListOp op, int i) { (static_cast<D&>(b).*changed)(op, i); };
    }
    SyncList(const SyncList& other) = default;
    SyncList& operator=(const SyncList&) = delete;

    int size() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    const T& operator[](int i) const { return items_.at(static_cast<std::size_t>(i)); }
    /// In-place access: changes made through it are not sent.
    T& at(int i) { return items_.at(static_cast<std::size_t>(i)); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    const std::vector<T>& items() const { return items_; }

    void add(const T& v) { apply(ListOp::Add, size(), v, true); }
    void insert(int i, const T& v) { apply(ListOp::Insert, i, v, true); }
    void set(int i, const T& v) { apply(ListOp::Set, i, v, true); }
    void removeAt(int i) { apply(ListOp::RemoveAt, i, T{}, true); }
    void clear() { apply(ListOp::Clear, 0, T{}, true); }

    void writeFull(WireWriter& w) const override { wireWrite(w, items_); }
    void writeChanges(WireWriter& w) const override {
        w.u32(static_cast<std::uint32_t>(pending_.size()));
        for (auto& p : pending_) {
            w.u8(static_cast<std::uint8_t>(p.op));
            w.i32(p.index);
            if (p.op == ListOp::Add || p.op == ListOp::Insert || p.op == ListOp::Set) wireWrite(w, p.value);
        }
    }
    void read(WireReader& r, bool full) override {
        if (full) {
            items_ = wireRead<std::vector<T>>(r);
            return;
        }
        std::uint32_t count = r.u32();
        if (count > r.remaining()) fail("a list change claims {} operations with {} bytes left", count, r.remaining());
        for (std::uint32_t i = 0; i < count; ++i) {
            auto op = static_cast<ListOp>(r.u8());
            int index = r.i32();
            T value{};
            if (op == ListOp::Add || op == ListOp::Insert || op == ListOp::Set) wireRead(r, value);
            apply(op, index, value, false);
        }
    }
    void clearChanges() override { pending_.clear(); }

private:
    struct Change {
        ListOp op;
        int index;
        T value;
    };

    void apply(ListOp op, int index, const T& value, bool local) {
        auto n = static_cast<int>(items_.size());
        bool inside = index >= 0 && index < n;
        switch (op) {
        case ListOp::Add:
            items_.push_back(value);
            index = n;
            break;
        case ListOp::Insert:
            if (index < 0 || index > n) fail("list insert at {} outside 0..{}", index, n);
            items_.insert(items_.begin() + index, value);
            break;
        case ListOp::Set:
            if (!inside) fail("list set at {} outside 0..{}", index, n - 1);
            items_[static_cast<std::size_t>(index)] = value;
            break;
        case ListOp::RemoveAt:
            if (!inside) fail("list removal at {} outside 0..{}", index, n - 1);
            items_.erase(items_.begin() + index);
            break;
        case ListOp::Clear:
            items_.clear();
            break;
        default:
            fail("unknown list operation {}", static_cast<int>(op));
        }
        if (local) {
            if (owner().writesStayLocal()) return;
            if (owner().isSpawned()) {
                pending_.push_back({op, index, value});
                owner().markDirty(bit());
            }
        }
        if (callback_) callback_(owner(), op, index);
    }

    std::vector<T> items_;
    std::vector<Change> pending_;
    Callback callback_;
};

} // namespace fm
