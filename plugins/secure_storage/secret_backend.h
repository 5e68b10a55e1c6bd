// The system keyring behind the plug-in: one implementation per OS
// (linux/: the Secret Service through libsecret; windows/: the user's data
// protection, DPAPI).
//
// Calls block; the plug-in makes them on its worker thread, one at a time.
// Failures throw KeyringError.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace secure_storage {

class KeyringError : public std::runtime_error {
 public:
  // `code`: "unavailable" (the keyring service cannot be reached or is
  // locked) or "failed" (it refused the request).
  KeyringError(std::string code, const std::string& message) : std::runtime_error(message), code_(std::move(code)) {}
  const std::string& code() const noexcept { return code_; }

 private:
  std::string code_;
};

class SecretBackend {
 public:
  virtual ~SecretBackend() = default;
  virtual std::optional<std::string> read(const std::string& key) = 0;
  // Replaces an earlier value of `key`.
  virtual void write(const std::string& key, const std::string& value) = 0;
  // A missing key is not an error.
  virtual void remove(const std::string& key) = 0;
};

// The system's keyring.
std::unique_ptr<SecretBackend> makeSystemSecretBackend();

}  // namespace secure_storage
