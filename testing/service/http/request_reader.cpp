/*
 * Turns an httplib request into a Call's form, params and files. readRequest picks the reader by
 * method and content type: GET reads the query, a multipart form goes to readMultipart, and any
 * other request goes to readJson. A form that the action's allowedForms bits exclude gets 405 or
 * 415 before anything is read. Only when the chosen reader succeeds does checkTexts vet the
 * params, so the first error found is the one answered.
 */
#include "http/request_reader.h"

#include "util/text.h"

namespace quibs_service {

namespace {

Reply badRequest(const std::string& text, int status = 400) { return Reply::error(text, status); }

std::optional<Reply> readQuery(const httplib::Request& request, Call& call) {
  call.form = Form::query;
  for (const auto& [key, value] : request.params) call.params.emplace(key, value);  // the first value wins
  return std::nullopt;
}

std::optional<Reply> readJson(const httplib::Request& request, Call& call) {
  call.form = Form::json;
  // Lower-cased and matched by prefix, so "Application/JSON; charset=utf-8" passes.
  const std::string type = lowerAscii(request.get_header_value("Content-Type"));
  if (!startsWith(type, "application/json")) return badRequest("Content-Type must be application/json", 415);
  // A body of only whitespace is no error: the call simply has no params.
  if (trim(request.body).empty()) return std::nullopt;
  Json body = Json::parse(request.body, nullptr, /*allow_exceptions=*/false);
  if (body.is_discarded()) return badRequest("The body is not JSON");
  if (!body.is_object()) return badRequest("The body must be a JSON object");
  for (const auto& [key, value] : body.items()) {
    // Numbers, booleans, null, arrays and nested objects are all refused, not converted.
    if (!value.is_string()) return badRequest("Parameter `" + key + "` must be text");
    call.params.emplace(key, value.get<std::string>());
  }
  return std::nullopt;
}

std::optional<Reply> readMultipart(const httplib::Request& request, const Options& options, Call& call) {
  call.form = Form::multipart;
  size_t files = 0;
  for (const auto& [name, part] : request.files) {
    // A part without a file name is an ordinary field and does not count towards maxFiles.
    if (part.filename.empty()) {
      call.params.emplace(name, part.content);
      continue;
    }
    // With maxFiles 2 the third file fails here; the two already pushed stay in call.files.
    if (++files > options.maxFiles)
      return badRequest("Too many files (at most " + std::to_string(options.maxFiles) + ")");
    call.files.push_back({name, part.filename, part.content_type, part.content});
  }
  return std::nullopt;
}

}  // namespace

// Texts are stored and sent back in JSON, which must be UTF-8.
std::optional<Reply> checkTexts(const Call& call) {
  for (const auto& [key, value] : call.params) {
    if (!validUtf8(key) || !validUtf8(value)) return badRequest("Parameters must be UTF-8 text");
  }
  return std::nullopt;
}

ReadResult readRequest(const httplib::Request& request, unsigned allowedForms, const Options& options, Call& call) {
  std::optional<Reply> error;
  if (request.method == "GET") {
    if (!(allowedForms & kQuery)) return {badRequest("Use POST for " + call.module + "/" + call.action, 405)};
    error = readQuery(request, call);
  } else if (request.is_multipart_form_data()) {
    if (!(allowedForms & kMultipart)) return {badRequest("A multipart form is not accepted here", 415)};
    error = readMultipart(request, options, call);
  } else {
    // Any non-GET request that is not a multipart form lands here. If the action takes multipart,
    // the client is told to send one (415); otherwise GET is what is left (405).
    if (!(allowedForms & kJson)) {
      return {badRequest(
          (allowedForms & kMultipart) ? "Send a multipart form" : "Use GET for " + call.module + "/" + call.action,
          (allowedForms & kMultipart) ? 415 : 405)};
    }
    error = readJson(request, call);
  }
  if (!error) error = checkTexts(call);
  return {error};
}

}  // namespace quibs_service
