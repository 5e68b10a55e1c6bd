/*
 * Builds the English catalogue and the English fallback message for every key. Constant texts come
 * from three sources: texts written out in full, key names capitalised as they stand, and key
 * names spelled out with blanks for underscores. Keys that have a function number take their
 * message from kFunctions instead and get no constant text. English assembles all of this once, on
 * the first call to english(), into a text table and a default table that are both indexed by
 * indexOf, plus the list of constants handed to the catalogue. messages(), constantText and
 * defaultMessage all read that single instance, so whichever of them is called first builds it.
 */
#include "services/catalogues/messages_en.h"

#include <array>
#include <string>
#include <vector>

namespace quibs::messages_en {
namespace {

using intl::Message;
using intl::SelectCase;

// Constant texts written out; the two lists below derive the rest from keys.
constexpr ConstantText kTexts[] = {
    {MessageKey::action_cannot_be_undone, "Action cannot be undone"},
    {MessageKey::activity_all, "All"},
    {MessageKey::activity_bookmarks, "Bookmarks"},
    {MessageKey::activity_comments, "Comments"},
    {MessageKey::activity_empty, "No activity yet"},
    {MessageKey::activity_likes, "Likes"},
    {MessageKey::activity_shares, "Shares"},
    {MessageKey::activity_visibility, "Show in profile"},
    {MessageKey::add_tags_hint, "Add a tag and press Enter"},
    {MessageKey::ai_disclaimer,
     "This badge means the author marked the quib as created or significantly processed with generative AI. It can apply to the voice, music, artwork, or another part of the material."},
    {MessageKey::ai_generated_label, "AI"},
    {MessageKey::ai_generated_toggle, "AI-generated content"},
    {MessageKey::ai_generated_toggle_hint, "Shows an “AI” badge on the quib"},
    {MessageKey::already_registered, "This account already exists. Try signing in."},
    {MessageKey::audio_file, "audio file"},
    {MessageKey::audio_label, "Audio"},
    {MessageKey::audio_unavailable, "Audio cannot play: no sound output is available"},
    {MessageKey::authors_label, "Authors"},
    {MessageKey::auto_transcribe_toggle, "Auto-transcribe"},
    {MessageKey::auto_transcribe_toggle_hint, "Your audio will be transcribed automatically after publishing"},
    {MessageKey::be_the_first_to_comment, "Be the first to share your thoughts"},
    {MessageKey::block_done, "Account blocked"},
    {MessageKey::block_user, "Block"},
    {MessageKey::blocked_empty, "You haven’t blocked anyone"},
    {MessageKey::blocked_hint, "Blocked accounts disappear from the feed, search and comments — for both of you."},
    {MessageKey::blocked_users, "Blocked accounts"},
    {MessageKey::bookmarks_empty, "No bookmarks yet"},
    {MessageKey::changes_saved, "Changes saved"},
    {MessageKey::continue_btn, "Continue"},
    {MessageKey::copy_link, "Link"},
    {MessageKey::cover_label, "Cover"},
    {MessageKey::create_quib, "Create Quib"},
    {MessageKey::create_details, "Details"},
    {MessageKey::create_extras, "More"},
    {MessageKey::crop, "Choose a thumbnail"},
    {MessageKey::current_device, "This device"},
    {MessageKey::quib_deleted_successfully, "Quib deleted successfully"},
    {MessageKey::quibs_label, "Quibs"},
    {MessageKey::delete_account, "Delete Account"},
    {MessageKey::delete_account_confirm,
     "Your account, quibs and all related data will be permanently deleted. This cannot be undone."},
    {MessageKey::delete_account_done, "Account deleted"},
    {MessageKey::delete_account_failed, "Failed to delete account. Please try again."},
    {MessageKey::delete_comment_confirm, "Delete this comment? This can't be undone."},
    {MessageKey::description_hint, "Description"},
    {MessageKey::description_show_less, "Show less"},
    {MessageKey::description_show_more, "Show more"},
    {MessageKey::display_name_required, "Enter a display name"},
    {MessageKey::edit_cover_hint, "Tap the cover to replace it"},
    {MessageKey::edit_pending, "Edit under review"},
    {MessageKey::edit_profile, "Edit Profile"},
    {MessageKey::edit_submitted, "Edit sent for review"},
    {MessageKey::email_or_phone, "Email or Phone"},
    {MessageKey::enter_description, "Please enter a description"},
    {MessageKey::enter_email, "Enter your Email"},
    {MessageKey::enter_otp, "Enter the 6-digit code"},
    {MessageKey::enter_phone, "Enter your phone"},
    {MessageKey::enter_title, "Please enter a title"},
    {MessageKey::error_deleting_quib, "Failed to delete quib. Please try again."},
    {MessageKey::error_empty_comment, "Enter your comment first"},
    {MessageKey::error_occurred, "An error occurred. Please try again later."},
    {MessageKey::error_publishing_quib, "Failed to publish quib. Please try again."},
    {MessageKey::error_send_comment, "Failed to send comment. Please try again"},
    {MessageKey::feed_empty_message,
     "New quibs will appear as soon as they are published. Refresh the feed or check back later."},
    {MessageKey::feed_empty_title, "Nothing here yet"},
    {MessageKey::feed_mode_mixed, "Feed"},
    {MessageKey::feed_mode_recommendations, "Recommendations"},
    {MessageKey::feed_mode_subscriptions, "Subscriptions"},
    {MessageKey::feedback_disable_shake, "Turn off shake to report"},
    {MessageKey::feedback_message_hint, "What happened?"},
    {MessageKey::feedback_send, "Send"},
    {MessageKey::feedback_sent, "Thanks! Message sent"},
    {MessageKey::feedback_shake_disabled, "Shake to report turned off"},
    {MessageKey::feedback_shake_setting, "Shake to report"},
    {MessageKey::feedback_subtitle, "Tell us what happened — the message goes straight to the team"},
    {MessageKey::feedback_subtitle_shake,
     "You shook your phone — tell us what happened, the message goes straight to the team"},
    {MessageKey::feedback_title, "Report a problem"},
    {MessageKey::followers_title, "Followers"},
    {MessageKey::following_title, "Following"},
    {MessageKey::follows_empty, "Nobody yet"},
    {MessageKey::invalid_email_format, "Provided e-mail is incorrect"},
    {MessageKey::invalid_phone_format, "Provided phone number is incorrect"},
    {MessageKey::link_copied, "Link copied"},
    {MessageKey::listen_on_quibs, "Listen on Quibs"},
    {MessageKey::load_failed_title, "Couldn’t load"},
    {MessageKey::logout, "Log Out"},
    {MessageKey::logout_confirm, "Are you sure you want to log out?"},
    {MessageKey::logout_other_devices, "Log out other devices"},
    {MessageKey::logout_other_devices_confirm, "Log out on all devices except this one?"},
    {MessageKey::microphone_access_denied, "Couldn't start recording — check microphone access"},
    {MessageKey::new_quib_sent, "Quib sent for moderation"},
    {MessageKey::no_active_sessions, "No active sessions"},
    {MessageKey::no_changes, "Nothing changed"},
    {MessageKey::no_comments_yet, "No comments yet"},
    {MessageKey::no_results, "Nothing found"},
    {MessageKey::notif_comment_liked, "Liked your comment"},
    {MessageKey::notif_commented, "Commented on your quib"},
    {MessageKey::notif_edit_approved, "Edit approved — changes are live"},
    {MessageKey::notif_followed, "Started following you"},
    {MessageKey::notif_liked_quib, "Liked your quib"},
    {MessageKey::notif_published, "Your quib is now live"},
    {MessageKey::notif_replied, "Replied to your comment"},
    {MessageKey::notif_report_dismissed, "Your report was reviewed: no violation found"},
    {MessageKey::notif_report_resolved, "Your report was reviewed: the content has been removed"},
    {MessageKey::notifications_empty, "No notifications yet"},
    {MessageKey::offline_message, "Check your Wi-Fi or mobile data and try again."},
    {MessageKey::offline_retry, "Try again"},
    {MessageKey::offline_title, "No internet connection"},
    {MessageKey::optional_hint, "optional"},
    {MessageKey::or_divider, "or"},
    {MessageKey::otp_invalid, "The code provided is invalid"},
    {MessageKey::otp_too_short, "The code provided is too short"},
    {MessageKey::playback_speed, "Speed"},
    {MessageKey::preferred_languages_hint, "Quibs in these languages are shown higher in your feed."},
    {MessageKey::preview_label, "Preview"},
    {MessageKey::privacy_link, "Privacy Policy"},
    {MessageKey::profile_not_found, "Profile not found"},
    {MessageKey::profile_updated_successfully, "Profile updated successfully"},
    {MessageKey::profile_website, "Website link"},
    {MessageKey::publish_file, "Publish File"},
    {MessageKey::publish_record, "Publish Record"},
    {MessageKey::record_first, "Please record an audio first"},
    {MessageKey::recording_label, "Recording"},
    {MessageKey::refresh_action, "Refresh"},
    {MessageKey::report_details_hint, "Comment (optional)"},
    {MessageKey::report_send, "Submit report"},
    {MessageKey::report_sent, "Report submitted"},
    {MessageKey::report_subtitle, "Tell us what's wrong — moderators will review your report"},
    {MessageKey::report_title, "Report"},
    {MessageKey::resend_otp, "Resend OTP"},
    {MessageKey::revoke_session_confirm, "Log out on this device?"},
    {MessageKey::search_discover, "Discover"},
    {MessageKey::search_hint, "Find something new for yourself..."},
    {MessageKey::search_language, "Search Language"},
    {MessageKey::search_popular, "Popular searches"},
    {MessageKey::seo_description,
     "Quibs is a feed of short audio episodes: record, publish and discover voices, podcasts and stations. Listen right in your browser."},
    {MessageKey::seo_title, "Quibs — Short Audio Podcasts"},
    {MessageKey::sessions_load_error, "Couldn't load devices. Please try again."},
    {MessageKey::share_as_text, "Text"},
    {MessageKey::share_sheet_title, "Share"},
    {MessageKey::shuffle_disabled, "Shuffle disabled"},
    {MessageKey::shuffle_enabled, "Shuffle enabled"},
    {MessageKey::signin_hint, "Sign in to like, comment, save, and upload quibs"},
    {MessageKey::station_delete_failed, "Failed to delete station"},
    {MessageKey::station_edit_title, "Edit Station"},
    {MessageKey::station_feed_empty, "This station has no quibs yet.\nAdd tags, authors or quibs to fill it."},
    {MessageKey::station_name_hint, "e.g. Morning mix"},
    {MessageKey::station_name_label, "Station name"},
    {MessageKey::station_name_too_short, "Name must be at least 3 characters"},
    {MessageKey::station_need_member, "Add at least one tag, author or quib"},
    {MessageKey::station_new, "New Station"},
    {MessageKey::station_play, "Play"},
    {MessageKey::station_private_hint, "Only you can see this station"},
    {MessageKey::station_public_hint, "Anyone can find and play this station"},
    {MessageKey::station_save_failed, "Failed to save station"},
    {MessageKey::station_search_authors, "Search authors"},
    {MessageKey::station_search_quibs, "Search quibs"},
    {MessageKey::station_search_tags, "Search tags"},
    {MessageKey::station_sources_title, "Tuned to"},
    {MessageKey::station_subscribe, "Subscribe"},
    {MessageKey::station_subscribe_failed, "Failed to update subscription"},
    {MessageKey::station_subscribed, "Subscribed"},
    {MessageKey::station_tracks_title, "Quibs"},
    {MessageKey::stations_all_empty, "No public stations yet.\nBe the first to create one."},
    {MessageKey::stations_empty, "No stations yet.\nCreate one to group quibs by tags, authors or hand-picked quibs."},
    {MessageKey::stations_my, "My stations"},
    {MessageKey::stations_signin_prompt, "Sign in to create and manage your stations."},
    {MessageKey::stations_subscriptions, "Subscriptions"},
    {MessageKey::stations_subscriptions_empty, "No subscriptions yet.\nSubscribe to stations to see them here."},
    {MessageKey::stations_tab_all, "All"},
    {MessageKey::stations_tab_my, "My"},
    {MessageKey::tag_empty_message, "This tag has no content for now. Check back later or explore something else."},
    {MessageKey::tag_empty_title, "No quibs here yet"},
    {MessageKey::tags_all, "all"},
    {MessageKey::tags_label, "Tags"},
    {MessageKey::tags_optional, "Tags"},
    {MessageKey::tap_to_record, "Tap to start recording"},
    {MessageKey::telegram_enter_code, "Enter the code from Telegram"},
    {MessageKey::terms_hint, "By continuing, you agree to our Terms of Service and Privacy Policy."},
    {MessageKey::terms_link, "Terms of Service"},
    {MessageKey::theme_dark, "Dark"},
    {MessageKey::theme_light, "Light"},
    {MessageKey::theme_system, "System"},
    {MessageKey::time_now, "now"},
    {MessageKey::title_hint, "Title"},
    {MessageKey::title_too_short, "Title must be at least 3 characters"},
    {MessageKey::too_many_attempts, "Too many attempts. Please try again later."},
    {MessageKey::transcript_hint, "Add timecoded lines — they highlight in sync as the audio plays."},
    {MessageKey::transcript_line_hint, "Line text"},
    {MessageKey::transcript_title, "Transcript"},
    {MessageKey::unblock_done, "Account unblocked"},
    {MessageKey::unblock_user, "Unblock"},
    {MessageKey::unsave, "Remove from saved"},
    {MessageKey::update_available, "Update available"},
    {MessageKey::update_download, "Download"},
    {MessageKey::update_downloading, "Downloading…"},
    {MessageKey::update_failed, "Couldn’t download the update"},
    {MessageKey::update_install, "Install"},
    {MessageKey::update_later, "Later"},
    {MessageKey::update_open_store, "Update"},
    {MessageKey::update_verifying, "Verifying…"},
    {MessageKey::upload_file_first, "Please upload a file first"},
    {MessageKey::username, "@username"},
    {MessageKey::username_invalid, "Username must be at least 4 characters: Latin letters, digits or underscore"},
    {MessageKey::using_microphone, "using microphone"},
    {MessageKey::verify_btn, "Verify"},
    {MessageKey::visibility_private, "Private"},
    {MessageKey::visibility_public, "Public"},
    {MessageKey::welcome, "Welcome to Quibs"},
    {MessageKey::welcome_back, "Welcome back!"},
    {MessageKey::welcome_new_user, "Welcome to Quibs!"},
    {MessageKey::write_a_comment, "Write a comment.."},
};

// Text: the key with its first letter upper-cased ("Account").
constexpr MessageKey kCapitalised[] = {
    MessageKey::account,       MessageKey::activity, MessageKey::add,       MessageKey::application,
    MessageKey::autoplay,      MessageKey::cancel,   MessageKey::comments,  MessageKey::quibs,
    MessageKey::delete_,       MessageKey::devices,  MessageKey::done,      MessageKey::edit,
    MessageKey::email,         MessageKey::feed,     MessageKey::interests, MessageKey::language,
    MessageKey::notifications, MessageKey::phone,    MessageKey::playback,  MessageKey::profile,
    MessageKey::record,        MessageKey::reply,    MessageKey::report,    MessageKey::retry,
    MessageKey::save,          MessageKey::search,   MessageKey::security,  MessageKey::settings,
    MessageKey::shuffle,       MessageKey::stations, MessageKey::theme,     MessageKey::upload,
};

// Text: the key with every "_" a blank and its first letter upper-cased
// ("Add cover").
constexpr MessageKey kSpelledOut[] = {
    MessageKey::add_cover,
    MessageKey::add_language,
    MessageKey::add_line,
    MessageKey::complete_your_profile,
    MessageKey::display_name,
    MessageKey::finish_registration,
    MessageKey::go_back,
    MessageKey::got_it,
    MessageKey::open_website,
    MessageKey::preferred_languages,
    MessageKey::profile_description,
    MessageKey::record_again,
    MessageKey::replace_file,
    MessageKey::select_file,
    MessageKey::share_image,
    MessageKey::share_profile,
    MessageKey::sign_in,
    MessageKey::tap_to_stop,
    MessageKey::upload_audio_file,
};

// Cases for m8, whose pattern "Quib {case}" has a {case} slot for the chosen text. In each entry
// of these case lists, the first field is the case name and the second is its English text. Each
// list ends with an "other" entry.
constexpr SelectCase kQuibStatus[] = {
    {"pending", "pending"},
    {"processing", "processing"},
    {"rejected", "rejected"},
    {"other", "in unknown state"},
};
// Cases for m11, which is a select with no surrounding pattern, so the case text on its own is the
// whole message.
constexpr SelectCase kFeedbackKind[] = {
    {"bug", "Something is broken"},
    {"idea", "I have an idea"},
    {"other", "Something else"},
};
// Cases for m20, placed in the {case} slot of "We cannot send the code to this {case}".
constexpr SelectCase kOtpMethod[] = {
    {"phone", "phone number"},
    {"email", "e-mail"},
    {"other", "method"},
};
constexpr SelectCase kRejectReason[] = {
    {"cover", "inappropriate cover"},
    {"rules", "guideline violation"},
    {"spam", "spam"},
    {"quality", "low audio quality"},
    {"copyright", "copyright violation"},
    {"duration", "invalid duration"},
    {"processing", "processing error"},
    {"other", "other reason"},
};
// Cases for m24. These texts are capitalised because the select is the whole message, with no
// pattern around it.
constexpr SelectCase kReportReason[] = {
    {"spam", "Spam"},
    {"abuse", "Harassment or abuse"},
    {"child_safety", "Child sexual abuse or exploitation"},
    {"explicit", "Inappropriate content"},
    {"copyright", "Copyright violation"},
    {"misinformation", "False information"},
    {"other", "Other"},
};

// Holds one message function per function number. Entry n is the message of the key whose
// functionNumber is n, because the English constructor indexes this array with that number.
// Inserting or reordering an entry therefore shifts the message of every key after it. The whole
// array is also passed to the catalogue. Placeholders {0}, {1}… take the arguments by position:
// m25 to m29 take two arguments, and m35 takes four. m9, m12 and m13 give the same word for
// several plural forms, and m42 sets only the other form.
constexpr std::array<Message, kMessageFunctionCount> kFunctions{{
    /* m0 */ Message::plain("{0} commented"),
    /* m1 */ Message::plain("{0} liked"),
    /* m2 */ Message::plain("{0} shared"),
    /* m3 */ Message::plain("{0} subscribed to a station"),
    /* m4 */ Message::plain("Version {0}"),
    /* m5 */ Message::plain("Block {0}? You won’t see their clips or comments, and they won’t see yours."),
    /* m6 */ Message::plural({.zero = "No comments", .one = "{0} comment", .other = "{0} comments"}),
    /* m7 */ Message::plain("Looks like copyrighted music: {0}. Quibs with copyrighted music won't pass review"),
    /* m8 */ Message::selectIn("Quib {case}", kQuibStatus),
    /* m9 */ Message::plural({.zero = "quibs", .one = "quib", .few = "quibs", .many = "quibs", .other = "quibs"}),
    /* m10 */ Message::plain("Attached: {0}"),
    /* m11 */ Message::select(kFeedbackKind),
    /* m12 */
    Message::plural(
        {.zero = "followers", .one = "follower", .few = "followers", .many = "followers", .other = "followers"}),
    /* m13 */
    Message::plural(
        {.zero = "following", .one = "following", .few = "following", .many = "following", .other = "following"}),
    /* m14 */ Message::plain("Maximum quib duration of {0} minutes reached"),
    /* m15 */ Message::plain("Edit rejected: {0}"),
    /* m16 */ Message::plain("Quib rejected: {0}"),
    /* m17 */ Message::plain("Your comment was removed after a report: {0}"),
    /* m18 */ Message::plain("Your quib was removed after a report: {0}"),
    /* m19 */ Message::plain("Your station was removed after a report: {0}"),
    /* m20 */ Message::selectIn("We cannot send the code to this {case}", kOtpMethod),
    /* m21 */ Message::plain("Play speed changed to {0}x"),
    /* m22 */ Message::select(kRejectReason),
    /* m23 */ Message::plain("Replying to {0}"),
    /* m24 */ Message::select(kReportReason),
    /* m25 */ Message::plain("Listen to the quib \"{0}\" on Quibs: {1}"),
    /* m26 */ Message::plain("{0} on Quibs: {1}"),
    /* m27 */ Message::plain("Check out {0} profile on Quibs: {1}"),
    /* m28 */ Message::plain("{0} on Quibs: {1}"),
    /* m29 */ Message::plain("Listen to the station \"{0}\" on Quibs: {1}"),
    /* m30 */ Message::plain("Show {0} more"),
    /* m31 */ Message::plain("Sign in with {0}"),
    /* m32 */ Message::plain("Station by {0}"),
    /* m33 */ Message::plural({.zero = "no quibs", .one = "{0} quib", .other = "{0} quibs"}),
    /* m34 */ Message::plain("Delete \"{0}\"?"),
    /* m35 */ Message::plain("{0} · {1} tags · {2} authors · {3} quibs"),
    /* m36 */ Message::plural({.zero = "no subscribers", .one = "{0} subscriber", .other = "{0} subscribers"}),
    /* m37 */ Message::plain("Message {0} to get a code"),
    /* m38 */ Message::plain("{0}d"),
    /* m39 */ Message::plain("{0}h"),
    /* m40 */ Message::plain("{0}m"),
    /* m41 */ Message::plain("{0}w"),
    /* m42 */ Message::plural({.other = "{0}y"}),
    /* m43 */ Message::plain("Saved to: {0}"),
    /* m44 */ Message::plain("We sent it to {0}. The code is valid for 10 minutes"),
}};

// Upper-cases the first byte only when it is an ASCII letter from a to z. So "account" becomes
// "Account", while an empty string, a leading digit, an already capital letter or a multi-byte
// UTF-8 first character passes unchanged.
std::string capitalised(std::string text) {
  // The empty check comes first so that text[0] is never read on an empty string. The shift by 'a'
  // and 'A' relies on the contiguous ASCII letter range.
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

// Turns a key name into a sentence-case label. For example, "upload_audio_file" becomes "upload
// audio file" and then "Upload audio file"; only the first word is capitalised.
std::string spelledOut(std::string_view key) {
  // A string_view cannot be written through, so the blanks go into an owned copy of the name.
  std::string text(key);
  for (char& c : text) {
    // Every underscore becomes a blank, including any leading, trailing or doubled ones, since
    // none are trimmed or merged.
    if (c == '_') c = ' ';
  }
  return capitalised(std::move(text));
}

// The English constant texts by key, and the default message of every key.
struct English {
  // Indexed by indexOf(key). A key that none of the three lists sets, such as a function key,
  // keeps an empty string here, and constantText returns it as is.
  std::array<std::string, kMessageKeyCount> texts;
  // Gets one entry per key without a function number, pushed in key-index order and paired with
  // that key's text. This is the list the "en" catalogue serves.
  std::vector<ConstantText> constants;  // catalogue order
  // Gets exactly one entry per key, pushed in index order, so defaults[indexOf(key)] is valid for
  // every key.
  std::vector<Message> defaults;        // by key

  // The text table must be complete before the loop below, because both the constant entries and
  // the plain defaults are made from texts.
  English() {
    // The three lists are applied in this order, so a key listed in more than one keeps the text
    // of the later list.
    for (const auto& t : kTexts) texts[indexOf(t.key)] = std::string(t.text);
    // capitalised receives the key's own name from keyName and upper-cases its first letter,
    // giving the label.
    for (const auto key : kCapitalised) texts[indexOf(key)] = capitalised(std::string(keyName(key)));
    // spelledOut receives the same kind of name and also turns its underscores into blanks.
    for (const auto key : kSpelledOut) texts[indexOf(key)] = spelledOut(keyName(key));
    // Reserves the full count because every key, function or constant, pushes exactly one default.
    defaults.reserve(kMessageKeyCount);
    // Walks the keys by index. The key is rebuilt from i while texts is read at i, so this needs
    // indexOf(static_cast<MessageKey>(i)) to equal i for every i below kMessageKeyCount.
    for (std::size_t i = 0; i < kMessageKeyCount; ++i) {
      const auto key = static_cast<MessageKey>(i);
      // A key with a function number takes its message from kFunctions; for example, a key whose
      // number is 6 gets the comment-count plural m6.
      if (const auto n = functionNumber(key)) {
        // *n indexes kFunctions with no bounds check, so every number functionNumber gives must be
        // below kMessageFunctionCount.
        defaults.push_back(kFunctions[static_cast<std::size_t>(*n)]);
        // Skipping the constant branch here means a function key never appears in constants, and
        // its entry in texts stays empty.
        continue;
      }
      // Without this entry the catalogue would not serve the key's text.
      constants.push_back({key, texts[i]});
      // A non-function key falls back to its English text, wrapped as a plain message.
      defaults.push_back(Message::plain(texts[i]));
    }
  }
};

// Builds English on the first call only. Function-local static initialisation is thread-safe since
// C++11, so concurrent first calls still build it once, and later calls return the same instance.
const English& english() {
  // The instance is never changed after construction, which keeps the references and views handed
  // out below valid for the whole run.
  static const English instance;
  return instance;
}

}  // namespace

// Returns the English catalogue under the code "en", built on its first call.
const MessageLookup& messages() {
  // Building the lookup calls english() first, so the constants it receives come from the fully
  // built tables.
  static const MessageLookup lookup(CatalogueData{"en", english().constants, kFunctions});
  return lookup;
}

// Returns a view into the static English table, valid for the whole run. It is empty for function
// keys and for any key that no list sets.
std::string_view constantText(MessageKey key) { return english().texts[indexOf(key)]; }

// Returns a reference into the defaults vector, which stays valid because the vector is never
// modified after construction. Every key has an entry, so any key is accepted here.
const Message& defaultMessage(MessageKey key) { return english().defaults[indexOf(key)]; }

}  // namespace quibs::messages_en
