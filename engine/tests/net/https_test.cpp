// HTTPS: certificates are checked against the system's store, so a server
// with a certificate nobody vouches for is refused as a client error.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <filesystem>

#include "engine/net/http_client.h"
#include "net/net_fixture.h"

namespace {

namespace fs = std::filesystem;

// Writes a fresh self-signed certificate for 127.0.0.1 and its key.
void writeSelfSignedCertificate(const fs::path& certPath, const fs::path& keyPath) {
  // A P-256 key signs the certificate and its issuer is set to its own subject, so no authority in
  // the system store vouches for it.
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), 0);
  // Valid from now for 3600 seconds.
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  // The subject's common name is the loopback address that the client dials.
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(cert, name);
  X509_sign(cert, key, EVP_sha256());
  FILE* out = std::fopen(certPath.c_str(), "w");
  PEM_write_X509(out, cert);
  std::fclose(out);
  out = std::fopen(keyPath.c_str(), "w");
  PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(out);
  X509_free(cert);
  EVP_PKEY_free(key);
}

TEST(Https, UntrustedCertificateIsAClientError) {
  nettest::TempDir dir("quibs_https");
  writeSelfSignedCertificate(dir / "cert.pem", dir / "key.pem");
  httplib::SSLServer server((dir / "cert.pem").c_str(), (dir / "key.pem").c_str());
  ASSERT_TRUE(server.is_valid());
  server.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
  // The port is bound first so the test knows it before listen_after_bind runs on the other
  // thread; the yield loop then waits until the server is running.
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();

  engine::EventLoop loop(engine::ClockKind::manual);
  engine::HttpClient client;
  auto reply = client.send({.url = "https://127.0.0.1:" + std::to_string(port) + "/"});
  ASSERT_TRUE(nettest::settle(loop, reply));
  // A refused certificate must come back as a client-kind Error, not as a reply.
  EXPECT_EQ(nettest::errorOf(reply).kind(), engine::Error::Kind::client);

  // stop() comes before join() because listen_after_bind blocks its thread until the server stops.
  server.stop();
  thread.join();
}

}  // namespace
