// Private files on Windows: a folder under the user's temporary folder and
// files in it, each made with an access list that names the user alone
// (owner of what is made, every right, nothing taken from the folder above).
#include "engine/platform/private_files.h"

#include <windows.h>
// After windows.h, which they need.
#include <aclapi.h>
#include <bcrypt.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "engine/error.h"
#include "engine/platform/wide_text.h"
#include "platform/library_loader.h"
#include "platform/path_text.h"
#include "platform/private_files_internal.h"

namespace engine {

namespace {

using windows::errorText;

[[noreturn]] void failFolder(const std::filesystem::path& folder, const std::string& why) {
  throw Error("No private folder at " + pathText(folder) + ": " + why);
}

// Closes a handle when it goes.
struct Handle {
  HANDLE handle;
  ~Handle() {
    if (handle != INVALID_HANDLE_VALUE && handle != nullptr) ::CloseHandle(handle);
  }
};

// The security of what is made for the user alone: the signed-in user (of
// the process's token) as its owner and the one entry of its access list,
// with every right; the list is protected, so nothing is inherited from the
// folder above. A folder's entry passes on to what is made in it.
class OwnerOnly {
 public:
  explicit OwnerOnly(bool passedOn) {
    HANDLE token = nullptr;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) fail();
    const Handle closer{token};
    DWORD size = 0;
    ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    tokenUser_.resize(size);
    if (!::GetTokenInformation(token, TokenUser, tokenUser_.data(), size, &size)) fail();

    const DWORD aclSize = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + ::GetLengthSid(user());
    acl_.resize(aclSize);
    const DWORD inheritance = passedOn ? OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE : 0;
    if (!::InitializeAcl(acl(), aclSize, ACL_REVISION) ||
        !::AddAccessAllowedAceEx(acl(), ACL_REVISION, inheritance, FILE_ALL_ACCESS, user()) ||
        !::InitializeSecurityDescriptor(&descriptor_, SECURITY_DESCRIPTOR_REVISION) ||
        !::SetSecurityDescriptorOwner(&descriptor_, user(), FALSE) ||
        !::SetSecurityDescriptorDacl(&descriptor_, TRUE, acl(), FALSE) ||
        !::SetSecurityDescriptorControl(&descriptor_, SE_DACL_PROTECTED, SE_DACL_PROTECTED)) {
      fail();
    }
    attributes_ = {sizeof attributes_, &descriptor_, FALSE};
  }
  OwnerOnly(const OwnerOnly&) = delete;
  OwnerOnly& operator=(const OwnerOnly&) = delete;

  PSID user() const { return reinterpret_cast<const TOKEN_USER*>(tokenUser_.data())->User.Sid; }
  PACL acl() { return reinterpret_cast<PACL>(acl_.data()); }
  SECURITY_ATTRIBUTES* attributes() { return &attributes_; }

 private:
  [[noreturn]] static void fail() { throw Error("No access list for the user alone: " + errorText(::GetLastError())); }

  std::vector<std::byte> tokenUser_;
  std::vector<std::byte> acl_;
  SECURITY_DESCRIPTOR descriptor_{};
  SECURITY_ATTRIBUTES attributes_{};
};

// The user's own temporary folder: GetTempPath2W where Windows has it (a
// program running as SYSTEM gets a folder of its own rather than the
// shared one), else GetTempPathW.
std::filesystem::path userTemporaryFolder() {
  using GetTempPath = DWORD(WINAPI*)(DWORD, LPWSTR);
  static const GetTempPath getTempPath = [] {
    std::string why;
    if (void* kernel = library_loader::open("kernel32.dll", why)) {
      if (void* found = library_loader::symbol(kernel, "GetTempPath2W")) return reinterpret_cast<GetTempPath>(found);
    }
    return static_cast<GetTempPath>(&::GetTempPathW);
  }();
  std::wstring path(MAX_PATH + 1, L'\0');
  const DWORD length = getTempPath(static_cast<DWORD>(path.size()), path.data());
  if (length == 0 || length > path.size()) {
    throw Error("No private folder: the temporary folder is unknown: " + errorText(::GetLastError()));
  }
  path.resize(length);
  return path;
}

// Makes `folder` (its parent must exist) or takes the one there when it is
// a real folder of this user's, and leaves it for the user alone.
void makePrivateFolder(const std::filesystem::path& folder) {
  OwnerOnly access(true);
  if (::CreateDirectoryW(folder.c_str(), access.attributes())) return;
  if (const DWORD error = ::GetLastError(); error != ERROR_ALREADY_EXISTS) failFolder(folder, errorText(error));
  // Opened as itself, never through a link or a junction, so the checks
  // below are of what is there and hold for what is changed.
  const Handle dir{::CreateFileW(folder.c_str(), READ_CONTROL | WRITE_DAC | FILE_READ_ATTRIBUTES,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr)};
  if (dir.handle == INVALID_HANDLE_VALUE) failFolder(folder, errorText(::GetLastError()));
  BY_HANDLE_FILE_INFORMATION information{};
  if (!::GetFileInformationByHandle(dir.handle, &information)) failFolder(folder, errorText(::GetLastError()));
  if ((information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    failFolder(folder, "not a folder (a link or a file)");
  }
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR security = nullptr;
  if (const DWORD error = ::GetSecurityInfo(dir.handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr,
                                            nullptr, nullptr, &security);
      error != ERROR_SUCCESS) {
    failFolder(folder, errorText(error));
  }
  const bool ours = ::EqualSid(owner, access.user()) != FALSE;
  ::LocalFree(security);
  if (!ours) failFolder(folder, "it belongs to another user");
  if (const DWORD error =
          ::SetSecurityInfo(dir.handle, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                            nullptr, nullptr, access.acl(), nullptr);
      error != ERROR_SUCCESS) {
    failFolder(folder, errorText(error));
  }
}

// Writes all of `bytes`; false with GetLastError() set when the file refuses.
bool writeAll(HANDLE file, std::span<const std::uint8_t> bytes) {
  constexpr std::size_t kMostAtOnce = 1u << 30;
  while (!bytes.empty()) {
    const auto size = static_cast<DWORD>(std::min(bytes.size(), kMostAtOnce));
    DWORD written = 0;
    if (!::WriteFile(file, bytes.data(), size, &written, nullptr)) return false;
    bytes = bytes.subspan(written);
  }
  return true;
}

}  // namespace

std::filesystem::path privateTemporaryFolder() {
  const auto folder = userTemporaryFolder() / "quibs";
  makePrivateFolder(folder);
  return folder;
}

void systemRandomBytes(std::span<std::uint8_t> bytes) {
  const NTSTATUS status =
      ::BCryptGenRandom(nullptr, bytes.data(), static_cast<ULONG>(bytes.size()), BCRYPT_USE_SYSTEM_PREFERRED_RNG);
  if (!BCRYPT_SUCCESS(status)) throw Error("No random bytes for a file name: " + errorText(status));
}

bool systemWriteNewFile(const std::filesystem::path& path, std::span<const std::uint8_t> contents) {
  OwnerOnly access(false);
  // CREATE_NEW: anything already there, a link even, is never opened or
  // replaced; the link itself counts as what is there.
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, access.attributes(), CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  const auto fail = [&path](const char* step, DWORD error) {
    throw Error("Cannot write " + pathText(path) + " (" + step + "): " + errorText(error));
  };
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) return false;
    fail("create", error);
  }
  const bool written = writeAll(file, contents);
  const DWORD writeError = ::GetLastError();
  if (!::CloseHandle(file) || !written) {
    const DWORD error = written ? ::GetLastError() : writeError;
    ::DeleteFileW(path.c_str());
    fail(written ? "close" : "write", error);
  }
  return true;
}

}  // namespace engine
