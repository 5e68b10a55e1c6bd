// A fresh self-signed certificate and its key, made in memory for
// 127.0.0.1: named both as an address (which Windows and libcurl match)
// and as a DNS name (which Wine's WinHTTP matches). Valid from a minute
// ago for a day. Nothing trusts it until a client is told to. What the
// test servers speak HTTPS with (the transport contract's server, the
// stand-in service's https mode); users link OpenSSL.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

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

inline SelfSignedCertificate makeSelfSignedCertificate() {
  SelfSignedCertificate made{std::shared_ptr<X509>(X509_new(), X509_free),
                             std::shared_ptr<EVP_PKEY>(EVP_EC_gen("P-256"), EVP_PKEY_free)};
  X509* cert = made.certificate.get();
  EVP_PKEY* key = made.key.get();
  if (cert == nullptr || key == nullptr) throw std::runtime_error("cannot make a certificate");
  X509_set_version(cert, X509_VERSION_3);  // for the extension
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), -60);
  X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(cert, name);
  X509V3_CTX v3{};
  X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
  X509_EXTENSION* names = X509V3_EXT_conf_nid(nullptr, &v3, NID_subject_alt_name, "IP:127.0.0.1,DNS:127.0.0.1");
  X509_add_ext(cert, names, -1);
  X509_EXTENSION_free(names);
  if (X509_sign(cert, key, EVP_sha256()) == 0) throw std::runtime_error("cannot sign the certificate");
  return made;
}

inline std::string SelfSignedCertificate::pem() const {
  const std::unique_ptr<BIO, decltype(&BIO_free)> out(BIO_new(BIO_s_mem()), BIO_free);
  if (!out || PEM_write_bio_X509(out.get(), certificate.get()) != 1) throw std::runtime_error("cannot write PEM");
  char* data = nullptr;
  const long size = BIO_get_mem_data(out.get(), &data);
  return {data, static_cast<std::size_t>(size)};
}

inline void SelfSignedCertificate::writeDer(const std::filesystem::path& file) const {
  FILE* out = std::fopen(file.c_str(), "wb");
  const bool written = out != nullptr && i2d_X509_fp(out, certificate.get()) == 1;
  if (out != nullptr) std::fclose(out);
  if (!written) throw std::runtime_error("cannot write " + file.string());
}

inline std::shared_ptr<SSL_CTX> SelfSignedCertificate::serverContext() const {
  std::shared_ptr<SSL_CTX> context(SSL_CTX_new(TLS_server_method()), SSL_CTX_free);
  if (!context || SSL_CTX_use_certificate(context.get(), certificate.get()) != 1 ||
      SSL_CTX_use_PrivateKey(context.get(), key.get()) != 1) {
    throw std::runtime_error("cannot make a TLS context");
  }
  return context;
}

}  // namespace quibs::testing
