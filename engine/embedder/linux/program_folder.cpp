/*
 * Returns the running executable's folder, read from /proc/self/exe, else the working directory.
 */
#include "embedder/program_folder.h"

namespace engine {

std::filesystem::path programFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return std::filesystem::current_path(ec);
  return exe.parent_path();
}

}  // namespace engine
