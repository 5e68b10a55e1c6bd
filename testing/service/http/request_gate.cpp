/*
 * Limits request bodies on an httplib server. A pre-routing handler refuses a declared
 * Content-Length above the limit and clears the library's parsed ranges; readingBodyWithin wraps a
 * handler so the body is read through the content reader and reading stops at the limit. Each
 * refusal leaves the rest of the body unread, so it asks for the connection to close after the
 * reply.
 */
#include "http/request_gate.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "http/connection_stream.h"
#include "http/dispatcher.h"

namespace quibs_service {

namespace {

// The rest of the body stays unread, so the connection cannot carry another
// request.
void refuseAndClose(const Reply& reply, httplib::Response& response) {
  writeReply(reply, response);
  response.set_header("Connection", "close");
  ConnectionStream::closeAfterReply();
}

Reply tooLarge(std::size_t limit) {
  return Reply::error("The body is too large (at most " + std::to_string(limit) + " bytes)", 413);
}

struct ReadBody {
  bool complete = false;
  bool overLimit = false;
};

ReadBody readPlain(const httplib::ContentReader& reader, std::size_t limit, std::string& body) {
  ReadBody result;
  result.complete = reader([&](const char* data, std::size_t size) {
    // Comparing against limit - body.size() cannot overflow, since the body never grows past the
    // limit; e.g. limit 10, 8 read, a 3-byte chunk is refused.
    if (size > limit - body.size()) {
      result.overLimit = true;
      return false;
    }
    body.append(data, size);
    return true;
  });
  return result;
}

ReadBody readMultipart(const httplib::ContentReader& reader, std::size_t limit, httplib::MultipartFormDataMap& files) {
  ReadBody result;
  std::vector<httplib::MultipartFormData> parts;
  std::size_t total = 0;
  result.complete = reader(
      [&](const httplib::MultipartFormData& part) {
        // Each part header starts a new part; data chunks then append to the newest part.
        parts.push_back(part);
        return true;
      },
      [&](const char* data, std::size_t size) {
        // Data before any part header stops reading without counting as over the limit, so it ends
        // as "could not be read". The total counts part contents only.
        if (parts.empty() || size > limit - total) {
          result.overLimit = !parts.empty();
          return false;
        }
        total += size;
        parts.back().content.append(data, size);
        return true;
      });
  // MultipartFormDataMap is a multimap, so parts sharing a name are all kept.
  for (auto& part : parts) files.emplace(part.name, std::move(part));
  return result;
}

}  // namespace

std::optional<Reply> checkDeclaredLength(const httplib::Request& request, std::size_t limit) {
  if (!request.has_header("Content-Length")) return std::nullopt;
  const std::string value = request.get_header_value("Content-Length");
  // Signs, spaces and an empty value are all refused with 400.
  if (value.empty() || !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return Reply::error("Content-Length must be a whole number", 400);
  }
  // Leading zeros are stripped so the digits can be compared as text, which avoids overflow on
  // huge values; all zeros leave an empty string.
  const std::string digits = value.substr(std::min(value.find_first_not_of('0'), value.size()));
  const std::string most = std::to_string(limit);
  // Shorter wins, then lexical order at equal length; e.g. limit 1000 and "01001" become "1001"
  // against "1000", which is too large, while exactly the limit passes.
  if (digits.size() > most.size() || (digits.size() == most.size() && digits > most)) return tooLarge(limit);
  return std::nullopt;
}

void addRequestGate(httplib::Server& server, std::size_t limit) {
  server.set_pre_routing_handler([limit](const httplib::Request& request, httplib::Response& response) {
    // Requests without Content-Length pass here; only the wrapped reading limits them.
    if (auto refusal = checkDeclaredLength(request, limit)) {
      refuseAndClose(*refusal, response);
      return httplib::Server::HandlerResponse::Handled;
    }
    // The library would cut every reply, errors included, to the ranges
    // asked for, repeating the body once per range; the file routes read the
    // Range header themselves. The request is the library's own, not const;
    // only its handlers see it so.
    const_cast<httplib::Request&>(request).ranges.clear();
    // Unhandled lets routing go on to the matching handler.
    return httplib::Server::HandlerResponse::Unhandled;
  });
}

httplib::Server::HandlerWithContentReader readingBodyWithin(std::size_t limit, httplib::Server::Handler handler) {
  return [limit, handler = std::move(handler)](const httplib::Request& request, httplib::Response& response,
                                               const httplib::ContentReader& reader) {
    // The request is const, so the body or files are read into a copy, and the handler sees that
    // copy.
    httplib::Request whole = request;
    const ReadBody read = request.is_multipart_form_data() ? readMultipart(reader, limit, whole.files)
                                                           : readPlain(reader, limit, whole.body);
    // Over-limit is checked first, because a reader stopped by the limit also reports the body as
    // incomplete.
    if (read.overLimit) return refuseAndClose(tooLarge(limit), response);
    if (!read.complete) return refuseAndClose(Reply::error("The body could not be read", 400), response);
    handler(whole, response);
  };
}

}  // namespace quibs_service
