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
  static const auto real = curlFunction<decltype(&curl_global_init)>("curl_global_init");
  return real(flags);
}

CURL*(curl_easy_init)(void) {
  static const auto real = curlFunction<decltype(&curl_easy_init)>("curl_easy_init");
  return real();
}

CURLcode(curl_easy_setopt)(CURL* curl, CURLoption option, ...) {
  static const auto real = curlFunction<decltype(&curl_easy_setopt)>("curl_easy_setopt");
  va_list args;
  va_start(args, option);
  const CURLcode result = forwardOption(real, curl, option, args);
  va_end(args);
  return result;
}

CURLcode(curl_easy_getinfo)(CURL* curl, CURLINFO info, ...) {
  static const auto real = curlFunction<decltype(&curl_easy_getinfo)>("curl_easy_getinfo");
  // Every kind of information is written to where the one pointer points.
  va_list args;
  va_start(args, info);
  void* out = va_arg(args, void*);
  va_end(args);
  return real(curl, info, out);
}

void(curl_easy_reset)(CURL* curl) {
  static const auto real = curlFunction<decltype(&curl_easy_reset)>("curl_easy_reset");
  real(curl);
}

void(curl_easy_cleanup)(CURL* curl) {
  static const auto real = curlFunction<decltype(&curl_easy_cleanup)>("curl_easy_cleanup");
  real(curl);
}

const char*(curl_easy_strerror)(CURLcode code) {
  static const auto real = curlFunction<decltype(&curl_easy_strerror)>("curl_easy_strerror");
  return real(code);
}

void(curl_free)(void* p) {
  static const auto real = curlFunction<decltype(&curl_free)>("curl_free");
  real(p);
}

curl_slist*(curl_slist_append)(curl_slist* list, const char* data) {
  static const auto real = curlFunction<decltype(&curl_slist_append)>("curl_slist_append");
  return real(list, data);
}

void(curl_slist_free_all)(curl_slist* list) {
  static const auto real = curlFunction<decltype(&curl_slist_free_all)>("curl_slist_free_all");
  real(list);
}

CURLM*(curl_multi_init)(void) {
  static const auto real = curlFunction<decltype(&curl_multi_init)>("curl_multi_init");
  return real();
}

CURLMcode(curl_multi_add_handle)(CURLM* multi, CURL* easy) {
  static const auto real = curlFunction<decltype(&curl_multi_add_handle)>("curl_multi_add_handle");
  return real(multi, easy);
}

CURLMcode(curl_multi_remove_handle)(CURLM* multi, CURL* easy) {
  static const auto real = curlFunction<decltype(&curl_multi_remove_handle)>("curl_multi_remove_handle");
  return real(multi, easy);
}

CURLMcode(curl_multi_setopt)(CURLM* multi, CURLMoption option, ...) {
  static const auto real = curlFunction<decltype(&curl_multi_setopt)>("curl_multi_setopt");
  va_list args;
  va_start(args, option);
  const CURLMcode result = forwardOption(real, multi, option, args);
  va_end(args);
  return result;
}

CURLMcode(curl_multi_socket_action)(CURLM* multi, curl_socket_t socket, int events, int* running) {
  static const auto real = curlFunction<decltype(&curl_multi_socket_action)>("curl_multi_socket_action");
  return real(multi, socket, events, running);
}

CURLMcode(curl_multi_poll)(CURLM* multi, curl_waitfd extraFds[], unsigned int extraCount, int timeoutMs, int* ready) {
  static const auto real = curlFunction<decltype(&curl_multi_poll)>("curl_multi_poll");
  return real(multi, extraFds, extraCount, timeoutMs, ready);
}

CURLMcode(curl_multi_wakeup)(CURLM* multi) {
  static const auto real = curlFunction<decltype(&curl_multi_wakeup)>("curl_multi_wakeup");
  return real(multi);
}

CURLMcode(curl_multi_perform)(CURLM* multi, int* running) {
  static const auto real = curlFunction<decltype(&curl_multi_perform)>("curl_multi_perform");
  return real(multi, running);
}

CURLMsg*(curl_multi_info_read)(CURLM* multi, int* queued) {
  static const auto real = curlFunction<decltype(&curl_multi_info_read)>("curl_multi_info_read");
  return real(multi, queued);
}

CURLMcode(curl_multi_cleanup)(CURLM* multi) {
  static const auto real = curlFunction<decltype(&curl_multi_cleanup)>("curl_multi_cleanup");
  return real(multi);
}

CURLU*(curl_url)(void) {
  static const auto real = curlFunction<decltype(&curl_url)>("curl_url");
  return real();
}

void(curl_url_cleanup)(CURLU* url) {
  static const auto real = curlFunction<decltype(&curl_url_cleanup)>("curl_url_cleanup");
  real(url);
}

CURLUcode(curl_url_get)(CURLU* url, CURLUPart what, char** part, unsigned int flags) {
  static const auto real = curlFunction<decltype(&curl_url_get)>("curl_url_get");
  return real(url, what, part, flags);
}

CURLUcode(curl_url_set)(CURLU* url, CURLUPart what, const char* part, unsigned int flags) {
  static const auto real = curlFunction<decltype(&curl_url_set)>("curl_url_set");
  return real(url, what, part, flags);
}

}  // extern "C"
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
