/*
 * Makes SHA-256 digests and random strings with OpenSSL. Both go through a lowercase hex helper
 * that writes two digits per byte. randomDigits instead maps each random byte to one decimal
 * digit. A failure in OpenSSL throws std::runtime_error.
 */
#include "util/digest.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace quibs_service {

namespace {

std::string hex(const unsigned char* data, size_t size) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (size_t i = 0; i < size; ++i) {
    out += kDigits[data[i] >> 4];
    out += kDigits[data[i] & 15];
  }
  return out;
}

std::vector<unsigned char> randomBytes(size_t count) {
  std::vector<unsigned char> bytes(count);
  // A count of zero skips RAND_bytes and yields an empty vector. A count above INT_MAX does not
  // fit the cast.
  if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
    throw std::runtime_error("random generator failed");
  }
  return bytes;
}

}  // namespace

std::string sha256Hex(std::string_view data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  if (EVP_Digest(data.data(), data.size(), digest, &size, EVP_sha256(), nullptr) != 1) {
    throw std::runtime_error("sha256 failed");
  }
  // The size EVP reports is used, 32 bytes for SHA-256, giving 64 hex characters.
  return hex(digest, size);
}

std::string randomHex(size_t bytes) {
  auto random = randomBytes(bytes);
  return hex(random.data(), random.size());
}

std::string randomDigits(size_t digits) {
  auto random = randomBytes(digits);
  std::string out;
  // Each digit uses one random byte taken mod 10. For example, byte 237 gives '7'.
  for (unsigned char b : random) out += static_cast<char>('0' + b % 10);
  return out;
}

}  // namespace quibs_service
