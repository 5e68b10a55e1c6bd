// Whether only the user may reach a file or folder: on Linux no rights for
// the group or others; on Windows the user as owner and the one entry of a
// protected access list (nothing inherited from above), with every right.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#if defined(_WIN32)
#include <windows.h>
// After windows.h, which it needs.
#include <aclapi.h>

#include <vector>

#include "support/wine.h"
#else
#include <sys/stat.h>

#include <cstdio>
#endif

namespace engine::testing {

#if defined(_WIN32)

// Empty when only the user may reach `path`, else what is wrong; nothing
// when the system cannot tell: Wine keeps no access lists on files (it maps
// them onto Unix modes and back, and an entry for the user gives the user's
// group the same rights), so the list asked for cannot be read back there.
inline std::optional<std::string> whoElseMayReach(const std::filesystem::path& path) {
  if (underWine()) return std::nullopt;
  HANDLE token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) return "no token";
  DWORD size = 0;
  ::GetTokenInformation(token, TokenUser, nullptr, 0, &size);
  std::vector<std::byte> tokenUser(size);
  const bool known = ::GetTokenInformation(token, TokenUser, tokenUser.data(), size, &size);
  ::CloseHandle(token);
  if (!known) return "no user";
  const PSID user = reinterpret_cast<const TOKEN_USER*>(tokenUser.data())->User.Sid;

  PSID owner = nullptr;
  PACL acl = nullptr;
  PSECURITY_DESCRIPTOR security = nullptr;
  if (::GetNamedSecurityInfoW(path.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                              &owner, nullptr, &acl, nullptr, &security) != ERROR_SUCCESS) {
    return "no security information";
  }
  SECURITY_DESCRIPTOR_CONTROL control = 0;
  DWORD revision = 0;
  ::GetSecurityDescriptorControl(security, &control, &revision);
  std::string wrong;
  if (!::EqualSid(owner, user)) wrong += "another owner; ";
  if ((control & SE_DACL_PROTECTED) == 0) wrong += "rights inherited from above; ";
  if (acl == nullptr) {
    wrong += "no access list (everyone may); ";
  } else if (acl->AceCount != 1) {
    wrong += std::to_string(acl->AceCount) + " entries; ";
  } else {
    void* entry = nullptr;
    ::GetAce(acl, 0, &entry);
    const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
    if (allowed->Header.AceType != ACCESS_ALLOWED_ACE_TYPE ||
        !::EqualSid(const_cast<DWORD*>(&allowed->SidStart), user)) {
      wrong += "the entry is not the user's; ";
    } else if ((allowed->Mask & FILE_ALL_ACCESS) != FILE_ALL_ACCESS) {
      wrong += "the user lacks rights; ";
    }
  }
  ::LocalFree(security);
  return wrong;
}

#else

inline std::optional<std::string> whoElseMayReach(const std::filesystem::path& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return "no such file";
  if ((status.st_mode & 077) == 0) return "";
  char mode[16];
  std::snprintf(mode, sizeof mode, "mode %04o", static_cast<unsigned>(status.st_mode & 07777));
  return mode;
}

#endif

// Expects that only the user may reach `path`, where the system can tell.
inline void expectOnlyTheUserMayReach(const std::filesystem::path& path) {
  if (const auto wrong = whoElseMayReach(path)) {
    EXPECT_EQ(*wrong, "") << path;
  }
}

}  // namespace engine::testing
