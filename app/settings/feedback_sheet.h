// The feedback sheet ("Report a problem"): anyone, signed in or not, sends a
// short message to the service's team, tagged with a kind ("bug", "idea",
// "other"; "bug" first chosen) and with the running app's diagnostics
// attached once they have been gathered.
//
// - Send is enabled while the message holds more than white space, and
//   sends it trimmed; a message sent before the diagnostics arrived goes
//   without them.
// - The sheet closes with the service's answer, then an alert says
//   "Thanks! Message sent" or that an error occurred (a refusal, a failed
//   request or a refused offline prompt alike). A sheet closed while its
//   message was on its way shows nothing.
// - Nothing of it survives the sheet: each opening starts with "bug", an
//   empty message and a fresh collection of diagnostics.
#pragma once

#include "engine/async/future.h"
#include "settings/report_diagnostics.h"
#include "toolkit/core/view.h"

namespace quibs {

// The form, showing and sending the diagnostics once `diagnostics`
// completes.
toolkit::ViewRef feedbackSheet(engine::Future<ReportDiagnostics> diagnostics);

// Opens the form with showAppModal (its default shape), gathering the
// diagnostics for the page shown at `context` and the language setting, and
// completes when the sheet has closed.
[[nodiscard]] engine::Future<void> showFeedbackSheet(toolkit::BuildContext& context);

}  // namespace quibs
