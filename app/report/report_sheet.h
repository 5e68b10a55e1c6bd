// The report sheet: a signed-in user tells the moderators what is wrong with
// a quib, a comment, a user or a station. One of seven reasons must be
// picked; a comment of up to 500 characters may be added. The sheet closes
// after the service's answer, then an alert says whether the report went
// through. Nothing of it survives the sheet: each opening starts empty.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/async/future.h"
#include "toolkit/core/view.h"

namespace quibs {

// The reasons the form offers, in the order it lists them, as the service
// and the `report_reason` message name them.
inline constexpr std::array<std::string_view, 7> kReportReasons = {
    "spam", "abuse", "child_safety", "explicit", "copyright", "misinformation", "other"};

// The form for one entity, as the modal shows it. `entityType` is sent as it
// is: "quib", "comment", "user" or "station"; `entityId` is the record's id
// in its text form.
toolkit::ViewRef reportSheet(std::string entityType, std::string entityId);

// Signed in: opens the form with showAppModal (its default shape) and
// completes when the sheet has closed. Signed out: opens the sign-in sheet
// without waiting for it and completes at once; the report is not taken up
// again after a sign-in.
[[nodiscard]] engine::Future<void> showReportSheet(toolkit::BuildContext& context, std::string entityId,
                                                   std::string entityType);

}  // namespace quibs
