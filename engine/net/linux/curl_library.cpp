// The part of libcurl's API the engine uses, defined here and forwarded to
// libcurl opened on the first call (DeferredLibrary): libcurl and the
// libraries it brings (TLS, Kerberos, LDAP, SSH…) are not loaded, relocated
// and initialised before the first frame, which needs no network. The
// definitions are hidden in the engine library, so libcurl's own calls never
// come back here.
#include <curl/curl.h>

#include <cstdarg>

#include "engine/platform/deferred_library.h"

namespace {

engine::DeferredLibrary& curlLibrary() {
  // The ABI of libcurl.so.4 has been stable since 2006.
  static engine::DeferredLibrary library("libcurl.so.4");
  return library;
}

// The library's own `name`, typed as our declaration of it.
template <class F>
F curlFunction(const char* name) {
  return curlLibrary().function<F>(name);
}

// Every function the engine calls, looked up together on the first call,
// which is made on the thread that opens the library (not the UI thread).
// Each lookup takes the process's loader lock, which a thread loading a big
// library (libmpv and its codecs) holds for tens of milliseconds: looked up
// one by one on their first calls, the UI thread's requests waited for it.
struct CurlApi {
  decltype(&curl_global_init) globalInit = curlFunction<decltype(&curl_global_init)>("curl_global_init");
  decltype(&curl_easy_init) easyInit = curlFunction<decltype(&curl_easy_init)>("curl_easy_init");
  decltype(&curl_easy_setopt) easySetopt = curlFunction<decltype(&curl_easy_setopt)>("curl_easy_setopt");
  decltype(&curl_easy_getinfo) easyGetinfo = curlFunction<decltype(&curl_easy_getinfo)>("curl_easy_getinfo");
  decltype(&curl_easy_reset) easyReset = curlFunction<decltype(&curl_easy_reset)>("curl_easy_reset");
  decltype(&curl_easy_cleanup) easyCleanup = curlFunction<decltype(&curl_easy_cleanup)>("curl_easy_cleanup");
  decltype(&curl_easy_strerror) easyStrerror = curlFunction<decltype(&curl_easy_strerror)>("curl_easy_strerror");
  decltype(&curl_free) free = curlFunction<decltype(&curl_free)>("curl_free");
  decltype(&curl_slist_append) slistAppend = curlFunction<decltype(&curl_slist_append)>("curl_slist_append");
  decltype(&curl_slist_free_all) slistFreeAll = curlFunction<decltype(&curl_slist_free_all)>("curl_slist_free_all");
  decltype(&curl_multi_init) multiInit = curlFunction<decltype(&curl_multi_init)>("curl_multi_init");
  decltype(&curl_multi_add_handle) multiAddHandle =
      curlFunction<decltype(&curl_multi_add_handle)>("curl_multi_add_handle");
  decltype(&curl_multi_remove_handle) multiRemoveHandle =
      curlFunction<decltype(&curl_multi_remove_handle)>("curl_multi_remove_handle");
  decltype(&curl_multi_setopt) multiSetopt = curlFunction<decltype(&curl_multi_setopt)>("curl_multi_setopt");
  decltype(&curl_multi_socket_action) multiSocketAction =
      curlFunction<decltype(&curl_multi_socket_action)>("curl_multi_socket_action");
  decltype(&curl_multi_poll) multiPoll = curlFunction<decltype(&curl_multi_poll)>("curl_multi_poll");
  decltype(&curl_multi_wakeup) multiWakeup = curlFunction<decltype(&curl_multi_wakeup)>("curl_multi_wakeup");
  decltype(&curl_multi_perform) multiPerform = curlFunction<decltype(&curl_multi_perform)>("curl_multi_perform");
  decltype(&curl_multi_info_read) multiInfoRead = curlFunction<decltype(&curl_multi_info_read)>("curl_multi_info_read");
  decltype(&curl_multi_cleanup) multiCleanup = curlFunction<decltype(&curl_multi_cleanup)>("curl_multi_cleanup");
  decltype(&curl_url) url = curlFunction<decltype(&curl_url)>("curl_url");
  decltype(&curl_url_cleanup) urlCleanup = curlFunction<decltype(&curl_url_cleanup)>("curl_url_cleanup");
  decltype(&curl_url_get) urlGet = curlFunction<decltype(&curl_url_get)>("curl_url_get");
  decltype(&curl_url_set) urlSet = curlFunction<decltype(&curl_url_set)>("curl_url_set");
};

const CurlApi& curlApi() {
  static const CurlApi api;
  return api;
}

// An option takes one argument, whose type its number tells (curl.h's
// CURLOPTTYPE_ bases, shared by the easy and the multi options): it is read
// as that type and passed on to `real`.
template <class Result, class Handle, class Option>
Result forwardOption(Result (*real)(Handle*, Option, ...), Handle* handle, Option option, va_list args) {
  // Ranges of one type may share a branch's code (object pointers and
  // blobs; long and curl_off_t on some systems): kept apart as curl.h lists them.
  // NOLINTNEXTLINE(bugprone-branch-clone)
  if (option < CURLOPTTYPE_OBJECTPOINT) return real(handle, option, va_arg(args, long));
  if (option < CURLOPTTYPE_FUNCTIONPOINT) return real(handle, option, va_arg(args, void*));
  if (option < CURLOPTTYPE_OFF_T) return real(handle, option, va_arg(args, void (*)()));
  if (option < CURLOPTTYPE_BLOB) return real(handle, option, va_arg(args, curl_off_t));
  return real(handle, option, va_arg(args, void*));
}

}  // namespace

// The names are in parentheses: with GCC, curl.h may define the variadic
// ones as type-checking macros. The last named parameter of those is one of
// curl's enums, which are int-sized, so va_start is well defined with them
// (clang warns about any enum there).
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wvarargs"
#endif
extern "C" {

CURLcode(curl_global_init)(long flags) {
  const auto real = curlApi().globalInit;
  return real(flags);
}

CURL*(curl_easy_init)(void) {
  const auto real = curlApi().easyInit;
  return real();
}

CURLcode(curl_easy_setopt)(CURL* curl, CURLoption option, ...) {
  const auto real = curlApi().easySetopt;
  va_list args;
  va_start(args, option);
  const CURLcode result = forwardOption(real, curl, option, args);
  va_end(args);
  return result;
}

CURLcode(curl_easy_getinfo)(CURL* curl, CURLINFO info, ...) {
  const auto real = curlApi().easyGetinfo;
  // Every kind of information is written to where the one pointer points.
  va_list args;
  va_start(args, info);
  void* out = va_arg(args, void*);
  va_end(args);
  return real(curl, info, out);
}

void(curl_easy_reset)(CURL* curl) {
  const auto real = curlApi().easyReset;
  real(curl);
}

void(curl_easy_cleanup)(CURL* curl) {
  const auto real = curlApi().easyCleanup;
  real(curl);
}

const char*(curl_easy_strerror)(CURLcode code) {
  const auto real = curlApi().easyStrerror;
  return real(code);
}

void(curl_free)(void* p) {
  const auto real = curlApi().free;
  real(p);
}

curl_slist*(curl_slist_append)(curl_slist* list, const char* data) {
  const auto real = curlApi().slistAppend;
  return real(list, data);
}

void(curl_slist_free_all)(curl_slist* list) {
  const auto real = curlApi().slistFreeAll;
  real(list);
}

CURLM*(curl_multi_init)(void) {
  const auto real = curlApi().multiInit;
  return real();
}

CURLMcode(curl_multi_add_handle)(CURLM* multi, CURL* easy) {
  const auto real = curlApi().multiAddHandle;
  return real(multi, easy);
}

CURLMcode(curl_multi_remove_handle)(CURLM* multi, CURL* easy) {
  const auto real = curlApi().multiRemoveHandle;
  return real(multi, easy);
}

CURLMcode(curl_multi_setopt)(CURLM* multi, CURLMoption option, ...) {
  const auto real = curlApi().multiSetopt;
  va_list args;
  va_start(args, option);
  const CURLMcode result = forwardOption(real, multi, option, args);
  va_end(args);
  return result;
}

CURLMcode(curl_multi_socket_action)(CURLM* multi, curl_socket_t socket, int events, int* running) {
  const auto real = curlApi().multiSocketAction;
  return real(multi, socket, events, running);
}

CURLMcode(curl_multi_poll)(CURLM* multi, curl_waitfd extraFds[], unsigned int extraCount, int timeoutMs, int* ready) {
  const auto real = curlApi().multiPoll;
  return real(multi, extraFds, extraCount, timeoutMs, ready);
}

CURLMcode(curl_multi_wakeup)(CURLM* multi) {
  const auto real = curlApi().multiWakeup;
  return real(multi);
}

CURLMcode(curl_multi_perform)(CURLM* multi, int* running) {
  const auto real = curlApi().multiPerform;
  return real(multi, running);
}

CURLMsg*(curl_multi_info_read)(CURLM* multi, int* queued) {
  const auto real = curlApi().multiInfoRead;
  return real(multi, queued);
}

CURLMcode(curl_multi_cleanup)(CURLM* multi) {
  const auto real = curlApi().multiCleanup;
  return real(multi);
}

CURLU*(curl_url)(void) {
  const auto real = curlApi().url;
  return real();
}

void(curl_url_cleanup)(CURLU* url) {
  const auto real = curlApi().urlCleanup;
  real(url);
}

CURLUcode(curl_url_get)(CURLU* url, CURLUPart what, char** part, unsigned int flags) {
  const auto real = curlApi().urlGet;
  return real(url, what, part, flags);
}

CURLUcode(curl_url_set)(CURLU* url, CURLUPart what, const char* part, unsigned int flags) {
  const auto real = curlApi().urlSet;
  return real(url, what, part, flags);
}

}  // extern "C"
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
