// The share backend on Windows. The system's share dialog is reached only
// through the Windows Runtime's DataTransferManager, which a desktop
// program built with MinGW-w64 has no headers or bindings for (and Wine
// has none at all), so there is no share to call: every request answers
// "unavailable" at once (engine::ShareStatus::unavailable for the app).
#include "share_backend.h"

namespace share {
namespace {

class WindowsShareBackend final : public ShareBackend {
 public:
  void show(const ShareContent&, std::function<void(ShareOutcome)> done) override { done(ShareOutcome::unavailable); }
};

}  // namespace

std::unique_ptr<ShareBackend> makeSystemShareBackend() { return std::make_unique<WindowsShareBackend>(); }

}  // namespace share
