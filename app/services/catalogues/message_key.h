// MessageKey: the 307 message keys that every catalogue holds, in catalogue
// order. 262 keys have a constant text; 45 have a message function, numbered
// m0 to m44 in the order in which they stand here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quibs {

enum class MessageKey : std::uint16_t {
  account,
  action_cannot_be_undone,
  activity,
  activity_all,
  activity_bookmarks,
  activity_commented_by,  // m0
  activity_comments,
  activity_empty,
  activity_liked_by,  // m1
  activity_likes,
  activity_shared_by,  // m2
  activity_shares,
  activity_subscribed_by,  // m3
  activity_visibility,
  add,
  add_cover,
  add_language,
  add_line,
  add_tags_hint,
  ai_disclaimer,
  ai_generated_label,
  ai_generated_toggle,
  ai_generated_toggle_hint,
  already_registered,
  app_version,  // m4
  application,
  audio_file,
  audio_label,
  audio_unavailable,
  authors_label,
  auto_transcribe_toggle,
  auto_transcribe_toggle_hint,
  autoplay,
  be_the_first_to_comment,
  block_confirm,  // m5
  block_done,
  block_user,
  blocked_empty,
  blocked_hint,
  blocked_users,
  bookmarks_empty,
  cancel,
  changes_saved,
  comments,
  comments_count,  // m6
  complete_your_profile,
  continue_btn,
  copy_link,
  copyright_match_found,  // m7
  cover_label,
  create_quib,
  create_details,
  create_extras,
  crop,
  current_device,
  quib_deleted_successfully,
  quib_status,  // m8
  quibs,
  quibs_count,  // m9
  quibs_label,
  delete_,  // "delete": a C++ keyword
  delete_account,
  delete_account_confirm,
  delete_account_done,
  delete_account_failed,
  delete_comment_confirm,
  description_hint,
  description_show_less,
  description_show_more,
  devices,
  display_name,
  display_name_required,
  done,
  edit,
  edit_cover_hint,
  edit_pending,
  edit_profile,
  edit_submitted,
  email,
  email_or_phone,
  enter_description,
  enter_email,
  enter_otp,
  enter_phone,
  enter_title,
  error_deleting_quib,
  error_empty_comment,
  error_occurred,
  error_publishing_quib,
  error_send_comment,
  feed,
  feed_empty_message,
  feed_empty_title,
  feed_mode_mixed,
  feed_mode_recommendations,
  feed_mode_subscriptions,
  feedback_diagnostics,  // m10
  feedback_disable_shake,
  feedback_kind,  // m11
  feedback_message_hint,
  feedback_send,
  feedback_sent,
  feedback_shake_disabled,
  feedback_shake_setting,
  feedback_subtitle,
  feedback_subtitle_shake,
  feedback_title,
  finish_registration,
  followers_count,  // m12
  followers_title,
  following_count,  // m13
  following_title,
  follows_empty,
  go_back,
  got_it,
  interests,
  invalid_email_format,
  invalid_phone_format,
  language,
  link_copied,
  listen_on_quibs,
  load_failed_title,
  logout,
  logout_confirm,
  logout_other_devices,
  logout_other_devices_confirm,
  max_quib_duration_reached,  // m14
  microphone_access_denied,
  new_quib_sent,
  no_active_sessions,
  no_changes,
  no_comments_yet,
  no_results,
  notif_comment_liked,
  notif_commented,
  notif_edit_approved,
  notif_edit_rejected,  // m15
  notif_followed,
  notif_liked_quib,
  notif_published,
  notif_rejected,  // m16
  notif_replied,
  notif_report_comment_deleted,  // m17
  notif_report_quib_deleted,     // m18
  notif_report_dismissed,
  notif_report_resolved,
  notif_report_station_deleted,  // m19
  notifications,
  notifications_empty,
  offline_message,
  offline_retry,
  offline_title,
  open_website,
  optional_hint,
  or_divider,
  otp_invalid,
  otp_too_short,
  otp_unavailable_method,  // m20
  phone,
  play_speed_changed,  // m21
  playback,
  playback_speed,
  preferred_languages,
  preferred_languages_hint,
  preview_label,
  privacy_link,
  profile,
  profile_description,
  profile_not_found,
  profile_updated_successfully,
  profile_website,
  publish_file,
  publish_record,
  record,
  record_again,
  record_first,
  recording_label,
  refresh_action,
  reject_reason,  // m22
  replace_file,
  reply,
  replying_to,  // m23
  report,
  report_details_hint,
  report_reason,  // m24
  report_send,
  report_sent,
  report_subtitle,
  report_title,
  resend_otp,
  retry,
  revoke_session_confirm,
  save,
  search,
  search_discover,
  search_hint,
  search_language,
  search_popular,
  security,
  select_file,
  seo_description,
  seo_title,
  sessions_load_error,
  settings,
  share_as_text,
  share_quib_text,  // m25
  share_image,
  share_profile,
  share_profile_subject,  // m26
  share_profile_text,     // m27
  share_sheet_title,
  share_station_subject,  // m28
  share_station_text,     // m29
  show_more,              // m30
  shuffle,
  shuffle_disabled,
  shuffle_enabled,
  sign_in,
  signin_hint,
  signin_with,             // m31
  station_by,              // m32
  station_quibs_total,     // m33
  station_delete_confirm,  // m34
  station_delete_failed,
  station_edit_title,
  station_feed_empty,
  station_meta,  // m35
  station_name_hint,
  station_name_label,
  station_name_too_short,
  station_need_member,
  station_new,
  station_play,
  station_private_hint,
  station_public_hint,
  station_save_failed,
  station_search_authors,
  station_search_quibs,
  station_search_tags,
  station_sources_title,
  station_subscribe,
  station_subscribe_failed,
  station_subscribed,
  station_subscribers_count,  // m36
  station_tracks_title,
  stations,
  stations_all_empty,
  stations_empty,
  stations_my,
  stations_signin_prompt,
  stations_subscriptions,
  stations_subscriptions_empty,
  stations_tab_all,
  stations_tab_my,
  tag_empty_message,
  tag_empty_title,
  tags_all,
  tags_label,
  tags_optional,
  tap_to_record,
  tap_to_stop,
  telegram_enter_code,
  telegram_get_code,  // m37
  terms_hint,
  terms_link,
  theme,
  theme_dark,
  theme_light,
  theme_system,
  time_day,   // m38
  time_hour,  // m39
  time_min,   // m40
  time_now,
  time_week,  // m41
  time_year,  // m42
  title_hint,
  title_too_short,
  too_many_attempts,
  transcript_hint,
  transcript_line_hint,
  transcript_title,
  unblock_done,
  unblock_user,
  unsave,
  update_available,
  update_download,
  update_downloading,
  update_failed,
  update_install,
  update_later,
  update_open_store,
  update_saved_to,  // m43
  update_verifying,
  upload,
  upload_audio_file,
  upload_file_first,
  username,
  username_invalid,
  using_microphone,
  verify_btn,
  visibility_private,
  visibility_public,
  we_sent_otp,  // m44
  welcome,
  welcome_back,
  welcome_new_user,
  write_a_comment,
};

inline constexpr std::size_t kMessageKeyCount = 307;
inline constexpr std::size_t kMessageFunctionCount = 45;

// The key as catalogues and the message facility spell it ("feed").
[[nodiscard]] std::string_view keyName(MessageKey key);
// The key spelled `name`, or nothing for a name outside the key set.
[[nodiscard]] std::optional<MessageKey> keyByName(std::string_view name);
// The number n of the key's message function mn, or nothing for a key with a
// constant text.
[[nodiscard]] std::optional<int> functionNumber(MessageKey key);
// The key of message function mn (0 <= n < 45).
[[nodiscard]] MessageKey functionKey(int n);

constexpr std::size_t indexOf(MessageKey key) { return static_cast<std::size_t>(key); }

}  // namespace quibs
