#include "base/net/HttpsClient.h"

#include "base/program/UiServices.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include "base/net/CurlLibrary.h"
#include "platform/ScopeGuard.h"

#include <mutex>

namespace vimo {
namespace {

std::mutex gAuthMutex;
std::unique_ptr<THTTPAuth> gAuth;

struct Transfer {
    std::string* stream = nullptr;
    std::function<bool(int64_t, int64_t)>* progress = nullptr;
    std::function<void()>* begin = nullptr;
    std::atomic<bool>* abort = nullptr;
    bool viaProxy = false;
    bool proxyReplyChecked = false;
    std::string proxyFailure;
    bool proxyAsksCredentials = false;
    std::string headers;
};

size_t onWrite(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    if (*t->abort)
        return 0;
    t->stream->append(data, size * count);
    return size * count;
}

size_t onHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::string line(data, size * count);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
        line.pop_back();
    if (line.starts_with("HTTP/")) {
        t->headers.clear();
        // The proxy's own reply to the tunnel request comes first; anything but success
        // there is the proxy refusing us.
        if (t->viaProxy && !t->proxyReplyChecked) {
            t->proxyReplyChecked = true;
            const size_t sp = line.find(' ');
            if (sp == std::string::npos || line.compare(sp + 1, 1, "2") != 0)
                t->proxyFailure = line;
        }
        if (t->begin && *t->begin)
            (*t->begin)();
    }
    t->headers += line + "\n";
    if (!t->proxyFailure.empty() && line.empty()) {
        std::string lower = t->headers;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        t->proxyAsksCredentials = lower.find("proxy authentication") != std::string::npos ||
                                  lower.find("proxy-authenticate") != std::string::npos;
    }
    return size * count;
}

int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (*t->abort)
        return 1;
    if (t->progress && *t->progress && (*t->progress)(total, now))
        return 1;
    return 0;
}

std::u16string hostOf(std::u16string_view url) {
    std::u16string_view rest = url;
    if (const size_t s = rest.find(u"://"); s != std::u16string_view::npos)
        rest = rest.substr(s + 3);
    rest = rest.substr(0, rest.find_first_of(u"/?#"));
    if (const size_t at = rest.rfind(u'@'); at != std::u16string_view::npos)
        rest = rest.substr(at + 1);
    return std::u16string(rest.substr(0, rest.rfind(u':')));
}

bool isCertificateError(CURLcode rc) {
    return rc == CURLE_PEER_FAILED_VERIFICATION || rc == CURLE_SSL_CACERT_BADFILE ||
           rc == CURLE_SSL_ISSUER_ERROR;
}

} // namespace

std::u16string certificateProblemText(long verifyResult, std::string_view error) {
    // OpenSSL's verification results, grouped as the message names them.
    struct Reason {
        const char16_t* text;
        bool on;
    };
    const auto is = [&](std::initializer_list<long> codes) {
        for (long c : codes)
            if (verifyResult == c)
                return true;
        return false;
    };
    const bool mismatch = is({62}) || error.find("subject name") != std::string_view::npos ||
                          error.find("does not match") != std::string_view::npos;
    const Reason reasons[] = {
        {u"Bad Data", is({4, 5, 6, 11, 12, 13, 14, 15, 16})},
        {u"Revoked", is({23})},
        {u"Not yet valid", is({9})},
        {u"Expiried", is({10})},
        {u"Invalid signature", is({7, 8})},
        {u"Unknown CA", is({2, 3, 18, 19, 20, 21, 27, 28})},
        {u"CA unauthorized", is({24, 25, 26, 32})},
        {u"Identity mismatch", mismatch},
        {u"No key usage", is({26})},
    };
    std::u16string text;
    for (const Reason& r : reasons) {
        if (!r.on)
            continue;
        if (!text.empty())
            text += u", ";
        text += r.text;
    }
    return text.empty() ? utf8ToUtf16(error) : text;
}

TMainElHTTPSClient::TMainElHTTPSClient(bool ssl) : SSLEnabled(ssl) {}

TMainElHTTPSClient::~TMainElHTTPSClient() = default;

void TMainElHTTPSClient::proxyCredentialStep() {
    if (ProxyHost.empty() || !ProxyUser.empty())
        return;
    const std::lock_guard lock(gAuthMutex);
    // No login prompt is registered in this program: only credentials entered before (kept
    // in memory) are offered.
    if (gAuth && !gAuth->login.empty()) {
        ProxyUser = gAuth->login;
        ProxyPassword = gAuth->password;
    }
}

int32_t TMainElHTTPSClient::perform(std::u16string_view url, std::string& stream, bool head) {
    proxyCredentialStep();
    FAbort = false;
    FResponseCode = 0;
    FContentLength = -1;
    std::string missing;
    const TCurlLibrary* api = curlLibrary(&missing);
    if (!api)
        throw PolishError(u16("Brak biblioteki połączeń internetowych (libcurl): ") +
                          utf8ToUtf16(missing));
    CURL* curl = api->easy_init();
    if (!curl)
        throw PolishError(u"Nie można utworzyć połączenia.");
    Transfer t;
    t.stream = &stream;
    t.progress = &OnProgress;
    t.begin = &OnDocumentBegin;
    t.abort = &FAbort;
    t.viaProxy = !ProxyHost.empty();
    char error[CURL_ERROR_SIZE] = {};
    const std::string u8url = utf16ToUtf8(url);
    curl_slist* resolve = nullptr;
    for (const std::string& r : ResolveOverrides)
        resolve = api->slist_append(resolve, r.c_str());
    api->easy_setopt(curl, CURLOPT_URL, u8url.c_str());
    api->easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
    api->easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    api->easy_setopt(curl, CURLOPT_PROTOCOLS_STR, SSLEnabled ? "https" : "http,https");
    api->easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    api->easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    api->easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    const std::string caFile = utf16ToUtf8(CAFile);
    if (!caFile.empty()) {
        // Both: the named file and the system's store.
        api->easy_setopt(curl, CURLOPT_CAINFO, caFile.c_str());
        api->easy_setopt(curl, CURLOPT_CAPATH, "/etc/ssl/certs");
    }
    api->easy_setopt(curl, CURLOPT_FOLLOWLOCATION, RedirectionOn ? 1L : 0L);
    api->easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    api->easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    api->easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    api->easy_setopt(curl, CURLOPT_WRITEFUNCTION, onWrite);
    api->easy_setopt(curl, CURLOPT_WRITEDATA, &t);
    api->easy_setopt(curl, CURLOPT_HEADERFUNCTION, onHeader);
    api->easy_setopt(curl, CURLOPT_HEADERDATA, &t);
    api->easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    api->easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    api->easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
    if (resolve)
        api->easy_setopt(curl, CURLOPT_RESOLVE, resolve);
    if (head)
        api->easy_setopt(curl, CURLOPT_NOBODY, 1L);
    const std::string proxy = utf16ToUtf8(ProxyHost);
    const std::string user = utf16ToUtf8(ProxyUser);
    const std::string password = utf16ToUtf8(ProxyPassword);
    if (t.viaProxy) {
        api->easy_setopt(curl, CURLOPT_PROXY, proxy.c_str());
        api->easy_setopt(curl, CURLOPT_PROXYPORT, long(ProxyPort));
        api->easy_setopt(curl, CURLOPT_HTTPPROXYTUNNEL, 1L);
        api->easy_setopt(curl, CURLOPT_PROXYAUTH, CURLAUTH_BASIC);
        if (!user.empty()) {
            api->easy_setopt(curl, CURLOPT_PROXYUSERNAME, user.c_str());
            api->easy_setopt(curl, CURLOPT_PROXYPASSWORD, password.c_str());
        }
    } else {
        // Neither the environment nor anything else chooses a proxy behind our back.
        api->easy_setopt(curl, CURLOPT_PROXY, "");
    }
    FConnected = true;
    const CURLcode rc = api->easy_perform(curl);
    FConnected = false;
    long status = 0;
    long verify = 0;
    curl_off_t length = -1;
    api->easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    api->easy_getinfo(curl, CURLINFO_SSL_VERIFYRESULT, &verify);
    api->easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    api->easy_cleanup(curl);
    api->slist_free_all(resolve);
    FResponseCode = static_cast<int32_t>(status);
    FContentLength = length;

    if (!t.proxyFailure.empty()) {
        if (t.proxyAsksCredentials) {
            const std::lock_guard lock(gAuthMutex);
            if (gAuth) {
                gAuth->login.clear();
                gAuth->password.clear();
            }
        }
        if (OnProxyStatus)
            OnProxyStatus(utf8ToUtf16(t.proxyFailure), t.proxyAsksCredentials ? 0 : 1);
        throw PolishError(t.proxyFailure);
    }
    if (isCertificateError(rc)) {
        const std::u16string host = hostOf(url);
        std::u16string text = u16("Wystąpił problem \"") + certificateProblemText(verify, error) +
                              u16("\" z certyfikatem strony ") + host + u".";
        uiServices().message(u"UWAGA!", text, UiServices::Icon::Error);
        throw PolishError(text);
    }
    // A transfer cut short still hands over what arrived; the caller compares sizes.
    if (rc != CURLE_OK && rc != CURLE_PARTIAL_FILE) {
        if (FAbort || rc == CURLE_ABORTED_BY_CALLBACK)
            throw PolishError(u16("Przerwano pobieranie."));
        throw PolishError(u16("Błąd połączenia: ") +
                          utf8ToUtf16(*error ? error : api->easy_strerror(rc)));
    }
    return FResponseCode;
}

int32_t TMainElHTTPSClient::Get(std::u16string_view url, std::string& stream) {
    auto end = ScopeGuard([this] {
        if (OnGetEnd)
            OnGetEnd();
    });
    return perform(url, stream, false);
}

int32_t TMainElHTTPSClient::Get(std::u16string_view url, std::u16string& text) {
    std::string body;
    const int32_t status = Get(url, body);
    text = status == 200 ? utf8ToUtf16(body) : std::u16string();
    return status;
}

int64_t TMainElHTTPSClient::ContentLength(std::u16string_view url) {
    try {
        std::string ignored;
        const int32_t status = perform(url, ignored, true);
        if (status <= 0 || status >= 400 || FContentLength < 0)
            return 0;
        return FContentLength;
    } catch (...) {
        return 0;
    }
}

std::unique_ptr<TMainElHTTPSClient> CreateHTTPClient(const TKuvoLIBInternetSettings* settings,
                                                     bool https) {
    auto client = std::make_unique<TMainElHTTPSClient>(https);
    if (!settings)
        return client;
    client->CAFile = settings->CAFile;
    if (settings->IgnoreProxy())
        return client;
    THTTPAddress proxy;
    if (settings->UseUserProxy()) {
        proxy = settings->ProxyRaw();
        client->ProxyUser = settings->UserName;
        client->ProxyPassword = settings->Password;
    } else {
        proxy = settings->SysProxy();
        if (!proxy.FEnable)
            return client;
    }
    const bool httpEntry = proxy.FSameSettings || !https;
    client->ProxyHost = httpEntry ? proxy.FAddressHTTP : proxy.FAddressHTTPS;
    const std::u16string port = httpEntry ? proxy.FPortHTTP : proxy.FPortHTTPS;
    client->ProxyPort = proxyPortNumber(port);
    if (client->ProxyHost.empty())
        return client;
    if (client->ProxyUser.empty()) {
        const std::lock_guard lock(gAuthMutex);
        if (!gAuth)
            gAuth = std::make_unique<THTTPAuth>();
        client->ProxyUser = gAuth->login;
        client->ProxyPassword = gAuth->password;
        gAuth->Serwer = client->ProxyHost;
        gAuth->Port = port;
    }
    return client;
}

std::unique_ptr<TMainElHTTPSClient> CreateHTTPClient(std::u16string_view settingsText, bool https) {
    TKuvoLIBInternetSettings settings;
    settings.setAsString(settingsText);
    return CreateHTTPClient(&settings, https);
}

} // namespace vimo
