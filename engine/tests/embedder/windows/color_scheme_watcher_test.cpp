// The user's light or dark choice for apps, from the registry of Wine's
// prefix, followed as Windows announces its changes.
#include "embedder/windows/color_scheme_watcher.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine {
namespace {

constexpr const wchar_t* kKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

// The value as Windows keeps it: a DWORD, or none.
void setAppsUseLightTheme(std::optional<DWORD> value) {
  if (!value) {
    ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, L"AppsUseLightTheme");
    return;
  }
  ::RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"AppsUseLightTheme", REG_DWORD, &*value, sizeof *value);
}

// What Windows broadcasts to every top-level window, here to this thread's
// only, so that other programs of the run do not hold it up.
void announce(const wchar_t* area) {
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND window, LPARAM area) {
        ::SendMessageW(window, WM_SETTINGCHANGE, 0, area);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(area));
}

TEST(ColorSchemeWatcherTest, FollowsTheAppsChoiceWhenItsChangeIsAnnounced) {
  setAppsUseLightTheme(0);
  int changes = 0;
  ColorSchemeWatcher watcher([&] { ++changes; });
  EXPECT_EQ(watcher.brightness(), Brightness::dark);

  struct Step {
    std::optional<DWORD> value;
    const wchar_t* announced;
    Brightness brightness;
    int changes;
  };
  const Step steps[] = {
      {1, L"Policy", Brightness::dark, 0},  // another setting: not read again
      {1, L"ImmersiveColorSet", Brightness::light, 1},
      {1, L"ImmersiveColorSet", Brightness::light, 1},  // no change, no call
      {0, L"ImmersiveColorSet", Brightness::dark, 2},
      {std::nullopt, L"ImmersiveColorSet", Brightness::light, 3},  // unset is light
  };
  for (const Step& step : steps) {
    setAppsUseLightTheme(step.value);
    announce(step.announced);
    EXPECT_EQ(watcher.brightness(), step.brightness);
    EXPECT_EQ(changes, step.changes);
  }
}

}  // namespace
}  // namespace engine
