// Answers one module/action request: applies an armed fault, reads the
// request into a Call (checking its form), checks the access token, runs the
// action with the store locked, saves what changed and writes the reply.
#pragma once

#include <filesystem>
#include <string>

#include <httplib.h>

#include "control/fault_plan.h"
#include "control/request_log.h"
#include "http/action_table.h"

namespace quibs_service {

// The paths of module/action calls; the module and the action are the
// pattern's two groups.
inline constexpr const char* kActionPathPattern = R"(/([A-Za-z][A-Za-z0-9]*)/([A-Za-z][A-Za-z0-9]*))";

class Dispatcher {
 public:
  Dispatcher(const ActionTable& table, ServiceContext& context, FaultPlan& faults, RequestLog& log,
             std::filesystem::path statePath)
      : table_(table), context_(context), faults_(faults), log_(log), statePath_(std::move(statePath)) {}

  void handle(const httplib::Request& request, httplib::Response& response, const std::string& module,
              const std::string& action) const;

  // The address clients reach the service at, from the request's Host header.
  [[nodiscard]] static std::string baseUrlOf(const httplib::Request& request);

 private:
  // Applies a fault; answers true when the response is complete (or dropped).
  bool applyFault(const Fault& fault, const httplib::Request& request, httplib::Response& response) const;
  Reply run(const Action& action, Call& call, const httplib::Request& request) const;

  const ActionTable& table_;
  ServiceContext& context_;
  FaultPlan& faults_;
  RequestLog& log_;
  std::filesystem::path statePath_;
};

// Writes a reply into the server's response.
void writeReply(const Reply& reply, httplib::Response& response);

}  // namespace quibs_service
