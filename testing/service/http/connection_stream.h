// One client connection of the plain (http) server, as the stream the
// library reads requests from and writes replies to.
//
// The library's own stream takes a connection whose client has finished
// sending (a half-close) for a dead one and drops the reply it was about to
// write; this one writes while the client still reads. Reads wait at most the
// read time-out, writes the write time-out.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include <httplib.h>

namespace quibs_service {

class ConnectionStream final : public httplib::Stream {
 public:
  ConnectionStream(int socket, std::chrono::microseconds readTimeout, std::chrono::microseconds writeTimeout)
      : socket_(socket), readTimeout_(readTimeout), writeTimeout_(writeTimeout) {}

  // Makes this the stream of the connection served on this thread (while it
  // lives), for closeAfterReply().
  void serveOnThisThread();
  ~ConnectionStream() override;
  ConnectionStream(const ConnectionStream&) = delete;
  ConnectionStream& operator=(const ConnectionStream&) = delete;

  // Asks the connection served on this thread, if it is one of these, to
  // take no request after the reply being made: its client's body was left
  // unread.
  static void closeAfterReply();
  [[nodiscard]] bool closing() const { return closing_; }

  // Waits up to `idle` for the first byte of another request (or the end).
  [[nodiscard]] bool waitForRequest(std::chrono::microseconds idle) const;
  // Ends the connection: after the last reply, what the client still sends
  // is read and dropped for a moment, so that closing with unread bytes does
  // not reset the connection before the client has read that reply.
  void close();

  bool is_readable() const override;
  bool is_writable() const override;
  ssize_t read(char* data, size_t size) override;
  ssize_t write(const char* data, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  socket_t socket() const override { return socket_; }

 private:
  bool ready(short events, std::chrono::microseconds timeout) const;

  int socket_;
  std::chrono::microseconds readTimeout_, writeTimeout_;
  // Read ahead of what the library asked for (it reads the head a byte at a
  // time).
  char buffer_[4096] = {};
  std::size_t bufferStart_ = 0, bufferEnd_ = 0;
  bool closing_ = false;
};

}  // namespace quibs_service
