/*
 * Writes a new file named prefix, 12 random characters and suffix, retrying up to 16 fresh names
 * when the OS half reports a name taken.
 */
#include "engine/platform/private_files.h"

#include <array>
#include <string>

#include "engine/error.h"
#include "platform/path_text.h"
#include "platform/private_files_internal.h"

namespace engine {

namespace {

constexpr std::size_t kRandomLetters = 12;
// Names already taken are passed over; this many in a row means something
// other than chance is at work.
constexpr int kNameAttempts = 16;

std::string randomLetters() {
  static constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::array<std::uint8_t, kRandomLetters> bytes{};
  systemRandomBytes(bytes);
  std::string letters;
  // Each random byte picks one of the 62 letters and digits by its remainder.
  for (const std::uint8_t byte : bytes) letters.push_back(kAlphabet[byte % kAlphabet.size()]);
  return letters;
}

}  // namespace

std::filesystem::path writeNewPrivateFile(const std::filesystem::path& folder, std::string_view prefix,
                                          std::string_view suffix, std::span<const std::uint8_t> contents) {
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const auto name = std::string(prefix) + randomLetters() + std::string(suffix);
    // Built as a u8string so the name's bytes are read as UTF-8 on every platform.
    auto path = folder / std::u8string(name.begin(), name.end());
    // False only means the name was taken; write failures throw and end the loop.
    if (systemWriteNewFile(path, contents)) return path;
  }
  throw Error("Cannot write a new file in " + pathText(folder) + ": every name tried was taken");
}

}  // namespace engine
