// SHA-256 from OpenSSL's libcrypto, opened on the first digest
// (DeferredLibrary): linked, libcrypto alone made the loader bind over 3,000
// symbols before main(), for a hash nothing computes before the first frame.
#include "engine/platform/sha256.h"

#include <openssl/evp.h>

#include <cassert>

#include "engine/error.h"
#include "engine/platform/deferred_library.h"

namespace engine {
namespace {

// The part of libcrypto's API a digest calls, looked up on first use.
struct Libcrypto {
  decltype(&EVP_MD_CTX_new) newContext;
  decltype(&EVP_MD_CTX_free) freeContext;
  decltype(&EVP_sha256) sha256;
  decltype(&EVP_DigestInit_ex) init;
  decltype(&EVP_DigestUpdate) update;
  decltype(&EVP_DigestFinal_ex) finish;
};

const Libcrypto& libcrypto() {
  static const Libcrypto functions = [] {
    // libcrypto.so.3: the soname of OpenSSL 3's stable ABI.
    static DeferredLibrary library("libcrypto.so.3");
    return Libcrypto{
        .newContext = library.function<decltype(Libcrypto::newContext)>("EVP_MD_CTX_new"),
        .freeContext = library.function<decltype(Libcrypto::freeContext)>("EVP_MD_CTX_free"),
        .sha256 = library.function<decltype(Libcrypto::sha256)>("EVP_sha256"),
        .init = library.function<decltype(Libcrypto::init)>("EVP_DigestInit_ex"),
        .update = library.function<decltype(Libcrypto::update)>("EVP_DigestUpdate"),
        .finish = library.function<decltype(Libcrypto::finish)>("EVP_DigestFinal_ex"),
    };
  }();
  return functions;
}

}  // namespace

struct Sha256::State {
  EVP_MD_CTX* context = nullptr;
  ~State() { libcrypto().freeContext(context); }
};

Sha256::Sha256() : state_(std::make_unique<State>()) {
  const Libcrypto& crypto = libcrypto();
  state_->context = crypto.newContext();
  if (state_->context == nullptr || crypto.init(state_->context, crypto.sha256(), nullptr) != 1) {
    throw Error("SHA-256 is not available");
  }
}

Sha256::~Sha256() = default;

void Sha256::update(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return;
  if (libcrypto().update(state_->context, bytes.data(), bytes.size()) != 1) throw Error("SHA-256 failed");
}

void Sha256::update(std::string_view bytes) {
  update(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::string Sha256::finishHex() {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (libcrypto().finish(state_->context, digest, &length) != 1) throw Error("SHA-256 failed");
  assert(length == 32);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(length * 2);
  for (unsigned int i = 0; i < length; ++i) {
    hex.push_back(kHex[digest[i] >> 4]);
    hex.push_back(kHex[digest[i] & 0x0F]);
  }
  return hex;
}

}  // namespace engine
