/*
 * Checks how the HTTPS client treats certificates, status codes, plain HTTP and a refusing proxy,
 * using the shared local server. A status such as 404 comes back as a return value, while a
 * connection that cannot be made as asked raises PolishError. Requests meant to succeed name the
 * test CA in their settings, because that throw-away CA signs the server's certificate.
 */
#include "base/net/HttpsClient.h"

#include "base/program/UiServices.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"
#include "test_server.h"

using namespace vimo;

class HttpsClient : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = &sharedTestHttpsServer();
        ASSERT_GT(server_->port(), 0);
    }
    static void TearDownTestSuite() { server_ = nullptr; }
    static TestHttpsServer* server_;
};

TestHttpsServer* HttpsClient::server_ = nullptr;

TEST_F(HttpsClient, AnUnknownCaIsRefusedWhateverTheHostName) {
    // The certificate covers both the address and test-localhost, so the host matches each time
    // and only the unknown CA is left as the reason to refuse.
    for (const std::string host : {"127.0.0.1", "test-localhost", "TEST-localhost"}) {
        SCOPED_TRACE(host);
        // A new recorder for each host, so the single entry expected below belongs to this
        // request.
        RecordingUiServices ui;
        TMainElHTTPSClient client(true);
        client.ResolveOverrides = {host + ":" + std::to_string(server_->port()) + ":127.0.0.1"};
        std::string body;
        EXPECT_THROW(client.Get(server_->url("/files/10", host), body), PolishError);
        EXPECT_TRUE(body.empty());
        ASSERT_EQ(ui.entries.size(), 1u);
        EXPECT_EQ(ui.entries[0].caption, u"UWAGA!");
        EXPECT_EQ(ui.entries[0].text,
                  u16("Wystąpił problem \"Unknown CA\" z certyfikatem strony ") +
                      utf8ToUtf16(host) + u".");
        EXPECT_EQ(ui.entries[0].icon, UiServices::Icon::Error);
    }
}

TEST_F(HttpsClient, TheConfiguredCaIsTrusted) {
    TKuvoLIBInternetSettings settings;
    settings.FIgnoreProxy = true;
    settings.CAFile = server_->caFile();
    const auto client = CreateHTTPClient(settings.asString(), true);
    std::string body;
    EXPECT_EQ(client->Get(server_->url("/files/10"), body), 200);
    EXPECT_EQ(body.size(), 10u);
    std::u16string text;
    EXPECT_EQ(client->Get(server_->url("/missing"), text), 404);
    EXPECT_EQ(text, u"");
    // The announced length is what counts here, and a missing page gives 0.
    EXPECT_EQ(client->ContentLength(server_->url("/announce/1000")), 1000);
    EXPECT_EQ(client->ContentLength(server_->url("/missing")), 0);
}

TEST_F(HttpsClient, PlainHttpIsNotSpokenBySecureClients) {
    TMainElHTTPSClient client(true);
    std::string body;
    // A server does listen on this port, so the error does not come from an unreachable address.
    EXPECT_THROW(client.Get(u"http://127.0.0.1:" + utf8ToUtf16(std::to_string(server_->port())) +
                                u"/files/1",
                            body),
                 PolishError);
}

TEST_F(HttpsClient, AProxyRefusalFailsWithItsStatusLine) {
    TKuvoLIBInternetSettings s;
    THTTPAddress proxy;
    proxy.FAddressHTTP = u"127.0.0.1";
    proxy.FPortHTTP = utf8ToUtf16(std::to_string(server_->refusingProxyPort()));
    // One address serves both protocols, so the HTTPS request goes through the HTTP entry set
    // above.
    proxy.FSameSettings = true;
    s.SetProxy(proxy);
    s.FUseUserProxy = true;
    s.CAFile = server_->caFile();
    const auto client = CreateHTTPClient(&s, true);
    std::u16string reported;
    // Starts at -1 because the callback is expected to report 0, which shows that it ran.
    int32_t status = -1;
    client->OnProxyStatus = [&](std::u16string_view line, int32_t st) {
        reported = line;
        status = st;
    };
    std::string body;
    try {
        client->Get(server_->url("/files/1"), body);
        FAIL();
    } catch (const PolishError& e) {
        EXPECT_EQ(e.text(), u"HTTP/1.0 407 Proxy Authentication Required");
    }
    EXPECT_EQ(reported, u"HTTP/1.0 407 Proxy Authentication Required");
    EXPECT_EQ(status, 0);
}
