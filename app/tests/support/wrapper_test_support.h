// Reading back what the API wrappers sent: the path, the parameters as the
// service receives them (query, JSON body or form fields, in order) and the
// files of an upload.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/value/json.h"
#include "support/api_test_base.h"

namespace quibs::testing {

using Params = std::vector<std::pair<std::string, std::string>>;

struct FilePart {
  std::string field;
  std::string fileName;
  std::string content;
  bool operator==(const FilePart&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const FilePart& part) {
  return out << part.field << "=" << part.fileName << "(" << part.content << ")";
}

// "Quibs/Feed" of "https://api.test/Quibs/Feed?limit=15".
inline std::string pathOf(const SentRequest& sent) {
  const std::string base = "https://api.test/";
  std::string url = sent.url.substr(0, sent.url.find('?'));
  return url.starts_with(base) ? url.substr(base.size()) : url;
}

namespace detail {

inline std::string formDecode(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

inline std::string between(const std::string& text, const std::string& open, std::size_t from = 0) {
  const auto start = text.find(open, from);
  if (start == std::string::npos) return {};
  const auto end = text.find('"', start + open.size());
  return text.substr(start + open.size(), end - start - open.size());
}

struct Part {
  std::string name;
  bool isFile = false;
  std::string fileName;
  std::string content;
};

// The parts of a multipart body, in order.
inline std::vector<Part> multipartParts(const std::string& body) {
  std::vector<Part> parts;
  const auto firstLine = body.find("\r\n");
  if (!body.starts_with("--") || firstLine == std::string::npos) return parts;
  const std::string delimiter = "\r\n" + body.substr(0, firstLine);
  std::size_t at = firstLine + 2;
  for (;;) {
    const auto headEnd = body.find("\r\n\r\n", at);
    const auto next = body.find(delimiter, at);
    if (headEnd == std::string::npos || next == std::string::npos) break;
    const std::string head = body.substr(at, headEnd - at);
    Part part;
    part.name = between(head, "name=\"");
    part.isFile = head.find("filename=\"") != std::string::npos;
    part.fileName = between(head, "filename=\"");
    part.content = body.substr(headEnd + 4, next - headEnd - 4);
    parts.push_back(std::move(part));
    at = next + delimiter.size();
    if (body.compare(at, 2, "--") == 0) break;
    at += 2;  // the line break after the delimiter
  }
  return parts;
}

inline bool isMultipart(const SentRequest& sent) { return sent.body.starts_with("--"); }

}  // namespace detail

// GET: the query, decoded; POST: the JSON body's members (texts);
// an upload: its text fields.
inline Params paramsOf(const SentRequest& sent) {
  Params params;
  if (sent.method == engine::HttpMethod::get) {
    const auto q = sent.url.find('?');
    if (q == std::string::npos) return params;
    std::string_view query(sent.url);
    query.remove_prefix(q + 1);
    while (!query.empty()) {
      const auto amp = query.find('&');
      const std::string_view pair = query.substr(0, amp);
      const auto eq = pair.find('=');
      params.emplace_back(detail::formDecode(pair.substr(0, eq)),
                          eq == std::string_view::npos ? "" : detail::formDecode(pair.substr(eq + 1)));
      if (amp == std::string_view::npos) break;
      query.remove_prefix(amp + 1);
    }
    return params;
  }
  if (detail::isMultipart(sent)) {
    for (const auto& part : detail::multipartParts(sent.body)) {
      if (!part.isFile) params.emplace_back(part.name, part.content);
    }
    return params;
  }
  const engine::Value body = engine::parseJson(sent.body);
  for (const auto& [key, value] : *body.asMap()) params.emplace_back(key, value.toText());
  return params;
}

// The file parts of an upload, in order.
inline std::vector<FilePart> filesOf(const SentRequest& sent) {
  std::vector<FilePart> files;
  for (const auto& part : detail::multipartParts(sent.body)) {
    if (part.isFile) files.push_back({part.name, part.fileName, part.content});
  }
  return files;
}

// The fixture of the wrappers' tests: ApiTestBase with short ways to script
// replies and to read back the last request.
class WrapperTest : public ApiTestBase {
 protected:
  // Every request to `path` is answered with this JSON body (status 200).
  void reply(const std::string& path, std::string json) {
    transport->answerOnly(path, FakeReply{200, std::move(json)});
  }
  // Every request to `path` finds no connection.
  void refuseConnection(const std::string& path) {
    transport->answerOnly(path, engine::Error("Connection refused", engine::Error::Kind::socket));
  }
  const SentRequest& last() const { return transport->sent().back(); }
  Params lastParams() const { return paramsOf(last()); }

  // The failure message of a completed future.
  template <class T>
  static std::string failureOf(const engine::Future<T>& f) {
    const engine::Error* e = engine::asError(f.error());
    return e ? e->message() : std::string(f.hasError() ? "(not an engine::Error)" : "(no failure)");
  }
  // Runs the loop until idle and gives the failure message of `f`.
  template <class T>
  std::string settleFailure(const engine::Future<T>& f) {
    loop.runUntilIdle();
    EXPECT_TRUE(f.isCompleted());
    return failureOf(f);
  }
};

}  // namespace quibs::testing
