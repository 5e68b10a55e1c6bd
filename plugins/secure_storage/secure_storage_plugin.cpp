/*
 * Serves the secure-storage channel: read, write and delete calls are checked on the calling
 * thread for a non-empty text key, and write also for a text value, then each runs on a worker
 * thread against the keyring backend and answers through the method result. Any bad call or
 * unknown method is answered at once without touching the worker. Keyring failures answer with the
 * backend's own code, other exceptions with "failed".
 */
#include "secure_storage_plugin_impl.h"

#include <utility>

#include "channel_plugin.h"
#include "engine/platform/worker_thread.h"
#include "engine/store/secure_store.h"

namespace secure_storage {

namespace {

// The argument `name`, when it is text.
const std::string* textArgument(const engine::MethodCall& call, const char* name) {
  const engine::EncodableValue* value = call.argument(name);
  // Null both when the argument is missing and when it is not text.
  return value ? value->getIf<std::string>() : nullptr;
}

// Runs `operation` (which answers through the result) on the worker, and
// turns its failure into an error answer.
template <class F>
void runOnWorker(engine::WorkerThread& worker, engine::MethodResult result, F operation) {
  // The result is copied into the job, so it can still be answered after handle has returned.
  worker.post([result, operation = std::move(operation)]() mutable {
    try {
      operation(result);
    } catch (const KeyringError& e) {
      result.error(e.code(), e.what());
    } catch (const std::exception& e) {
      result.error("failed", e.what());
    }
  });
}

// The handler belongs to the channel; jobs on the worker hold only the
// backend, so the worker is never asked to join itself.
class StorageHandler {
 public:
  explicit StorageHandler(std::unique_ptr<SecretBackend> backend) : backend_(std::move(backend)) {}

  void handle(const engine::MethodCall& call, const engine::MethodResult& result);

 private:
  std::shared_ptr<SecretBackend> backend_;
  engine::WorkerThread worker_;
};

void StorageHandler::handle(const engine::MethodCall& call, const engine::MethodResult& result) {
  const bool known = call.method == "read" || call.method == "write" || call.method == "delete";
  if (!known) {
    result.notImplemented();
    return;
  }
  const std::string* key = textArgument(call, "key");
  // An empty key is refused like a missing one, before any job is posted.
  if (key == nullptr || key->empty()) {
    result.error("bad_arguments", call.method + " needs a text key");
    return;
  }
  std::shared_ptr<SecretBackend> store = backend_;
  if (call.method == "read") {
    runOnWorker(worker_, result, [store, key = *key](const engine::MethodResult& r) {
      const auto value = store->read(key);
      // A key with no stored value is answered with null, not an error.
      r.success(value ? engine::EncodableValue(*value) : engine::EncodableValue());
    });
    return;
  }
  if (call.method == "delete") {
    runOnWorker(worker_, result, [store, key = *key](const engine::MethodResult& r) {
      store->remove(key);
      r.success();
    });
    return;
  }
  // Only write needs a value, and it is checked after the key; an empty text value is accepted.
  const std::string* value = textArgument(call, "value");
  if (value == nullptr) {
    result.error("bad_arguments", "write needs a text value");
    return;
  }
  // Key and value are copied into the job, since the call's arguments are not kept once handle
  // returns.
  runOnWorker(worker_, result, [store, key = *key, value = *value](const engine::MethodResult& r) {
    store->write(key, value);
    r.success();
  });
}

}  // namespace

void registerSecureStoragePlugin(engine::PluginRegistrar& registrar, std::unique_ptr<SecretBackend> backend) {
  plugin_common::addChannelPlugin(registrar, engine::kSecureStorageChannel,
                                  std::make_shared<StorageHandler>(std::move(backend)));
}

}  // namespace secure_storage
