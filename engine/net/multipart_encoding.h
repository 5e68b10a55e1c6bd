// Encoding a MultipartForm as a multipart/form-data body.
#pragma once

#include <memory>
#include <string>

#include "engine/net/multipart_form.h"
#include "net/segment_body.h"

namespace engine::net {

struct EncodedForm {
  std::unique_ptr<SegmentBody> body;
  // "multipart/form-data; boundary=..."
  std::string contentType;
};

// Opens every file part; throws a plain Error when one cannot be read.
EncodedForm encodeMultipart(const MultipartForm& form, const std::string& boundary);

// A fresh random boundary.
std::string makeBoundary();

}  // namespace engine::net
