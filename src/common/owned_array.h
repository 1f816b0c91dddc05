// Arrays the program owns. One way to allocate them, without exceptions: a
// request that memory cannot meet gives a null array, which the caller reports.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

template <typename T>
using OwnedArray = std::unique_ptr<T[]>;

// `count` elements, each zero (value-initialised); null when memory runs out.
template <typename T>
OwnedArray<T> AllocateArray(std::size_t count) {
  return OwnedArray<T>(new (std::nothrow) T[count]());
}
