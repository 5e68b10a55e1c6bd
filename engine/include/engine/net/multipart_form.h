// engine::MultipartForm: the parts of a multipart/form-data upload.
//
// Parts are sent in the order they were added: text fields as UTF-8 text
// without a content type of their own, files with a file name and a content
// type. A file given by path is opened when the request is sent; one that
// cannot be read fails the request before anything goes out.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/export.h"

namespace engine {

class ENGINE_API MultipartForm {
 public:
  static constexpr const char* kOctetStream = "application/octet-stream";

  enum class PartKind { field, filePath, fileBytes };

  struct Part {
    PartKind kind = PartKind::field;
    std::string name;
    // The text of a field, or the bytes of a fileBytes part.
    std::string content;
    // The file to read, for a filePath part.
    std::filesystem::path path;
    // Empty for fields.
    std::string fileName;
    std::string contentType;
  };

  void addField(std::string name, std::string value);
  // A file read from `path` when the request is sent, named by the path's
  // last segment.
  void addFile(std::string name, std::filesystem::path path, std::string contentType = kOctetStream);
  // A file from bytes in memory.
  void addFileBytes(std::string name, std::string bytes, std::string fileName, std::string contentType = kOctetStream);

  const std::vector<Part>& parts() const noexcept { return parts_; }
  bool empty() const noexcept { return parts_.empty(); }

 private:
  std::vector<Part> parts_;
};

}  // namespace engine
