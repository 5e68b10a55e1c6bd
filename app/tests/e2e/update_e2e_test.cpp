// The update end to end over https: the stand-in service (https mode)
// offers a direct update through its control endpoint, the update check
// finds it, and the sheet downloads the installer, verifies it against the
// offered digest and reaches "Install", whose opener is a test double.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/net/http_client.h"
#include "engine/platform/sha256.h"
#include "engine/value/json.h"
#include "kit/probe_key.h"
#include "scoped_env.h"
#include "services/utils/url_launcher.h"
#include "support/service_screen_test.h"
#include "support/temp_dir.h"
#include "toolkit/core/builder.h"
#include "toolkit/paint/text.h"
#include "update/update.h"
#include "update/update_downloader.h"

namespace quibs {
namespace {

using namespace toolkit;

quibs_service::Options httpsOptions() {
  quibs_service::Options options = quibs_service::testOptions();
  options.https = true;
  return options;
}

class UpdateEndToEndTest : public testing::ServiceScreenTest {
 protected:
  UpdateEndToEndTest() : ServiceScreenTest(httpsOptions()) {
    std::filesystem::create_directories(home / "Downloads");
    services->openers->openUrl = [this](std::string url) {
      opened.push_back(std::move(url));
      return engine::Future<bool>::ready(true);
    };
    services->openers->startInstaller = [this](std::filesystem::path file, std::string sha256) {
      started.push_back(file.string() + " " + sha256);
      return engine::Future<bool>::ready(true);
    };
  }

  // A request to the service over its https, as the tests' client makes it.
  engine::HttpReply fetch(engine::HttpRequest request) {
    engine::HttpClient client(transportToService);
    return await(client.send(std::move(request)));
  }
  void control(const std::string& path, const engine::Value& body) {
    engine::HttpRequest request{.method = engine::HttpMethod::post, .url = baseUrl + "__control/" + path};
    request.headers.add("Content-Type", "application/json");
    request.body = engine::toJson(body);
    ASSERT_EQ(fetch(std::move(request)).status, 200);
  }
  void tap(const std::string& element) {
    tester.tap(find::byKey(probeKey(element)));
    tester.pumpAndSettle();
  }
  bool shows(const std::string& text) const { return tester.exists(find::text(text)); }

  const testing::TempDir home{"update-e2e-home"};
  const testing::ScopedEnv homeEnv{"HOME", home.path().string()};
  const testing::ScopedEnv configEnv{"XDG_CONFIG_HOME", (home / ".config").string()};
  std::vector<std::string> opened;
  std::vector<std::string> started;
};

TEST_F(UpdateEndToEndTest, ADirectOfferOverHttpsIsDownloadedVerifiedAndReadyToInstall) {
  ASSERT_TRUE(baseUrl.starts_with("https://"));
  // The installer the service serves for the offered version, and its
  // digest, offered in capitals.
  control("update", engine::Value::map({{"mode", "direct"}, {"version", "9.1.0"}}));
  const std::string installerUrl = baseUrl + "downloads/quibs-setup-9.1.0.exe";
  const engine::HttpReply installer = fetch({.url = installerUrl});
  ASSERT_EQ(installer.status, 200);
  std::string digest = engine::sha256Hex(installer.body);
  for (char& c : digest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  control("update", engine::Value::map({{"mode", "direct"},
                                        {"version", "9.1.0"},
                                        {"url", installerUrl},
                                        {"sha256", digest},
                                        {"notes", "Over https."}}));

  await(services->updates->check());
  const std::optional<AppUpdate> offer = services->updates->available.value();
  ASSERT_TRUE(offer) << "the check over https found the offer";
  EXPECT_EQ(offer->url, installerUrl);
  ASSERT_TRUE(offer->canDownloadInApp());

  openPath({GoRoute{.path = "/",
                    .builder = [](BuildContext&, const RouterState&) -> ViewRef {
                      return Builder{.builder = [](BuildContext&) -> ViewRef { return Text{.text = "page"}; },
                                     .key = probeKey("page")};
                    }}},
           "/");
  auto closed = showUpdateSheet(tester.findOne(find::byKey(probeKey("page"))), *offer);
  tester.pumpAndSettle();
  EXPECT_TRUE(shows("Over https."));
  tap("update.action");
  ASSERT_TRUE(waitFor([&] { return shows("Install"); })) << "downloaded and verified";
  const auto saved = home / "Downloads" / "quibs-setup-9.1.0.exe";
  EXPECT_TRUE(shows("Saved to: " + saved.string()));
  EXPECT_EQ(engine::sha256Hex(installer.body), await(engine::sha256OfFile(saved)));

  tap("update.action");
  ASSERT_TRUE(waitFor([&] { return closed.isCompleted(); }));
  EXPECT_EQ(started, std::vector<std::string>{saved.string() + " " + digest}) << "the offer's digest, as it came";
  EXPECT_TRUE(opened.empty()) << "the installer is started, not opened as an address";
}

}  // namespace
}  // namespace quibs
