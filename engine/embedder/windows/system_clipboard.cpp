#include "embedder/windows/system_clipboard.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "engine/error.h"
#include "engine/platform/wide_text.h"

namespace engine {
namespace {

// Another program (a clipboard viewer) may hold the clipboard open for a
// moment: a few tries before giving up.
bool openClipboard(HWND owner) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    if (::OpenClipboard(owner)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return false;
}

struct ClosesClipboard {
  ~ClosesClipboard() { ::CloseClipboard(); }
};

std::string withoutCarriageReturns(std::string text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    out.push_back(text[i]);
  }
  return out;
}

std::wstring withCarriageReturns(std::wstring_view text) {
  std::wstring out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'\n' && (i == 0 || text[i - 1] != L'\r')) out.push_back(L'\r');
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace

Future<std::optional<std::string>> SystemClipboard::getText() {
  using Result = std::optional<std::string>;
  if (!::IsClipboardFormatAvailable(CF_UNICODETEXT) || !openClipboard(owner_)) {
    return Future<Result>::ready(std::nullopt);
  }
  ClosesClipboard closes;
  HANDLE data = ::GetClipboardData(CF_UNICODETEXT);
  const auto* units = data ? static_cast<const wchar_t*>(::GlobalLock(data)) : nullptr;
  if (!units) return Future<Result>::ready(std::nullopt);
  // The text ends at its terminator or at the end of the block, whichever
  // comes first: a program may have put one without a terminator.
  const std::size_t capacity = ::GlobalSize(data) / sizeof(wchar_t);
  const std::wstring_view text(units, wcsnlen(units, capacity));
  Result result = withoutCarriageReturns(windows::narrow(text));
  ::GlobalUnlock(data);
  return Future<Result>::ready(std::move(result));
}

Future<void> SystemClipboard::setText(std::string text) {
  const std::wstring units = withCarriageReturns(windows::widen(text));
  if (!openClipboard(owner_)) {
    return Future<void>::failed(std::make_exception_ptr(Error("the clipboard is held by another program")));
  }
  ClosesClipboard closes;
  ::EmptyClipboard();
  const std::size_t bytes = (units.size() + 1) * sizeof(wchar_t);
  HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (block) {
    std::memcpy(::GlobalLock(block), units.c_str(), bytes);
    ::GlobalUnlock(block);
    // The clipboard owns the block from here on.
    if (::SetClipboardData(CF_UNICODETEXT, block)) return readyFuture();
    ::GlobalFree(block);
  }
  return Future<void>::failed(std::make_exception_ptr(Error("the clipboard did not take the text")));
}

}  // namespace engine
