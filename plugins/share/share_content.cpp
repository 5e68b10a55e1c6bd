/*
 * Turns a ShareContent into the dialog's toolkit-free choices. actionsFor picks actions from
 * whether there is text, files and a single picture. labelOf words each action, counting the files
 * and checking whether all are pictures. mimeTypeOfName types a file by its lowercased extension.
 * mailtoUri flattens line breaks through withLineBreaks and percent-encodes every byte outside the
 * unreserved set through appendEncoded; no function keeps state between calls.
 */
#include "share_content.h"

#include <algorithm>
#include <utility>

namespace share {

namespace {

// An empty file list counts as all pictures, since all_of holds on an empty range.
bool allPictures(const ShareContent& content) {
  return std::all_of(content.files.begin(), content.files.end(), isPicture);
}

std::string lowerExtension(const std::string& path) {
  const auto slash = path.find_last_of('/');
  const auto dot = path.find_last_of('.');
  // An extension exists only after the last dot, and only when that dot lies in the final path
  // component: "/a.png/noext" gives "", and "/a/b." gives "" because the substring after the dot
  // is empty.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  std::string extension = path.substr(dot + 1);
  for (char& c : extension) {
    // Only ASCII letters are folded, so "JPG" matches the table's "jpg" and other bytes stay as
    // they are.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return extension;
}

void appendEncoded(std::string& out, const std::string& text) {
  static const char kHex[] = "0123456789ABCDEF";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // ASCII only, whatever the process's locale says about other bytes.
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (unreserved) {
      out.push_back(c);
    } else {
      // Each byte becomes three characters with uppercase hex; a space (0x20) gives "%20", and
      // reading the byte unsigned keeps values above 0x7F inside kHex.
      out += {'%', kHex[byte >> 4], kHex[byte & 0xF]};
    }
  }
}

// `text` with every line break (CR LF, CR or LF) written as `separator`.
std::string withLineBreaks(const std::string& text, const char* separator) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      out += separator;
      // A CR directly followed by LF counts as one break, so "a\r\nb" with separator " " gives "a
      // b", not "a  b".
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace

bool isPicture(const SharedItem& item) { return item.mimeType.rfind("image/", 0) == 0; }

std::vector<ShareAction> actionsFor(const ShareContent& content) {
  std::vector<ShareAction> actions;
  if (!content.files.empty()) actions.push_back(ShareAction::saveFiles);
  // Copying a picture needs exactly one file, so two pictures get only saveFiles.
  if (content.files.size() == 1 && isPicture(content.files.front())) actions.push_back(ShareAction::copyPicture);
  if (!content.text.empty()) {
    actions.push_back(ShareAction::copyText);
    actions.push_back(ShareAction::sendByEmail);
  }
  return actions;
}

std::string labelOf(ShareAction action, const ShareContent& content) {
  switch (action) {
    case ShareAction::saveFiles: {
      const bool several = content.files.size() > 1;
      if (allPictures(content)) return several ? "Save pictures\u2026" : "Save picture\u2026";
      return several ? "Save files\u2026" : "Save file\u2026";
    }
    case ShareAction::copyPicture:
      return "Copy picture";
    case ShareAction::copyText:
      return "Copy text";
    case ShareAction::sendByEmail:
      return "Send by e-mail";
  }
  return {};
}

std::string dialogTitle(const ShareContent& content) {
  return content.subject.empty() ? "Share" : withLineBreaks(content.subject, " ");
}

std::string mimeTypeOfName(const std::string& path) {
  static const std::pair<const char*, const char*> kTypes[] = {
      {"png", "image/png"},   {"jpg", "image/jpeg"}, {"jpeg", "image/jpeg"}, {"gif", "image/gif"},
      {"webp", "image/webp"}, {"bmp", "image/bmp"},  {"m4a", "audio/mp4"},   {"mp3", "audio/mpeg"},
      {"wav", "audio/wav"},   {"aac", "audio/aac"},  {"ogg", "audio/ogg"},   {"flac", "audio/flac"},
      {"mp4", "video/mp4"},   {"txt", "text/plain"},
  };
  const std::string extension = lowerExtension(path);
  for (const auto& [name, type] : kTypes) {
    if (extension == name) return type;
  }
  return "application/octet-stream";
}

std::string mailtoUri(const std::string& subject, const std::string& body) {
  std::string uri = "mailto:";
  char separator = '?';
  if (!subject.empty()) {
    uri += separator;
    uri += "subject=";
    appendEncoded(uri, withLineBreaks(subject, " "));
    separator = '&';
  }
  if (!body.empty()) {
    uri += separator;
    uri += "body=";
    appendEncoded(uri, withLineBreaks(body, "\r\n"));
  }
  return uri;
}

}  // namespace share
