// Each file of routes/ registers the actions of one module.
#pragma once

#include "http/action_table.h"

namespace quibs_service {

// Each registrar adds its module's actions to the shared table through table.add, as the ones for
// quib writes, search, sign-in and stations do.
void addQuibRoutes(ActionTable& table);
void addQuibWriteRoutes(ActionTable& table);
void addTagRoutes(ActionTable& table);
void addCommentRoutes(ActionTable& table);
void addSearchRoutes(ActionTable& table);
void addStationRoutes(ActionTable& table);
void addSignInRoutes(ActionTable& table);
void addProfileRoutes(ActionTable& table);
void addAccountRoutes(ActionTable& table);
void addNotificationRoutes(ActionTable& table);
void addMiscRoutes(ActionTable& table);  // Feedback, Reports, App

// Calls each of the eleven registrars once, in declaration order. A single call fills the table
// with every module's actions.
inline void addAllRoutes(ActionTable& table) {
  addQuibRoutes(table);
  addQuibWriteRoutes(table);
  addTagRoutes(table);
  addCommentRoutes(table);
  addSearchRoutes(table);
  addStationRoutes(table);
  addSignInRoutes(table);
  addProfileRoutes(table);
  addAccountRoutes(table);
  addNotificationRoutes(table);
  addMiscRoutes(table);
}

}  // namespace quibs_service
