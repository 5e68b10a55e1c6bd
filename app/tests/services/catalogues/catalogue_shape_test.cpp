// The shape every catalogue shares: the same 307 keys in the same order, the
// function keys numbered m0..m44, and functions whose arguments and select
// cases match English.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "services/catalogues/messages_all.h"
#include "services/catalogues/messages_en.h"

namespace quibs {
namespace {

// The catalogue order; a function key carries its number.
constexpr const char* kKeyOrder =
    "account action_cannot_be_undone activity activity_all activity_bookmarks "
    "activity_commented_by:m0 activity_comments activity_empty activity_liked_by:m1 activity_likes "
    "activity_shared_by:m2 activity_shares activity_subscribed_by:m3 activity_visibility add "
    "add_cover add_language add_line add_tags_hint ai_disclaimer ai_generated_label "
    "ai_generated_toggle ai_generated_toggle_hint already_registered app_version:m4 application "
    "audio_file audio_label audio_unavailable authors_label auto_transcribe_toggle "
    "auto_transcribe_toggle_hint autoplay be_the_first_to_comment block_confirm:m5 block_done "
    "block_user blocked_empty blocked_hint "
    "blocked_users bookmarks_empty cancel changes_saved comments comments_count:m6 "
    "complete_your_profile continue_btn copy_link copyright_match_found:m7 cover_label create_quib "
    "create_details create_extras crop current_device quib_deleted_successfully quib_status:m8 quibs "
    "quibs_count:m9 quibs_label delete delete_account delete_account_confirm delete_account_done "
    "delete_account_failed delete_comment_confirm description_hint description_show_less "
    "description_show_more devices display_name display_name_required done edit edit_cover_hint "
    "edit_pending edit_profile edit_submitted email email_or_phone enter_description enter_email "
    "enter_otp enter_phone enter_title error_deleting_quib error_empty_comment error_occurred "
    "error_publishing_quib error_send_comment feed feed_empty_message feed_empty_title "
    "feed_mode_mixed feed_mode_recommendations feed_mode_subscriptions feedback_diagnostics:m10 "
    "feedback_disable_shake feedback_kind:m11 feedback_message_hint feedback_send feedback_sent "
    "feedback_shake_disabled feedback_shake_setting feedback_subtitle feedback_subtitle_shake "
    "feedback_title finish_registration followers_count:m12 followers_title following_count:m13 "
    "following_title follows_empty go_back got_it interests invalid_email_format invalid_phone_format "
    "language link_copied listen_on_quibs load_failed_title logout logout_confirm "
    "logout_other_devices logout_other_devices_confirm max_quib_duration_reached:m14 "
    "microphone_access_denied new_quib_sent no_active_sessions no_changes no_comments_yet no_results "
    "notif_comment_liked notif_commented notif_edit_approved notif_edit_rejected:m15 notif_followed "
    "notif_liked_quib notif_published notif_rejected:m16 notif_replied "
    "notif_report_comment_deleted:m17 notif_report_quib_deleted:m18 notif_report_dismissed "
    "notif_report_resolved notif_report_station_deleted:m19 notifications notifications_empty "
    "offline_message offline_retry offline_title open_website optional_hint or_divider otp_invalid "
    "otp_too_short otp_unavailable_method:m20 phone play_speed_changed:m21 playback playback_speed "
    "preferred_languages preferred_languages_hint preview_label privacy_link profile "
    "profile_description profile_not_found profile_updated_successfully profile_website publish_file "
    "publish_record record record_again record_first recording_label refresh_action reject_reason:m22 "
    "replace_file reply replying_to:m23 report report_details_hint report_reason:m24 report_send "
    "report_sent report_subtitle report_title resend_otp retry revoke_session_confirm save search "
    "search_discover search_hint search_language search_popular security select_file seo_description "
    "seo_title sessions_load_error settings share_as_text share_quib_text:m25 share_image "
    "share_profile share_profile_subject:m26 share_profile_text:m27 share_sheet_title "
    "share_station_subject:m28 share_station_text:m29 show_more:m30 shuffle shuffle_disabled "
    "shuffle_enabled sign_in signin_hint signin_with:m31 station_by:m32 station_quibs_total:m33 "
    "station_delete_confirm:m34 station_delete_failed station_edit_title station_feed_empty "
    "station_meta:m35 station_name_hint station_name_label station_name_too_short station_need_member "
    "station_new station_play station_private_hint station_public_hint station_save_failed "
    "station_search_authors station_search_quibs station_search_tags station_sources_title "
    "station_subscribe station_subscribe_failed station_subscribed station_subscribers_count:m36 "
    "station_tracks_title stations stations_all_empty stations_empty stations_my "
    "stations_signin_prompt stations_subscriptions stations_subscriptions_empty stations_tab_all "
    "stations_tab_my tag_empty_message tag_empty_title tags_all tags_label tags_optional "
    "tap_to_record tap_to_stop telegram_enter_code telegram_get_code:m37 terms_hint terms_link theme "
    "theme_dark theme_light theme_system time_day:m38 time_hour:m39 time_min:m40 time_now "
    "time_week:m41 time_year:m42 title_hint title_too_short too_many_attempts transcript_hint "
    "transcript_line_hint transcript_title unblock_done unblock_user unsave update_available "
    "update_download update_downloading update_failed update_install update_later update_open_store "
    "update_saved_to:m43 update_verifying upload upload_audio_file upload_file_first username "
    "username_invalid using_microphone verify_btn visibility_private visibility_public "
    "we_sent_otp:m44 welcome welcome_back welcome_new_user write_a_comment ";

// One expected catalogue entry. function is the entry's function number, or -1 for a constant
// text.
struct ExpectedKey {
  std::string name;
  int function = -1;
};

// Splits kKeyOrder on whitespace into keys in catalogue order. A word containing ":m" is cut
// there, and the rest is read as the function number, so "activity_commented_by:m0" yields the
// name activity_commented_by and function 0.
std::vector<ExpectedKey> expectedKeys() {
  std::vector<ExpectedKey> keys;
  std::istringstream in(kKeyOrder);
  std::string word;
  while (in >> word) {
    const auto colon = word.find(":m");
    if (colon == std::string::npos) {
      keys.push_back({word});
    } else {
      // colon + 2 skips the ":m" marker. std::stoi throws if what follows does not start with a
      // number.
      keys.push_back({word.substr(0, colon), std::stoi(word.substr(colon + 2))});
    }
  }
  return keys;
}

// The argument numbers a text uses ({0} → 0).
void collectArguments(std::string_view text, std::set<int>& out) {
  // Only single-digit placeholders are found, so "{case}" or "{12}" is not counted. The bound i +
  // 2 < size keeps text[i + 2] in range. For "{0} and {1}" it inserts 0 and 1.
  for (std::size_t i = 0; i + 2 < text.size(); ++i) {
    if (text[i] == '{' && text[i + 1] >= '0' && text[i + 1] <= '9' && text[i + 2] == '}') out.insert(text[i + 1] - '0');
  }
}

// Union of the placeholders over every text a message can produce: its main text, each plural form
// that is set, the other form and every select case. Comparing these sets lets a translation
// reorder or repeat arguments, but not add or drop one.
std::set<int> argumentsOf(const intl::Message& m) {
  std::set<int> used;
  collectArguments(m.text(), used);
  const auto& f = m.forms();
  for (const auto& form : {f.zero, f.one, f.two, f.few, f.many}) {
    if (form) collectArguments(*form, used);
  }
  collectArguments(f.other, used);
  for (const auto& c : m.cases()) collectArguments(c.text, used);
  return used;
}

// Codes are kept in their listed order, so the comparison with English also checks the order of
// the select cases.
std::vector<std::string_view> caseCodes(const intl::Message& m) {
  std::vector<std::string_view> codes;
  for (const auto& c : m.cases()) codes.push_back(c.code);
  return codes;
}

class CatalogueShapeTest : public testing::TestWithParam<std::string_view> {
 protected:
  // The test parameter is one code from kCatalogueCodes, looked up exactly.
  const MessageLookup& catalogue() const {
    const MessageLookup* c = findExact(GetParam());
    EXPECT_NE(c, nullptr);
    return *c;
  }
};

TEST_P(CatalogueShapeTest, HoldsTheKeysInCatalogueOrder) {
  const auto expected = expectedKeys();
  // The parsed order must hold exactly kMessageKeyCount keys before the entries are indexed by
  // position.
  ASSERT_EQ(expected.size(), kMessageKeyCount);
  const auto& entries = catalogue().entries();
  int functions = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    // keyName turns the stored key back into text, so a mismatch reports both the position and the
    // name found there.
    EXPECT_EQ(keyName(entries[i].key), expected[i].name) << "position " << i;
    if (expected[i].function < 0) {
      EXPECT_EQ(entries[i].function, nullptr) << expected[i].name;
      continue;
    }
    // Function numbers must rise by one in key order starting at 0. The entry must point at the
    // catalogue's own function with that number, not at a copy.
    EXPECT_EQ(expected[i].function, functions++) << "functions are numbered in key order";
    EXPECT_EQ(entries[i].function, &catalogue().function(expected[i].function)) << expected[i].name;
  }
  EXPECT_EQ(functions, 45);
  // Each catalogue reports the same code it was found under.
  EXPECT_EQ(catalogue().localeName(), GetParam());
}

TEST_P(CatalogueShapeTest, EveryKeyAnswersAndOthersDoNot) {
  for (const auto& key : expectedKeys()) {
    // A number first, since plural functions count by their first argument.
    const intl::MessageArgs args{1, 2, 3, 4};
    // The catalogue's own code is passed as the locale for plural choice, and every key must give
    // a non-empty text.
    const auto text = catalogue().lookup(key.name, args, GetParam());
    ASSERT_TRUE(text.has_value()) << key.name;
    EXPECT_FALSE(text->empty()) << key.name;
  }
  EXPECT_EQ(catalogue().lookup("no_such_key", {}, GetParam()), std::nullopt);
  // Lookup is by exact key, so a differently capitalised "feed" finds nothing.
  EXPECT_EQ(catalogue().lookup("Feed", {}, GetParam()), std::nullopt);
}

TEST_P(CatalogueShapeTest, ConstantTextsAreNoTemplates) {
  for (const auto& e : catalogue().entries()) {
    // Constant texts must be non-empty and hold no brace at all, so none of them can carry a
    // placeholder that would go unfilled.
    if (e.function != nullptr) continue;
    EXPECT_FALSE(e.text.empty()) << keyName(e.key);
    EXPECT_EQ(e.text.find('{'), std::string_view::npos) << keyName(e.key);
  }
}

TEST_P(CatalogueShapeTest, FunctionsTakeTheArgumentsAndCasesOfEnglish) {
  const MessageLookup& english = messages_en::messages();
  // Function n here is compared with function n of English. The order test above keeps both
  // numbered along the same key order.
  for (int n = 0; n < static_cast<int>(kMessageFunctionCount); ++n) {
    const intl::Message& mine = catalogue().function(n);
    const intl::Message& theirs = english.function(n);
    // Failures name a message as m<number> followed by its key, matching the kKeyOrder notation.
    const std::string where = "m" + std::to_string(n) + " " + std::string(keyName(functionKey(n)));
    EXPECT_EQ(argumentsOf(mine), argumentsOf(theirs)) << where;
    EXPECT_EQ(caseCodes(mine), caseCodes(theirs)) << where;
    switch (theirs.kind()) {
      case intl::MessageKind::select:
        EXPECT_EQ(mine.kind(), intl::MessageKind::select) << where;
        // A select message must bring in the chosen case through a {case} placeholder in its main
        // text.
        EXPECT_NE(mine.text().find("{case}"), std::string_view::npos) << where;
        break;
      case intl::MessageKind::plural:
        EXPECT_EQ(mine.kind(), intl::MessageKind::plural) << where;
        break;
      case intl::MessageKind::plain:
        // A plain English message may choose a word by its count elsewhere.
        EXPECT_NE(mine.kind(), intl::MessageKind::select) << where;
        break;
    }
  }
}

TEST_P(CatalogueShapeTest, ProfileAndStationSubjectsAreOneText) {
  // Both subjects take the same two arguments and must produce the same text in every language.
  EXPECT_EQ(catalogue().lookup("share_profile_subject", {"N", "L"}, GetParam()),
            catalogue().lookup("share_station_subject", {"N", "L"}, GetParam()));
}

// findExact must return the same catalogue object on every call rather than building a new one.
TEST_P(CatalogueShapeTest, IsMadeOnce) { EXPECT_EQ(findExact(GetParam()), findExact(GetParam())); }

// Runs every test above once per code in kCatalogueCodes, naming each instance after its code.
INSTANTIATE_TEST_SUITE_P(AllLanguages, CatalogueShapeTest, testing::ValuesIn(kCatalogueCodes),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace quibs
