// Sign-in: the sign-in screen as a page and in its modal; the sign-in sheet
// opened from the screen's buttons on its contact page (e-mail, phone, an
// input error, the lite look), its code page (after a code was sent, with
// an error line, with a refusal's alert), the bot's code page, and the
// registration page (filled in, refused); and the legal footer with its
// version line. The sheet is driven the way a user drives it (taps and
// typing) against the scripted service.
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "gallery/gallery_entry.h"
#include "gallery/gallery_frames.h"
#include "gallery/gallery_samples.h"
#include "gallery/gallery_stage.h"
#include "kit/legal_footer.h"
#include "kit/probe_key.h"
#include "signin/login_opener.h"
#include "signin/sign_in_screen.h"
#include "toolkit/layout/sized_box.h"
#include "toolkit/paint/text.h"
#include "toolkit/text_input/text_field.h"

namespace quibs::gallery {
namespace {

using namespace toolkit;
using namespace std::chrono_literals;

// The sign-in views open their modals on the app's root navigator.
ViewRef signInPage(GalleryStage&) { return appNavigator(SignInScreen{}); }
// The same screen on the root navigator in the lite look; only the sign_in.contact_lite entry
// builds with it.
ViewRef signInPageLite(GalleryStage&) { return appNavigator(SignInScreen{}, true); }

// --- what the user does ----------------------------------------------------------------

Finder key(std::string_view element) { return find::byKey(probeKey(element)); }

// Moves the clock forward in 50 ms pumps until at least `time` has passed, so a time that isn't a
// multiple of 50 ms is rounded up: 120 ms gives pumps at 0, 50 and 100, which is 150 ms in all. A
// zero time pumps nothing.
void pass(GalleryStage& stage, engine::Duration time) {
  for (engine::Duration passed{}; passed < time; passed += 50ms) stage.tester.pump(50ms);
}
// Each tap lets 100 ms pass, so the press and whatever it starts are under way before the next
// step finds its target.
void tap(GalleryStage& stage, std::string_view element) {
  stage.tester.tap(key(element));
  pass(stage, 100ms);
}
// For keys made of an element and an id, such as the sheet's method choice ("signin_sheet.method",
// "phone").
void tap(GalleryStage& stage, std::string_view element, std::string_view id) {
  stage.tester.tap(find::byKey(probeKey(element, id)));
  pass(stage, 100ms);
}
void type(GalleryStage& stage, std::string_view element, const std::string& text) {
  // The text goes into the TextField found inside the keyed element, not into the keyed view
  // itself. The single pump redraws without moving the clock, so callers pass time themselves when
  // the typing should lead somewhere.
  stage.tester.enterText(find::byType<TextField>().within(key(element)), text);
  stage.tester.pump();
}

// The button's 100 ms plus 600 ms more give the sheet time to slide in before anything inside it
// is looked for.
void openEmailSheet(GalleryStage& stage) {
  tap(stage, "signin.email");
  pass(stage, 600ms);
}

void toCodePage(GalleryStage& stage) {
  // The answer is scripted before the sheet opens, so the request that "continue" sends finds it
  // waiting.
  stage.transport->answerOnly("User/SignIn", testing::replyFixture("auth/code_sent"));
  openEmailSheet(stage);
  type(stage, "signin_sheet.contact", "ann@example.com");
  tap(stage, "signin_sheet.continue");
  pass(stage, 900ms);
}

// Builds on the code page. The VerifyCode answer is scripted only after that page is reached, and
// no button is tapped afterwards: only the six typed digits and 1500 ms of passing time follow.
void toRegistrationPage(GalleryStage& stage) {
  toCodePage(stage);
  stage.transport->answerOnly("User/VerifyCode", testing::replyFixture("auth/verified_new_contact"));
  type(stage, "signin_sheet.code", "123456");
  pass(stage, 1500ms);
}

// Fills both fields but submits nothing, so callers choose whether "finish" is tapped.
void fillRegistration(GalleryStage& stage) {
  type(stage, "signin_sheet.display_name", "Ann Lee");
  type(stage, "signin_sheet.username", "ann_lee");
}

const GalleryRegistration kSignIn{{
    {.name = "sign_in.screen", .build = signInPage},
    {.name = "sign_in.modal",
     .build = [](GalleryStage&) { return appNavigator(Text{.text = "Feed", .key = probeKey("gallery.page")}); },
     .settle = kLongSettle,
     .act =
         [](GalleryStage& stage) {
           // The modal opens from the context of the "Feed" text, so it lies over that page on the
           // app's navigator. Its result is never awaited.
           engine::unawaited(showLoginModal(stage.tester.findOne(key("gallery.page"))));
           pass(stage, 600ms);
         }},
    {.name = "sign_in.contact_email",
     .build = signInPage,
     .settle = kLongSettle,
     .act =
         [](GalleryStage& stage) {
           openEmailSheet(stage);
           type(stage, "signin_sheet.contact", "ann@example.com");
         }},
    {.name = "sign_in.contact_phone",
     .build = signInPage,
     .settle = kLongSettle,
     .act =
         [](GalleryStage& stage) {
           openEmailSheet(stage);
           // The method is switched to phone before typing, so the number goes into the phone form
           // of the contact field.
           tap(stage, "signin_sheet.method", "phone");
           type(stage, "signin_sheet.contact", "+1 (555) 123-4567");
         }},
    {.name = "sign_in.contact_error",
     .build = signInPage,
     .settle = kLongSettle,
     .act =
         [](GalleryStage& stage) {
           openEmailSheet(stage);
           // An address without a domain ending, then "continue": no SignIn answer is scripted in
           // this entry.
           type(stage, "signin_sheet.contact", "ann@example");
           tap(stage, "signin_sheet.continue");
         }},
    {.name = "sign_in.contact_lite",
     .build = signInPageLite,
     .settle = kLongSettle,
     .act =
         [](GalleryStage& stage) {
           openEmailSheet(stage);
           type(stage, "signin_sheet.contact", "ann@example.com");
         }},
    {.name = "sign_in.contact_refused",
     .build = signInPage,
     .settle = kLongSettle,
     .act =
         [](GalleryStage& stage) {
           // The refusal is scripted before the sheet opens, so the first SignIn request gets it.
           stage.transport->answerOnly("User/SignIn",
                                       testing::FakeReply{200, R"({"success":false,"message":"too_many_attempts"})"});
           openEmailSheet(stage);
           type(stage, "signin_sheet.contact", "ann@example.com");
           tap(stage, "signin_sheet.continue");
         }},
    {.name = "sign_in.code",
     .build = signInPage,
     .settle = kLongSettle,
     .act =
         [](GalleryStage& stage) {
           toCodePage(stage);
           // Three of the digits only, so the code page shows a partly typed code.
           type(stage, "signin_sheet.code", "123");
         }},
    {.name = "sign_in.code_error",
     .build = signInPage,
     .settle = kLongSettle,
     .act =
         [](GalleryStage& stage) {
           toCodePage(stage);
           // A 500 answer, scripted after the code page is reached and before the code is typed,
           // for the page's error line.
           stage.transport->answerOnly("User/VerifyCode",
                                       testing::FakeReply{500, R"({"success":false,"error":"service unavailable"})"});
           type(stage, "signin_sheet.code", "123456");
           pass(stage, 300ms);
         }},
    {.name = "sign_in.code_invalid",
     .build = signInPage,
     .settle = kLongSettle,
     .act =
         [](GalleryStage& stage) {
           toCodePage(stage);
           // An HTTP 200 answer whose body still says "success": false, for the refusal's alert.
           // It is given 1200 ms to appear.
           stage.transport->answerOnly("User/VerifyCode",
                                       testing::FakeReply{200, R"({"success":false,"message":"invalid_otp"})"});
           type(stage, "signin_sheet.code", "654321");
           pass(stage, 1200ms);
         }},
    {.name = "sign_in.bot",
     .build = signInPage,
     .settle = kLongSettle,
     .act =
         [](GalleryStage& stage) {
           // Opens the bot's code page from the screen's own button, with no request scripted.
           tap(stage, "signin.telegram");
           pass(stage, 600ms);
         }},
    {.name = "sign_in.registration",
     .build = signInPage,
     .settle = kLongSettle,
     .act =
         [](GalleryStage& stage) {
           toRegistrationPage(stage);
           fillRegistration(stage);
         }},
    {.name = "sign_in.registration_error",
     .build = signInPage,
     .settle = kLongSettle,
     .act =
         [](GalleryStage& stage) {
           toRegistrationPage(stage);
           fillRegistration(stage);
           // The refusal is scripted after the fields are filled, just before "finish" sends them.
           stage.transport->answerOnly("User/FinishRegistration",
                                       testing::FakeReply{200, R"({"success":false,"message":"already_registered"})"});
           tap(stage, "signin_sheet.finish");
         }},
    {.name = "sign_in.legal_footer",
     .build = [](GalleryStage&) { return pageFrame(LegalFooter{.showVersion = true}); },
     .scales = GalleryScales::oneAndTwo},
}};

}  // namespace
}  // namespace quibs::gallery
