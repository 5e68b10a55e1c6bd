// The file name an offered installer is saved under, and the free name in a
// folder that the downloader writes to.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quibs {

// The last segment of `url`'s path, percent-escapes decoded, kept only when
// it is a plain file name: a segment holding a path separator ("/" or "\"
// once decoded), a drive's ":", "..", a control character, one that starts
// with a point or names a Windows device (CON, NUL, COM1 …) is refused.
// What is kept loses every character but A–Z, a–z, 0–9, ".", "_" and "-".
// Refused or left empty or starting with a point: "quibs-" followed by the
// version with the same characters kept (no extension).
//
//   https://h/dl/Setup%201.2.exe   → Setup1.2.exe
//   https://h/dl/                  → quibs-1.2.0
//   https://h/dl/..%2F..%2Fx.exe   → quibs-1.2.0
[[nodiscard]] std::string installerFileName(std::string_view url, std::string_view version);

// `name` in `folder` when neither it nor its download's partial file
// ("<name>.part") is there; else the first free "<stem>-2<.ext>",
// "<stem>-3<.ext>" … (the extension being a last part of letters after a
// point), so that no file already in the folder is ever overwritten.
[[nodiscard]] std::filesystem::path freeFileIn(const std::filesystem::path& folder, const std::string& name);

}  // namespace quibs
