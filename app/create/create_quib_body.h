// CreateQuibBody: the create screen, where a signed-in user records a new
// quib, uploads an audio file as one, or edits one of their own quibs.
//
//   CreateQuibBody{.mode = "upload"}                         // "/create?mode=upload"
//   CreateQuibBody{.mode = "record", .quib = record}        // "/quib/edit"
//
// Two stages: recording (the record button in its two-minute ring, the
// elapsed time and live level bars) and editing (the cover card with the
// preview's play button, then the details form, whose main button
// publishes a new quib or saves an edit).
//
// - Record mode starts on the recording stage; a stop (the user's, the
//   two-minute limit, the microphone unplugged) leads to the editing stage
//   with the take as the quib's audio. The limit is the recorder's own
//   clock: a take never runs past 120 s, however late the screen's
//   one-second timer ticks. A take that ends by itself keeps what was
//   recorded and says why ("Maximum quib duration of 2 minutes reached",
//   the microphone lost). No microphone, or access refused: a message, and
//   the stage stays idle.
// - Upload mode shows a spinner while the system's file picker is open for
//   the first file; cancelling it, or a file longer than 120 whole seconds
//   (as the player reports its duration), leaves the screen. A later
//   choice from the cover card that is cancelled or refused keeps the
//   earlier file.
// - Edit mode fills the form from the record (its tags as they are, even
//   more than ten; its transcript) and never changes the audio, the
//   auto-transcribe or the AI marks.
// - The cover: a picked picture is cropped to its centred square (a JPEG
//   in the temporary folder, shown on the card at once), and resized to
//   1024 × 1024 before it is sent.
// - Publishing checks the title (at least 3 characters), the audio and its
//   length first, then asks the music recogniser (ShazamCheck; a failing
//   check counts as no match), resizes the cover and uploads. The main
//   button is busy from the first press until the attempt ends: a second
//   press does nothing, so a quib is never sent twice; "Try again" after
//   an upload whose answer never came sends it again only when the
//   service does not hold it yet (QuibCreateApi::createQuib). Success:
//   "Quib sent for moderation", and 300 ms later the screen leaves
//   (popping with true, or to "/feed" when there is nothing to pop).
// - The shared player is borrowed: its state is saved when the screen
//   opens (AudioService::pushSnapshot, in a microtask) and given back when
//   it goes (popSnapshot); in between the screen plays its preview in it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/value/value.h"
#include "toolkit/core/view.h"

namespace quibs {

struct CreateQuibBody : toolkit::StatefulView {
  // "record" or "upload"; an edit passes "record".
  std::string mode = "record";
  // The quib being edited (a copy the route made); none for a new quib.
  std::optional<engine::Value> quib;
  toolkit::Key key;

  std::shared_ptr<toolkit::ViewStateBase> createState() const;
};

// The longest quib, in whole seconds.
inline constexpr int kMaxQuibSeconds = 120;

}  // namespace quibs
