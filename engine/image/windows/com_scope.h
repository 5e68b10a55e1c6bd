// Engine-private (Windows): COM on the calling thread for a scope's length
// (codecs run on the image cache's workers as well as on the UI thread). A
// thread already in an apartment keeps it.
#pragma once

#include <objbase.h>

namespace engine::codecs::wic {

class ComScope {
 public:
  ComScope() : hr_(CoInitializeEx(nullptr, COINIT_MULTITHREADED)) {}
  ~ComScope() {
    if (SUCCEEDED(hr_)) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  HRESULT hr_;
};

}  // namespace engine::codecs::wic
