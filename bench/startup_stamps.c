// Preloaded into a starting GTK program (LD_PRELOAD) by first_frame_bench:
// notes when the start-up passes its landmarks.
//
// QUIBS_STAMPS_T0: CLOCK_MONOTONIC in nanoseconds when the program was
// started (set by the parent just before it spawns it).
// QUIBS_STAMPS_FILE: where the lines "<milliseconds since T0> <landmark>"
// go.
//
// Landmarks of the window (BM_StartupPhases): "loaded" (this library's
// constructor: every library loaded, relocated and initialised), "init"
// (gtk_init_check returned), "window" (the first gtk_window_new returned)
// and "mapped" (XMapWindow sent and the X server has seen it). The lines are
// written once, when the window has been mapped, and the process ends there.
//
// With QUIBS_STAMPS_FOLLOW set the process goes on after its map, and every
// line is written as it is noted, with the thread that noted it ("ui" for
// the main thread, else "t<id>"), so that the path from the start to a
// screen with content can be followed (BM_FeedTimeline):
//   "<ms> <thread> dlopen <file>" and "<ms> <thread> dlopened <file>": a
//     library asked for and loaded (or refused);
//   "<ms> <thread> connect" a TCP connection begun;
//   "<ms> <thread> send <method> <path>" an HTTP request's head sent;
//   "<ms> <thread> answer <method> <path>" the first bytes of its answer;
//   "<ms> <thread> jpeg <w>x<h> <out-w>x<out-h>" a JPEG's decoding begun
//     (its size and the size it is decoded at), "jpeg-done" its end;
//   "<ms> <thread> fontconfig" and "fontconfig-done": FcInit, which reads
//     fontconfig's configuration and caches the first time.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>
// jpeglib.h needs FILE and size_t first.
#include <jpeglib.h>

static long long startNs;
static char lines[1024];
static int used;
static int follow;
static pthread_mutex_t writing = PTHREAD_MUTEX_INITIALIZER;

static double sinceStart(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return ((long long)now.tv_sec * 1000000000LL + now.tv_nsec - startNs) / 1e6;
}

static void stamp(const char* landmark) {
  const double ms = sinceStart();
  if (used < (int)sizeof lines) used += snprintf(lines + used, sizeof lines - used, "%.3f %s\n", ms, landmark);
}

// One line of the followed start-up, written at once.
static void note(const char* format, const char* a, const char* b) {
  if (!follow) return;
  const double ms = sinceStart();
  const long thread = syscall(SYS_gettid);
  char text[400];
  char who[24];
  if (thread == getpid()) {
    snprintf(who, sizeof who, "ui");
  } else {
    snprintf(who, sizeof who, "t%ld", thread);
  }
  int n = snprintf(text, sizeof text, "%.3f %s ", ms, who);
  n += snprintf(text + n, sizeof text - (size_t)n, format, a, b);
  if (n >= (int)sizeof text - 1) n = (int)sizeof text - 2;
  text[n++] = '\n';
  const char* file = getenv("QUIBS_STAMPS_FILE");
  if (!file) return;
  pthread_mutex_lock(&writing);
  const int fd = open(file, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd >= 0) {
    (void)!write(fd, text, (size_t)n);
    close(fd);
  }
  pthread_mutex_unlock(&writing);
}

// The real function behind one of ours.
static void* next(const char* name) { return dlsym(RTLD_NEXT, name); }

// The decoder's functions, looked up here rather than at their first call:
// a lookup waits for the process's loader, which another thread may hold for
// hundreds of milliseconds loading a library (libmpv), and the first cover's
// decode would then seem to wait for it.
static int (*realStartDecompress)(j_decompress_ptr);
static void (*realCalcOutputDimensions)(j_decompress_ptr);
static int (*realFinishDecompress)(j_decompress_ptr);

__attribute__((constructor)) static void loaded(void) {
  const char* t0 = getenv("QUIBS_STAMPS_T0");
  startNs = t0 ? atoll(t0) : 0;
  follow = getenv("QUIBS_STAMPS_FOLLOW") != NULL;
  stamp("loaded");
  note("loaded%s%s", "", "");
  if (follow) {
    realStartDecompress = (int (*)(j_decompress_ptr))next("jpeg_start_decompress");
    realCalcOutputDimensions = (void (*)(j_decompress_ptr))next("jpeg_calc_output_dimensions");
    realFinishDecompress = (int (*)(j_decompress_ptr))next("jpeg_finish_decompress");
  }
}

int gtk_init_check(int* argc, char*** argv) {
  static int (*real)(int*, char***);
  if (!real) real = (int (*)(int*, char***))next("gtk_init_check");
  const int result = real(argc, argv);
  stamp("init");
  note("init%s%s", "", "");
  return result;
}

void* gtk_window_new(int type) {
  static void* (*real)(int);
  static int first = 1;
  if (!real) real = (void* (*)(int))next("gtk_window_new");
  void* window = real(type);
  if (first) {
    stamp("window");
    note("window%s%s", "", "");
  }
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
  if (follow) {
    note("mapped%s%s", "", "");
    return result;
  }
  const char* file = getenv("QUIBS_STAMPS_FILE");
  FILE* out = file ? fopen(file, "w") : NULL;
  if (out) {
    fwrite(lines, 1, (size_t)used, out);
    fclose(out);
  }
  _exit(0);
  return result;
}

// --- followed start-up -----------------------------------------------------------

static const char* baseName(const char* path) {
  const char* slash = path ? strrchr(path, '/') : NULL;
  return slash ? slash + 1 : (path ? path : "(main)");
}

void* dlopen(const char* file, int flags) {
  static void* (*real)(const char*, int);
  if (!real) real = (void* (*)(const char*, int))next("dlopen");
  if (file) note("dlopen %s%s", baseName(file), "");
  void* handle = real(file, flags);
  if (file) note("dlopened %s%s", baseName(file), handle ? "" : " (failed)");
  return handle;
}

// The requests whose answer has not begun, by socket.
enum { kWatched = 64 };
static struct {
  int fd;
  char request[200];
} waiting[kWatched];
static pthread_mutex_t watching = PTHREAD_MUTEX_INITIALIZER;

// "GET /path" of an HTTP request's head, or nothing.
static int requestLine(const void* buffer, size_t size, char* out, size_t room) {
  const char* text = buffer;
  if (size < 5 || (strncmp(text, "GET ", 4) != 0 && strncmp(text, "POST ", 5) != 0)) return 0;
  size_t n = 0;
  int spaces = 0;
  while (n < size && n + 1 < room && text[n] != '\r' && text[n] != '?') {
    if (text[n] == ' ' && ++spaces == 2) break;
    out[n] = text[n];
    ++n;
  }
  out[n] = 0;
  return 1;
}

static void sent(int fd, const void* buffer, size_t size) {
  char request[200];
  if (!follow || !requestLine(buffer, size, request, sizeof request)) return;
  note("send %s%s", request, "");
  pthread_mutex_lock(&watching);
  for (int i = 0; i < kWatched; ++i) {
    if (waiting[i].request[0]) continue;
    waiting[i].fd = fd;
    snprintf(waiting[i].request, sizeof waiting[i].request, "%s", request);
    break;
  }
  pthread_mutex_unlock(&watching);
}

static void received(int fd, ssize_t size) {
  if (!follow || size <= 0) return;
  char request[200] = "";
  pthread_mutex_lock(&watching);
  for (int i = 0; i < kWatched; ++i) {
    if (!waiting[i].request[0] || waiting[i].fd != fd) continue;
    snprintf(request, sizeof request, "%s", waiting[i].request);
    waiting[i].request[0] = 0;
    break;
  }
  pthread_mutex_unlock(&watching);
  if (request[0]) note("answer %s%s", request, "");
}

ssize_t send(int fd, const void* buffer, size_t size, int flags) {
  static ssize_t (*real)(int, const void*, size_t, int);
  if (!real) real = (ssize_t(*)(int, const void*, size_t, int))next("send");
  sent(fd, buffer, size);
  return real(fd, buffer, size, flags);
}

ssize_t sendto(int fd, const void* buffer, size_t size, int flags, const struct sockaddr* to, socklen_t length) {
  static ssize_t (*real)(int, const void*, size_t, int, const struct sockaddr*, socklen_t);
  if (!real) real = (ssize_t(*)(int, const void*, size_t, int, const struct sockaddr*, socklen_t))next("sendto");
  sent(fd, buffer, size);
  return real(fd, buffer, size, flags, to, length);
}

ssize_t recv(int fd, void* buffer, size_t size, int flags) {
  static ssize_t (*real)(int, void*, size_t, int);
  if (!real) real = (ssize_t(*)(int, void*, size_t, int))next("recv");
  const ssize_t got = real(fd, buffer, size, flags);
  received(fd, got);
  return got;
}

ssize_t recvfrom(int fd, void* buffer, size_t size, int flags, struct sockaddr* from, socklen_t* length) {
  static ssize_t (*real)(int, void*, size_t, int, struct sockaddr*, socklen_t*);
  if (!real) real = (ssize_t(*)(int, void*, size_t, int, struct sockaddr*, socklen_t*))next("recvfrom");
  const ssize_t got = real(fd, buffer, size, flags, from, length);
  received(fd, got);
  return got;
}

int connect(int fd, const struct sockaddr* to, socklen_t length) {
  static int (*real)(int, const struct sockaddr*, socklen_t);
  if (!real) real = (int (*)(int, const struct sockaddr*, socklen_t))next("connect");
  if (to && to->sa_family == AF_INET) note("connect%s%s", "", "");
  return real(fd, to, length);
}

int jpeg_start_decompress(j_decompress_ptr info) {
  if (!realStartDecompress) realStartDecompress = (int (*)(j_decompress_ptr))next("jpeg_start_decompress");
  int (*real)(j_decompress_ptr) = realStartDecompress;
  if (follow) {
    if (!realCalcOutputDimensions) {
      realCalcOutputDimensions = (void (*)(j_decompress_ptr))next("jpeg_calc_output_dimensions");
    }
    realCalcOutputDimensions(info);
    char size[40];
    char decoded[40];
    snprintf(size, sizeof size, "%ux%u", info->image_width, info->image_height);
    snprintf(decoded, sizeof decoded, " %ux%u", info->output_width, info->output_height);
    note("jpeg %s%s", size, decoded);
  }
  return real(info);
}

int jpeg_finish_decompress(j_decompress_ptr info) {
  if (!realFinishDecompress) realFinishDecompress = (int (*)(j_decompress_ptr))next("jpeg_finish_decompress");
  const int result = realFinishDecompress(info);
  note("jpeg-done%s%s", "", "");
  return result;
}

int FcInit(void) {
  static int (*real)(void);
  if (!real) real = (int (*)(void))next("FcInit");
  note("fontconfig%s%s", "", "");
  const int result = real();
  note("fontconfig-done%s%s", "", "");
  return result;
}
