// Preloaded into a starting GTK program (LD_PRELOAD) by first_frame_bench's
// BM_StartupPhases: notes when the start-up passes GTK's landmarks and ends
// the process once its first window is mapped.
//
// QUIBS_STAMPS_T0: CLOCK_MONOTONIC in nanoseconds when the program was
// started (set by the parent just before it spawns it).
// QUIBS_STAMPS_FILE: where the lines "<milliseconds since T0> <landmark>"
// go, written once, when the window has been mapped.
//
// Landmarks: "loaded" (this library's constructor: every library loaded,
// relocated and initialised), "init" (gtk_init_check returned), "window"
// (the first gtk_window_new returned) and "mapped" (XMapWindow sent and the
// X server has seen it).
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static long long startNs;
static char lines[1024];
static int used;

static void stamp(const char* landmark) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  const long long ns = (long long)now.tv_sec * 1000000000LL + now.tv_nsec - startNs;
  if (used < (int)sizeof lines) used += snprintf(lines + used, sizeof lines - used, "%.3f %s\n", ns / 1e6, landmark);
}

__attribute__((constructor)) static void loaded(void) {
  const char* t0 = getenv("QUIBS_STAMPS_T0");
  startNs = t0 ? atoll(t0) : 0;
  stamp("loaded");
}

// The real function behind one of ours.
static void* next(const char* name) { return dlsym(RTLD_NEXT, name); }

int gtk_init_check(int* argc, char*** argv) {
  static int (*real)(int*, char***);
  if (!real) real = (int (*)(int*, char***))next("gtk_init_check");
  const int result = real(argc, argv);
  stamp("init");
  return result;
}

void* gtk_window_new(int type) {
  static void* (*real)(int);
  static int first = 1;
  if (!real) real = (void* (*)(int))next("gtk_window_new");
  void* window = real(type);
  if (first) stamp("window");
  first = 0;
  return window;
}

int XMapWindow(void* display, unsigned long window) {
  static int (*real)(void*, unsigned long);
  static int (*sync)(void*, int);
  if (!real) {
    real = (int (*)(void*, unsigned long))next("XMapWindow");
    sync = (int (*)(void*, int))next("XSync");
  }
  const int result = real(display, window);
  sync(display, 0);
  stamp("mapped");
  const char* file = getenv("QUIBS_STAMPS_FILE");
  FILE* out = file ? fopen(file, "w") : NULL;
  if (out) {
    fwrite(lines, 1, (size_t)used, out);
    fclose(out);
  }
  _exit(0);
  return result;
}
