// Token storage in memory, for tests of the session; keys can be made to
// fail a number of times.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/error.h"
#include "services/session/token_storage.h"

namespace quibs::testing {

class FakeTokenStorage final : public TokenStorage {
 public:
  explicit FakeTokenStorage(std::shared_ptr<std::map<std::string, std::string>> data) : data_(std::move(data)) {}

  engine::Future<std::optional<std::string>> read(std::string key) override {
    if (readFails) return engine::Future<std::optional<std::string>>::failed(failure());
    auto it = data_->find(key);
    return engine::Future<std::optional<std::string>>::ready(
        it == data_->end() ? std::nullopt : std::optional<std::string>(it->second));
  }
  engine::Future<void> write(std::string key, std::string value) override {
    (*data_)[key] = std::move(value);
    return engine::readyFuture();
  }
  engine::Future<void> remove(std::string key) override {
    if (auto it = removeFailures.find(key); it != removeFailures.end() && it->second > 0) {
      --it->second;
      return engine::Future<void>::failed(failure());
    }
    data_->erase(key);
    return engine::readyFuture();
  }

  bool readFails = false;
  // key → how many deletes of it fail.
  std::map<std::string, int> removeFailures;

 private:
  static std::exception_ptr failure() { return std::make_exception_ptr(engine::Error("unavailable: keyring locked")); }
  std::shared_ptr<std::map<std::string, std::string>> data_;
};

}  // namespace quibs::testing
