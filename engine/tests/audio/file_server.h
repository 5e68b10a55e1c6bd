// Serves one file over HTTP on loopback at /<name> to every connection
// (404 for any other path), ignoring Range requests and announcing none, as
// a live stream does. POSIX sockets or Winsock.
#pragma once

#if defined(_WIN32)
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace engine::testing {

class FileServer {
 public:
  // Reads the file into body_ and has the listener listening before the serving thread starts, so
  // a client may connect once the constructor returns.
  FileServer(const std::filesystem::path& file, std::string contentType)
      : name_(file.filename().string()), contentType_(std::move(contentType)) {
#if defined(_WIN32)
    WSADATA data;
    ::WSAStartup(MAKEWORD(2, 2), &data);
#endif
    std::ifstream in(file, std::ios::binary);
    body_.assign(std::istreambuf_iterator<char>(in), {});
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The zeroed address leaves port 0, so bind picks a free port; getsockname then reads the
    // chosen one back into address.
    socklen_t length = sizeof address;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length);
    ::listen(listener_, 4);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  // Closing or shutting down the listener makes the accept blocked in serve fail, which ends its
  // loop, so join can return.
  ~FileServer() {
#if defined(_WIN32)
    ::closesocket(listener_);
    thread_.join();
    ::WSACleanup();
#else
    ::shutdown(listener_, SHUT_RDWR);
    thread_.join();
    ::close(listener_);
#endif
  }

  // Another name gives an address on this same server that answers 404.
  std::string url(const std::string& name = {}) const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + (name.empty() ? name_ : name);
  }

 private:
#if defined(_WIN32)
  using Socket = SOCKET;
  static constexpr int kSendFlags = 0;
  static void closeSocket(Socket s) { ::closesocket(s); }
  static bool valid(Socket s) { return s != INVALID_SOCKET; }
#else
  using Socket = int;
  // MSG_NOSIGNAL stops a client that hung up from raising SIGPIPE in the process; send just fails
  // instead.
  static constexpr int kSendFlags = MSG_NOSIGNAL;
  static void closeSocket(Socket s) { ::close(s); }
  static bool valid(Socket s) { return s >= 0; }
#endif

  void serve() {
    // One client at a time: the loop's step expression closes each one after its reply, before the
    // next accept.
    for (Socket client; valid(client = ::accept(listener_, nullptr, nullptr)); closeSocket(client)) {
      std::string head;
      char c;
      while (head.find("\r\n\r\n") == std::string::npos && ::recv(client, &c, 1, 0) == 1) head += c;
      // Only a request line starting "GET /<name> " matches: for name_ "b.wav", "GET /b.wav
      // HTTP/1.1" gets 200 and the body, any other request a 404 with no body.
      const bool found = head.rfind("GET /" + name_ + " ", 0) == 0;
      const std::string body = found ? body_ : std::string();
      const std::string reply =
          std::string(found ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Not Found") + "\r\nContent-Type: " + contentType_ +
          "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
      // send may take only part of the reply, so it is called again from the first unsent byte
      // until all is sent or it fails.
      for (std::size_t sent = 0; sent < reply.size();) {
        const auto n = ::send(client, reply.data() + sent, static_cast<int>(reply.size() - sent), kSendFlags);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
      }
    }
  }

  std::string name_;
  std::string contentType_;
  std::string body_;
  Socket listener_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace engine::testing
