// One call of a module/action as the routes see it: its parameters as texts
// (from the query, the JSON body or the multipart form), its uploaded files
// and the signed-in identity; and the reply a route gives back.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace quibs_service {

using Json = nlohmann::json;

enum class Form { query, json, multipart };

struct UploadedFile {
  std::string field, fileName, contentType, data;
};

struct Call {
  std::string module, action;
  Form form = Form::query;
  std::map<std::string, std::string> params;
  std::vector<UploadedFile> files;
  std::string userId;     // empty: signed out
  std::string sessionId;  // the session of the access token
  std::string baseUrl;    // "http://host:port/"
  std::string userAgent, remoteAddr;
  std::string refreshToken;  // the X-Refresh-Token header
  int64_t now = 0;

  [[nodiscard]] bool has(const std::string& key) const { return params.count(key) > 0; }
  [[nodiscard]] std::string get(const std::string& key, const std::string& fallback = "") const {
    auto it = params.find(key);
    return it == params.end() ? fallback : it->second;
  }
  // A whole number parameter, clamped to [low, high]; `fallback` when missing or not a number.
  [[nodiscard]] int64_t number(const std::string& key, int64_t fallback, int64_t low, int64_t high) const;
  [[nodiscard]] const UploadedFile* file(const std::string& field) const {
    for (const auto& f : files) {
      if (f.field == field) return &f;
    }
    return nullptr;
  }
};

// A route's answer: a JSON body, or raw bytes when `contentType` is set.
struct Reply {
  int status = 200;
  Json body = Json::object();
  std::string raw;
  std::string contentType;

  static Reply json(Json body, int status = 200) {
    Reply r;
    r.status = status;
    r.body = std::move(body);
    return r;
  }
  // {"success": true} with the members of `extra`.
  static Reply ok(Json extra = Json::object()) {
    extra["success"] = true;
    return json(std::move(extra));
  }
  static Reply data(Json payload) { return ok({{"data", std::move(payload)}}); }
  // A refusal the app reads: {"success": false, "message": code}.
  static Reply refuse(const std::string& message, int status = 200) {
    return json({{"success", false}, {"message", message}}, status);
  }
  // A failure the app turns into "API error: …": {"success": false, "error": text}.
  static Reply error(const std::string& text, int status) {
    return json({{"success", false}, {"error", text}}, status);
  }
  static Reply bytes(std::string data, std::string contentType) {
    Reply r;
    r.raw = std::move(data);
    r.contentType = std::move(contentType);
    return r;
  }
};

}  // namespace quibs_service
