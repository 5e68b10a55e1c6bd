// Plug-ins and their registration with the engine.
//
// A plug-in library exports a C entry `<Name>RegisterWithRegistrar(
// engine::PluginRegistrar*)`. The host asks the engine for the registrar of
// each plug-in by its registration name and calls the entry with it; the
// plug-in sets up its channels on registrar->messenger() and hands its
// objects to the registrar, which keeps them alive as long as the engine.
// An entry must not let an exception escape (it is a C boundary).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/channels/binary_messenger.h"
#include "engine/export.h"

namespace engine {

// Base of the objects a plug-in hands to its registrar.
class ENGINE_API Plugin {
 public:
  virtual ~Plugin();
};

class ENGINE_API PluginRegistrar {
 public:
  PluginRegistrar(std::string name, std::shared_ptr<BinaryMessenger> messenger);
  ~PluginRegistrar();
  PluginRegistrar(const PluginRegistrar&) = delete;
  PluginRegistrar& operator=(const PluginRegistrar&) = delete;

  const std::string& name() const noexcept { return name_; }
  // The plug-ins' end of the engine's channels.
  const std::shared_ptr<BinaryMessenger>& messenger() const noexcept { return messenger_; }
  // Keeps `plugin` alive until the registrar goes (with the engine).
  void addPlugin(std::unique_ptr<Plugin> plugin);

 private:
  std::string name_;
  std::shared_ptr<BinaryMessenger> messenger_;
  std::vector<std::unique_ptr<Plugin>> plugins_;
};

// The engine's registrars, one per registration name, in the order they were
// first asked for. Destroyed in reverse order.
class ENGINE_API PluginRegistry {
 public:
  explicit PluginRegistry(std::shared_ptr<BinaryMessenger> messenger);
  ~PluginRegistry();
  PluginRegistry(const PluginRegistry&) = delete;
  PluginRegistry& operator=(const PluginRegistry&) = delete;

  // The registrar for `name`; the same one each time the name is asked for.
  PluginRegistrar& registrarFor(std::string_view name);
  std::vector<std::string> names() const;

 private:
  std::shared_ptr<BinaryMessenger> messenger_;
  std::vector<std::unique_ptr<PluginRegistrar>> registrars_;
};

}  // namespace engine
