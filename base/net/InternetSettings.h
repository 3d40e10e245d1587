#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vimo {

// A proxy as the settings keep it: an entry for plain HTTP and one for HTTPS, or one entry
// for both.
struct THTTPAddress {
    std::u16string FPortHTTP;
    std::u16string FAddressHTTP;
    bool FEnable = false;
    std::u16string FAddressHTTPS;
    std::u16string FPortHTTPS;
    bool FSameSettings = false;
};

// "host[:port]" with the same-settings flag, else "http=host[:port];https=host[:port]".
std::u16string proxyText(const THTTPAddress& address);
// Reads a proxy text; FEnable is left off.
THTTPAddress parseProxyText(std::u16string_view text);
// The port of an entry as a number; 0 when it is not one.
int32_t proxyPortNumber(std::u16string_view port);

// The system's proxy: on this platform the https_proxy / http_proxy variables (either
// case; a URL's scheme and credentials are dropped), each read as a proxy text.
THTTPAddress systemProxy();

// How the program reaches the internet: no proxy, the system's proxy, or its own, kept as one
// compact settings text (UTF-16 lines, zlib, Base64). The proxy password never goes into the
// text: it stays in memory and is kept across runs only when the user asks for it, in a file
// only the user can read.
class TKuvoLIBInternetSettings {
public:
    std::u16string WSDLLocation;
    std::u16string WSDLService;
    std::u16string WSDLPort;
    std::u16string UserName;
    std::u16string Password;
    // A CA certificate file trusted besides the system's store; empty for none.
    std::u16string CAFile;
    bool FUseUserProxy = false;
    bool FIgnoreProxy = false;
    // Keep the password across runs (SavePassword).
    bool RememberPassword = false;
    std::function<void()> OnChange;

    // The own proxy, FEnable set to the effective own-proxy mode.
    THTTPAddress Proxy() const;
    void SetProxy(const THTTPAddress& proxy) { FProxy = proxy; }
    const THTTPAddress& ProxyRaw() const noexcept { return FProxy; }
    bool UseUserProxy() const noexcept { return FUseUserProxy && !FIgnoreProxy; }
    bool IgnoreProxy() const noexcept { return FIgnoreProxy; }
    THTTPAddress SysProxy() const { return systemProxy(); }
    bool IsSysProxy() const { return !FUseUserProxy && !FIgnoreProxy && SysProxy().FEnable; }

    std::u16string asString() const;
    // A text that cannot be decoded counts as empty. A password found in an older text is
    // taken into memory (and marked to be remembered); an empty one is looked up in the
    // password store for the user name.
    void setAsString(std::u16string_view text);

    // Keeps the password for the user name in the store when RememberPassword is on, else
    // removes what the store kept. False when the store cannot be written.
    bool SavePassword() const;

    // The store: a file readable only by the user; tests point it elsewhere.
    static std::string passwordStoreFile();
    static void setPasswordStoreFile(std::string file);

private:
    THTTPAddress FProxy;
};

// The settings text's lines, decoded; empty for a text that cannot be decoded.
std::u16string decodeInternetSettingsText(std::u16string_view text);

} // namespace vimo
