// The back-end client over https verifies the server's certificate: a loopback server with a
// self-signed certificate is refused before any request reaches it.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/backend/BackendClient.h"
#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/TempDir.h"

namespace {

// A TLS server on 127.0.0.1 with a freshly made self-signed certificate for "127.0.0.1". It takes
// one connection, tries the handshake and, if a client ever completes it, notes that a request
// could have reached it.
class SelfSignedTlsServer {
public:
    // Each failed step returns early and leaves port_ at 0, which is what the test checks before
    // it uses the server. The destructor copes with every such half-built state.
    SelfSignedTlsServer() {
        key_ = EVP_EC_gen("P-256");
        cert_ = X509_new();
        if (!key_ || !cert_) return;
        // The field counts from zero, so 2 means an X.509 version 3 certificate.
        X509_set_version(cert_, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert_), 1);
        // Valid from a minute ago until an hour from now, so the dates give the client no cause to
        // refuse it.
        X509_gmtime_adj(X509_getm_notBefore(cert_), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert_), 3600);
        X509_set_pubkey(cert_, key_);
        // This points into the certificate and is not freed separately. Using the same name as
        // subject and issuer, and signing with the certificate's own key, is what makes it
        // self-signed.
        X509_NAME* name = X509_get_subject_name(cert_);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert_, name);
        // Signing comes last because the signature covers the fields set above.
        if (X509_sign(cert_, key_, EVP_sha256()) <= 0) return;
        context_ = SSL_CTX_new(TLS_server_method());
        if (!context_ || SSL_CTX_use_certificate(context_, cert_) != 1 || SSL_CTX_use_PrivateKey(context_, key_) != 1) return;

        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays zero, so the system picks a free one and getsockname reads it back.
        // Parallel runs therefore do not collide.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 4) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
        // Started only once the context and the listening socket are ready, since Serve uses both
        // without further checks.
        worker_ = std::thread([this] { Serve(); });
    }
    ~SelfSignedTlsServer() {
        // The join must come before anything is released, because the worker still uses the socket
        // and the context. The free functions below accept null, which a failed constructor leaves
        // behind.
        if (worker_.joinable()) worker_.join();
        if (listener_ >= 0) ::close(listener_);
        SSL_CTX_free(context_);
        X509_free(cert_);
        EVP_PKEY_free(key_);
    }

    int port() const { return port_; }
    bool connected() const { return connected_; }
    bool handshakeCompleted() const { return handshakeCompleted_; }

private:
    void Serve() {
        pollfd waiting{listener_, POLLIN, 0};
        // If no client comes within ten seconds the worker ends by itself; otherwise the join in
        // the destructor would wait for ever.
        if (::poll(&waiting, 1, 10000) != 1) return;
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0) return;
        // Noted before the handshake, so the test can tell a client that never came from one that
        // came and refused.
        connected_ = true;
        // Limits each read of the handshake, so a client that goes silent cannot hold the worker.
        timeval timeout{10, 0};
        ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        SSL* session = SSL_new(context_);
        SSL_set_fd(session, connection);
        handshakeCompleted_ = SSL_accept(session) == 1;
        SSL_free(session);
        ::close(connection);
    }

    EVP_PKEY* key_ = nullptr;
    X509* cert_ = nullptr;
    SSL_CTX* context_ = nullptr;
    int listener_ = -1;
    int port_ = 0;
    std::thread worker_;
    // Written by the worker and read by the test's thread while the worker may still be running,
    // hence atomic.
    std::atomic<bool> connected_{false};
    std::atomic<bool> handshakeCompleted_{false};
};

TEST(BackendTls, AServerWhoseCertificateDoesNotVerifyIsNeverSpokenTo) {
    engine::testing::TempDir dir;
    engine::Platform::Options options;
    options.dataDirectory = dir / "data";
    engine::Platform platform(std::move(options));
    engine::Engine engine;
    // The client's callbacks come through this queue, and each engine step runs it. Without the
    // hook, pending() would not fall.
    engine.AddHooks(&platform.mainThreadQueue());

    std::optional<engine::BackendError> failure;
    bool loggedIn = false;
    {
        SelfSignedTlsServer server;
        ASSERT_NE(server.port(), 0);
        engine::BackendSettings settings;
        settings.baseUrl = "https://127.0.0.1:" + std::to_string(server.port());
        settings.titleId = "T1TLE";
        // Shorter than the ten seconds of the loop below, so even a timeout would be reported as
        // an error before the loop gives up.
        settings.timeoutMs = 5000;
        // Declared after the server and so destroyed before it: the connection's client side is
        // gone when the server joins its worker.
        engine::BackendClient client(&platform.http(), platform.mainThreadQueue(), settings);
        ASSERT_TRUE(client.configured());
        client.LoginWithCustomID(
            "device", true, [&](const engine::LoginResult&) { loggedIn = true; },
            [&](const engine::BackendError& error) { failure = error; });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (client.pending() > 0 && std::chrono::steady_clock::now() < deadline) {
            engine.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_FALSE(client.loggedIn());
        engine.RemoveHooks(&platform.mainThreadQueue());
        // The server is joined here, after the client has given up.
        EXPECT_TRUE(server.connected()) << "the client did reach the server";
        EXPECT_FALSE(server.handshakeCompleted()) << "an unverified certificate ends the handshake";
    }
    EXPECT_FALSE(loggedIn);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->error, "ConnectionError");
    // The error name alone would also fit a plain refused connection. The message has to name TLS
    // and the certificate to show why the call ended.
    EXPECT_NE(failure->errorMessage.find("TLS failure"), std::string::npos) << failure->errorMessage;
    EXPECT_NE(failure->errorMessage.find("certificate"), std::string::npos) << failure->errorMessage;
}

}  // namespace
