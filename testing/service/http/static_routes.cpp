/*
 * Registers GET routes that answer with files and a JSON index rather than module/action calls. A
 * quib route takes the id from the path and uses filesOf to copy the quib's file fields out of the
 * store under its lock. It then produces the bytes with the lock released, either generated by
 * MediaLibrary from seeds or read from the uploads folder. File bodies go through writeFile with
 * the request; the default artwork and the index go through writeReply.
 */
#include "http/static_routes.h"

#include "http/byte_range.h"
#include "http/dispatcher.h"
#include "media/installer.h"
#include "media/sniff.h"
#include "store/queries.h"
#include "store/records.h"

namespace quibs_service {

namespace {

// What is needed to produce a quib's file, copied out under the lock so the
// (slower) producing runs without it.
struct QuibFiles {
  bool found = false;
  std::string audioFile, audioExtension, cover, coverFile;
  uint64_t synthSeed = 0, coverSeed = 0;
  int synthStyle = 0, durationMs = 0;
};

QuibFiles filesOf(ServiceContext& context, const std::string& id) {
  auto lock = context.store.lock();
  const Quib* quib = context.store.quib(id);
  // An unknown id gives a QuibFiles with found false, which each route turns into 404.
  if (quib == nullptr) return {};
  return {true,
          quib->audioFile,
          quib->audioExtension,
          quib->cover,
          quib->coverFile,
          quib->synthSeed,
          quib->coverSeed,
          quib->synthStyle,
          quib->durationMs};
}

void writeNotFound(httplib::Response& response) { writeReply(Reply::error("Not found", 404), response); }

void serveAudio(ServiceContext& context, const httplib::Request& request, httplib::Response& response) {
  const QuibFiles files = filesOf(context, request.matches[1]);
  // matches[1] is the numeric id and matches[2] the extension. The extension asked for must equal
  // the stored one, so a quib stored as mp3 is not served under .wav.
  if (!files.found || files.audioExtension != request.matches[2]) return writeNotFound(response);
  // With no upload on record, the audio is synthesized from the quib's seeds, style and duration
  // and sent as audio/wav.
  if (files.audioFile.empty()) {
    writeFile(request, context.media.synthesizedWav(files.synthSeed, files.synthStyle, files.durationMs), "audio/wav",
              response);
    return;
  }
  auto bytes = context.media.readUpload(files.audioFile);
  if (!bytes) return writeNotFound(response);
  writeFile(request, std::move(*bytes), mediaTypeOf(files.audioExtension), response);
}

// Any version of a quib's cover path gives its present cover.
void serveCover(ServiceContext& context, const httplib::Request& request, httplib::Response& response) {
  const QuibFiles files = filesOf(context, request.matches[1]);
  if (!files.found) return writeNotFound(response);
  if (files.cover == "generated") {
    writeFile(request, context.media.pictureJpeg(MediaLibrary::Picture::cover, files.coverSeed), "image/jpeg",
              response);
    return;
  }
  // Only the cover values "generated" and "file" have bytes; any other value gives 404.
  auto bytes = files.cover == "file" ? context.media.readUpload(files.coverFile) : std::nullopt;
  if (!bytes) return writeNotFound(response);
  auto kind = sniffImage(*bytes);
  // The type comes from the bytes, not from the path's extension; unrecognised bytes go out as
  // application/octet-stream.
  const std::string type = kind ? kind->mediaType : "application/octet-stream";
  writeFile(request, std::move(*bytes), type, response);
}

void serveInstaller(ServiceContext& context, const httplib::Request& request, httplib::Response& response) {
  std::string version;
  {
    auto lock = context.store.lock();
    // Mode and version are read under the store lock, and the installer is built after the lock is
    // released. Outside the direct channel there is no download.
    if (context.update.mode != "direct") return writeNotFound(response);
    version = context.update.version;
  }
  Installer installer = makeInstaller(version);
  // The name compared is the sanitized one that makeInstaller builds, so a request must use that
  // exact name. The installer is generated again on every request.
  if (request.matches[1] != installer.fileName) return writeNotFound(response);
  writeFile(request, std::move(installer.bytes), "application/octet-stream", response);
}

void serveIndex(const ActionTable& table, const httplib::Request& request, httplib::Response& response) {
  const std::string base = Dispatcher::baseUrlOf(request);
  Json actions = Json::array();
  for (const auto& [key, action] : table.all()) actions.push_back(key.first + "/" + key.second);
  writeReply(Reply::ok({{"service", "quibs-service"},
                        {"feed", base + "Quibs/Feed"},
                        {"control", base + "__control/state"},
                        {"actions", actions}}),
             response);
}

}  // namespace

void addStaticRoutes(httplib::Server& server, ServiceContext& context, const ActionTable& table) {
  // These handlers capture context and table by reference, so both must outlive the server.
  server.Get("/static/images/default_artwork.jpg", [&context](const httplib::Request&, httplib::Response& response) {
    writeReply(Reply::bytes(context.media.defaultArtworkJpeg(Shade::light), "image/jpeg"), response);
  });
  server.Get("/static/images/default_artwork_inversed.jpg",
             [&context](const httplib::Request&, httplib::Response& response) {
               writeReply(Reply::bytes(context.media.defaultArtworkJpeg(Shade::dark), "image/jpeg"), response);
             });
  server.Get(R"(/media/audio/([0-9]+)\.([a-z0-9]+))",
             [&context](const httplib::Request& request, httplib::Response& response) {
               serveAudio(context, request, response);
             });
  server.Get(R"(/media/covers/([0-9]+)-v[0-9]+\.[a-z]+)",
             [&context](const httplib::Request& request, httplib::Response& response) {
               serveCover(context, request, response);
             });
  server.Get(R"(/downloads/([A-Za-z0-9._-]+))",
             [&context](const httplib::Request& request, httplib::Response& response) {
               serveInstaller(context, request, response);
             });
  server.Get("/", [&table](const httplib::Request& request, httplib::Response& response) {
    serveIndex(table, request, response);
  });
}

}  // namespace quibs_service
