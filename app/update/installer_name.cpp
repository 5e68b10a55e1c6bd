/*
 * Derives a file name for an installer from its download address and picks a name in a folder that
 * neither an existing file nor a partial download holds. installerFileName decodes the address's
 * last path segment and vets it with isPlainFileName. It then strips the name to the kept
 * characters and checks it again, falling back to the version. freeFileIn then adds a numeric
 * suffix until both the name and its ".part" companion are absent.
 */
#include "update/installer_name.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <system_error>

#include "toolkit/navigation/uri.h"

namespace quibs {
namespace {

// The path of an absolute address: from the first "/" after the authority
// up to its query or fragment; empty when it has none.
std::string_view pathOf(std::string_view url) {
  const auto scheme = url.find("://");
  const auto authority = scheme == std::string_view::npos ? 0 : scheme + 3;
  const auto end = url.find_first_of("?#", authority);
  url = url.substr(0, end);
  const auto slash = url.find('/', authority);
  return slash == std::string_view::npos ? std::string_view() : url.substr(slash);
}

bool isControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

// Names Windows takes for devices whatever their extension ("nul.exe").
bool isDeviceName(std::string_view name) {
  static constexpr std::array<std::string_view, 4> kPlain = {"con", "prn", "aux", "nul"};
  // Only the part before the first point counts, lower-cased: "COM1.exe" is tested as "com1".
  std::string base(name.substr(0, name.find('.')));
  std::transform(base.begin(), base.end(), base.begin(), [](unsigned char c) { return std::tolower(c); });
  if (std::find(kPlain.begin(), kPlain.end(), base) != kPlain.end()) return true;
  return base.size() == 4 && (base.starts_with("com") || base.starts_with("lpt")) && base[3] >= '1' && base[3] <= '9';
}

// A segment that could name anything but a file inside the folder.
bool isPlainFileName(std::string_view name) {
  if (name.empty() || name.front() == '.' || name.find("..") != std::string_view::npos) return false;
  if (std::any_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || c == ':' || isControl(c); }))
    return false;
  return !isDeviceName(name);
}

std::string keptCharacters(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-') out.push_back(c);
  }
  return out;
}

}  // namespace

std::string installerFileName(std::string_view url, std::string_view version) {
  const std::string_view path = pathOf(url);
  // For an empty path find_last_of gives npos, and npos + 1 wraps to 0, so the segment is empty
  // and the version fallback is used.
  const std::string segment = toolkit::percentDecode(path.substr(path.find_last_of('/') + 1));
  if (isPlainFileName(segment)) {
    std::string name = keptCharacters(segment);
    // Stripping can create what the segment check refused: " .exe" becomes ".exe" and "con .exe"
    // becomes "con.exe", so both are checked again.
    if (!name.empty() && name.front() != '.' && !isDeviceName(name)) return name;
  }
  return "quibs-" + keptCharacters(version);
}

std::filesystem::path freeFileIn(const std::filesystem::path& folder, const std::string& name) {
  const auto taken = [&](const std::string& candidate) {
    std::error_code ec;
    return std::filesystem::exists(folder / candidate, ec) ||
           std::filesystem::exists(folder / (candidate + ".part"), ec);
  };
  if (!taken(name)) return folder / name;
  // The extension: letters after the last point, not the name's beginning.
  const auto point = name.find_last_of('.');
  // The point must not come first and must be followed by letters only: "Setup.exe" splits into
  // "Setup" and ".exe", while "quibs-1.2.0" has digits after its point and is taken whole.
  const bool hasExtension = point != std::string::npos && point > 0 && point + 1 < name.size() &&
                            std::all_of(name.begin() + static_cast<std::ptrdiff_t>(point) + 1, name.end(),
                                        [](unsigned char c) { return std::isalpha(c); });
  const std::string stem = hasExtension ? name.substr(0, point) : name;
  const std::string extension = hasExtension ? name.substr(point) : std::string();
  // Counts up without bound until a candidate is free: "Setup-2.exe", "Setup-3.exe" and so on.
  for (int n = 2;; ++n) {
    std::string candidate = stem;
    candidate.append("-").append(std::to_string(n)).append(extension);
    if (!taken(candidate)) return folder / candidate;
  }
}

}  // namespace quibs
