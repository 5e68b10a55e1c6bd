// S: the message accessors. One member for each message key the interface
// shows (275 of the 307 catalogue keys), named exactly like its key; each
// returns the text of its key in the message facility's default locale, or
// its English text when no catalogue answers (never the key).
//
// S has no fields: every S object answers in the one process-wide default
// locale that the last S::load set, so all S objects give the same text at
// any moment. Views get theirs from the localization scope above them;
// code outside views reads S::current().
//
// Argument kinds: a text is inserted unchanged; a whole number in decimal
// digits; a count or value (engine::Value, as records hold them) in its text
// form; the playback speed in its shortest round-trip form with a fractional
// part ("1.0", "1.25"). A count of a plural member chooses the form; a code
// of a select member chooses the case ("other" for an unknown code).
//
// `delete` is a C++ keyword, so its member is delete_().
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/async/future.h"
#include "engine/value/value.h"
#include "services/intl/locale.h"

namespace toolkit {
class BuildContext;
}

namespace quibs {

class S {
 public:
  // The S of the nearest localization scope above `context` (a dependency:
  // the view rebuilds when the language changes). Fails when no scope with
  // AppLocalizationDelegate is installed above it.
  [[nodiscard]] static const S& of(toolkit::BuildContext& context);
  // The same, or null without such a scope.
  [[nodiscard]] static const S* maybeOf(toolkit::BuildContext& context);

  // The S of the most recent load; empty until the first load completes,
  // never cleared afterwards.
  [[nodiscard]] static const std::optional<S>& current();

  // Prepares the catalogue for `locale` and makes its name the default
  // locale: the language code when the country code is present and empty,
  // else the full name ("pt_BR"), in canonical form. Completes at once, also
  // for a locale without a catalogue (whose texts are then English); sets
  // current() to the new S.
  [[nodiscard]] static engine::Future<S> load(const intl::Locale& locale);

  std::string account() const;
  std::string action_cannot_be_undone() const;
  std::string activity() const;
  std::string activity_all() const;
  std::string activity_bookmarks() const;
  std::string activity_commented_by(std::string_view name) const;
  std::string activity_comments() const;
  std::string activity_empty() const;
  std::string activity_liked_by(std::string_view name) const;
  std::string activity_likes() const;
  std::string activity_shared_by(std::string_view name) const;
  std::string activity_shares() const;
  std::string activity_subscribed_by(std::string_view name) const;
  std::string activity_visibility() const;
  std::string add_cover() const;
  std::string add_language() const;
  std::string add_line() const;
  std::string add_tags_hint() const;
  std::string ai_disclaimer() const;
  std::string ai_generated_label() const;
  std::string ai_generated_toggle() const;
  std::string ai_generated_toggle_hint() const;
  std::string already_registered() const;
  std::string app_version(const engine::Value& version) const;
  std::string application() const;
  std::string audio_unavailable() const;
  std::string authors_label() const;
  std::string auto_transcribe_toggle() const;
  std::string auto_transcribe_toggle_hint() const;
  std::string autoplay() const;
  std::string be_the_first_to_comment() const;
  std::string block_confirm(std::string_view name) const;
  std::string block_done() const;
  std::string block_user() const;
  std::string blocked_empty() const;
  std::string blocked_hint() const;
  std::string blocked_users() const;
  std::string bookmarks_empty() const;
  std::string cancel() const;
  std::string changes_saved() const;
  std::string comments() const;
  std::string complete_your_profile() const;
  std::string continue_btn() const;
  std::string copy_link() const;
  std::string copyright_match_found(std::string_view song) const;
  std::string create_quib() const;
  std::string create_details() const;
  std::string create_extras() const;
  std::string current_device() const;
  std::string quib_deleted_successfully() const;
  std::string quib_status(const engine::Value& status) const;
  std::string quibs() const;
  std::string quibs_count(const engine::Value& count) const;
  std::string quibs_label() const;
  std::string delete_() const;
  std::string delete_account() const;
  std::string delete_account_confirm() const;
  std::string delete_account_done() const;
  std::string delete_account_failed() const;
  std::string delete_comment_confirm() const;
  std::string description_hint() const;
  std::string description_show_less() const;
  std::string description_show_more() const;
  std::string devices() const;
  std::string display_name() const;
  std::string display_name_required() const;
  std::string done() const;
  std::string edit() const;
  std::string edit_pending() const;
  std::string edit_profile() const;
  std::string edit_submitted() const;
  std::string email() const;
  std::string email_or_phone() const;
  std::string enter_email() const;
  std::string enter_otp() const;
  std::string enter_phone() const;
  std::string enter_title() const;
  std::string error_occurred() const;
  std::string error_publishing_quib() const;
  std::string error_send_comment() const;
  std::string feed() const;
  std::string feed_empty_message() const;
  std::string feed_empty_title() const;
  std::string feed_mode_mixed() const;
  std::string feed_mode_recommendations() const;
  std::string feed_mode_subscriptions() const;
  std::string feedback_diagnostics(std::string_view summary) const;
  std::string feedback_kind(std::string_view kind) const;
  std::string feedback_message_hint() const;
  std::string feedback_send() const;
  std::string feedback_sent() const;
  std::string feedback_subtitle() const;
  std::string feedback_title() const;
  std::string finish_registration() const;
  std::string followers_count(const engine::Value& count) const;
  std::string followers_title() const;
  std::string following_count(const engine::Value& count) const;
  std::string following_title() const;
  std::string follows_empty() const;
  std::string go_back() const;
  std::string got_it() const;
  std::string interests() const;
  std::string invalid_email_format() const;
  std::string invalid_phone_format() const;
  std::string language() const;
  std::string link_copied() const;
  std::string listen_on_quibs() const;
  std::string load_failed_title() const;
  std::string logout() const;
  std::string logout_confirm() const;
  std::string logout_other_devices() const;
  std::string logout_other_devices_confirm() const;
  std::string max_quib_duration_reached(std::int64_t minutes) const;
  std::string microphone_access_denied() const;
  std::string new_quib_sent() const;
  std::string no_active_sessions() const;
  std::string no_changes() const;
  std::string no_comments_yet() const;
  std::string no_results() const;
  std::string notif_comment_liked() const;
  std::string notif_commented() const;
  std::string notif_edit_approved() const;
  std::string notif_edit_rejected(std::string_view reason) const;
  std::string notif_followed() const;
  std::string notif_liked_quib() const;
  std::string notif_published() const;
  std::string notif_rejected(std::string_view reason) const;
  std::string notif_replied() const;
  std::string notif_report_comment_deleted(std::string_view reason) const;
  std::string notif_report_quib_deleted(std::string_view reason) const;
  std::string notif_report_dismissed() const;
  std::string notif_report_resolved() const;
  std::string notif_report_station_deleted(std::string_view reason) const;
  std::string notifications() const;
  std::string notifications_empty() const;
  std::string offline_message() const;
  std::string offline_retry() const;
  std::string offline_title() const;
  std::string optional_hint() const;
  std::string otp_invalid() const;
  std::string otp_too_short() const;
  std::string otp_unavailable_method(std::string_view method) const;
  std::string phone() const;
  std::string play_speed_changed(double speed) const;
  std::string playback() const;
  std::string playback_speed() const;
  std::string preferred_languages() const;
  std::string preferred_languages_hint() const;
  std::string preview_label() const;
  std::string privacy_link() const;
  std::string profile() const;
  std::string profile_description() const;
  std::string profile_not_found() const;
  std::string profile_updated_successfully() const;
  std::string profile_website() const;
  std::string publish_file() const;
  std::string publish_record() const;
  std::string record() const;
  std::string record_again() const;
  std::string record_first() const;
  std::string refresh_action() const;
  std::string reject_reason(std::string_view reason) const;
  std::string reply() const;
  std::string replying_to(std::string_view name) const;
  std::string replace_file() const;
  std::string report() const;
  std::string report_details_hint() const;
  std::string report_reason(std::string_view reason) const;
  std::string report_send() const;
  std::string report_sent() const;
  std::string report_subtitle() const;
  std::string report_title() const;
  std::string resend_otp() const;
  std::string retry() const;
  std::string revoke_session_confirm() const;
  std::string save() const;
  std::string search() const;
  std::string search_discover() const;
  std::string search_language() const;
  std::string search_popular() const;
  std::string security() const;
  std::string seo_title() const;
  std::string sessions_load_error() const;
  std::string settings() const;
  std::string share_as_text() const;
  std::string share_quib_text(std::string_view title, std::string_view link) const;
  std::string share_image() const;
  std::string share_profile_subject(std::string_view name, std::string_view link) const;
  std::string share_profile_text(std::string_view name, std::string_view link) const;
  std::string share_sheet_title() const;
  std::string share_station_subject(std::string_view name, std::string_view link) const;
  std::string share_station_text(std::string_view name, std::string_view link) const;
  std::string shuffle() const;
  std::string shuffle_disabled() const;
  std::string shuffle_enabled() const;
  std::string sign_in() const;
  std::string signin_hint() const;
  std::string signin_with(std::string_view method) const;
  std::string station_by(std::string_view owner) const;
  std::string station_quibs_total(std::int64_t count) const;
  std::string station_delete_confirm(std::string_view name) const;
  std::string station_delete_failed() const;
  std::string station_edit_title() const;
  std::string station_feed_empty() const;
  std::string station_name_hint() const;
  std::string station_name_label() const;
  std::string station_name_too_short() const;
  std::string station_need_member() const;
  std::string station_new() const;
  std::string station_play() const;
  std::string station_private_hint() const;
  std::string station_public_hint() const;
  std::string station_save_failed() const;
  std::string station_search_authors() const;
  std::string station_search_quibs() const;
  std::string station_search_tags() const;
  std::string station_sources_title() const;
  std::string station_subscribe() const;
  std::string station_subscribe_failed() const;
  std::string station_subscribed() const;
  std::string station_subscribers_count(std::int64_t count) const;
  std::string station_tracks_title() const;
  std::string stations() const;
  std::string stations_all_empty() const;
  std::string stations_empty() const;
  std::string stations_subscriptions() const;
  std::string stations_subscriptions_empty() const;
  std::string stations_tab_all() const;
  std::string stations_tab_my() const;
  std::string tag_empty_message() const;
  std::string tag_empty_title() const;
  std::string tags_all() const;
  std::string tags_label() const;
  std::string tap_to_record() const;
  std::string tap_to_stop() const;
  std::string telegram_enter_code() const;
  std::string telegram_get_code(std::string_view handle) const;
  std::string terms_link() const;
  std::string theme() const;
  std::string theme_dark() const;
  std::string theme_light() const;
  std::string theme_system() const;
  std::string time_day(std::int64_t days) const;
  std::string time_hour(std::int64_t hours) const;
  std::string time_min(std::int64_t minutes) const;
  std::string time_now() const;
  std::string time_week(std::int64_t weeks) const;
  std::string time_year(std::int64_t years) const;
  std::string title_hint() const;
  std::string title_too_short() const;
  std::string too_many_attempts() const;
  std::string transcript_hint() const;
  std::string transcript_line_hint() const;
  std::string transcript_title() const;
  std::string unblock_done() const;
  std::string unblock_user() const;
  std::string unsave() const;
  std::string update_available() const;
  std::string update_download() const;
  std::string update_downloading() const;
  std::string update_failed() const;
  std::string update_install() const;
  std::string update_later() const;
  std::string update_open_store() const;
  std::string update_saved_to(std::string_view path) const;
  std::string update_verifying() const;
  std::string upload_audio_file() const;
  std::string upload_file_first() const;
  std::string username() const;
  std::string username_invalid() const;
  std::string verify_btn() const;
  std::string visibility_private() const;
  std::string visibility_public() const;
  std::string we_sent_otp(std::string_view recipient) const;
  std::string welcome() const;
  std::string welcome_back() const;
  std::string welcome_new_user() const;
  std::string write_a_comment() const;
};

}  // namespace quibs
