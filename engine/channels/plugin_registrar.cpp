/*
 * Groups plug-ins by registrar and registrars by name, all sharing the registry's messenger. Each
 * owner destroys what it holds newest first.
 */
#include "engine/channels/plugin_registrar.h"

#include <cassert>

namespace engine {

Plugin::~Plugin() = default;

PluginRegistrar::PluginRegistrar(std::string name, std::shared_ptr<BinaryMessenger> messenger)
    : name_(std::move(name)), messenger_(std::move(messenger)) {}

// Popping from the back makes the destruction order explicit: the last plug-in added is destroyed
// first.
PluginRegistrar::~PluginRegistrar() {
  while (!plugins_.empty()) plugins_.pop_back();
}

void PluginRegistrar::addPlugin(std::unique_ptr<Plugin> plugin) {
  assert(plugin);
  plugins_.push_back(std::move(plugin));
}

PluginRegistry::PluginRegistry(std::shared_ptr<BinaryMessenger> messenger) : messenger_(std::move(messenger)) {}

PluginRegistry::~PluginRegistry() {
  while (!registrars_.empty()) registrars_.pop_back();
}

// A linear search by name: an unknown name creates a registrar, and later calls return that same
// one. Storing unique_ptrs keeps returned references valid as the vector grows.
PluginRegistrar& PluginRegistry::registrarFor(std::string_view name) {
  for (auto& registrar : registrars_) {
    if (registrar->name() == name) return *registrar;
  }
  registrars_.push_back(std::make_unique<PluginRegistrar>(std::string(name), messenger_));
  return *registrars_.back();
}

std::vector<std::string> PluginRegistry::names() const {
  std::vector<std::string> out;
  for (const auto& registrar : registrars_) out.push_back(registrar->name());
  return out;
}

}  // namespace engine
