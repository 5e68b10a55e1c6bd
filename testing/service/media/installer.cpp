/*
 * Builds the direct-channel installer for a version: a file name from the version's allowed
 * characters, bytes padded with seeded random bytes to 256 KiB, and their SHA-256.
 */
#include "media/installer.h"

#include "util/digest.h"
#include "util/rng.h"

namespace quibs_service {

Installer makeInstaller(const std::string& version) {
  Installer installer;
  std::string safeVersion;
  for (char c : version) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '.' || c == '-') {
      safeVersion += c;
    }
  }
  // Only digits, ASCII letters, dots and dashes survive, so "1.2/3" gives quibs-setup-1.23.exe,
  // and a version with none of them gives quibs-setup-update.exe.
  installer.fileName = "quibs-setup-" + (safeVersion.empty() ? std::string("update") : safeVersion) + ".exe";
  installer.bytes = "MZ quibs-service stand-in installer " + version + "\n";
  uint64_t seed = 0xCBF29CE484222325ull;  // FNV-1a of the version: each version its own bytes
  for (char c : version) seed = (seed ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
  Rng rng(seed);
  constexpr size_t kSize = 256 * 1024;
  while (installer.bytes.size() < kSize) installer.bytes += static_cast<char>(rng.below(256));
  installer.sha256 = sha256Hex(installer.bytes);
  return installer;
}

}  // namespace quibs_service
