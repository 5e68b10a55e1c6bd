// The DPAPI store against the test user's own registry (Wine's prefix).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "secret_backend.h"

namespace secure_storage {
namespace {

// The raw bytes the store keeps for `key`; empty when there are none.
std::vector<BYTE> storedBytes(const std::wstring& key) {
  DWORD size = 0;
  if (::RegGetValueW(HKEY_CURRENT_USER, L"Software\\Quibs\\SecureStorage", key.c_str(), RRF_RT_REG_BINARY, nullptr,
                     nullptr, &size) != ERROR_SUCCESS) {
    return {};
  }
  std::vector<BYTE> bytes(size);
  ::RegGetValueW(HKEY_CURRENT_USER, L"Software\\Quibs\\SecureStorage", key.c_str(), RRF_RT_REG_BINARY, nullptr,
                 bytes.data(), &size);
  return bytes;
}

TEST(DpapiBackendTest, WriteReadOverwriteDeleteWithUnicodeKeysAndValues) {
  auto backend = makeSystemSecretBackend();
  const std::string key = "test.auth_token.\xE6\x97\xA5." + std::to_string(::GetCurrentProcessId());
  const std::wstring wideKey = L"test.auth_token.\u65E5." + std::to_wstring(::GetCurrentProcessId());
  const std::string value = "s\xC3\xA9\x63ret-\xF0\x9F\x94\x91-value";

  EXPECT_EQ(backend->read(key), std::nullopt);
  backend->write(key, value);
  EXPECT_EQ(backend->read(key), value);
  // Kept under the key's own name, and never in the clear.
  const auto stored = storedBytes(wideKey);
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(std::search(stored.begin(), stored.end(), value.begin(), value.end()), stored.end());

  backend->write(key, "");
  EXPECT_EQ(backend->read(key), "");
  backend->write(key, "second");
  EXPECT_EQ(backend->read(key), "second");
  backend->remove(key);
  EXPECT_EQ(backend->read(key), std::nullopt);
  backend->remove(key);  // a missing key is fine
}

}  // namespace
}  // namespace secure_storage
