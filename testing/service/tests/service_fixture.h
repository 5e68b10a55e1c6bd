// Runs a quibs-service in-process on a free port (test mode, seed 1) and
// talks to it over HTTP like any client would.
#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "patience.h"
#include "service/service.h"

namespace quibs_service::testing {

using Json = nlohmann::json;

struct Signed {
  std::string token, refreshToken, userId, sessionId;
};

// A reply's status and JSON body (null when the body is not JSON; the
// status is -1 when no answer came).
struct Answer {
  int status = -1;
  Json body;
  std::string raw;
  httplib::Error error = httplib::Error::Success;
};

// A client of the service on `port` on loopback, as patient as every wait
// of the tests (a shorter read limit for a test that expects none).
httplib::Client loopbackClient(int port, double readTimeoutSeconds = quibs::testing::kPatience.count());

// Starts and stops a Service on a thread.
class RunningService {
 public:
  explicit RunningService(Options options);
  ~RunningService();
  [[nodiscard]] int port() const { return service_->port(); }

 private:
  std::unique_ptr<Service> service_;
  std::thread thread_;
};

class ServiceTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  virtual Options options() const;

  [[nodiscard]] httplib::Client client(double readTimeoutSeconds = quibs::testing::kPatience.count()) const;

  Answer get(const std::string& path, const httplib::Params& params = {}, const std::string& token = "") const;
  Answer post(const std::string& path, const Json& params = Json::object(), const std::string& token = "") const;
  // The `data` member of a GET's reply, as a value (safe to loop over).
  Json getData(const std::string& path, const httplib::Params& params = {}, const std::string& token = "") const {
    return get(path, params, token).body["data"];
  }
  Answer upload(const std::string& path, const httplib::MultipartFormDataItems& items,
                const std::string& token = "") const;
  Answer control(const std::string& path, const Json& body = Json::object()) const;
  Answer refresh(const std::string& refreshToken) const;

  // Signs in with a code ("123456" in test mode) as an existing account.
  Signed signIn(const std::string& email = "demo@example.com") const;

  std::unique_ptr<RunningService> service_;
};

// Small media files for uploads.
[[nodiscard]] std::string toneWav(double seconds);
[[nodiscard]] std::string smallJpeg();

}  // namespace quibs_service::testing
