// What one share hands the dialog, and the rules the dialog follows that do
// not depend on the toolkit: which actions it offers, their labels, and the
// e-mail address it opens. The texts are plain English: the plug-in has no
// message catalogue, and the app's own texts (the subject, the text) come
// through as they are.
#pragma once

#include <string>
#include <vector>

namespace share {

struct SharedItem {
  std::string path;      // absolute
  std::string mimeType;  // never empty once the channel took it in
};

struct ShareContent {
  std::string text;
  std::string subject;
  std::vector<SharedItem> files;
};

enum class ShareAction {
  saveFiles,  // copy the file(s) where the user says
  copyPicture,
  copyText,
  sendByEmail,
};

// The actions offered for `content`, in the order the dialog lists them:
// saving when there are files, copying the picture when there is exactly
// one, copying the text and e-mailing it when there is text.
[[nodiscard]] std::vector<ShareAction> actionsFor(const ShareContent& content);
// "Save picture…", "Save pictures…", "Save file…", "Save files…", "Copy
// picture", "Copy text", "Send by e-mail".
[[nodiscard]] std::string labelOf(ShareAction action, const ShareContent& content);
// The subject, or "Share" when there is none.
[[nodiscard]] std::string dialogTitle(const ShareContent& content);

[[nodiscard]] bool isPicture(const SharedItem& item);
// The media type of a file by its name's extension, for the common picture,
// audio and video types; "application/octet-stream" for the rest.
[[nodiscard]] std::string mimeTypeOfName(const std::string& path);

// A "mailto:" address (RFC 6068) with no recipient, the subject and the
// body: every byte but the unreserved ones percent-encoded, so nothing in
// the texts can end the address, add a header or reach a shell. Line breaks
// in the body become CR LF; in the subject (a single header line) spaces.
[[nodiscard]] std::string mailtoUri(const std::string& subject, const std::string& body);

}  // namespace share
