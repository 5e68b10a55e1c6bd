// ComPtr<T>: an owned COM interface pointer, released once when it goes.
#pragma once

#include <memory>

namespace engine::windows {

template <class T>
struct ComRelease {
  void operator()(T* p) const {
    if (p != nullptr) p->Release();
  }
};

template <class T>
using ComPtr = std::unique_ptr<T, ComRelease<T>>;

}  // namespace engine::windows
