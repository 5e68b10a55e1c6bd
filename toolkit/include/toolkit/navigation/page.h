// toolkit::Page: the description of one route of a Navigator built from a
// list of pages (the router builds its navigators so). Across rebuilds a
// page with the same key keeps its route, and with it the state of what it
// shows; a page with a new key gets a new route.
//
//   Navigator{.pages = {Page{.child = Home{}, .key = "home"},
//                       Page::noTransition(Details{.id = id}, "details")},
//             .onPopPage = ...}
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/async/event_loop.h"
#include "engine/value/value.h"
#include "toolkit/core/view.h"

namespace toolkit {

inline constexpr engine::Duration kPageTransitionDuration = std::chrono::milliseconds(300);

struct Page {
  std::string name;
  engine::Value arguments;
  ViewRef child;
  // Zero: the page appears and goes without a transition.
  engine::Duration transitionDuration = kPageTransitionDuration;
  // Default: transitionDuration.
  std::optional<engine::Duration> reverseTransitionDuration;
  // Pages without a key match the page at the same place.
  std::string key;

  static Page noTransition(ViewRef child, std::string key = {}, std::string name = {}) {
    return Page{.name = std::move(name), .child = std::move(child), .transitionDuration = {}, .key = std::move(key)};
  }
};

}  // namespace toolkit
