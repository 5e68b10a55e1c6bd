/*
 * View owns the platform's Impl and forwards to it; its destructor is defined here, where Impl is
 * complete.
 */
#include "embedder/view_impl.h"
#include "engine/embedder.h"

namespace engine {

View::View(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

View::~View() = default;

NativeWindow View::nativeWindow() const { return impl_->nativeWindow(); }

PlatformView& View::platformView() const { return impl_->platformView(); }

}  // namespace engine
