// engine::Picture: a shared, immutable display list.
#include "engine/paint/picture.h"

#include "paint/display_list.h"

namespace engine {

bool Picture::isEmpty() const { return !list_ || list_->ops.empty(); }
std::size_t Picture::operationCount() const { return list_ ? list_->ops.size() : 0; }
Rect Picture::bounds() const { return list_ ? list_->bounds : Rect{}; }

}  // namespace engine
