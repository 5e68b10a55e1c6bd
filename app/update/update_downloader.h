// UpdateDownloader: fetches one offered installer (a direct offer with a
// digest), checks it against the offer's SHA-256 and opens it with the
// system. The update sheet makes one on the first "Download" and keeps it
// while it is open.
//
//   auto downloader = std::make_shared<UpdateDownloader>(offer, read<AppHttp>(context).transport(),
//                                                        read<SystemOpeners>(context).startInstaller);
//   unawaited(downloader->start());   // stage: downloading → verifying → ready (or failed)
//   if (co_await downloader->install()) ...
//   downloader->dispose();            // the sheet closed
//
// The file goes to the user's download folder (the application-support
// folder when there is none) under installerFileName(), made free of any
// file already there (freeFileIn): the downloader overwrites or deletes only
// files it wrote itself. The body is streamed to "<file>.part" and renamed
// once whole (HttpClient::download), then read back through SHA-256; a file
// that fails, does not match or is cancelled before it was verified is
// removed, so only a verified installer is ever left behind.
//
// install() starts the verified file itself through `startInstaller` (the
// system's: engine::startInstaller, by its full path, its digest taken again
// right before the start), never through the openers of addresses and
// files, which refuse programs.
//
// The request goes straight to the offer's address: no headers of the
// service, no time limit, no offline prompt; the body may be at most the
// offer's size when it states one. Failures show only as the failed stage
// (and a debug line). After dispose() no stage or progress is published.
// UI thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/async/future.h"
#include "engine/async/observable.h"
#include "engine/net/http_client.h"
#include "engine/net/http_transport.h"
#include "services/utils/system_openers.h"
#include "update/app_update.h"

namespace quibs {

enum class UpdateStage { idle, downloading, verifying, ready, failed };

class UpdateDownloader : public std::enable_shared_from_this<UpdateDownloader> {
 public:
  UpdateDownloader(AppUpdate update, std::shared_ptr<engine::HttpTransport> transport, InstallerStarter startInstaller);
  ~UpdateDownloader();
  UpdateDownloader(const UpdateDownloader&) = delete;
  UpdateDownloader& operator=(const UpdateDownloader&) = delete;

  const AppUpdate update;
  engine::Observable<UpdateStage> stage{UpdateStage::idle};
  // While downloading, the fraction received (of the reply's length, else
  // the offer's size), or -1 when neither is known; 1 once verified.
  engine::Observable<double> progress{0.0};
  // The verified installer; set with the ready stage.
  std::optional<std::filesystem::path> savedPath;

  // One download from the beginning; nothing while downloading or
  // verifying. A file this downloader saved before is deleted first.
  engine::Future<void> start();
  // Starts the verified installer; false when there is none, it changed
  // since, or the system refused.
  engine::Future<bool> install();
  // Stops a running download (its partial file goes) and publishes nothing
  // more.
  void dispose();

 private:
  // The folder the installer goes to.
  static std::filesystem::path downloadDir();
  // Whether `file`'s SHA-256 is the offer's, letter case aside.
  engine::Future<bool> matchesHash(std::filesystem::path file) const;
  // Publishes unless disposed.
  void setStage(UpdateStage next);
  void setProgress(double fraction);

  std::shared_ptr<engine::HttpTransport> transport_;
  InstallerStarter startInstaller_;
  std::unique_ptr<engine::HttpClient> client_;
  bool cancelled_ = false;
};

}  // namespace quibs
