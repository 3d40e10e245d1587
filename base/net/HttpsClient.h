#pragma once

#include "base/net/InternetSettings.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vimo {

// Proxy credentials entered once and reused by later clients of the process; kept in memory
// only, forgotten when the proxy refuses them.
struct THTTPAuth {
    std::u16string Serwer;
    std::u16string Port;
    std::chrono::system_clock::time_point AuthTime{};
    std::u16string login;
    std::u16string password;
};

// The HTTP(S) client of the update check and the downloads, over libcurl. Server
// certificates are always verified against the system's trust store (and the CA file the
// settings name); a refused certificate is shown to the user and fails the request.
class TMainElHTTPSClient {
public:
    explicit TMainElHTTPSClient(bool ssl);
    ~TMainElHTTPSClient();
    TMainElHTTPSClient(const TMainElHTTPSClient&) = delete;
    TMainElHTTPSClient& operator=(const TMainElHTTPSClient&) = delete;

    // Fetches url into stream (appended); the HTTP status. Throws PolishError when no
    // answer arrived (no connection, refused certificate, proxy refusal, cancelled).
    int32_t Get(std::u16string_view url, std::string& stream);
    // The body as UTF-8 text when the status is 200, else empty.
    int32_t Get(std::u16string_view url, std::u16string& text);
    // "Content-Length" of a HEAD request when the status is below 400, else 0; never throws.
    int64_t ContentLength(std::u16string_view url);

    int32_t ResponseCode() const noexcept { return FResponseCode; }
    bool Connected() const noexcept { return FConnected; }
    // Aborts a transfer in progress; safe from another thread.
    void Disconnect() noexcept { FAbort = true; }

    bool RedirectionOn = false;
    bool SSLEnabled = false;
    std::u16string ProxyHost;
    int32_t ProxyPort = 0;
    std::u16string ProxyUser;
    std::u16string ProxyPassword;
    std::u16string CAFile;
    // Name resolution overrides, "host:port:address" (tests reach 127.0.0.1 by a name).
    std::vector<std::string> ResolveOverrides;

    // Bytes expected (0: unknown) and received; return true to cancel the transfer.
    std::function<bool(int64_t total, int64_t received)> OnProgress;
    // A new response header block begins (a redirection or the document).
    std::function<void()> OnDocumentBegin;
    std::function<void()> OnGetEnd;
    // A proxy that answered with an error: its status line and 0 when it asks for credentials.
    std::function<void(std::u16string_view statusLine, int32_t status)> OnProxyStatus;

private:
    int32_t perform(std::u16string_view url, std::string& stream, bool head);
    void proxyCredentialStep();

    std::atomic<bool> FAbort{false};
    int32_t FResponseCode = 0;
    bool FConnected = false;
    int64_t FContentLength = -1;
};

// A new client for the settings (none: no proxy); the caller owns it.
std::unique_ptr<TMainElHTTPSClient> CreateHTTPClient(const TKuvoLIBInternetSettings* settings,
                                                     bool https);
std::unique_ptr<TMainElHTTPSClient> CreateHTTPClient(std::u16string_view settingsText, bool https);

// The reasons a certificate was refused, in the order the message lists them.
std::u16string certificateProblemText(long verifyResult, std::string_view error);

} // namespace vimo
