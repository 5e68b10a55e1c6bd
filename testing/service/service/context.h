// What route handlers work with: the store and the services around it. The
// dispatcher holds the store's lock while a handler runs, which also guards
// the sign-in desk, the token service and the update offer.
#pragma once

#include <string>

#include "auth/sign_in_desk.h"
#include "auth/token_service.h"
#include "media/media_library.h"
#include "service/clock.h"
#include "service/options.h"
#include "store/data_store.h"

namespace quibs_service {

// The update the App/Version call offers.
struct UpdateOffer {
  std::string mode = "none";  // none, store, direct
  std::string version;
  std::string notes;
  std::string url;     // empty: made from the service's address
  std::string sha256;  // direct: empty means the installer's real digest
};

struct ServiceContext {
  DataStore& store;
  MediaLibrary& media;
  SignInDesk& desk;
  TokenService& tokens;
  const Options& options;
  Clock& clock;
  UpdateOffer& update;
};

}  // namespace quibs_service
