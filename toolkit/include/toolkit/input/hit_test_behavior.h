// toolkit::HitTestBehavior: how a box that listens for pointers decides
// whether it was hit.
#pragma once

namespace toolkit {

enum class HitTestBehavior {
  deferToChild,  // hit only where a child is hit
  opaque,        // hit anywhere inside; boxes behind it are not hit
  translucent,   // hit anywhere inside, and boxes behind may be hit too
};

}  // namespace toolkit
