/*
 * Maps each message key to its text name and, where a key's text takes arguments or varies by
 * case, to a message function number. The table kKeys is read by the key's numeric position, so
 * its row order must follow the MessageKey enumeration exactly. keyName and functionNumber read
 * one row directly. keyByName and functionKey each build an inverse index once, on their first
 * call, from the same table. The catalogue files hold one message per function number, in that
 * numeric order, so a number given to a key here picks the same slot in every language.
 */
#include "generated/catalogues/message_key.h"

#include <array>
#include <cassert>
#include <unordered_map>

namespace quibs {
namespace {

struct KeyInfo {
  // Points at a string literal with static storage, so the views that keyName returns and that the
  // name map stores as keys stay valid for the whole program.
  std::string_view name;
  int function;  // -1 for a constant text
};

// Row i describes the key whose indexOf value is i, so inserting or moving a row without changing
// the enumeration the same way attaches names and numbers to the wrong keys. Function numbers run
// from 0 to 44 down the list, each used once, and functionKey's inverse array depends on that. If
// two rows shared a number, only the later row would be reachable; an unused number would leave
// its slot holding the zero-valued key. Example: comments_count carries 6, so functionKey(6)
// yields comments_count.
constexpr std::array<KeyInfo, kMessageKeyCount> kKeys{{
    {"account", -1}, {"action_cannot_be_undone", -1}, {"activity", -1}, {"activity_all", -1},
    {"activity_bookmarks", -1}, {"activity_commented_by", 0}, {"activity_comments", -1},
    {"activity_empty", -1}, {"activity_liked_by", 1}, {"activity_likes", -1},
    {"activity_shared_by", 2}, {"activity_shares", -1}, {"activity_subscribed_by", 3},
    {"activity_visibility", -1}, {"add", -1}, {"add_cover", -1}, {"add_language", -1},
    {"add_line", -1}, {"add_tags_hint", -1}, {"ai_disclaimer", -1}, {"ai_generated_label", -1},
    {"ai_generated_toggle", -1}, {"ai_generated_toggle_hint", -1}, {"already_registered", -1},
    {"app_version", 4}, {"application", -1}, {"audio_file", -1}, {"audio_label", -1}, {"audio_unavailable", -1},
    {"authors_label", -1}, {"auto_transcribe_toggle", -1}, {"auto_transcribe_toggle_hint", -1},
    {"autoplay", -1}, {"be_the_first_to_comment", -1}, {"block_confirm", 5}, {"block_done", -1},
    {"block_user", -1}, {"blocked_empty", -1}, {"blocked_hint", -1}, {"blocked_users", -1},
    {"bookmarks_empty", -1}, {"cancel", -1}, {"changes_saved", -1}, {"comments", -1},
    {"comments_count", 6}, {"complete_your_profile", -1}, {"continue_btn", -1}, {"copy_link", -1},
    {"copyright_match_found", 7}, {"cover_label", -1}, {"create_quib", -1}, {"create_details", -1},
    {"create_extras", -1}, {"crop", -1}, {"current_device", -1}, {"quib_deleted_successfully", -1},
    {"quib_status", 8}, {"quibs", -1}, {"quibs_count", 9}, {"quibs_label", -1}, {"delete", -1},
    {"delete_account", -1}, {"delete_account_confirm", -1}, {"delete_account_done", -1},
    {"delete_account_failed", -1}, {"delete_comment_confirm", -1}, {"description_hint", -1},
    {"description_show_less", -1}, {"description_show_more", -1}, {"devices", -1},
    {"display_name", -1}, {"display_name_required", -1}, {"done", -1}, {"edit", -1},
    {"edit_cover_hint", -1}, {"edit_pending", -1}, {"edit_profile", -1}, {"edit_submitted", -1},
    {"email", -1}, {"email_or_phone", -1}, {"enter_description", -1}, {"enter_email", -1},
    {"enter_otp", -1}, {"enter_phone", -1}, {"enter_title", -1}, {"error_deleting_quib", -1},
    {"error_empty_comment", -1}, {"error_occurred", -1}, {"error_publishing_quib", -1},
    {"error_send_comment", -1}, {"feed", -1}, {"feed_empty_message", -1}, {"feed_empty_title", -1},
    {"feed_mode_mixed", -1}, {"feed_mode_recommendations", -1}, {"feed_mode_subscriptions", -1},
    {"feedback_diagnostics", 10}, {"feedback_disable_shake", -1}, {"feedback_kind", 11},
    {"feedback_message_hint", -1}, {"feedback_send", -1}, {"feedback_sent", -1},
    {"feedback_shake_disabled", -1}, {"feedback_shake_setting", -1}, {"feedback_subtitle", -1},
    {"feedback_subtitle_shake", -1}, {"feedback_title", -1}, {"finish_registration", -1},
    {"followers_count", 12}, {"followers_title", -1}, {"following_count", 13},
    {"following_title", -1}, {"follows_empty", -1}, {"go_back", -1}, {"got_it", -1},
    {"interests", -1}, {"invalid_email_format", -1}, {"invalid_phone_format", -1}, {"language", -1},
    {"link_copied", -1}, {"listen_on_quibs", -1}, {"load_failed_title", -1}, {"logout", -1},
    {"logout_confirm", -1}, {"logout_other_devices", -1}, {"logout_other_devices_confirm", -1},
    {"max_quib_duration_reached", 14}, {"microphone_access_denied", -1}, {"microphone_not_found", -1}, {"new_quib_sent", -1},
    {"no_active_sessions", -1}, {"no_changes", -1}, {"no_comments_yet", -1}, {"no_results", -1},
    {"notif_comment_liked", -1}, {"notif_commented", -1}, {"notif_edit_approved", -1},
    {"notif_edit_rejected", 15}, {"notif_followed", -1}, {"notif_liked_quib", -1},
    {"notif_published", -1}, {"notif_rejected", 16}, {"notif_replied", -1},
    {"notif_report_comment_deleted", 17}, {"notif_report_quib_deleted", 18},
    {"notif_report_dismissed", -1}, {"notif_report_resolved", -1},
    {"notif_report_station_deleted", 19}, {"notifications", -1}, {"notifications_empty", -1},
    {"offline_message", -1}, {"offline_retry", -1}, {"offline_title", -1}, {"open_website", -1},
    {"optional_hint", -1}, {"or_divider", -1}, {"otp_invalid", -1}, {"otp_too_short", -1},
    {"otp_unavailable_method", 20}, {"phone", -1}, {"play_speed_changed", 21}, {"playback", -1},
    {"playback_speed", -1}, {"preferred_languages", -1}, {"preferred_languages_hint", -1},
    {"preview_label", -1}, {"privacy_link", -1}, {"profile", -1}, {"profile_description", -1},
    {"profile_not_found", -1}, {"profile_updated_successfully", -1}, {"profile_website", -1},
    {"publish_file", -1}, {"publish_record", -1}, {"record", -1}, {"record_again", -1},
    {"record_first", -1}, {"recording_device_lost", -1}, {"recording_label", -1}, {"refresh_action", -1}, {"reject_reason", 22},
    {"replace_file", -1}, {"reply", -1}, {"replying_to", 23}, {"report", -1},
    {"report_details_hint", -1}, {"report_reason", 24}, {"report_send", -1}, {"report_sent", -1},
    {"report_subtitle", -1}, {"report_title", -1}, {"resend_otp", -1}, {"retry", -1},
    {"revoke_session_confirm", -1}, {"save", -1}, {"search", -1}, {"search_discover", -1},
    {"search_hint", -1}, {"search_language", -1}, {"search_popular", -1}, {"security", -1},
    {"select_file", -1}, {"seo_description", -1}, {"seo_title", -1}, {"sessions_load_error", -1},
    {"settings", -1}, {"share_as_text", -1}, {"share_quib_text", 25}, {"share_image", -1},
    {"share_profile", -1}, {"share_profile_subject", 26}, {"share_profile_text", 27},
    {"share_sheet_title", -1}, {"share_station_subject", 28}, {"share_station_text", 29},
    {"show_more", 30}, {"shuffle", -1}, {"shuffle_disabled", -1}, {"shuffle_enabled", -1},
    {"sign_in", -1}, {"signin_hint", -1}, {"signin_with", 31}, {"station_by", 32},
    {"station_quibs_total", 33}, {"station_delete_confirm", 34}, {"station_delete_failed", -1},
    {"station_edit_title", -1}, {"station_feed_empty", -1}, {"station_meta", 35},
    {"station_name_hint", -1}, {"station_name_label", -1}, {"station_name_too_short", -1},
    {"station_need_member", -1}, {"station_new", -1}, {"station_play", -1},
    {"station_private_hint", -1}, {"station_public_hint", -1}, {"station_save_failed", -1},
    {"station_search_authors", -1}, {"station_search_quibs", -1}, {"station_search_tags", -1},
    {"station_sources_title", -1}, {"station_subscribe", -1}, {"station_subscribe_failed", -1},
    {"station_subscribed", -1}, {"station_subscribers_count", 36}, {"station_tracks_title", -1},
    {"stations", -1}, {"stations_all_empty", -1}, {"stations_empty", -1}, {"stations_my", -1},
    {"stations_signin_prompt", -1}, {"stations_subscriptions", -1},
    {"stations_subscriptions_empty", -1}, {"stations_tab_all", -1}, {"stations_tab_my", -1},
    {"tag_empty_message", -1}, {"tag_empty_title", -1}, {"tags_all", -1}, {"tags_label", -1},
    {"tags_optional", -1}, {"tap_to_record", -1}, {"tap_to_stop", -1}, {"telegram_enter_code", -1},
    {"telegram_get_code", 37}, {"terms_hint", -1}, {"terms_link", -1}, {"theme", -1},
    {"theme_dark", -1}, {"theme_light", -1}, {"theme_system", -1}, {"time_day", 38},
    {"time_hour", 39}, {"time_min", 40}, {"time_now", -1}, {"time_week", 41}, {"time_year", 42},
    {"title_hint", -1}, {"title_too_short", -1}, {"too_many_attempts", -1}, {"transcript_hint", -1},
    {"transcript_line_hint", -1}, {"transcript_title", -1}, {"unblock_done", -1},
    {"unblock_user", -1}, {"unsave", -1}, {"update_available", -1}, {"update_download", -1},
    {"update_downloading", -1}, {"update_failed", -1}, {"update_install", -1}, {"update_later", -1},
    {"update_open_store", -1}, {"update_saved_to", 43}, {"update_verifying", -1}, {"upload", -1},
    {"upload_audio_file", -1}, {"upload_file_first", -1}, {"username", -1},
    {"username_invalid", -1}, {"using_microphone", -1}, {"verify_btn", -1},
    {"visibility_private", -1}, {"visibility_public", -1}, {"we_sent_otp", 44}, {"welcome", -1},
    {"welcome_back", -1}, {"welcome_new_user", -1}, {"write_a_comment", -1},
}};

}  // namespace

// Reads the key's row in constant time; the returned view refers to the literal in kKeys, so it
// never dangles.
std::string_view keyName(MessageKey key) { return kKeys[indexOf(key)].name; }

// Matches names exactly and case-sensitively against kKeys. "cancel" finds its key, while "Cancel"
// returns nullopt because no row has that name.
std::optional<MessageKey> keyByName(std::string_view name) {
  // The map is built on the first call and reused afterwards; the language runs the initialiser of
  // a function-local static only once, even when several threads make the first call together.
  static const auto byName = [] {
    std::unordered_map<std::string_view, MessageKey> map;
    // The loop index doubles as the enum value, which holds only while row order matches the
    // enumeration. emplace leaves an existing entry untouched, so if two rows shared a name, the
    // earlier row would win.
    for (std::size_t i = 0; i < kKeys.size(); ++i) map.emplace(kKeys[i].name, static_cast<MessageKey>(i));
    return map;
  }();
  const auto found = byName.find(name);
  // An unknown name comes back as an empty optional rather than a default key, so it cannot be
  // mistaken for the first key.
  if (found == byName.end()) return std::nullopt;
  return found->second;
}

// Hides the table's -1 marker behind an empty optional. For example, cancel (-1) yields nullopt
// and block_confirm (5) yields 5.
std::optional<int> functionNumber(MessageKey key) {
  const int n = kKeys[indexOf(key)].function;
  if (n < 0) return std::nullopt;
  return n;
}

// Inverse of functionNumber: given a function number, returns the key whose row carries it.
MessageKey functionKey(int n) {
  // Scans every row once, on the first call; rows marked -1 are skipped, and each other row writes
  // its key into the slot of its number.
  static const auto keys = [] {
    // Value-initialised, so any slot that no row fills holds the zero-valued MessageKey.
    std::array<MessageKey, kMessageFunctionCount> byNumber{};
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
      if (kKeys[i].function < 0) continue;
      byNumber[static_cast<std::size_t>(kKeys[i].function)] = static_cast<MessageKey>(i);
    }
    return byNumber;
  }();
  // An out-of-range number stops a debug build here with the quoted message; with NDEBUG defined
  // the check is compiled out.
  assert(n >= 0 && n < static_cast<int>(kMessageFunctionCount) && "no such message function");
  // Example: n = 44 returns we_sent_otp, the last numbered row in kKeys.
  return keys[static_cast<std::size_t>(n)];
}

}  // namespace quibs
