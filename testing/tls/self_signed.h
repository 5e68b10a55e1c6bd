// A fresh self-signed certificate and its key, made in memory for
// 127.0.0.1: named both as an address (which Windows and libcurl match)
// and as a DNS name (which Wine's WinHTTP matches). Valid from a minute
// ago for a day. Nothing trusts it until a client is told to.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace quibs::testing {

struct SelfSignedCertificate {
  std::shared_ptr<X509> certificate;
  std::shared_ptr<EVP_PKEY> key;

  // The certificate as PEM text, for a client to trust.
  [[nodiscard]] std::string pem() const;
  // The certificate as DER into `file`.
  void writeDer(const std::filesystem::path& file) const;
  // A server's TLS context that presents it.
  [[nodiscard]] std::shared_ptr<SSL_CTX> serverContext() const;
};

[[nodiscard]] SelfSignedCertificate makeSelfSignedCertificate();

}  // namespace quibs::testing
