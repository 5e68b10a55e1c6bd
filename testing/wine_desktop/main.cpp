// Holds the desktop of a Wine session for as long as the session lasts.
//
// Wine closes a desktop about a second after the last program on it has
// ended, and starts a new one for the next program that needs it. Test
// programs run one after another then pay for a desktop's start, and one
// that ends while its desktop is closing waits seconds at its exit. This
// program opens a window that is never shown, so the desktop stays, says
// "ready" once it has, and waits until it is ended (scripts/test-windows
// ends it with the session).
#include <windows.h>

#include <cstdio>

int main() {
  HWND window = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  if (window == nullptr) {
    std::fprintf(stderr, "wine_desktop: no window (error %lu)\n", GetLastError());
    return 1;
  }
  std::puts("ready");
  std::fflush(stdout);
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) DispatchMessageW(&message);
  return 0;
}
