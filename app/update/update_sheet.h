// The update sheet: one offer (AppUpdate) and what the user can do with it.
// A direct offer with a digest is downloaded, verified and installed in the
// sheet (UpdateDownloader, made on the first "Download" and kept while the
// sheet is open); any other offer's address is opened outside the app.
// Closing the sheet in any way disposes the downloader, stopping a download
// that still runs; a verified installer stays in the download folder.
#pragma once

#include <memory>

#include "engine/async/future.h"
#include "toolkit/core/view.h"
#include "update/app_update.h"
#include "update/update_downloader.h"

namespace quibs {

// The sheet's content. `downloader`: one already made for `update` (the
// gallery shows its stages so); none: made on the first "Download" on the
// app's HTTP transport.
struct UpdateSheetBody : toolkit::StatefulView {
  AppUpdate update;
  std::shared_ptr<UpdateDownloader> downloader;
  toolkit::Key key;

  std::shared_ptr<toolkit::ViewStateBase> createState() const;
};

// Opens the sheet for `update` (showAppModal, its default shape) and
// completes when it has closed.
[[nodiscard]] engine::Future<void> showUpdateSheet(toolkit::BuildContext& context, AppUpdate update);

}  // namespace quibs
