#include "linux/support/TlsServer.h"

#include <array>
#include <string>

namespace navora {
namespace {

// Made for the tests; it keeps nothing secret.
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

constexpr std::string_view answer = "HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nsecret";

}  // namespace

TlsServer::TlsServer()
    : certificate_(GObjectPtr<GTlsCertificate>::adopt(
          g_tls_certificate_new_from_pem(keyAndCertificate, -1, nullptr))),
      service_(GObjectPtr<GSocketService>::adopt(g_threaded_socket_service_new(2))) {
  auto* listener = G_SOCKET_LISTENER(service_.get());
  const auto loopback =
      GObjectPtr<GInetAddress>::adopt(g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4));
  const auto anyPort =
      GObjectPtr<GSocketAddress>::adopt(g_inet_socket_address_new(loopback.get(), 0));
  GSocketAddress* address = nullptr;
  if (g_socket_listener_add_address(listener, anyPort.get(), G_SOCKET_TYPE_STREAM,
                                    G_SOCKET_PROTOCOL_TCP, nullptr, &address, nullptr) == FALSE)
    return;
  const auto bound = GObjectPtr<GSocketAddress>::adopt(address);
  port_ = g_inet_socket_address_get_port(G_INET_SOCKET_ADDRESS(bound.get()));
  g_signal_connect(service_.get(), "run", G_CALLBACK(onConnection), this);
}

TlsServer::~TlsServer() {
  g_socket_service_stop(service_.get());
  g_socket_listener_close(G_SOCKET_LISTENER(service_.get()));
}

Url TlsServer::url() const {
  return *Url::parse("https://127.0.0.1:" + std::to_string(port_) + "/");
}

gboolean TlsServer::onConnection(GThreadedSocketService*, GSocketConnection* connection, GObject*,
                                 gpointer self) {
  auto& server = *static_cast<TlsServer*>(self);
  const auto tls = GObjectPtr<GIOStream>::adopt(
      g_tls_server_connection_new(G_IO_STREAM(connection), server.certificate_.get(), nullptr));
  std::array<char, 4096> request{};
  if (g_input_stream_read(g_io_stream_get_input_stream(tls.get()), request.data(), request.size(),
                          nullptr, nullptr) <= 0)
    return TRUE;
  ++server.requests_;
  g_output_stream_write_all(g_io_stream_get_output_stream(tls.get()), answer.data(), answer.size(),
                            nullptr, nullptr, nullptr);
  g_io_stream_close(tls.get(), nullptr, nullptr);
  return TRUE;
}

}  // namespace navora
