// The sign-in sheet's test kit: the sheet opened from the sign-in screen as
// the app opens it (showAppModal on the root navigator), inside a routed app
// whose pages share one shell, so the sheet stays over them when the router
// goes to the profile page. Against the scripted service; links that would
// open outside the app are recorded, and the system's image picker is a
// FakeFilePicker.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/alert.h"
#include "kit/probe_key.h"
#include "services/settings/language_controller.h"
#include "services/utils/url_launcher.h"
#include "signin/sign_in_screen.h"
#include "support/fake_file_picker.h"
#include "support/screen_test.h"
#include "support/wrapper_test_support.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/text_input/text_field.h"

namespace quibs::testing {

using namespace std::chrono_literals;

class SignInSheetTest : public ScreenTest {
 protected:
  SignInSheetTest() {
    // The stored setting, which need not be the language shown.
    services->language->language.set("sv");
    services->openers->openUrl = [this](std::string url) {
      opened.push_back(std::move(url));
      return engine::Future<bool>::ready(true);
    };
  }
  ~SignInSheetTest() override { tester.pumpView(toolkit::SizedBox{}); }

  // "/signin" (the sign-in screen), "/feed" and "/:username", in one shell;
  // or with "/:username" outside it, where a move to a profile replaces the
  // page the sheet lies over.
  enum class Profiles { inTheShell, outsideTheShell };
  static std::vector<toolkit::RouteBase> routes(Profiles profiles = Profiles::inTheShell) {
    using namespace toolkit;
    const auto label = [](std::string text) -> ViewRef { return Text{.text = std::move(text)}; };
    GoRoute profile{.path = "/:username", .builder = [label](BuildContext&, const RouterState& state) {
                      return label("profile of " + state.pathParameters.at("username"));
                    }};
    std::vector<RouteBase> shellPages = {
        GoRoute{.path = "/signin",
                .builder = [](BuildContext&, const RouterState&) -> ViewRef { return SignInScreen{}; }},
        GoRoute{.path = "/feed", .builder = [label](BuildContext&, const RouterState&) { return label("feed page"); }}};
    if (profiles == Profiles::inTheShell) shellPages.push_back(profile);
    std::vector<RouteBase> table = {
        ShellRoute{.builder = [](BuildContext&, const RouterState&, ViewRef child) { return child; },
                   .routes = std::move(shellPages)}};
    if (profiles == Profiles::outsideTheShell) table.push_back(profile);
    return table;
  }

  // The sign-in screen at "/signin" with the sheet opened by its e-mail
  // button, or by its bot button.
  void openSheet() { openFrom("signin.email"); }
  void openBotSheet() { openFrom("signin.telegram"); }
  void openFrom(std::string_view button) {
    router = openPath(table, "/signin");
    tester.tap(key(button));
    run(600ms);
  }

  // Lets `time` pass in frames 50 ms apart (spinners never settle).
  void run(engine::Duration time) {
    constexpr engine::Duration kStep = 50ms;
    for (engine::Duration passed{}; passed < time; passed += kStep) tester.pump(kStep);
  }

  static toolkit::Finder key(std::string_view element) { return toolkit::find::byKey(probeKey(element)); }
  static toolkit::Finder key(std::string_view element, std::string_view id) {
    return toolkit::find::byKey(probeKey(element, id));
  }
  static toolkit::Finder field(std::string_view element) {
    return toolkit::find::byType<toolkit::TextField>().within(key(element));
  }
  bool shows(const std::string& text) const { return tester.exists(toolkit::find::text(text)); }
  bool exists(const toolkit::Finder& finder) const { return tester.exists(finder); }
  std::string textOf(std::string_view element) const { return tester.viewOf<toolkit::Text>(key(element)).plainText(); }
  // The alert on screen, if any.
  std::optional<std::string> alert() const {
    const auto finder = toolkit::find::byType<Alert>();
    if (!tester.exists(finder)) return std::nullopt;
    return tester.viewOf<Alert>(finder).message;
  }

  void tap(std::string_view element) {
    tester.tap(key(element));
    tester.pump();
  }
  void tap(std::string_view element, std::string_view id) {
    tester.tap(key(element, id));
    tester.pump();
  }
  void type(std::string_view element, const std::string& text) {
    tester.enterText(field(element), text);
    tester.pump();
  }

  // The contact page sends `contact` and the sheet turns to the code page.
  void sendCode(const std::string& contact = "ann@example.com", FakeAnswer reply = replyFixture("auth/code_sent")) {
    transport->answerOnly("User/SignIn", std::move(reply));
    type("signin_sheet.contact", contact);
    tap("signin_sheet.continue");
    run(800ms);
  }
  // On the code page: the code typed in (six characters send it), then the
  // second the sheet waits before it acts on the answer.
  void enterCode(const std::string& code, FakeAnswer reply) {
    transport->answerOnly("User/VerifyCode", std::move(reply));
    type("signin_sheet.code", code);
    run(1100ms);
  }
  // From the contact page through a new contact's verification to the
  // registration page.
  void toRegistration() {
    sendCode();
    enterCode("123456", replyFixture("auth/verified_new_contact"));
    run(400ms);
  }

  std::vector<SentRequest> sentTo(const std::string& path) const {
    std::vector<SentRequest> out;
    for (const auto& sent : transport->sent()) {
      if (sent.url.substr(0, sent.url.find('?')).ends_with(path)) out.push_back(sent);
    }
    return out;
  }
  Params lastParamsTo(const std::string& path) const {
    const auto sent = sentTo(path);
    return sent.empty() ? Params{} : paramsOf(sent.back());
  }
  // The page the pager shows (whole pages only).
  int pageShown() const {
    for (int page = 0; page < 3; ++page) {
      const auto finder = key("signin_sheet.page", std::to_string(page));
      if (!tester.exists(finder)) continue;
      const toolkit::Rect r = tester.rectOf(finder);
      const toolkit::Rect pager = tester.rectOf(key("signin_sheet.pager"));
      if (std::abs(r.left - pager.left) < 0.5) return page;
    }
    return -1;
  }
  std::string location() const { return router ? router->location().toString() : ""; }

  std::shared_ptr<toolkit::Router> router;
  // The routes the sheet is opened in.
  std::vector<toolkit::RouteBase> table = routes();
  std::vector<std::string> opened;
  FakeFilePicker picker;
};

}  // namespace quibs::testing
