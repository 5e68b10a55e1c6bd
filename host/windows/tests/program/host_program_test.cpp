// quibs.exe itself, started as a user starts it, from a copy of the built
// bundle in a folder of the test's own: with no application library, a
// broken one, one without the entry, and the stand-in application
// (tests/test_app), whose window shows with its first frame and whose
// closing ends the program with 0.
#include <gtest/gtest.h>

#include <windows.h>

#include <winver.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "build_path.h"
#include "entrypoint_arguments.h"
#include "patience.h"
#include "program_under_test.h"
#include "win32_window.h"

namespace quibs_host {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using quibs::testing::kPatience;

// Waits up to kPatience for `done`, polling.
template <class Done>
bool waitFor(Done done) {
  const auto until = std::chrono::steady_clock::now() + kPatience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

class HostProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    bundle_ = fs::path(temp) /
              (L"quibs-host-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + fs::path(test->name()).wstring());
    fs::remove_all(bundle_);
    fs::create_directories(bundle_ / "data");
    // The program and its DLLs; data\ as each test makes it.
    for (const auto& entry : fs::directory_iterator(fs::u8path(quibs::testing::buildPath(QUIBS_BUILT_BUNDLE)))) {
      const auto extension = entry.path().extension();
      if (extension == ".exe" || extension == ".dll") fs::copy_file(entry.path(), bundle_ / entry.path().filename());
    }
    log_ = bundle_ / "app.log";
  }

  void TearDown() override {
    program_.end();
    std::error_code ignored;
    fs::remove_all(bundle_, ignored);
  }

  void installApp(const fs::path& library) { fs::copy_file(library, bundle_ / "data" / "app.so"); }

  // Starts the copy's quibs.exe with `arguments` (a command-line tail), from
  // another working folder: the data folder is found beside the program.
  void start(const std::wstring& arguments = L"") {
    std::wstring commandLine =
        L"\"" + (bundle_ / "quibs.exe").wstring() + L"\"" + (arguments.empty() ? L"" : L" " + arguments);
    ::SetEnvironmentVariableW(L"QUIBS_TEST_APP_LOG", log_.c_str());
    STARTUPINFOW startup{};
    // As a shortcut would ask: the host shows its window normally anyway.
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWMINNOACTIVE;
    wchar_t temp[MAX_PATH];
    ::GetTempPathW(MAX_PATH, temp);
    ASSERT_TRUE(program_.start(std::move(commandLine), temp, startup));
    ::SetEnvironmentVariableW(L"QUIBS_TEST_APP_LOG", nullptr);
  }

  std::string log() const {
    std::ifstream in(log_, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::optional<DWORD> exitCode() const { return program_.exitCode(); }
  // The program's main window, once there is one.
  HWND mainWindow() const { return program_.window(kWindowClassName); }

  fs::path bundle_;
  fs::path log_;
  quibs::testing::ProgramUnderTest program_;
};

// The text of `name` in the version block's string table 040904E4.
std::wstring versionText(const std::vector<std::byte>& block, const wchar_t* name) {
  wchar_t* value = nullptr;
  UINT length = 0;
  const std::wstring path = std::wstring(L"\\StringFileInfo\\040904e4\\") + name;
  if (!::VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length)) return L"(none)";
  return std::wstring(value);
}

TEST_F(HostProgramTest, IsA64BitGuiProgramWithItsManifestIconAndVersionBlock) {
  const std::wstring program = (bundle_ / "quibs.exe").wstring();
  HMODULE image = ::LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE | LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_NE(image, nullptr);
  // The headers, from the file itself.
  std::ifstream file(bundle_ / "quibs.exe", std::ios::binary);
  IMAGE_DOS_HEADER dos{};
  file.read(reinterpret_cast<char*>(&dos), sizeof dos);
  file.seekg(dos.e_lfanew);
  IMAGE_NT_HEADERS64 nt{};
  file.read(reinterpret_cast<char*>(&nt), sizeof nt);
  EXPECT_EQ(nt.FileHeader.Machine, IMAGE_FILE_MACHINE_AMD64);
  EXPECT_EQ(nt.OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);

  // Icon group 101: one 48 × 48 image of 32 bits.
  HRSRC group = ::FindResourceW(image, MAKEINTRESOURCEW(101), MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
  ASSERT_NE(group, nullptr);
  const auto* directory = static_cast<const std::uint8_t*>(::LockResource(::LoadResource(image, group)));
  ASSERT_NE(directory, nullptr);
  EXPECT_EQ(directory[4] | directory[5] << 8, 1);           // one image
  EXPECT_EQ(directory[6], 48);                              // width
  EXPECT_EQ(directory[7], 48);                              // height
  EXPECT_EQ(directory[6 + 6] | directory[6 + 7] << 8, 32);  // bits per pixel

  HRSRC manifestResource = ::FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));  // RT_MANIFEST
  ASSERT_NE(manifestResource, nullptr);
  const std::string manifest(static_cast<const char*>(::LockResource(::LoadResource(image, manifestResource))),
                             ::SizeofResource(image, manifestResource));
  EXPECT_NE(manifest.find(R"(level="asInvoker" uiAccess="false")"), std::string::npos);
  EXPECT_NE(manifest.find(">PerMonitorV2</dpiAwareness>"), std::string::npos);
  EXPECT_NE(manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"), std::string::npos);
  ::FreeLibrary(image);

  DWORD ignored = 0;
  const DWORD size = ::GetFileVersionInfoSizeW(program.c_str(), &ignored);
  ASSERT_GT(size, 0U);
  std::vector<std::byte> block(size);
  ASSERT_TRUE(::GetFileVersionInfoW(program.c_str(), 0, size, block.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT fixedSize = 0;
  ASSERT_TRUE(::VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedSize));
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(0, 1));
  EXPECT_EQ(fixed->dwFileVersionLS, MAKELONG(174, 1));
  EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(0, 1));
  EXPECT_EQ(fixed->dwProductVersionLS, MAKELONG(174, 1));
  const struct {
    const wchar_t* name;
    const wchar_t* text;
  } strings[] = {
      {L"FileDescription", L"quibs"},      {L"InternalName", L"quibs"},    {L"ProductName", L"quibs"},
      {L"OriginalFilename", L"quibs.exe"}, {L"FileVersion", L"1.0.1+174"}, {L"ProductVersion", L"1.0.1+174"},
      {L"CompanyName", L"com.tarnwick"},
  };
  for (const auto& s : strings) EXPECT_EQ(versionText(block, s.name), s.text) << fs::path(s.name).string();
}

TEST_F(HostProgramTest, EndsWith1AndShowsNoWindowWithoutAWorkingApplicationLibrary) {
  const auto noEntry = bundle_ / "libgcc_s_seh-1.dll";
  for (const char* kind : {"missing", "not a library", "no entry"}) {
    SCOPED_TRACE(kind);
    std::error_code ignored;
    fs::remove(bundle_ / "data" / "app.so", ignored);
    if (std::string(kind) == "not a library") std::ofstream(bundle_ / "data" / "app.so") << "not a library";
    if (std::string(kind) == "no entry") installApp(noEntry);
    start();
    const auto code = exitCode();
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(*code, 1U);
    EXPECT_EQ(mainWindow(), nullptr);
  }
}

TEST_F(HostProgramTest, ShowsTheWindowOnTheFirstFrameAndEndsWith0WhenClosed) {
  installApp(fs::u8path(quibs::testing::buildPath(QUIBS_TEST_APP)));
  start(L"a \"b c\" \"\" \u00fc\u65e5");
  ASSERT_TRUE(waitFor([&] {
    HWND window = mainWindow();
    return window != nullptr && ::IsWindowVisible(window);
  })) << log();
  HWND window = mainWindow();
  // Shown with its first frame, not before.
  EXPECT_NE(log().find("frame 1\n"), std::string::npos);
  EXPECT_NE(log().find("args 4 [a] [b c] [] [\xC3\xBC\xE6\x97\xA5]\n"), std::string::npos) << log();

  wchar_t title[16] = {};
  ::GetWindowTextW(window, title, 16);
  EXPECT_EQ(std::wstring(title), L"quibs");
  RECT bounds;
  ASSERT_TRUE(::GetWindowRect(window, &bounds));
  // 96-DPI values scaled by the monitor's DPI (the test program is not DPI
  // aware, so it asks the window for it); the system makes the window no
  // larger than the screen allows, and the test display may be small.
  const WindowGeometry expected = scaleForDpi({10, 10, 1280, 720}, ::GetDpiForWindow(window));
  EXPECT_EQ(bounds.left, expected.x);
  EXPECT_EQ(bounds.top, expected.y);
  EXPECT_EQ(bounds.right - bounds.left, std::min(expected.width, ::GetSystemMetrics(SM_CXMAXTRACK)));
  EXPECT_EQ(bounds.bottom - bounds.top, std::min(expected.height, ::GetSystemMetrics(SM_CYMAXTRACK)));
  // The engine's view fills the client area.
  HWND view = ::GetWindow(window, GW_CHILD);
  ASSERT_NE(view, nullptr);
  RECT client;
  RECT viewBounds;
  ::GetClientRect(window, &client);
  ::GetClientRect(view, &viewBounds);
  EXPECT_EQ(viewBounds.right, client.right);
  EXPECT_EQ(viewBounds.bottom, client.bottom);

  // Every plug-in with a channel answers the app (some from their workers,
  // in any order).
  const char* const plugins[] = {"file_picker", "app_services_core", "secure_storage", "audio_recorder", "share"};
  ASSERT_TRUE(waitFor([&] {
    const std::string text = log();
    return std::all_of(std::begin(plugins), std::end(plugins), [&](const char* plugin) {
      return text.find(std::string("plugin ") + plugin + " ") != std::string::npos;
    });
  })) << log();
  for (const char* plugin : plugins) {
    EXPECT_NE(log().find(std::string("plugin ") + plugin + " registered\n"), std::string::npos) << plugin;
  }

  ::PostMessageW(window, WM_CLOSE, 0, 0);
  const auto code = exitCode();
  ASSERT_TRUE(code.has_value());
  EXPECT_EQ(*code, 0U);
  // The engine ended (the app's shutdown ran) before the program did.
  EXPECT_NE(log().find("shutdown\n"), std::string::npos) << log();
}

}  // namespace
}  // namespace quibs_host
