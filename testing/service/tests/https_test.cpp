// The https mode: the service answers over TLS with the certificate it made
// at start, and the addresses it hands out are its https ones.
#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "service/options.h"
#include "service/service.h"

namespace quibs_service::testing {
namespace {

// Tests the service in https mode, run on its own thread without the shared fixture. The
// constructor turns https on, sets the update mode to direct, binds a port and runs the service on
// a thread. The destructor stops the service and joins that thread, so stop must make run return.
// The test checks the advertised base address and fetches an installer offer through a client that
// trusts only the service's certificate file. It then downloads the offered file and confirms that
// a client without that certificate and a plain http client both fail.
class HttpsServiceTest : public ::testing::Test {
 protected:
  HttpsServiceTest() {
    Options options = testOptions();
    options.https = true;
    options.updateMode = "direct";
    service_ = std::make_unique<Service>(options);
    // Throwing here fails the test before the thread starts, and the destructor is not run for a
    // constructor that threw.
    if (service_->bind() < 0) throw std::runtime_error("the service cannot bind a port");
    thread_ = std::thread([this] { service_->run(); });
  }
  ~HttpsServiceTest() override {
    service_->stop();
    thread_.join();
  }

  std::unique_ptr<Service> service_;
  std::thread thread_;
};

TEST_F(HttpsServiceTest, AnswersOverTlsAndOffersItsHttpsAddresses) {
  const std::string base = "https://127.0.0.1:" + std::to_string(service_->port()) + "/";
  EXPECT_EQ(service_->baseUrl(), base);
  ASSERT_TRUE(std::filesystem::exists(service_->certificateFile()));

  httplib::SSLClient client("127.0.0.1", service_->port());
  client.set_ca_cert_path(service_->certificateFile().c_str());
  client.enable_server_certificate_verification(true);
  const auto offer = client.Get("/App/Version?platform=windows&version=1.0.0");
  ASSERT_TRUE(offer) << httplib::to_string(offer.error());
  const auto reply = nlohmann::json::parse(offer->body);
  const std::string url = reply.at("url");
  ASSERT_TRUE(url.starts_with(base + "downloads/")) << url;
  // base.size() - 1 keeps the slash that ends base, so the offered url becomes a path starting
  // with /downloads/.
  const auto installer = client.Get(url.substr(base.size() - 1));
  ASSERT_TRUE(installer);
  EXPECT_EQ(installer->status, 200);
  // The downloaded size must match the size the offer announced.
  EXPECT_EQ(static_cast<long long>(installer->body.size()), reply.at("size").get<long long>());

  httplib::SSLClient doubting("127.0.0.1", service_->port());
  doubting.enable_server_certificate_verification(true);
  doubting.set_ca_cert_path("/nonexistent");
  EXPECT_FALSE(doubting.Get("/App/Version")) << "nothing else trusts it";
  httplib::Client plain("127.0.0.1", service_->port());
  plain.set_read_timeout(2);
  const auto answer = plain.Get("/App/Version");
  EXPECT_TRUE(!answer || answer->status != 200) << "no plain http on the port";
}

}  // namespace
}  // namespace quibs_service::testing
