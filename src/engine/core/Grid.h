#pragma once
// Grid<T>: a shared handle to a 2-D array indexed [x, y], bounds-checked in every build. Copying the
// handle aliases the same cells (level switches swap handles and never copy 25 MB); clone() copies.
#include "engine/core/Fault.h"

#include <algorithm>
#include <memory>

namespace fm {

template <class T> class Grid {
public:
    Grid() = default;
    Grid(int width, int height, T fill = T{}) : data_(std::make_shared<Cells>(width, height)) {
        std::fill_n(data_->cells.get(), size(), fill);
    }

    int width() const { return data_ ? data_->width : 0; }
    int height() const { return data_ ? data_->height : 0; }
    std::size_t size() const { return static_cast<std::size_t>(width()) * static_cast<std::size_t>(height()); }
    bool empty() const { return size() == 0; }
    bool inBounds(int x, int y) const { return x >= 0 && y >= 0 && x < width() && y < height(); }

    T& operator()(int x, int y) { return data_->cells[index(x, y)]; }
    const T& operator()(int x, int y) const { return data_->cells[index(x, y)]; }
    /// Reads a cell, or `fallback` off the grid.
    T get(int x, int y, T fallback) const { return inBounds(x, y) ? data_->cells[index(x, y)] : fallback; }

    void fill(const T& value) { std::fill_n(data_->cells.get(), size(), value); }
    T* data() { return data_ ? data_->cells.get() : nullptr; }
    const T* data() const { return data_ ? data_->cells.get() : nullptr; }

    /// A deep copy with cells of its own.
    Grid clone() const {
        Grid copy;
        if (!data_) return copy;
        copy.data_ = std::make_shared<Cells>(width(), height());
        std::copy_n(data_->cells.get(), size(), copy.data_->cells.get());
        return copy;
    }
    bool sameCells(const Grid& other) const { return data_ == other.data_; }

private:
    struct Cells {
        Cells(int w, int h)
            : width(std::max(w, 0)), height(std::max(h, 0)),
              cells(std::make_unique<T[]>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height))) {}
        int width, height;
        std::unique_ptr<T[]> cells;
    };

    std::size_t index(int x, int y) const {
        if (!inBounds(x, y)) fail("grid index ({}, {}) outside {} x {}", x, y, width(), height());
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(height()) + static_cast<std::size_t>(y);
    }

    std::shared_ptr<Cells> data_;
};

} // namespace fm
