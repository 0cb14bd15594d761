#pragma once
// List<T>: a vector whose indexing is bounds-checked in every build; a bad index throws a Fault.
#include "engine/core/Fault.h"

#include <vector>

namespace fm {

template <class T> class List : public std::vector<T> {
public:
    using std::vector<T>::vector;
    List() = default;
    List(std::vector<T> v) : std::vector<T>(std::move(v)) {}

    typename std::vector<T>::reference operator[](std::size_t i) {
        check(i);
        return std::vector<T>::operator[](i);
    }
    typename std::vector<T>::const_reference operator[](std::size_t i) const {
        check(i);
        return std::vector<T>::operator[](i);
    }
    bool validIndex(long long i) const { return i >= 0 && static_cast<std::size_t>(i) < this->size(); }

private:
    void check(std::size_t i) const {
        if (i >= this->size()) fail("list index {} outside size {}", static_cast<long long>(i), this->size());
    }
};

} // namespace fm
