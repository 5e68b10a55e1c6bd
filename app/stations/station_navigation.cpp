/*
 * Uses the router from the context: pops with true when something is below, otherwise goes to
 * "/stations".
 */
#include "stations/station_navigation.h"

#include "toolkit/navigation/router.h"

namespace quibs {

void closeWithChange(toolkit::BuildContext& context) {
  toolkit::Router& router = toolkit::Router::of(context);
  if (router.canPop()) {
    router.pop(true);
  } else {
    router.go("/stations");
  }
}

}  // namespace quibs
