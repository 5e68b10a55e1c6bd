/* A stand-in installer for the tests that start one: it writes "ran" to a
   file beside itself, named as itself with ".ran" added, and ends. */
#include <stdio.h>
#include <wchar.h>
#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR arguments, int show) {
  (void)instance;
  (void)previous;
  (void)arguments;
  (void)show;
  wchar_t mark[32768];
  const DWORD length = GetModuleFileNameW(NULL, mark, 32768 - 5);
  if (length == 0 || length >= 32768 - 5) return 1;
  wcscpy(mark + length, L".ran");
  FILE* file = _wfopen(mark, L"wb");
  if (file == NULL) return 1;
  fputs("ran", file);
  return fclose(file) == 0 ? 0 : 1;
}
