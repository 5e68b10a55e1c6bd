// engine::BlendMode: how a drawn source combines with what is already there
// (Porter-Duff and separable blend modes, premultiplied).
#pragma once

namespace engine {

enum class BlendMode {
  srcOver,  // the default
  src,
  clear,
  dst,
  dstOver,
  srcIn,
  dstIn,
  srcOut,
  dstOut,
  srcATop,
  dstATop,
  xorMode,
  plus,
  multiply,
  screen,
  overlay,
  darken,
  lighten,
};

}  // namespace engine
