/*
 * Runs one download of an offered installer. start() streams it through an HttpClient into a free
 * file and checks its SHA-256; on a match it records the file in savedPath along with the ready
 * stage. install() hands that file to the injected starter. The cancelled_ flag that dispose()
 * sets silences every later stage and progress update, and each coroutine holds a shared pointer
 * to the object so it outlives its awaits.
 */
#include "update/update_downloader.h"

#include <cctype>
#include <string>
#include <system_error>
#include <utility>

#include "engine/debug.h"
#include "engine/error.h"
#include "engine/platform/folders.h"
#include "engine/platform/sha256.h"
#include "update/installer_name.h"

namespace quibs {
namespace {

std::string lowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

void removeQuietly(const std::filesystem::path& file) {
  std::error_code ignored;  // nothing more can be done about a file that will not go
  std::filesystem::remove(file, ignored);
}

}  // namespace

UpdateDownloader::UpdateDownloader(AppUpdate update, std::shared_ptr<engine::HttpTransport> transport,
                                   InstallerStarter startInstaller)
    : update(std::move(update)), transport_(std::move(transport)), startInstaller_(std::move(startInstaller)) {}

UpdateDownloader::~UpdateDownloader() = default;

void UpdateDownloader::setStage(UpdateStage next) {
  if (!cancelled_) stage.set(next);
}

void UpdateDownloader::setProgress(double fraction) {
  if (!cancelled_) progress.set(fraction);
}

std::filesystem::path UpdateDownloader::downloadDir() {
  try {
    // A missing folder and a failure to find one both end in the application-support folder.
    if (auto folder = engine::downloadsFolder()) return *folder;
  } catch (...) {
    // The application-support folder instead, below.
  }
  return engine::applicationSupportFolder();
}

engine::Future<bool> UpdateDownloader::matchesHash(std::filesystem::path file) const {
  const std::string digest = co_await engine::sha256OfFile(std::move(file));
  co_return digest == lowerCase(update.sha256);
}

engine::Future<void> UpdateDownloader::start() {
  // Restarts are allowed from idle, ready and failed; after dispose() nothing starts.
  if (cancelled_ || stage.value() == UpdateStage::downloading || stage.value() == UpdateStage::verifying) co_return;
  auto self = shared_from_this();
  setStage(UpdateStage::downloading);
  setProgress(0.0);
  // exchange empties savedPath before the old file is deleted, so no stale path stays visible.
  if (savedPath) removeQuietly(*std::exchange(savedPath, std::nullopt));

  std::optional<std::filesystem::path> file;
  std::exception_ptr failure;
  try {
    file = freeFileIn(downloadDir(), installerFileName(update.url, update.version));
    client_ = std::make_unique<engine::HttpClient>(transport_);
    engine::HttpRequest request{.url = update.url};
    if (update.size >= 1) request.maxBodyBytes = update.size;
    const double offered = static_cast<double>(update.size);
    auto download = client_->download(std::move(request), *file, [this, offered](const engine::DownloadProgress& got) {
      const double total = got.total ? static_cast<double>(*got.total) : offered;
      // With neither the reply's length nor the offer's size known, -1 tells the sheet the
      // fraction is unknown; 512 of 2048 bytes gives 0.25.
      setProgress(total >= 1 ? static_cast<double>(got.received) / total : -1.0);
    });
    const engine::HttpDownloadResult result = co_await download.result();
    if (result.status != 200) throw engine::Error("HTTP " + std::to_string(result.status));
    if (!cancelled_) {
      setStage(UpdateStage::verifying);
      const bool matches = co_await matchesHash(*file);
      if (!matches) throw engine::Error("sha256 mismatch");
      if (!cancelled_) {
        // Moving the path out of `file` keeps the cleanup below from deleting the verified
        // installer.
        savedPath = std::exchange(file, std::nullopt);
        setProgress(1.0);
        setStage(UpdateStage::ready);
      } else {
        // Verified, though nobody waits for it any more: as good as any
        // installer the user keeps.
        file.reset();
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  // Whatever is still at `file` is this run's and unverified.
  if (file) removeQuietly(*file);
  if (failure) {
    engine::debugPrint("UpdateDownloader: " + engine::describeException(failure));
    setStage(UpdateStage::failed);
  }
  // The client is closed and dropped however the run ends, so a later start() builds a fresh one.
  if (client_) client_->close();
  client_.reset();
}

engine::Future<bool> UpdateDownloader::install() {
  if (!savedPath || stage.value() != UpdateStage::ready) co_return false;
  auto self = shared_from_this();
  try {
    co_return co_await startInstaller_(*savedPath, update.sha256);
  } catch (...) {
    engine::debugPrint("UpdateDownloader.install: " + engine::describeException(std::current_exception()));
    co_return false;
  }
}

void UpdateDownloader::dispose() {
  cancelled_ = true;
  // cancelled_ is set before the close, so anything the interrupted download would publish
  // afterwards is suppressed.
  if (client_) client_->close();
}

}  // namespace quibs
