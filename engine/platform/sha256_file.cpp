#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/error.h"
#include "engine/platform/sha256.h"
#include "platform/platform_worker.h"

namespace engine {

std::string sha256Hex(std::string_view bytes) {
  Sha256 digest;
  digest.update(bytes);
  return digest.finishHex();
}

Future<std::string> sha256OfFile(std::filesystem::path file) {
  // Made here, not on the worker: the first digest initialises the crypto
  // library, which keeps state of the thread that does it, and the UI thread
  // outlives every worker.
  auto digest = std::make_shared<Sha256>();
  return platformWorker().run([file = std::move(file), digest] {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Error("Cannot open " + file.string() + ": " + std::strerror(errno));
    std::vector<char> chunk(1 << 16);
    while (in) {
      in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
      digest->update(std::string_view(chunk.data(), static_cast<std::size_t>(in.gcount())));
    }
    if (in.bad()) throw Error("Cannot read " + file.string());
    return digest->finishHex();
  });
}

}  // namespace engine
