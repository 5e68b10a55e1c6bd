// engine::ImageRequest: a source and the size it is wanted at; the image
// cache's key.
#pragma once

#include <string>

#include "engine/export.h"
#include "engine/image/decode_options.h"
#include "engine/image/image_source.h"

namespace engine {

struct ENGINE_API ImageRequest {
  ImageSource source;
  DecodeOptions options;

  // source key + "|w=…|h=…|tint=…": one cache entry per size and tint.
  std::string key() const;
};

}  // namespace engine
