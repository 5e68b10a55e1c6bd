// The server side of the HTTP transport's contract cases
// (engine/tests/net/contract/): scripted replies on loopback, chosen by the
// request's path, byte for byte and pause for pause. POSIX sockets (and
// OpenSSL for its HTTPS ports): it runs in the Linux test program itself,
// and as its own program (transport_contract_server) for the Windows
// build's tests under Wine, which reach it over the same loopback.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct ssl_ctx_st;

namespace quibs::testing {

class ContractServer {
 public:
  // Listens on two ports of 127.0.0.1 (the second is "another origin" for
  // redirects) and serves each connection on a thread of its own. Two more
  // ports speak HTTPS, each with a self-signed certificate of its own made
  // for this server (for 127.0.0.1): the first's a client may be told to
  // trust (it is written to a file as DER, and beside it as PEM:
  // certificate.pem), the second's never.
  ContractServer();
  ~ContractServer();
  ContractServer(const ContractServer&) = delete;
  ContractServer& operator=(const ContractServer&) = delete;

  // "127.0.0.1 <port> <other port> <closed port> <https port> <untrusted
  // https port> <certificate file>": what a client needs; the closed port
  // is one nothing listens on (it was free a moment ago), the file the
  // trustable certificate's.
  std::string address() const;

 private:
  struct Listener {
    int fd = -1;
    int port = 0;
    std::thread thread;
    // HTTPS: the certificate and key it serves with.
    std::shared_ptr<ssl_ctx_st> tls;
  };
  void accept(Listener& listener);
  void serve(int fd);
  // One request over TLS, echoed as /echo does; the connection closes.
  void serveTls(ssl_ctx_st* tls, int fd);
  // Answers one request; false when the connection is to be closed.
  bool answer(int fd, const std::string& path, const std::string& request);
  // Keeps the connection open until the client closes it or the server stops.
  void hold(int fd);
  bool waitReadable(int fd, int ms) const;

  Listener main_;
  Listener other_;
  Listener https_;
  Listener untrusted_;
  int closedPort_ = 0;
  std::string folder_;  // holds the certificate file
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::vector<std::thread> connections_;
  std::map<std::string, int> arrivals_;  // /drop-second/<key>
};

}  // namespace quibs::testing
