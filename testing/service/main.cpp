// quibs-service: a local stand-in for the Quibs REST service, for tests and
// demos. Prints "listening on http://127.0.0.1:PORT/" as its first line.
#include <pthread.h>
#include <signal.h>

#include <iostream>
#include <thread>

#include "service/service.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  auto parsed = quibs_service::parseOptions(args);
  if (!parsed.options) {
    (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message;
    return parsed.exitCode;
  }
  // SIGINT and SIGTERM are taken by a thread of their own (set before any
  // other thread starts, so all inherit the mask), which stops the service.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  try {
    quibs_service::Service service(*parsed.options);
    const int port = service.bind();
    if (port < 0) {
      std::cerr << "quibs-service: cannot listen on 127.0.0.1:" << parsed.options->port << "\n";
      return 1;
    }
    std::cout << "listening on " << service.baseUrl() << std::endl;
    std::cout << service.welcome() << std::flush;
    std::thread([&service, stopSignals] {
      int signal = 0;
      sigwait(&stopSignals, &signal);
      service.stop();
    }).detach();
    service.prewarm();
    service.run();
  } catch (const std::exception& e) {
    std::cerr << "quibs-service: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
