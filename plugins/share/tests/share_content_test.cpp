// What the share dialog offers, its texts, and the e-mail address it opens.
#include "share_content.h"

#include <gtest/gtest.h>

namespace share {
namespace {

// Fixed items with preset media types; the paths need not exist, since these functions never touch
// the file system.
const SharedItem kCard{"/tmp/quibs_share_1.png", "image/png"};
const SharedItem kPhoto{"/tmp/photo.jpg", "image/jpeg"};
const SharedItem kSong{"/tmp/song.m4a", "audio/mp4"};

// Each case lists the expected actions in dialog order and, when files are shared, the expected
// save label; an empty saveLabel skips the label check.
TEST(ShareContentTest, ActionsAndLabelsFollowWhatIsShared) {
  using A = ShareAction;
  struct Case {
    const char* name;
    ShareContent content;
    std::vector<ShareAction> actions;
    std::string saveLabel;
  };
  // The cases cover one versus several files and all pictures versus mixed; a picture with a sound
  // gets "Save files…" because allPictures fails.
  const std::vector<Case> cases = {
      {"text only", {.text = "hi"}, {A::copyText, A::sendByEmail}, ""},
      {"picture and text",
       {.text = "hi", .files = {kCard}},
       {A::saveFiles, A::copyPicture, A::copyText, A::sendByEmail},
       "Save picture\u2026"},
      {"picture only", {.subject = "s", .files = {kCard}}, {A::saveFiles, A::copyPicture}, "Save picture\u2026"},
      {"two pictures", {.files = {kCard, kPhoto}}, {A::saveFiles}, "Save pictures\u2026"},
      {"a sound", {.files = {kSong}}, {A::saveFiles}, "Save file\u2026"},
      {"a picture and a sound",
       {.text = "t", .files = {kCard, kSong}},
       {A::saveFiles, A::copyText, A::sendByEmail},
       "Save files\u2026"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(actionsFor(c.content), c.actions) << c.name;
    if (!c.saveLabel.empty()) {
      EXPECT_EQ(labelOf(A::saveFiles, c.content), c.saveLabel) << c.name;
    }
  }
  // These labels do not depend on the content, so any content will do.
  const ShareContent any{.text = "t"};
  EXPECT_EQ(labelOf(A::copyPicture, any), "Copy picture");
  EXPECT_EQ(labelOf(A::copyText, any), "Copy text");
  EXPECT_EQ(labelOf(A::sendByEmail, any), "Send by e-mail");
}

TEST(ShareContentTest, TitleIsTheSubjectOnOneLine) {
  EXPECT_EQ(dialogTitle({.text = "t"}), "Share");
  EXPECT_EQ(dialogTitle({.subject = "Road trip on Quibs: https://q.example/station/7"}),
            "Road trip on Quibs: https://q.example/station/7");
  // CR LF counts as one break, so both kinds of break here become a single space each.
  EXPECT_EQ(dialogTitle({.subject = "two\r\nlines\nhere"}), "two lines here");
}

TEST(ShareContentTest, MediaTypesFromNames) {
  struct Case {
    const char* path;
    const char* type;
  };
  // "IMG_1.JPG" checks case folding, "b.tar.gz" checks that only the last extension counts, and
  // the last two paths show that a dot in a folder name or a trailing dot gives no extension.
  for (const auto& c :
       {Case{"/a/b.png", "image/png"}, Case{"/a/IMG_1.JPG", "image/jpeg"}, Case{"/a/b.jpeg", "image/jpeg"},
        Case{"/a/b.webp", "image/webp"}, Case{"/a/b.m4a", "audio/mp4"}, Case{"/a/b.tar.gz", "application/octet-stream"},
        Case{"/a.png/noext", "application/octet-stream"}, Case{"/a/b.", "application/octet-stream"}}) {
    EXPECT_EQ(mimeTypeOfName(c.path), c.type) << c.path;
  }
  EXPECT_TRUE(isPicture(kCard));
  EXPECT_FALSE(isPicture(kSong));
  // The prefix must be "image/" with its slash, so "imagery/x" is not a picture.
  EXPECT_FALSE(isPicture({"/x", "imagery/x"}));
}

TEST(ShareContentTest, MailtoEncodesEverythingButUnreservedBytes) {
  struct Case {
    const char* name;
    std::string subject;
    std::string body;
    std::string uri;
  };
  // The expected addresses show the separator rule: "?" before the first field, and "&" before the
  // body only when a subject came first; with neither, the address is just "mailto:".
  const std::vector<Case> cases = {
      {"nothing", "", "", "mailto:"},
      {"plain", "Hello", "World", "mailto:?subject=Hello&body=World"},
      {"body only", "", "Listen to the quib \"A&B\" on Quibs: https://q.example/listen/x?y=1#z",
       "mailto:?body=Listen%20to%20the%20quib%20%22A%26B%22%20on%20Quibs%3A%20https%3A%2F%2Fq.example%2Flisten%2Fx%3Fy%"
       "3D1%23z"},
      {"shell and header tricks", "a\r\nBcc: x@y.z", "$(rm -rf ~); `id` | x > y",
       "mailto:?subject=a%20Bcc%3A%20x%40y.z&body=%24%28rm%20-rf%20~%29%3B%20%60id%60%20%7C%20x%20%3E%20y"},
      {"line breaks in the body", "", "one\ntwo\r\nthree\rfour", "mailto:?body=one%0D%0Atwo%0D%0Athree%0D%0Afour"},
      {"UTF-8 and percent", "\xC3\xA9t\xC3\xA9 100%", "\xF0\x9F\x8E\xB5",
       "mailto:?subject=%C3%A9t%C3%A9%20100%25&body=%F0%9F%8E%B5"},
      {"unreserved kept", "A-z_0.9~", "", "mailto:?subject=A-z_0.9~"},
  };
  // In the header-trick case the subject's CR LF becomes a space before encoding, so no new header
  // line can start.
  for (const auto& c : cases) EXPECT_EQ(mailtoUri(c.subject, c.body), c.uri) << c.name;
}

}  // namespace
}  // namespace share
