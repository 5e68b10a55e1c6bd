// toolkit::AsyncSnapshot<T>: what a FutureBuilder or StreamBuilder knows of
// its source at a build.
#pragma once

#include <exception>
#include <optional>

namespace toolkit {

enum class ConnectionState {
  none,     // no source
  waiting,  // waiting for the first (or next future's) result
  active,   // a stream that has delivered and is still open
  done,     // completed / closed
};

template <class T>
struct AsyncSnapshot {
  ConnectionState connectionState = ConnectionState::none;
  std::optional<T> data;
  std::exception_ptr error;

  bool hasData() const { return data.has_value(); }
  bool hasError() const { return error != nullptr; }
};

}  // namespace toolkit
