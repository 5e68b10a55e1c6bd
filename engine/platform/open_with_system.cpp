#include "engine/platform/open_with_system.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/debug.h"
#include "engine/platform/worker_thread.h"
#include "platform/open_with_system_internal.h"

namespace engine {

namespace {

// scheme ":" rest, with the scheme as RFC 3986 writes it, and nothing a
// program could take for an option or a second argument. A scheme of one
// letter is a drive ("C:\…"): Windows would run a program so named.
bool looksLikeUri(const std::string& text) {
  const auto colon = text.find(':');
  if (colon == std::string::npos || colon < 2 || colon + 1 == text.size()) return false;
  if (!std::isalpha(static_cast<unsigned char>(text[0]))) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
  }
  for (unsigned char c : text) {
    if (c <= 0x20 || c == 0x7F) return false;  // white space or control
  }
  return true;
}

// Opens run on a thread of their own, made on first use and kept: the
// system may take seconds to answer, which should hold up neither the
// caller nor the platform worker's digests. (A thread made for each open
// was seen under Wine never to start when the one before ended as it was
// made.) Never destroyed, so that an open still waiting for the system
// (xdg-open is given five seconds) does not hold up the program's exit.
WorkerThread& opener() {
  static WorkerThread& worker = *new WorkerThread;
  return worker;
}

bool equalsNoCase(std::string_view text, std::string_view lower) {
  return text.size() == lower.size() && std::equal(text.begin(), text.end(), lower.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

}  // namespace

bool isFileUrl(std::string_view url) { return equalsNoCase(url.substr(0, 5), "file:"); }

std::optional<std::string_view> localPathOfFileUrl(std::string_view url) {
  std::string_view rest = url.substr(std::string_view("file:").size());
  rest = rest.substr(0, rest.find_first_of("?#"));
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    const auto slash = rest.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::string_view host = rest.substr(0, slash);
    if (!host.empty() && !equalsNoCase(host, "localhost")) return std::nullopt;
    rest.remove_prefix(slash);
  }
  if (!rest.starts_with("/")) return std::nullopt;
  return rest;
}

Future<bool> openUrl(std::string url) {
  if (!looksLikeUri(url)) {
    debugPrint("openUrl: not an absolute address");
    return Future<bool>::ready(false);
  }
  // "file://server/…": GIO would open the local path without the host, the
  // Windows shell would reach for the server over the network.
  if (isFileUrl(url) && !localPathOfFileUrl(url)) {
    debugPrint("openUrl: not an address of a file on this machine");
    return Future<bool>::ready(false);
  }
  return opener().run([url = std::move(url)] { return systemOpenUrl(url); });
}

Future<bool> openFile(std::filesystem::path file) {
  std::error_code ec;
  auto absolute = std::filesystem::absolute(file, ec);
  if (ec || !std::filesystem::exists(absolute, ec)) {
    debugPrint("openFile: no such file");
    return Future<bool>::ready(false);
  }
  return opener().run([absolute = std::move(absolute)] { return systemOpenFile(absolute); });
}

Future<bool> startInstaller(std::filesystem::path file, std::string sha256) {
  const bool hex = sha256.size() == 64 && std::all_of(sha256.begin(), sha256.end(), [](char c) {
                     return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                   });
  if (!file.is_absolute() || !hex) {
    debugPrint("startInstaller: not a full path and a digest");
    return Future<bool>::ready(false);
  }
  for (char& c : sha256) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Made here, not on the thread: the first digest initialises the crypto
  // library, which keeps state of the thread that does it.
  auto digest = std::make_shared<Sha256>();
  return opener().run([file = std::move(file), sha256 = std::move(sha256), digest] {
    return systemStartInstaller(file, sha256, *digest);
  });
}

}  // namespace engine
