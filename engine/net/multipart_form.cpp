/*
 * Appends parts to parts_ in call order, and encodeMultipart writes them out in that same order.
 * Each add method fills only the fields its PartKind uses.
 */
#include "engine/net/multipart_form.h"

namespace engine {

void MultipartForm::addField(std::string name, std::string value) {
  Part part;
  part.kind = PartKind::field;
  part.name = std::move(name);
  part.content = std::move(value);
  parts_.push_back(std::move(part));
}

void MultipartForm::addFile(std::string name, std::filesystem::path path, std::string contentType) {
  Part part;
  part.kind = PartKind::filePath;
  part.name = std::move(name);
  // The file name sent is the last component of the path, as UTF-8. u8string yields char8_t
  // characters, which is why they are copied into a plain string.
  const auto name8 = path.filename().u8string();
  part.fileName.assign(name8.begin(), name8.end());
  part.path = std::move(path);
  part.contentType = std::move(contentType);
  parts_.push_back(std::move(part));
}

void MultipartForm::addFileBytes(std::string name, std::string bytes, std::string fileName, std::string contentType) {
  Part part;
  part.kind = PartKind::fileBytes;
  part.name = std::move(name);
  part.content = std::move(bytes);
  part.fileName = std::move(fileName);
  part.contentType = std::move(contentType);
  parts_.push_back(std::move(part));
}

}  // namespace engine
