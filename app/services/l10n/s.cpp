/*
 * Turns message keys into display text for the active language and keeps track of which language
 * that is. Every accessor goes through one helper that asks the intl message facility for the
 * key's name with its arguments and supplies the English catalogue text as fallback, so an
 * accessor gives the same result on any S object. load switches the language: it canonicalizes the
 * locale name, prepares that catalogue, makes the name the facility's default locale and then
 * fills the process-wide slot behind current(). Views reach an S through the toolkit localization
 * scope, via maybeOf or the throwing of.
 */
#include "services/l10n/s.h"

#include "engine/error.h"
#include "toolkit/l10n/localizations.h"

#include <utility>

#include "services/catalogues/message_key.h"
#include "services/catalogues/messages_all.h"
#include "services/catalogues/messages_en.h"
#include "services/intl/intl.h"
#include "services/intl/locale_names.h"
#include "services/l10n/s_test_api.h"

namespace quibs {
namespace {

// A function-local static, so the optional is built on the first call and then shared by load,
// current and the test reset. Its mutable reference stays inside this file's anonymous namespace;
// everyone else goes through the const current().
std::optional<S>& currentSlot() {
  // For the two readers outside the tree: the root's audio notice and the
  // unread count's texts (see intl.cpp).
  // process-wide: the interface texts last loaded by the language controller.
  static std::optional<S> slot;
  return slot;
}

// Every accessor ends up here. The key's name is what the facility looks up for the default
// locale. The English text from messages_en goes along as the fallback, which is how a locale
// without a catalogue still yields readable text. args reach the facility in exactly the order the
// accessor built them.
std::string message(MessageKey key, const intl::MessageArgs& args) {
  return intl::Intl::message(keyName(key), args, messages_en::defaultMessage(key));
}

// Shorthand for keys that take no placeholders: it calls message with an empty argument list, so
// only the key and the current default locale decide the result.
std::string text(MessageKey key) { return message(key, {}); }

// The name the message facility knows a locale by.
std::string localeNameOf(const intl::Locale& locale) {
  // countryCode() is an optional, so three cases arise. Only a present but empty country collapses
  // the name to the bare language code.
  const auto& country = locale.countryCode();
  // Example: language "pt" with country "" yields "pt". A country of "BR" falls through to
  // toString(), and so does a locale whose country is absent altogether.
  if (country && country->empty()) return locale.languageCode();
  return locale.toString();
}

}  // namespace

// A read-only view of the slot. Outside this file only load and STestApi::reset change what it
// holds, so callers may keep the reference but must check has_value() each time they read it.
const std::optional<S>& S::current() { return currentSlot(); }

// Returns whatever pointer Localizations::of<S> yields for this context, null included. Callers
// must test it before use.
const S* S::maybeOf(toolkit::BuildContext& context) { return toolkit::Localizations::of<S>(context); }

// The same lookup as maybeOf, but a missing scope is treated as an error rather than a null
// result.
const S& S::of(toolkit::BuildContext& context) {
  const S* s = maybeOf(context);
  // The error names S::of and the missing scope. Nothing is caught here, so the exception reaches
  // the caller that is building the view.
  if (!s) throw engine::Error("S::of: no localization scope with the app's messages above this view");
  return *s;
}

// Runs synchronously from start to end. The returned future is only a wrapper around work that has
// already finished when load returns.
engine::Future<S> S::load(const intl::Locale& locale) {
  // The chosen name goes through intl::canonicalizedLocale before any catalogue is touched. Both
  // initializeMessages and setDefaultLocale therefore receive the same canonical string, whether
  // it started as a bare language code or a full name.
  std::string name = intl::canonicalizedLocale(localeNameOf(locale));
  // A name without a catalogue still loads: its texts are the English ones.
  static_cast<void>(initializeMessages(name));
  // The default locale changes only after initializeMessages has run for the same name, so the
  // first accessor call after this line finds that catalogue prepared. name is not used again,
  // which is why it can be moved into the call.
  intl::Intl::setDefaultLocale(std::move(name));
  // The slot is filled only after the locale switch. A reader who sees current() non-empty
  // therefore already gets texts in the new language. A later load overwrites the slot with
  // another field-less S.
  currentSlot() = S();
  // The future is complete on return. Because S carries no state, this S and the one just placed
  // in the slot give identical text.
  return engine::Future<S>::ready(S());
}

// Empties the slot so that current() again reports that no load has happened. The default locale
// set by the last load is left as it was, so accessors keep answering in that language.
void STestApi::reset() { currentSlot().reset(); }

// Plain accessors like this one differ only in their key. Each calls text(), so the result depends
// on the default locale at the moment of the call, not on when this S was obtained.
std::string S::account() const { return text(MessageKey::account); }
std::string S::action_cannot_be_undone() const { return text(MessageKey::action_cannot_be_undone); }
std::string S::activity() const { return text(MessageKey::activity); }
std::string S::activity_all() const { return text(MessageKey::activity_all); }
std::string S::activity_bookmarks() const { return text(MessageKey::activity_bookmarks); }
// Text arguments are wrapped in engine::Value and become the only entry of the argument list. The
// facility places the name into the key's text.
std::string S::activity_commented_by(std::string_view name) const {
  return message(MessageKey::activity_commented_by, {engine::Value(name)});
}
std::string S::activity_comments() const { return text(MessageKey::activity_comments); }
std::string S::activity_empty() const { return text(MessageKey::activity_empty); }
std::string S::activity_liked_by(std::string_view name) const {
  return message(MessageKey::activity_liked_by, {engine::Value(name)});
}
std::string S::activity_likes() const { return text(MessageKey::activity_likes); }
std::string S::activity_shared_by(std::string_view name) const {
  return message(MessageKey::activity_shared_by, {engine::Value(name)});
}
std::string S::activity_shares() const { return text(MessageKey::activity_shares); }
std::string S::activity_subscribed_by(std::string_view name) const {
  return message(MessageKey::activity_subscribed_by, {engine::Value(name)});
}
std::string S::activity_visibility() const { return text(MessageKey::activity_visibility); }
std::string S::add_cover() const { return text(MessageKey::add_cover); }
std::string S::add_language() const { return text(MessageKey::add_language); }
std::string S::add_line() const { return text(MessageKey::add_line); }
std::string S::add_tags_hint() const { return text(MessageKey::add_tags_hint); }
std::string S::ai_disclaimer() const { return text(MessageKey::ai_disclaimer); }
std::string S::ai_generated_label() const { return text(MessageKey::ai_generated_label); }
std::string S::ai_generated_toggle() const { return text(MessageKey::ai_generated_toggle); }
std::string S::ai_generated_toggle_hint() const { return text(MessageKey::ai_generated_toggle_hint); }
std::string S::already_registered() const { return text(MessageKey::already_registered); }
// A version that already arrives as an engine::Value is forwarded as the sole argument without any
// conversion here.
std::string S::app_version(const engine::Value& version) const { return message(MessageKey::app_version, {version}); }
std::string S::application() const { return text(MessageKey::application); }
std::string S::audio_unavailable() const { return text(MessageKey::audio_unavailable); }
std::string S::authors_label() const { return text(MessageKey::authors_label); }
std::string S::auto_transcribe_toggle() const { return text(MessageKey::auto_transcribe_toggle); }
std::string S::auto_transcribe_toggle_hint() const { return text(MessageKey::auto_transcribe_toggle_hint); }
std::string S::autoplay() const { return text(MessageKey::autoplay); }
std::string S::be_the_first_to_comment() const { return text(MessageKey::be_the_first_to_comment); }
// The name to be blocked is the single positional argument. The confirmation wording around it
// comes entirely from the catalogue.
std::string S::block_confirm(std::string_view name) const {
  return message(MessageKey::block_confirm, {engine::Value(name)});
}
std::string S::block_done() const { return text(MessageKey::block_done); }
std::string S::block_user() const { return text(MessageKey::block_user); }
std::string S::blocked_empty() const { return text(MessageKey::blocked_empty); }
std::string S::blocked_hint() const { return text(MessageKey::blocked_hint); }
std::string S::blocked_users() const { return text(MessageKey::blocked_users); }
std::string S::bookmarks_empty() const { return text(MessageKey::bookmarks_empty); }
std::string S::cancel() const { return text(MessageKey::cancel); }
std::string S::changes_saved() const { return text(MessageKey::changes_saved); }
std::string S::comments() const { return text(MessageKey::comments); }
std::string S::complete_your_profile() const { return text(MessageKey::complete_your_profile); }
std::string S::continue_btn() const { return text(MessageKey::continue_btn); }
std::string S::copy_link() const { return text(MessageKey::copy_link); }
std::string S::copyright_match_found(std::string_view song) const {
  return message(MessageKey::copyright_match_found, {engine::Value(song)});
}
std::string S::create_quib() const { return text(MessageKey::create_quib); }
std::string S::create_details() const { return text(MessageKey::create_details); }
std::string S::create_extras() const { return text(MessageKey::create_extras); }
std::string S::current_device() const { return text(MessageKey::current_device); }
std::string S::quib_deleted_successfully() const { return text(MessageKey::quib_deleted_successfully); }
// status is forwarded untouched. Any choice of wording based on its value happens inside the
// message facility, not in this accessor.
std::string S::quib_status(const engine::Value& status) const { return message(MessageKey::quib_status, {status}); }
std::string S::quibs() const { return text(MessageKey::quibs); }
// The count goes through as an engine::Value, and the facility picks the plural form from it. For
// example, a count of 1 and a count of 5 select different forms of the same key.
std::string S::quibs_count(const engine::Value& count) const { return message(MessageKey::quibs_count, {count}); }
std::string S::quibs_label() const { return text(MessageKey::quibs_label); }
// The member and the MessageKey enumerator both carry the trailing underscore, so the key name the
// facility looks up comes from keyName and not from the member's spelling.
std::string S::delete_() const { return text(MessageKey::delete_); }
std::string S::delete_account() const { return text(MessageKey::delete_account); }
std::string S::delete_account_confirm() const { return text(MessageKey::delete_account_confirm); }
std::string S::delete_account_done() const { return text(MessageKey::delete_account_done); }
std::string S::delete_account_failed() const { return text(MessageKey::delete_account_failed); }
std::string S::delete_comment_confirm() const { return text(MessageKey::delete_comment_confirm); }
std::string S::description_hint() const { return text(MessageKey::description_hint); }
std::string S::description_show_less() const { return text(MessageKey::description_show_less); }
std::string S::description_show_more() const { return text(MessageKey::description_show_more); }
std::string S::devices() const { return text(MessageKey::devices); }
std::string S::display_name() const { return text(MessageKey::display_name); }
std::string S::display_name_required() const { return text(MessageKey::display_name_required); }
std::string S::done() const { return text(MessageKey::done); }
std::string S::edit() const { return text(MessageKey::edit); }
std::string S::edit_pending() const { return text(MessageKey::edit_pending); }
std::string S::edit_profile() const { return text(MessageKey::edit_profile); }
std::string S::edit_submitted() const { return text(MessageKey::edit_submitted); }
std::string S::email() const { return text(MessageKey::email); }
std::string S::email_or_phone() const { return text(MessageKey::email_or_phone); }
std::string S::enter_email() const { return text(MessageKey::enter_email); }
std::string S::enter_otp() const { return text(MessageKey::enter_otp); }
std::string S::enter_phone() const { return text(MessageKey::enter_phone); }
std::string S::enter_title() const { return text(MessageKey::enter_title); }
std::string S::error_occurred() const { return text(MessageKey::error_occurred); }
std::string S::error_publishing_quib() const { return text(MessageKey::error_publishing_quib); }
std::string S::error_send_comment() const { return text(MessageKey::error_send_comment); }
std::string S::feed() const { return text(MessageKey::feed); }
std::string S::feed_empty_message() const { return text(MessageKey::feed_empty_message); }
std::string S::feed_empty_title() const { return text(MessageKey::feed_empty_title); }
std::string S::feed_mode_mixed() const { return text(MessageKey::feed_mode_mixed); }
std::string S::feed_mode_recommendations() const { return text(MessageKey::feed_mode_recommendations); }
std::string S::feed_mode_subscriptions() const { return text(MessageKey::feed_mode_subscriptions); }
// The summary text is inserted as one argument. Its length and content are whatever the caller
// passes.
std::string S::feedback_diagnostics(std::string_view summary) const {
  return message(MessageKey::feedback_diagnostics, {engine::Value(summary)});
}
// kind is inserted as a text argument. Unlike the counts, it is wrapped from a string_view, not
// forwarded as an engine::Value.
std::string S::feedback_kind(std::string_view kind) const {
  return message(MessageKey::feedback_kind, {engine::Value(kind)});
}
std::string S::feedback_message_hint() const { return text(MessageKey::feedback_message_hint); }
std::string S::feedback_send() const { return text(MessageKey::feedback_send); }
std::string S::feedback_sent() const { return text(MessageKey::feedback_sent); }
std::string S::feedback_subtitle() const { return text(MessageKey::feedback_subtitle); }
std::string S::feedback_title() const { return text(MessageKey::feedback_title); }
std::string S::finish_registration() const { return text(MessageKey::finish_registration); }
// followers_count and following_count take engine::Value counts, like quibs_count. A caller
// holding a plain integer has to wrap it before calling them.
std::string S::followers_count(const engine::Value& count) const {
  return message(MessageKey::followers_count, {count});
}
std::string S::followers_title() const { return text(MessageKey::followers_title); }
std::string S::following_count(const engine::Value& count) const {
  return message(MessageKey::following_count, {count});
}
std::string S::following_title() const { return text(MessageKey::following_title); }
std::string S::follows_empty() const { return text(MessageKey::follows_empty); }
std::string S::go_back() const { return text(MessageKey::go_back); }
std::string S::got_it() const { return text(MessageKey::got_it); }
std::string S::interests() const { return text(MessageKey::interests); }
std::string S::invalid_email_format() const { return text(MessageKey::invalid_email_format); }
std::string S::invalid_phone_format() const { return text(MessageKey::invalid_phone_format); }
std::string S::language() const { return text(MessageKey::language); }
std::string S::link_copied() const { return text(MessageKey::link_copied); }
std::string S::listen_on_quibs() const { return text(MessageKey::listen_on_quibs); }
std::string S::load_failed_title() const { return text(MessageKey::load_failed_title); }
std::string S::logout() const { return text(MessageKey::logout); }
std::string S::logout_confirm() const { return text(MessageKey::logout_confirm); }
std::string S::logout_other_devices() const { return text(MessageKey::logout_other_devices); }
std::string S::logout_other_devices_confirm() const { return text(MessageKey::logout_other_devices_confirm); }
// A whole number goes into the argument list directly as std::int64_t, with no engine::Value
// wrapping written here. The station totals, the subscriber count and the time spans all follow
// this pattern.
std::string S::max_quib_duration_reached(std::int64_t minutes) const {
  return message(MessageKey::max_quib_duration_reached, {minutes});
}
std::string S::microphone_access_denied() const { return text(MessageKey::microphone_access_denied); }
std::string S::new_quib_sent() const { return text(MessageKey::new_quib_sent); }
std::string S::no_active_sessions() const { return text(MessageKey::no_active_sessions); }
std::string S::no_changes() const { return text(MessageKey::no_changes); }
std::string S::no_comments_yet() const { return text(MessageKey::no_comments_yet); }
std::string S::no_results() const { return text(MessageKey::no_results); }
std::string S::notif_comment_liked() const { return text(MessageKey::notif_comment_liked); }
std::string S::notif_commented() const { return text(MessageKey::notif_commented); }
std::string S::notif_edit_approved() const { return text(MessageKey::notif_edit_approved); }
// Each moderation notice that carries a reason forwards it as its single text argument.
// notif_rejected and the notif_report_*_deleted members do the same under their own keys.
std::string S::notif_edit_rejected(std::string_view reason) const {
  return message(MessageKey::notif_edit_rejected, {engine::Value(reason)});
}
std::string S::notif_followed() const { return text(MessageKey::notif_followed); }
std::string S::notif_liked_quib() const { return text(MessageKey::notif_liked_quib); }
std::string S::notif_published() const { return text(MessageKey::notif_published); }
std::string S::notif_rejected(std::string_view reason) const {
  return message(MessageKey::notif_rejected, {engine::Value(reason)});
}
std::string S::notif_replied() const { return text(MessageKey::notif_replied); }
std::string S::notif_report_comment_deleted(std::string_view reason) const {
  return message(MessageKey::notif_report_comment_deleted, {engine::Value(reason)});
}
std::string S::notif_report_quib_deleted(std::string_view reason) const {
  return message(MessageKey::notif_report_quib_deleted, {engine::Value(reason)});
}
std::string S::notif_report_dismissed() const { return text(MessageKey::notif_report_dismissed); }
std::string S::notif_report_resolved() const { return text(MessageKey::notif_report_resolved); }
std::string S::notif_report_station_deleted(std::string_view reason) const {
  return message(MessageKey::notif_report_station_deleted, {engine::Value(reason)});
}
std::string S::notifications() const { return text(MessageKey::notifications); }
std::string S::notifications_empty() const { return text(MessageKey::notifications_empty); }
std::string S::offline_message() const { return text(MessageKey::offline_message); }
std::string S::offline_retry() const { return text(MessageKey::offline_retry); }
std::string S::offline_title() const { return text(MessageKey::offline_title); }
std::string S::optional_hint() const { return text(MessageKey::optional_hint); }
std::string S::otp_invalid() const { return text(MessageKey::otp_invalid); }
std::string S::otp_too_short() const { return text(MessageKey::otp_too_short); }
// method is inserted as text. Which method names reach this accessor is decided by its callers.
std::string S::otp_unavailable_method(std::string_view method) const {
  return message(MessageKey::otp_unavailable_method, {engine::Value(method)});
}
std::string S::phone() const { return text(MessageKey::phone); }
std::string S::play_speed_changed(double speed) const { return message(MessageKey::play_speed_changed, {speed}); }
std::string S::playback() const { return text(MessageKey::playback); }
std::string S::playback_speed() const { return text(MessageKey::playback_speed); }
std::string S::preferred_languages() const { return text(MessageKey::preferred_languages); }
std::string S::preferred_languages_hint() const { return text(MessageKey::preferred_languages_hint); }
std::string S::preview_label() const { return text(MessageKey::preview_label); }
std::string S::privacy_link() const { return text(MessageKey::privacy_link); }
std::string S::profile() const { return text(MessageKey::profile); }
std::string S::profile_description() const { return text(MessageKey::profile_description); }
std::string S::profile_not_found() const { return text(MessageKey::profile_not_found); }
std::string S::profile_updated_successfully() const { return text(MessageKey::profile_updated_successfully); }
std::string S::profile_website() const { return text(MessageKey::profile_website); }
std::string S::publish_file() const { return text(MessageKey::publish_file); }
std::string S::publish_record() const { return text(MessageKey::publish_record); }
std::string S::record() const { return text(MessageKey::record); }
std::string S::record_again() const { return text(MessageKey::record_again); }
std::string S::record_first() const { return text(MessageKey::record_first); }
std::string S::refresh_action() const { return text(MessageKey::refresh_action); }
// reject_reason and report_reason share this shape. Each forwards one text argument under its own
// key, so the two texts can differ even for the same reason string.
std::string S::reject_reason(std::string_view reason) const {
  return message(MessageKey::reject_reason, {engine::Value(reason)});
}
std::string S::reply() const { return text(MessageKey::reply); }
std::string S::replying_to(std::string_view name) const {
  return message(MessageKey::replying_to, {engine::Value(name)});
}
std::string S::replace_file() const { return text(MessageKey::replace_file); }
std::string S::report() const { return text(MessageKey::report); }
std::string S::report_details_hint() const { return text(MessageKey::report_details_hint); }
std::string S::report_reason(std::string_view reason) const {
  return message(MessageKey::report_reason, {engine::Value(reason)});
}
std::string S::report_send() const { return text(MessageKey::report_send); }
std::string S::report_sent() const { return text(MessageKey::report_sent); }
std::string S::report_subtitle() const { return text(MessageKey::report_subtitle); }
std::string S::report_title() const { return text(MessageKey::report_title); }
std::string S::resend_otp() const { return text(MessageKey::resend_otp); }
std::string S::retry() const { return text(MessageKey::retry); }
std::string S::revoke_session_confirm() const { return text(MessageKey::revoke_session_confirm); }
std::string S::save() const { return text(MessageKey::save); }
std::string S::search() const { return text(MessageKey::search); }
std::string S::search_discover() const { return text(MessageKey::search_discover); }
std::string S::search_language() const { return text(MessageKey::search_language); }
std::string S::search_popular() const { return text(MessageKey::search_popular); }
std::string S::security() const { return text(MessageKey::security); }
std::string S::seo_title() const { return text(MessageKey::seo_title); }
std::string S::sessions_load_error() const { return text(MessageKey::sessions_load_error); }
std::string S::settings() const { return text(MessageKey::settings); }
std::string S::share_as_text() const { return text(MessageKey::share_as_text); }
// The two arguments are positional: title first, then link. Swapping them at a call site swaps
// where they appear in the text. The share_profile and share_station pairs use the same
// first-then-link order with a name.
std::string S::share_quib_text(std::string_view title, std::string_view link) const {
  return message(MessageKey::share_quib_text, {engine::Value(title), engine::Value(link)});
}
std::string S::share_image() const { return text(MessageKey::share_image); }
std::string S::share_profile_subject(std::string_view name, std::string_view link) const {
  return message(MessageKey::share_profile_subject, {engine::Value(name), engine::Value(link)});
}
std::string S::share_profile_text(std::string_view name, std::string_view link) const {
  return message(MessageKey::share_profile_text, {engine::Value(name), engine::Value(link)});
}
std::string S::share_sheet_title() const { return text(MessageKey::share_sheet_title); }
std::string S::share_station_subject(std::string_view name, std::string_view link) const {
  return message(MessageKey::share_station_subject, {engine::Value(name), engine::Value(link)});
}
std::string S::share_station_text(std::string_view name, std::string_view link) const {
  return message(MessageKey::share_station_text, {engine::Value(name), engine::Value(link)});
}
std::string S::shuffle() const { return text(MessageKey::shuffle); }
std::string S::shuffle_disabled() const { return text(MessageKey::shuffle_disabled); }
std::string S::shuffle_enabled() const { return text(MessageKey::shuffle_enabled); }
std::string S::sign_in() const { return text(MessageKey::sign_in); }
std::string S::signin_hint() const { return text(MessageKey::signin_hint); }
// method becomes the single text argument. signin_hint and sign_in take none.
std::string S::signin_with(std::string_view method) const {
  return message(MessageKey::signin_with, {engine::Value(method)});
}
std::string S::station_by(std::string_view owner) const {
  return message(MessageKey::station_by, {engine::Value(owner)});
}
// Takes a plain int64 count, unlike quibs_count, which takes an engine::Value. The two keys are
// separate, so their plural texts are maintained independently.
std::string S::station_quibs_total(std::int64_t count) const {
  return message(MessageKey::station_quibs_total, {count});
}
std::string S::station_delete_confirm(std::string_view name) const {
  return message(MessageKey::station_delete_confirm, {engine::Value(name)});
}
std::string S::station_delete_failed() const { return text(MessageKey::station_delete_failed); }
std::string S::station_edit_title() const { return text(MessageKey::station_edit_title); }
std::string S::station_feed_empty() const { return text(MessageKey::station_feed_empty); }
std::string S::station_name_hint() const { return text(MessageKey::station_name_hint); }
std::string S::station_name_label() const { return text(MessageKey::station_name_label); }
std::string S::station_name_too_short() const { return text(MessageKey::station_name_too_short); }
std::string S::station_need_member() const { return text(MessageKey::station_need_member); }
std::string S::station_new() const { return text(MessageKey::station_new); }
std::string S::station_play() const { return text(MessageKey::station_play); }
std::string S::station_private_hint() const { return text(MessageKey::station_private_hint); }
std::string S::station_public_hint() const { return text(MessageKey::station_public_hint); }
std::string S::station_save_failed() const { return text(MessageKey::station_save_failed); }
std::string S::station_search_authors() const { return text(MessageKey::station_search_authors); }
std::string S::station_search_quibs() const { return text(MessageKey::station_search_quibs); }
std::string S::station_search_tags() const { return text(MessageKey::station_search_tags); }
std::string S::station_sources_title() const { return text(MessageKey::station_sources_title); }
std::string S::station_subscribe() const { return text(MessageKey::station_subscribe); }
std::string S::station_subscribe_failed() const { return text(MessageKey::station_subscribe_failed); }
std::string S::station_subscribed() const { return text(MessageKey::station_subscribed); }
// The subscriber count is forwarded as an int64 argument. Zero and negative numbers are passed on
// unchanged, because no range check happens here.
std::string S::station_subscribers_count(std::int64_t count) const {
  return message(MessageKey::station_subscribers_count, {count});
}
std::string S::station_tracks_title() const { return text(MessageKey::station_tracks_title); }
std::string S::stations() const { return text(MessageKey::stations); }
std::string S::stations_all_empty() const { return text(MessageKey::stations_all_empty); }
std::string S::stations_empty() const { return text(MessageKey::stations_empty); }
std::string S::stations_subscriptions() const { return text(MessageKey::stations_subscriptions); }
std::string S::stations_subscriptions_empty() const { return text(MessageKey::stations_subscriptions_empty); }
std::string S::stations_tab_all() const { return text(MessageKey::stations_tab_all); }
std::string S::stations_tab_my() const { return text(MessageKey::stations_tab_my); }
std::string S::tag_empty_message() const { return text(MessageKey::tag_empty_message); }
std::string S::tag_empty_title() const { return text(MessageKey::tag_empty_title); }
std::string S::tags_all() const { return text(MessageKey::tags_all); }
std::string S::tags_label() const { return text(MessageKey::tags_label); }
std::string S::tap_to_record() const { return text(MessageKey::tap_to_record); }
std::string S::tap_to_stop() const { return text(MessageKey::tap_to_stop); }
std::string S::telegram_enter_code() const { return text(MessageKey::telegram_enter_code); }
// The handle is inserted as text. telegram_enter_code, the next step's prompt, takes no argument.
std::string S::telegram_get_code(std::string_view handle) const {
  return message(MessageKey::telegram_get_code, {engine::Value(handle)});
}
std::string S::terms_link() const { return text(MessageKey::terms_link); }
std::string S::theme() const { return text(MessageKey::theme); }
std::string S::theme_dark() const { return text(MessageKey::theme_dark); }
std::string S::theme_light() const { return text(MessageKey::theme_light); }
std::string S::theme_system() const { return text(MessageKey::theme_system); }
// time_day through time_year each forward one int64 span under their own key. Choosing which unit
// fits an elapsed time is left to the caller, and time_now covers the case with no number at all.
std::string S::time_day(std::int64_t days) const { return message(MessageKey::time_day, {days}); }
std::string S::time_hour(std::int64_t hours) const { return message(MessageKey::time_hour, {hours}); }
std::string S::time_min(std::int64_t minutes) const { return message(MessageKey::time_min, {minutes}); }
std::string S::time_now() const { return text(MessageKey::time_now); }
std::string S::time_week(std::int64_t weeks) const { return message(MessageKey::time_week, {weeks}); }
std::string S::time_year(std::int64_t years) const { return message(MessageKey::time_year, {years}); }
std::string S::title_hint() const { return text(MessageKey::title_hint); }
std::string S::title_too_short() const { return text(MessageKey::title_too_short); }
std::string S::too_many_attempts() const { return text(MessageKey::too_many_attempts); }
std::string S::transcript_hint() const { return text(MessageKey::transcript_hint); }
std::string S::transcript_line_hint() const { return text(MessageKey::transcript_line_hint); }
std::string S::transcript_title() const { return text(MessageKey::transcript_title); }
std::string S::unblock_done() const { return text(MessageKey::unblock_done); }
std::string S::unblock_user() const { return text(MessageKey::unblock_user); }
std::string S::unsave() const { return text(MessageKey::unsave); }
std::string S::update_available() const { return text(MessageKey::update_available); }
std::string S::update_download() const { return text(MessageKey::update_download); }
std::string S::update_downloading() const { return text(MessageKey::update_downloading); }
std::string S::update_failed() const { return text(MessageKey::update_failed); }
std::string S::update_install() const { return text(MessageKey::update_install); }
std::string S::update_later() const { return text(MessageKey::update_later); }
std::string S::update_open_store() const { return text(MessageKey::update_open_store); }
// The saved path is inserted exactly as the caller formats it. Nothing here shortens or escapes
// it.
std::string S::update_saved_to(std::string_view path) const {
  return message(MessageKey::update_saved_to, {engine::Value(path)});
}
std::string S::update_verifying() const { return text(MessageKey::update_verifying); }
std::string S::upload_audio_file() const { return text(MessageKey::upload_audio_file); }
std::string S::upload_file_first() const { return text(MessageKey::upload_file_first); }
std::string S::username() const { return text(MessageKey::username); }
std::string S::username_invalid() const { return text(MessageKey::username_invalid); }
std::string S::verify_btn() const { return text(MessageKey::verify_btn); }
std::string S::visibility_private() const { return text(MessageKey::visibility_private); }
std::string S::visibility_public() const { return text(MessageKey::visibility_public); }
// recipient is inserted as given. The caller decides whether it is an address or a number, since
// both arrive as plain text.
std::string S::we_sent_otp(std::string_view recipient) const {
  return message(MessageKey::we_sent_otp, {engine::Value(recipient)});
}
std::string S::welcome() const { return text(MessageKey::welcome); }
std::string S::welcome_back() const { return text(MessageKey::welcome_back); }
std::string S::welcome_new_user() const { return text(MessageKey::welcome_new_user); }
// Adding an accessor takes a declaration in s.h and a definition here that calls text or message
// with the MessageKey of the same name.
std::string S::write_a_comment() const { return text(MessageKey::write_a_comment); }

}  // namespace quibs
