// How long a test waits for something real — a reply over loopback, a
// child process, a window, the real app's next frame — before it fails.
// Every such wait ends as soon as what it waits for happens: the limit only
// bounds a test that is failing anyway. It is generous so that a loaded
// two-core machine under the sanitizers never fails a test by missing a
// deadline; CTest's own limit per program is far above it.
#pragma once

#include <chrono>

namespace quibs::testing {

inline constexpr std::chrono::seconds kPatience{120};

}  // namespace quibs::testing
