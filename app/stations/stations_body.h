// StationsBody: the page of the Stations tab ("/stations"): stations as
// tiles in three lists, All (the service's list for the interface's
// language), My (the signed-in user's own, each with Edit and Delete) and
// Subscriptions.
//
//   StationsBody{}
//
// - Loads the three lists together on its first build, whenever the
//   signed-in value changes (signing out returns to All), on return from a
//   station page, after a save in the editor or a delete, and on a pull
//   (which keeps the lists when it fails). A failed load shows three empty
//   lists. Signed out there is only All: no tabs, no "New Station".
// - Own tiles: the visibility and the quib count, a menu with Edit (the
//   whole station fetched first, then the editor) and Delete (confirmed; a
//   refusal is told in an alert). Other tiles: the owner and the subscriber
//   count. A tile opens "/station/" + its short_url (its id without one).
#pragma once

#include <memory>

#include "toolkit/core/view.h"

namespace quibs {

struct StationsBody : toolkit::StatefulView {
  toolkit::Key key;

  std::shared_ptr<toolkit::ViewStateBase> createState() const;
};

}  // namespace quibs
