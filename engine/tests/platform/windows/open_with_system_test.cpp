#include "engine/platform/open_with_system.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "patience.h"
#include "support/temp_folder.h"
#include "support/wine.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::TempFolder;

// A file type of the test's own whose open command writes down the file it
// was given (cmd's echo), registered for the user for the test's life (under
// Wine for the machine: its shell reads the machine's classes only); and a
// program beside it that would leave a mark if it ran.
class WindowsOpenWithSystemTest : public ::testing::Test {
 protected:
  WindowsOpenWithSystemTest() {
    std::filesystem::create_directory(folder);
    const std::wstring command = L"cmd.exe /c echo %1> \"" + (temp.path() / "opened").native() + L"\"";
    setValue(L".quibstest", L"QuibsTest.Document");
    setValue(L"QuibsTest.Document\\shell\\open\\command", command);
    for (const auto& program : {folder / "run.bat", temp.path() / "run.bat"}) {
      std::ofstream(program) << "echo ran> \"" << (temp.path() / "ran").string() << "\"\r\n";
    }
    std::ofstream(folder / "note.quibstest") << "a note";
  }
  ~WindowsOpenWithSystemTest() override {
    for (const wchar_t* key : {L".quibstest", L"QuibsTest.Document"}) {
      ::RegDeleteTreeW(classes, key);
    }
    ::RegCloseKey(classes);
  }

  void setValue(const wchar_t* key, const std::wstring& value) {
    ASSERT_EQ(::RegSetKeyValueW(classes, key, nullptr, REG_SZ, value.c_str(),
                                static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);
  }

  static HKEY userClasses() {
    HKEY key = nullptr;
    if (testing::underWine()) return HKEY_CLASSES_ROOT;
    ::RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Classes", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    return key;
  }

  // The answer comes from a thread of the platform's; Wine's file and
  // association calls have taken over 30 s on a loaded machine.
  bool finish(const Future<bool>& opened) {
    EXPECT_TRUE(loop.runUntil([&] { return opened.isCompleted(); }, quibs::testing::kPatience));
    return opened.isCompleted() && opened.value();
  }

  // What the open command wrote: a line, once it has (cmd runs on its own).
  std::string opened() const {
    std::string text;
    for (int i = 0; i < 500 && !text.ends_with('\n'); ++i) {
      std::this_thread::sleep_for(20ms);
      std::ifstream in(temp.path() / "opened", std::ios::binary);
      text.assign(std::istreambuf_iterator<char>(in), {});
    }
    return text;
  }

  HKEY classes = userClasses();
  EventLoop loop{ClockKind::manual};
  TempFolder temp;
  // The address escapes the folder's name as UTF-8.
  std::filesystem::path folder = temp.path() / u8"d\u00f6cs \u6587";
  std::string tempUrl = [this] {
    const auto u8 = temp.path().generic_u8string();
    return "file:///" + std::string(u8.begin(), u8.end());
  }();
  std::string folderUrl = tempUrl + "/d%C3%B6cs%20%E6%96%87";
};

TEST_F(WindowsOpenWithSystemTest, AFileAddressOpensTheLocalFileWithItsTypesApplication) {
  // Wine's cmd, started through its shell, at times never ends on a loaded
  // machine; the open itself is checked on Windows.
  if (testing::underWine()) GTEST_SKIP() << "the type's application (cmd) is not reliable under Wine";
  const std::string path = folderUrl.substr(std::string("file://").size());
  const std::vector<std::string> urls = {
      folderUrl + "/note.quibstest",
      folderUrl + "/note.quibstest?x#y",
      "FILE://localhost" + path + "/note.quibstest",
      "file:" + path + "/note.quibstest",
  };
  for (const auto& url : urls) {
    std::filesystem::remove(temp.path() / "opened");
    EXPECT_TRUE(finish(openUrl(url))) << url;
    const std::string got = opened();
    EXPECT_NE(got.find("note.quibstest"), std::string::npos) << url << " [" << got << "]";
  }
}

TEST_F(WindowsOpenWithSystemTest, FileAddressesThatAreNoLocalFileOrAProgramAreRefused) {
  const std::string drive = folderUrl.substr(std::string("file:///").size(), 2);
  const std::vector<std::string> urls = {
      tempUrl + "/run.bat",
      folderUrl + "/run.bat",
      folderUrl + "/RUN.BAT",
      folderUrl + "/run.bat.",
      "FILE:" + folderUrl.substr(5) + "/run.bat",
      folderUrl + "/missing.quibstest",
      "file://elsewhere/share/note.quibstest",
      "file://localhost.example/" + drive + "/note.quibstest",
      "file:///note.quibstest",
      "file:note.quibstest",
      folderUrl + "%2Fnote.quibstest",
      folderUrl + "/note.quibstest%00",
      folderUrl + "/note%2.quibstest",
  };
  for (const auto& url : urls) {
    EXPECT_FALSE(finish(openUrl(url))) << url;
  }
  EXPECT_FALSE(finish(openFile(folder / "run.bat"))) << "a program is not run as a file either";
  std::this_thread::sleep_for(200ms);
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "ran"));
  EXPECT_FALSE(std::filesystem::exists(temp.path() / "opened"));
}

}  // namespace
}  // namespace engine
