#include "base/net/InternetSettings.h"

#include "base/formats/TextLines.h"
#include "base/settings/Folders.h"
#include "base/text/CompressedText.h"
#include "platform/AtomicFile.h"
#include "platform/TextCodec.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <sys/stat.h>

namespace vimo {
namespace {

std::mutex gStoreMutex;
std::string gStoreFile;

void splitEntry(std::u16string_view entry, std::u16string& host, std::u16string& port) {
    const size_t colon = entry.find(u':');
    host = entry.substr(0, colon);
    port = colon == std::u16string_view::npos ? std::u16string()
                                              : std::u16string(entry.substr(colon + 1));
}

std::u16string entryText(const std::u16string& host, const std::u16string& port) {
    return port.empty() ? host : host + u":" + port;
}

std::u16string valueOf(const std::vector<std::u16string>& lines, std::u16string_view key) {
    for (const std::u16string& line : lines) {
        const size_t eq = line.find(u'=');
        if (eq != std::u16string::npos && toUpperPl(line.substr(0, eq)) == toUpperPl(key))
            return line.substr(eq + 1);
    }
    return {};
}

// "scheme://user:pass@host:port/" -> "host:port".
std::u16string proxyFromUrl(std::string url) {
    if (const size_t scheme = url.find("://"); scheme != std::string::npos)
        url = url.substr(scheme + 3);
    if (const size_t at = url.rfind('@'); at != std::string::npos)
        url = url.substr(at + 1);
    url = url.substr(0, url.find('/'));
    return utf8ToUtf16(url);
}

// The store holds one "user=password" line per user name, as UTF-8.
std::map<std::string, std::string> readStore(const std::string& file) {
    std::map<std::string, std::string> entries;
    std::string bytes;
    if (!readWholeFile(file, bytes))
        return entries;
    size_t pos = 0;
    while (pos < bytes.size()) {
        size_t end = bytes.find('\n', pos);
        if (end == std::string::npos)
            end = bytes.size();
        const std::string line = bytes.substr(pos, end - pos);
        if (const size_t eq = line.find('='); eq != std::string::npos)
            entries[line.substr(0, eq)] = line.substr(eq + 1);
        pos = end + 1;
    }
    return entries;
}

} // namespace

std::u16string proxyText(const THTTPAddress& a) {
    if (a.FSameSettings)
        return entryText(a.FAddressHTTP, a.FPortHTTP);
    return u"http=" + entryText(a.FAddressHTTP, a.FPortHTTP) + u";https=" +
           entryText(a.FAddressHTTPS, a.FPortHTTPS);
}

THTTPAddress parseProxyText(std::u16string_view text) {
    THTTPAddress a;
    if (text.find(u"http=") == std::u16string_view::npos) {
        splitEntry(text, a.FAddressHTTP, a.FPortHTTP);
        a.FSameSettings = true;
        return a;
    }
    std::u16string_view rest = text;
    while (!rest.empty()) {
        const size_t semi = rest.find(u';');
        const std::u16string_view item = rest.substr(0, semi);
        rest = semi == std::u16string_view::npos ? std::u16string_view() : rest.substr(semi + 1);
        const size_t eq = item.find(u'=');
        if (eq == std::u16string_view::npos)
            continue;
        const std::u16string name = toLowerPl(item.substr(0, eq));
        if (name == u"http")
            splitEntry(item.substr(eq + 1), a.FAddressHTTP, a.FPortHTTP);
        else if (name == u"https")
            splitEntry(item.substr(eq + 1), a.FAddressHTTPS, a.FPortHTTPS);
    }
    return a;
}

int32_t proxyPortNumber(std::u16string_view port) {
    const std::string narrow = utf16ToUtf8(port);
    int32_t v = 0;
    const auto r = std::from_chars(narrow.data(), narrow.data() + narrow.size(), v);
    if (r.ec != std::errc() || r.ptr != narrow.data() + narrow.size() || v < 0 || v > 65535)
        return 0;
    return v;
}

THTTPAddress systemProxy() {
    const auto env = [](const char* a, const char* b) -> std::string {
        const char* v = std::getenv(a);
        if (!v || !*v)
            v = std::getenv(b);
        return v ? v : "";
    };
    const std::string https = env("https_proxy", "HTTPS_PROXY");
    const std::string http = env("http_proxy", "HTTP_PROXY");
    THTTPAddress a;
    if (https.empty() && http.empty())
        return a;
    if (https == http || http.empty() || https.empty()) {
        a = parseProxyText(proxyFromUrl(https.empty() ? http : https));
    } else {
        a = parseProxyText(u"http=" + proxyFromUrl(http) + u";https=" + proxyFromUrl(https));
    }
    a.FEnable = true;
    return a;
}

THTTPAddress TKuvoLIBInternetSettings::Proxy() const {
    THTTPAddress a = FProxy;
    a.FEnable = UseUserProxy();
    return a;
}

std::u16string TKuvoLIBInternetSettings::asString() const {
    std::u16string text = u"WSDLLocation=" + WSDLLocation + u"\r\nWSDLService=" + WSDLService +
                          u"\r\nWSDLPort=" + WSDLPort + u"\r\nProxy=" + proxyText(FProxy) +
                          u"\r\nUserName=" + UserName + u"\r\nPassword=\r\n";
    if (FUseUserProxy)
        text += u"UseUserProxy=1\r\n";
    if (FIgnoreProxy)
        text += u"IgnoreProxy=1\r\n";
    if (!CAFile.empty())
        text += u"CAFile=" + CAFile + u"\r\n";
    return utf8ToUtf16(CompressStrToBase64(text));
}

std::u16string decodeInternetSettingsText(std::u16string_view text) {
    try {
        return DecompressStrFromBase64(utf16ToUtf8(text));
    } catch (...) {
        return {};
    }
}

void TKuvoLIBInternetSettings::setAsString(std::u16string_view text) {
    const std::vector<std::u16string> lines = splitLines(decodeInternetSettingsText(text));
    WSDLLocation = valueOf(lines, u"WSDLLocation");
    WSDLService = valueOf(lines, u"WSDLService");
    WSDLPort = valueOf(lines, u"WSDLPort");
    FProxy = parseProxyText(valueOf(lines, u"Proxy"));
    UserName = valueOf(lines, u"UserName");
    Password = valueOf(lines, u"Password");
    FUseUserProxy = valueOf(lines, u"UseUserProxy") == u"1";
    FIgnoreProxy = valueOf(lines, u"IgnoreProxy") == u"1";
    CAFile = valueOf(lines, u"CAFile");
    RememberPassword = !Password.empty();
    if (Password.empty() && !UserName.empty()) {
        const std::lock_guard lock(gStoreMutex);
        const auto entries = readStore(passwordStoreFile());
        if (const auto it = entries.find(utf16ToUtf8(UserName)); it != entries.end()) {
            Password = utf8ToUtf16(it->second);
            RememberPassword = true;
        }
    }
    if (OnChange)
        OnChange();
}

bool TKuvoLIBInternetSettings::SavePassword() const {
    const std::lock_guard lock(gStoreMutex);
    const std::string file = passwordStoreFile();
    auto entries = readStore(file);
    const std::string user = utf16ToUtf8(UserName);
    if (RememberPassword && !UserName.empty())
        entries[user] = utf16ToUtf8(Password);
    else if (!entries.erase(user))
        return true;
    std::string bytes;
    for (const auto& [u, p] : entries)
        bytes += u + "=" + p + "\n";
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    // Created with owner-only permissions before anything is written into it.
    if (!std::filesystem::exists(file)) {
        if (!writeFileAtomically(file, ""))
            return false;
    }
    ::chmod(file.c_str(), S_IRUSR | S_IWUSR);
    return writeFileAtomically(file, bytes);
}

std::string TKuvoLIBInternetSettings::passwordStoreFile() {
    if (!gStoreFile.empty())
        return gStoreFile;
    return GetAppDataFolder() + "ZOQKT/proxy-credentials";
}

void TKuvoLIBInternetSettings::setPasswordStoreFile(std::string file) {
    const std::lock_guard lock(gStoreMutex);
    gStoreFile = std::move(file);
}

} // namespace vimo
