#include <array>
#include <atomic>
#include <optional>
#include <string>
#include <string_view>

#include <gio/gio.h>
#include <gmock/gmock.h>
#include <libsoup/soup.h>
#include <unistd.h>

#include "fakes/TestUrl.h"
#include "hosts/linux/network/LinuxHttpSession.h"
#include "hosts/linux/system/LinuxMainQueue.h"
#include "linux/support/EnvironmentVariable.h"
#include "linux/support/MainLoop.h"
#include "tests/support/Tcp.h"

namespace navora {
namespace {

// Made for these tests; protects nothing.
constexpr const char* keyAndCertificate =
    "-----BEGIN PRIVATE KEY-----\n"
    "MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgcyZSIQ9vBOvnnepI\n"
    "jVmqpjCZ6upqIWev/1sNmXo/6EyhRANCAARWB4G9LH2MXem8TIasCl6ufbGrjekM\n"
    "dO6g0RRsbrPa/5EHkInQ8qcnCndTgCi+Snxfkjr4/nrZgbUFaeuFW3Tq\n"
    "-----END PRIVATE KEY-----\n"
    "-----BEGIN CERTIFICATE-----\n"
    "MIIBmjCCAUGgAwIBAgIUBICVNfdFLkRDDMRRcTytshlF3PAwCgYIKoZIzj0EAwIw\n"
    "FDESMBAGA1UEAwwJbG9jYWxob3N0MCAXDTI2MTEyMTA2MjIyOVoYDzIxMjYxMDI4\n"
    "MDYyMjI5WjAUMRIwEAYDVQQDDAlsb2NhbGhvc3QwWTATBgcqhkjOPQIBBggqhkjO\n"
    "PQMBBwNCAARWB4G9LH2MXem8TIasCl6ufbGrjekMdO6g0RRsbrPa/5EHkInQ8qcn\n"
    "CndTgCi+Snxfkjr4/nrZgbUFaeuFW3Tqo28wbTAdBgNVHQ4EFgQUh4y9ecUFdbJg\n"
    "hD+dB5muziFPOw4wHwYDVR0jBBgwFoAUh4y9ecUFdbJghD+dB5muziFPOw4wDwYD\n"
    "VR0TAQH/BAUwAwEB/zAaBgNVHREEEzARgglsb2NhbGhvc3SHBH8AAAEwCgYIKoZI\n"
    "zj0EAwIDRwAwRAIgK3lc/crnPFVyabZ0dUQEtldSiP+G7ozIsVpOIAJPA+ECIDhR\n"
    "r13xSsD0Dd6LGyYFykoEjyPQrx0iAKO0zU8xUNum\n"
    "-----END CERTIFICATE-----\n";

// An HTTPS server with a self-signed certificate, which replies "secret" to every request.
class TlsServer {
 public:
  Url url() const { return testUrl("https" + server_.url().substr(4)); }
  // The number of requests that arrived decrypted.
  int requests() const { return requests_; }

 private:
  void handle(const TcpConnection& connection) {
    constexpr std::string_view reply = "HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nsecret";
    const auto socket =
        GObjectPtr<GSocket>::adopt(g_socket_new_from_fd(::dup(connection.descriptor()), nullptr));
    const auto plain = GObjectPtr<GSocketConnection>::adopt(
        g_socket_connection_factory_create_connection(socket.get()));
    const auto tls = GObjectPtr<GIOStream>::adopt(
        g_tls_server_connection_new(G_IO_STREAM(plain.get()), certificate_.get(), nullptr));
    std::array<char, 4096> request{};
    if (g_input_stream_read(g_io_stream_get_input_stream(tls.get()), request.data(), request.size(),
                            nullptr, nullptr) <= 0)
      return;
    ++requests_;
    g_output_stream_write_all(g_io_stream_get_output_stream(tls.get()), reply.data(), reply.size(),
                              nullptr, nullptr, nullptr);
    g_io_stream_close(tls.get(), nullptr, nullptr);
  }

  const GObjectPtr<GTlsCertificate> certificate_ = GObjectPtr<GTlsCertificate>::adopt(
      g_tls_certificate_new_from_pem(keyAndCertificate, -1, nullptr));
  std::atomic<int> requests_ = 0;
  const TcpServer server_{[this](const TcpConnection& connection) { handle(connection); }};
};

// Proxies and certificates.
class HttpSecurityTest : public testing::Test {
 protected:
  HttpSession::Result get(const Url& url) {
    std::optional<HttpSession::Result> result;
    session_.send({.url = url}, [&](HttpSession::Result given) { result = std::move(given); });
    EXPECT_TRUE(waitUntil([&] { return result.has_value(); }));
    return result.value_or(Unexpected(PlatformError{"test", 0, "no result"}));
  }

  LinuxMainQueue mainQueue_;
  LinuxHttpSession session_{{.maximumBodyBytes = 1000}, mainQueue_};
};

// Returns the response to a client that accepts any certificate.
std::string responseIgnoringCertificates(const Url& url) {
  const auto session = GObjectPtr<SoupSession>::adopt(soup_session_new());
  soup_session_set_proxy_resolver(session.get(), nullptr);
  const auto message =
      GObjectPtr<SoupMessage>::adopt(soup_message_new("GET", url.string().c_str()));
  g_signal_connect(message.get(), "accept-certificate",
                   G_CALLBACK(+[](SoupMessage*, GTlsCertificate*, GTlsCertificateFlags,
                                  gpointer) -> gboolean { return TRUE; }),
                   nullptr);
  GObjectPtr<GAsyncResult> arrived;
  soup_session_send_and_read_async(
      session.get(), message.get(), G_PRIORITY_DEFAULT, nullptr,
      [](GObject*, GAsyncResult* result, gpointer place) {
        *static_cast<GObjectPtr<GAsyncResult>*>(place) = GObjectPtr<GAsyncResult>::retain(result);
      },
      &arrived);
  if (!waitUntil([&] { return static_cast<bool>(arrived); })) return {};
  GBytes* body = soup_session_send_and_read_finish(session.get(), arrived.get(), nullptr);
  if (body == nullptr) return {};
  gsize size = 0;
  const auto* bytes = static_cast<const char*>(g_bytes_get_data(body, &size));
  const std::string text(bytes, size);
  g_bytes_unref(body);
  return text;
}

TEST_F(HttpSecurityTest, SendsNothingToAServerWithAnUntrustedCertificate) {
  const TlsServer server;
  ASSERT_EQ(responseIgnoringCertificates(server.url()), "secret");
  ASSERT_EQ(server.requests(), 1);
  const auto result = get(server.url());
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().domain, "g-tls-error-quark");
  EXPECT_EQ(result.error().code, G_TLS_ERROR_BAD_CERTIFICATE);
  EXPECT_EQ(server.requests(), 1);
}

TEST_F(HttpSecurityTest, NeverFallsBackToAPlainConnection) {
  const TcpServer server([](TcpConnection& connection) {
    connection.send("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    connection.readRequest();
  });
  EXPECT_FALSE(get(*Url::parse("https" + server.url().substr(4))));
  EXPECT_GT(server.connections(), 0);
}

// Sets a proxy in the environment that responds to every request itself.
class HttpProxyTest : public HttpSecurityTest {
 protected:
  std::string asked_;
  const TcpServer proxy_{[this](TcpConnection& connection) {
    asked_ = connection.readRequest();
    connection.send("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nproxy");
  }};
  const EnvironmentVariable variable_{"http_proxy", proxy_.url()};
  const EnvironmentVariable exceptions_{"no_proxy", std::nullopt};
};

TEST_F(HttpProxyTest, UsesTheDesktopsProxy) {
  const auto result = get(*Url::parse("http://navora.example/notes"));
  ASSERT_TRUE(result) << result.error().localizedDescription;
  EXPECT_EQ(result->body, "proxy");
  EXPECT_THAT(asked_, testing::StartsWith("GET http://navora.example/notes HTTP/1.1\r\n"));
}

TEST_F(HttpProxyTest, BypassesTheProxyForLoopback) {
  const TcpServer server("HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\ndirect");
  const std::string port = std::to_string(server.port());
  for (const std::string host : {"127.0.0.1", "localhost", "LOCALHOST"}) {
    const auto result = get(*Url::parse("http://" + host + ":" + port + "/"));
    ASSERT_TRUE(result) << host << ": " << result.error().localizedDescription;
    EXPECT_EQ(result->body, "direct") << host;
  }
  EXPECT_FALSE(get(*Url::parse("http://[::1]:" + port + "/")));
  EXPECT_EQ(proxy_.connections(), 0);
}

}  // namespace
}  // namespace navora
