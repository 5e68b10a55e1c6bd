// How each kind of notification reads, in the list and in the banner alike.
#include "notifications/notification_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "services/intl/intl_test_api.h"
#include "services/l10n/s.h"
#include "services/l10n/s_test_api.h"

namespace quibs {
namespace {

using engine::Value;

constexpr const char* kAnn = "Ann Lee";

// A notification record; members left as none are missing from the map.
struct Record {
  std::optional<std::string> type;
  std::optional<std::string> extra;
  Value source;                      // null: no sender
  std::optional<std::string> title;  // none: no quib

  Value toValue() const {
    Value record = Value::map({{"id", "n1"}, {"is_read", false}});
    if (type) record.set("type", *type);
    if (extra) record.set("extra", *extra);
    if (!source.isNull()) record.set("source", source);
    if (title) record.set("quib", Value::map({{"title", *title}, {"short_url", "q1"}}));
    return record;
  }
};

Value ann() { return Value::map({{"id", "u7"}, {"display_name", kAnn}, {"username", "ann"}}); }

struct TextCase {
  const char* name;
  Record record;
  NotificationText expected;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

class NotificationTextTest : public ::testing::TestWithParam<TextCase> {
 protected:
  NotificationTextTest() { reset(); }
  ~NotificationTextTest() override { reset(); }
  static void reset() {
    intl::IntlTestApi::reset();
    STestApi::reset();
  }
};

TEST_P(NotificationTextTest, ReadsAsItsKindSays) {
  const TextCase& c = GetParam();
  const S messages;
  const NotificationText text = notificationText(messages, c.record.toValue());
  EXPECT_EQ(text.sentence, c.expected.sentence);
  EXPECT_EQ(text.heading, c.expected.heading);
  EXPECT_EQ(text.picture, c.expected.picture);
}

constexpr auto avatar = NotificationPicture::avatar;
constexpr auto artwork = NotificationPicture::artwork;

// Every kind, from a sender, without a quib: the plain sentence under the
// sender's name.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, NotificationTextTest,
    ::testing::Values(
        TextCase{"like", {"like", {}, ann(), {}}, {"Liked your quib", avatar, kAnn}},
        TextCase{"quib_like", {"quib_like", {}, ann(), {}}, {"Liked your quib", avatar, kAnn}},
        TextCase{"comment", {"comment", {}, ann(), {}}, {"Commented on your quib", avatar, kAnn}},
        TextCase{"reply", {"reply", {}, ann(), {}}, {"Replied to your comment", avatar, kAnn}},
        TextCase{"comment_like", {"comment_like", {}, ann(), {}}, {"Liked your comment", avatar, kAnn}},
        TextCase{"follow", {"follow", {}, ann(), {}}, {"Started following you", avatar, kAnn}},
        TextCase{"reject", {"reject", "spam", ann(), {}}, {"Quib rejected: spam", avatar, kAnn}},
        TextCase{"publish", {"publish", {}, ann(), {}}, {"Your quib is now live", avatar, kAnn}},
        TextCase{"edit_approved", {"edit_approved", {}, ann(), {}}, {"Edit approved — changes are live", avatar, kAnn}},
        TextCase{"edit_rejected",
                 {"edit_rejected", "cover", ann(), {}},
                 {"Edit rejected: inappropriate cover", avatar, kAnn}},
        TextCase{"report_quib_deleted",
                 {"report_quib_deleted", "copyright", ann(), {}},
                 {"Your quib was removed after a report: Copyright violation", avatar, kAnn}},
        TextCase{"report_comment_deleted",
                 {"report_comment_deleted", "abuse", ann(), {}},
                 {"Your comment was removed after a report: Harassment or abuse", avatar, kAnn}},
        TextCase{"report_station_deleted",
                 {"report_station_deleted", "misinformation", ann(), {}},
                 {"Your station was removed after a report: False information", avatar, kAnn}},
        TextCase{"report_resolved",
                 {"report_resolved", {}, ann(), {}},
                 {"Your report was reviewed: the content has been removed", avatar, kAnn}},
        TextCase{"report_dismissed",
                 {"report_dismissed", {}, ann(), {}},
                 {"Your report was reviewed: no violation found", avatar, kAnn}},
        TextCase{"unknown_kind", {"mention", {}, ann(), {}}, {"mention", avatar, kAnn}},
        TextCase{"missing_kind", {{}, {}, ann(), {}}, {"", avatar, kAnn}}),
    [](const auto& info) { return std::string(info.param.name); });

// Reason codes: known ones, unknown ones (the "other" text of their list)
// and none (the sentence ends after the colon and its blank).
INSTANTIATE_TEST_SUITE_P(
    Reasons, NotificationTextTest,
    ::testing::Values(
        TextCase{
            "reject_quality", {"reject", "quality", {}, {}}, {"Quib rejected: low audio quality", avatar, "Quibs"}},
        TextCase{"reject_without_extra", {"reject", {}, {}, {}}, {"Quib rejected: ", avatar, "Quibs"}},
        TextCase{"reject_empty_extra", {"reject", "", {}, {}}, {"Quib rejected: ", avatar, "Quibs"}},
        TextCase{
            "reject_report_only_code", {"reject", "abuse", {}, {}}, {"Quib rejected: other reason", avatar, "Quibs"}},
        TextCase{"edit_rejected_duration",
                 {"edit_rejected", "duration", {}, {}},
                 {"Edit rejected: invalid duration", avatar, "Quibs"}},
        TextCase{"report_reject_only_code",
                 {"report_quib_deleted", "quality", {}, {}},
                 {"Your quib was removed after a report: Other", avatar, "Quibs"}},
        TextCase{"report_without_extra",
                 {"report_comment_deleted", {}, {}, {}},
                 {"Your comment was removed after a report: ", avatar, "Quibs"}},
        TextCase{"report_child_safety",
                 {"report_station_deleted", "child_safety", {}, {}},
                 {"Your station was removed after a report: Child sexual abuse or exploitation", avatar, "Quibs"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The quib's title: beside its artwork for notices about the user's own
// quib, appended to the sentence for everything else.
INSTANTIATE_TEST_SUITE_P(
    QuibTitles, NotificationTextTest,
    ::testing::Values(
        TextCase{"like_appends_title", {"like", {}, ann(), "Morning"}, {"Liked your quib — «Morning»", avatar, kAnn}},
        TextCase{"publish_titled", {"publish", {}, ann(), "Morning"}, {"Your quib is now live", artwork, "Morning"}},
        TextCase{"reject_titled",
                 {"reject", "rules", {}, "Morning"},
                 {"Quib rejected: guideline violation", artwork, "Morning"}},
        TextCase{"edit_approved_titled",
                 {"edit_approved", {}, {}, "Morning"},
                 {"Edit approved — changes are live", artwork, "Morning"}},
        TextCase{"edit_rejected_titled",
                 {"edit_rejected", "processing", {}, "Morning"},
                 {"Edit rejected: processing error", artwork, "Morning"}},
        TextCase{"publish_empty_title", {"publish", {}, {}, ""}, {"Your quib is now live", avatar, "Quibs"}},
        TextCase{"unknown_kind_titled", {"mention", {}, ann(), "Morning"}, {"mention — «Morning»", avatar, kAnn}},
        TextCase{"report_titled",
                 {"report_quib_deleted", "spam", {}, "Morning"},
                 {"Your quib was removed after a report: Spam — «Morning»", avatar, "Quibs"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Who the heading names.
INSTANTIATE_TEST_SUITE_P(
    Senders, NotificationTextTest,
    ::testing::Values(TextCase{"username_only",
                               {"follow", {}, Value::map({{"username", "bob"}}), {}},
                               {"Started following you", avatar, "@bob"}},
                      TextCase{"username_with_at",
                               {"follow", {}, Value::map({{"username", "@@bob "}}), {}},
                               {"Started following you", avatar, "@bob"}},
                      TextCase{"empty_display_name_wins",
                               {"follow", {}, Value::map({{"display_name", ""}, {"username", "bob"}}), {}},
                               {"Started following you", avatar, ""}},
                      TextCase{"null_display_name",
                               {"follow", {}, Value::map({{"display_name", Value()}, {"username", "bob"}}), {}},
                               {"Started following you", avatar, "@bob"}},
                      TextCase{"numeric_display_name",
                               {"follow", {}, Value::map({{"display_name", 42}}), {}},
                               {"Started following you", avatar, "42"}},
                      TextCase{"sender_without_names",
                               {"follow", {}, Value::map({{"id", "u9"}}), {}},
                               {"Started following you", avatar, "Quibs"}},
                      TextCase{"no_sender",
                               {"report_resolved", {}, {}, {}},
                               {"Your report was reviewed: the content has been removed", avatar, "Quibs"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DescribeNotificationTest, IsTheSentenceWithoutTheTitle) {
  const S messages;
  const Value record = Record{"like", {}, ann(), "Morning"}.toValue();
  EXPECT_EQ(describeNotification(messages, record), "Liked your quib");
  EXPECT_EQ(describeNotification(messages, Value()), "");
}

TEST(DescribeNotificationTest, ATypeThatIsNotTextReadsAsItsTextForm) {
  const S messages;
  EXPECT_EQ(describeNotification(messages, Value::map({{"type", 7}})), "7");
}

}  // namespace
}  // namespace quibs
