// The user's data protection (DPAPI) on Windows. Each value is encrypted
// with CryptProtectData for the signed-in user and kept as a binary value
// named after its key under HKEY_CURRENT_USER\Software\Quibs\SecureStorage;
// only that user, on that machine, can decrypt it. The blob carries no
// description, so nothing of the value is stored in the clear.
#include <windows.h>

#include <dpapi.h>

#include <vector>

#include "engine/platform/wide_text.h"
#include "secret_backend.h"

namespace secure_storage {

namespace {

constexpr const wchar_t* kStoreKey = L"Software\\Quibs\\SecureStorage";

[[noreturn]] void fail(const char* what, DWORD code) {
  throw KeyringError("failed", std::string(what) + ": " + engine::windows::errorText(code));
}

// Frees what DPAPI allocated, and wipes it first.
struct LocalBlob {
  DATA_BLOB blob{};
  ~LocalBlob() {
    if (blob.pbData) {
      ::SecureZeroMemory(blob.pbData, blob.cbData);
      ::LocalFree(blob.pbData);
    }
  }
};

class DpapiBackend final : public SecretBackend {
 public:
  std::optional<std::string> read(const std::string& key) override {
    const std::wstring name = engine::windows::widen(key);
    DWORD size = 0;
    LSTATUS status =
        ::RegGetValueW(HKEY_CURRENT_USER, kStoreKey, name.c_str(), RRF_RT_REG_BINARY, nullptr, nullptr, &size);
    if (status == ERROR_FILE_NOT_FOUND) return std::nullopt;
    if (status != ERROR_SUCCESS) fail("Cannot read the stored value", static_cast<DWORD>(status));
    std::vector<BYTE> sealed(size);
    status =
        ::RegGetValueW(HKEY_CURRENT_USER, kStoreKey, name.c_str(), RRF_RT_REG_BINARY, nullptr, sealed.data(), &size);
    if (status == ERROR_FILE_NOT_FOUND) return std::nullopt;
    if (status != ERROR_SUCCESS) fail("Cannot read the stored value", static_cast<DWORD>(status));
    DATA_BLOB in{size, sealed.data()};
    LocalBlob out;
    if (!::CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out.blob)) {
      fail("Cannot decrypt the stored value", ::GetLastError());
    }
    return std::string(reinterpret_cast<const char*>(out.blob.pbData), out.blob.cbData);
  }

  void write(const std::string& key, const std::string& value) override {
    DATA_BLOB in{static_cast<DWORD>(value.size()), reinterpret_cast<BYTE*>(const_cast<char*>(value.data()))};
    LocalBlob out;
    if (!::CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out.blob)) {
      fail("Cannot encrypt the value", ::GetLastError());
    }
    const LSTATUS status = ::RegSetKeyValueW(HKEY_CURRENT_USER, kStoreKey, engine::windows::widen(key).c_str(),
                                             REG_BINARY, out.blob.pbData, out.blob.cbData);
    if (status != ERROR_SUCCESS) fail("Cannot store the value", static_cast<DWORD>(status));
  }

  void remove(const std::string& key) override {
    const LSTATUS status = ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kStoreKey, engine::windows::widen(key).c_str());
    if (status != ERROR_SUCCESS && status != ERROR_FILE_NOT_FOUND) {
      fail("Cannot delete the stored value", static_cast<DWORD>(status));
    }
  }
};

}  // namespace

std::unique_ptr<SecretBackend> makeSystemSecretBackend() { return std::make_unique<DpapiBackend>(); }

}  // namespace secure_storage
