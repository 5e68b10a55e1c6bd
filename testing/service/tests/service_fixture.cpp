/*
 * Builds the harness each service test runs on. RunningService binds a Service, then runs it on
 * its own thread until its destructor stops and joins it. ServiceTest makes a fresh RunningService
 * in SetUp from the virtual options(), so a subclass can change the options, and drops it in
 * TearDown. Each request helper opens a new loopback client, adds headers and turns the httplib
 * result into an Answer. signIn chains SignIn and VerifyCode, and the media helpers make a
 * sine-tone WAV and a 16×16 JPEG.
 */
#include "service_fixture.h"

#include <cmath>

#include "media/jpeg.h"
#include "media/wav.h"

namespace quibs_service::testing {

RunningService::RunningService(Options options) : service_(std::make_unique<Service>(std::move(options))) {
  // Binding happens before the thread starts, so a failed bind throws from the constructor with no
  // thread left to join.
  if (service_->bind() < 0) throw std::runtime_error("the test service cannot bind");
  thread_ = std::thread([this] { service_->run(); });
}

RunningService::~RunningService() {
  // stop comes before join, because join waits for run on the service thread to return.
  service_->stop();
  thread_.join();
}

Options ServiceTest::options() const { return testOptions(); }

void ServiceTest::SetUp() { service_ = std::make_unique<RunningService>(options()); }

void ServiceTest::TearDown() { service_.reset(); }

httplib::Client loopbackClient(int port, double readTimeoutSeconds) {
  httplib::Client c("127.0.0.1", port);
  // The timeout is split into whole seconds and leftover microseconds. For example, 2.5 s becomes
  // 2,500,000 µs, which is passed as (2, 500000).
  const auto micros = static_cast<time_t>(readTimeoutSeconds * 1e6);
  c.set_read_timeout(micros / 1000000, micros % 1000000);
  c.set_connection_timeout(quibs::testing::kPatience);
  c.set_write_timeout(quibs::testing::kPatience);
  return c;
}

httplib::Client ServiceTest::client(double readTimeoutSeconds) const {
  return loopbackClient(service_->port(), readTimeoutSeconds);
}

namespace {

httplib::Headers headersFor(const std::string& token) {
  httplib::Headers headers = {{"User-Agent", "Quibs"}, {"X-Requested-With", "XMLHttpRequest"}};
  // The default empty token sends no Authorization header, so the request goes out anonymous.
  if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
  return headers;
}

Answer answerOf(const httplib::Result& result) {
  Answer answer;
  answer.error = result.error();
  // When there is no reply at all, status stays -1 and body stays null, and only error tells what
  // failed.
  if (!result) return answer;
  answer.status = result->status;
  answer.raw = result->body;
  answer.body = Json::parse(result->body, nullptr, false);
  // A body that is not JSON becomes null instead of a discarded value, and raw still holds the
  // text.
  if (answer.body.is_discarded()) answer.body = nullptr;
  return answer;
}

}  // namespace

Answer ServiceTest::get(const std::string& path, const httplib::Params& params, const std::string& token) const {
  auto c = client();
  auto headers = headersFor(token);
  headers.emplace("Content-Type", "application/json");
  return answerOf(c.Get(path, params, headers));
}

Answer ServiceTest::post(const std::string& path, const Json& params, const std::string& token) const {
  auto c = client();
  return answerOf(c.Post(path, headersFor(token), params.dump(), "application/json"));
}

Answer ServiceTest::upload(const std::string& path, const httplib::MultipartFormDataItems& items,
                           const std::string& token) const {
  auto c = client();
  return answerOf(c.Post(path, headersFor(token), items));
}

Answer ServiceTest::control(const std::string& path, const Json& body) const {
  auto c = client();
  return answerOf(c.Post("/__control/" + path, body.dump(), "application/json"));
}

Answer ServiceTest::refresh(const std::string& refreshToken) const {
  auto c = client();
  // The refresh token goes in X-Refresh-Token rather than Authorization, and the body is an empty
  // JSON object.
  httplib::Headers headers = {{"X-Requested-With", "XMLHttpRequest"}, {"X-Refresh-Token", refreshToken}};
  return answerOf(c.Post("/User/RefreshToken", headers, "{}", "application/json"));
}

Signed ServiceTest::signIn(const std::string& email) const {
  auto started = post("/User/SignIn", {{"type", "email"}, {"value", email}, {"language", "en"}});
  EXPECT_EQ(started.body.value("success", false), true) << started.raw;
  // The session_token from the first reply feeds VerifyCode. Failures are only flagged with
  // EXPECT, so a failed sign-in returns empty strings.
  auto verified =
      post("/User/VerifyCode",
           {{"session_token", started.body.value("session_token", "")}, {"code", "123456"}, {"recipient", email}});
  EXPECT_EQ(verified.body.value("success", false), true) << verified.raw;
  return {verified.body.value("token", ""), verified.body.value("refresh_token", ""),
          verified.body.value("user_id", ""), verified.body.value("session_id", "")};
}

std::string toneWav(double seconds) {
  Pcm pcm;
  pcm.sampleRate = 8000;
  // The sample count is seconds × 8000, truncated. For example, 3.0 s gives 24000 samples.
  pcm.samples.resize(static_cast<size_t>(seconds * pcm.sampleRate));
  for (size_t i = 0; i < pcm.samples.size(); ++i) {
    // This is a 440 Hz sine at half amplitude, with 6.2831853 standing for 2π.
    pcm.samples[i] = 0.5f * static_cast<float>(std::sin(6.2831853 * 440.0 * static_cast<double>(i) / pcm.sampleRate));
  }
  return encodeWav(pcm);
}

std::string smallJpeg() {
  RgbImage image(16, 16);
  for (int y = 0; y < 16; ++y) {
    // Red runs 0–240 across x and green 0–240 down y, while blue stays 128.
    for (int x = 0; x < 16; ++x) image.set(x, y, static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 16), 128);
  }
  return encodeJpeg(image);
}

}  // namespace quibs_service::testing
