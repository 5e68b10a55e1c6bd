// A shared library opened by name at run time (platform/library_loader.h), so
// optional native dependencies do not become link-time ones.
#pragma once

#include <memory>
#include <string>

namespace engine {

class DynamicLibrary {
 public:
  // Throws Error naming the library and the system's reason.
  static std::unique_ptr<DynamicLibrary> open(const std::string& name);
  ~DynamicLibrary();
  DynamicLibrary(const DynamicLibrary&) = delete;
  DynamicLibrary& operator=(const DynamicLibrary&) = delete;

  // The address of an exported symbol, or null.
  void* symbol(const char* name) const;

 private:
  explicit DynamicLibrary(void* handle) : handle_(handle) {}
  void* handle_;
};

}  // namespace engine
