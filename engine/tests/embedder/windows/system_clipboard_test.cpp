// The Windows clipboard's text, through the real clipboard of Wine's
// session.
#include "embedder/windows/system_clipboard.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>

#include "engine/async/event_loop.h"

namespace engine {
namespace {

// Reads synchronously: getText's result has to be completed by the time it returns, which the
// expectation checks before the value is taken.
std::optional<std::string> readNow(SystemClipboard& clipboard) {
  auto text = clipboard.getText();
  EXPECT_TRUE(text.isCompleted());
  return text.value();
}

// What another program finds there.
std::wstring rawClipboardText() {
  // With a null window the open belongs to no window. A failed open gives a marker text that no
  // expectation matches, so it cannot pass as an empty clipboard.
  if (!::OpenClipboard(nullptr)) return L"(not opened)";
  std::wstring text;
  if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
    // The global block is locked only long enough to copy its NUL-terminated UTF-16 text.
    text = static_cast<const wchar_t*>(::GlobalLock(data));
    ::GlobalUnlock(data);
  }
  ::CloseClipboard();
  return text;
}

TEST(SystemClipboardTest, TextGoesThroughAsUnicodeWithWindowsLineBreaks) {
  EventLoop loop;
  SystemClipboard clipboard(nullptr);
  // The text mixes a bare LF, a CRLF, a four-byte UTF-8 character (a surrogate pair in UTF-16) and
  // a two-byte one. The raw check then shows each LF written as CRLF, the existing CRLF kept
  // single, and both characters converted.
  const std::string text = "one\ntwo\r\nthree \xF0\x9F\x98\x80 \xD8\xB9";
  auto set = clipboard.setText(text);
  ASSERT_TRUE(set.isCompleted());
  EXPECT_EQ(set.error(), nullptr);
  EXPECT_EQ(rawClipboardText(), L"one\r\ntwo\r\nthree \U0001F600 \u0639");
  // Every break comes back as "\n".
  EXPECT_EQ(readNow(clipboard), "one\ntwo\nthree \xF0\x9F\x98\x80 \xD8\xB9");
  // An empty text is set as well, and it reads back as an empty string, not as nullopt.
  ASSERT_EQ(clipboard.setText("").error(), nullptr);
  EXPECT_EQ(readNow(clipboard), "");
}

TEST(SystemClipboardTest, NoTextIsNothing) {
  EventLoop loop;
  SystemClipboard clipboard(nullptr);
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  // Four zero bytes under a registered private format leave the clipboard non-empty but without
  // CF_UNICODETEXT, so getText has to answer nullopt rather than "".
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, 4);
  std::memset(::GlobalLock(block), 0, 4);
  ::GlobalUnlock(block);
  ::SetClipboardData(::RegisterClipboardFormatW(L"QuibsTestFormat"), block);
  ::CloseClipboard();
  EXPECT_EQ(readNow(clipboard), std::nullopt);
}

TEST(SystemClipboardTest, AClipboardHeldOpenElsewhereRefusesTheText) {
  EventLoop loop;
  SystemClipboard clipboard(nullptr);
  std::optional<bool> failed;
  bool held = false;
  // Open for a window of another thread: this one cannot open it meanwhile.
  HANDLE opened = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE done = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // The holder keeps the clipboard open for its message-only window until `done` is signalled. The
  // 5000 ms waits bound the test if either side stalls.
  std::thread holder([&] {
    HWND owner = ::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    held = ::OpenClipboard(owner) != FALSE;
    ::SetEvent(opened);
    ::WaitForSingleObject(done, 5000);
    ::CloseClipboard();
    ::DestroyWindow(owner);
  });
  ::WaitForSingleObject(opened, 5000);
  // The holder still has the clipboard open at this point, so setText cannot open it and has to
  // report an error.
  auto set = clipboard.setText("late");
  failed = set.error() != nullptr;
  ::SetEvent(done);
  holder.join();
  ::CloseHandle(opened);
  ::CloseHandle(done);
  // Checked only after the join, so a holder that never managed to open the clipboard is reported
  // as such and not as a passing refusal.
  ASSERT_TRUE(held);
  EXPECT_EQ(failed, true);
}

}  // namespace
}  // namespace engine
