/*
 * Defines PlatformView's virtual destructor out of line, in this file.
 */
#include "engine/embedder/platform_view.h"

namespace engine {

PlatformView::~PlatformView() = default;

}  // namespace engine
