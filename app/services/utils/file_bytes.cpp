/*
 * Reads a whole local file into a shared byte vector on one process-wide worker thread, and chains
 * the system image picker into that read. readFileBytes moves the path into a job for
 * fileReader(), and readNow does the blocking work. readNow answers null for anything that is not
 * a regular, readable file, and the job turns any std::exception into null as well. pickImageBytes
 * awaits the picker, then awaits readFileBytes on the first chosen path.
 */
#include "services/utils/file_bytes.h"

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "engine/platform/file_picker.h"
#include "engine/platform/worker_thread.h"

namespace quibs {
namespace {

engine::WorkerThread& fileReader() {
  // process-wide: a worker thread of the engine, holding no state of the app.
  static engine::WorkerThread thread;
  return thread;
}

FileBytes readNow(const std::filesystem::path& file) {
  std::error_code error;
  // The error_code overload keeps a missing path or a refused status query from throwing.
  // is_regular_file is then false, so a folder or a missing file gives null.
  if (!std::filesystem::is_regular_file(file, error)) return nullptr;
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  auto bytes =
      std::make_shared<std::vector<std::uint8_t>>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // Reaching the end of the file sets only eof and fail, not bad, so a file read to its end
  // passes; bad() means the read broke off partway.
  if (in.bad()) return nullptr;
  return bytes;
}

}  // namespace

engine::Future<FileBytes> readFileBytes(std::filesystem::path file) {
  return fileReader().run([file = std::move(file)]() -> FileBytes {
    try {
      return readNow(file);
    } catch (const std::exception&) {
      return nullptr;
    }
  });
}

engine::Future<FileBytes> pickImageBytes() {
  auto choosing = engine::FilePicker::system().pick({.kind = engine::FileKind::image});
  std::vector<std::string> paths;
  try {
    paths = co_await choosing;
  } catch (const std::exception&) {
    co_return nullptr;  // no chooser could be shown
  }
  if (paths.empty()) co_return nullptr;
  // Only the first chosen path is read. Its bytes go through u8string so that the path is taken as
  // UTF-8 and not in the native narrow encoding.
  auto reading = readFileBytes(std::filesystem::path(std::u8string(paths.front().begin(), paths.front().end())));
  co_return co_await reading;
}

}  // namespace quibs
