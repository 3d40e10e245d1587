/*
 * Tests how the internet settings choose a proxy and how they survive being written to text and
 * read back. CreateHTTPClient turns settings into a client whose ProxyHost and ProxyPort show the
 * choice, so no request is sent. asString gives packed text, which decodeInternetSettingsText or
 * the independent reader opens for inspection. Two tests change state of the whole process, the
 * proxy variables and the password store file, and reset it at their end.
 */
#include "base/net/HttpsClient.h"
#include "base/net/InternetSettings.h"

#include "base/text/CompressedText.h"
#include "platform/TextCodec.h"
#include "platform/tests/IndependentTextReader.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vimo;

namespace {

// Splits text in which every line, the last included, ends in CR LF: "a\r\nb\r\n" gives "a" and
// "b", with no empty entry after the final break.
std::vector<std::u16string> lines(const std::u16string& text) {
    std::vector<std::u16string> out;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t end = text.find(u"\r\n", pos);
        out.push_back(text.substr(pos, end - pos));
        pos = end + 2;
    }
    return out;
}

// Settings with a proxy of their own; same makes its one address serve both HTTP and HTTPS.
TKuvoLIBInternetSettings ownProxy(std::u16string_view text, bool same) {
    TKuvoLIBInternetSettings s;
    THTTPAddress a = parseProxyText(text);
    a.FSameSettings = same;
    s.SetProxy(a);
    s.FUseUserProxy = true;
    return s;
}

} // namespace

TEST(InternetSettings, OwnProxyChoosesTheEntryByTarget) {
    struct Case {
        std::u16string proxy;
        bool same;
        std::u16string httpsHost;
        int32_t httpsPort;
        std::u16string httpHost;
        int32_t httpPort;
        std::u16string line;
    };
    // With separate entries the HTTPS client gets b:2 and the HTTP one a:1. A port that is not a
    // number counts as 0 for the client.
    const Case cases[] = {
        {u"http=a:1;https=b:2", false, u"b", 2, u"a", 1, u"Proxy=http=a:1;https=b:2"},
        {u"a:3128", true, u"a", 3128, u"a", 3128, u"Proxy=a:3128"},
        {u"a:x", true, u"a", 0, u"a", 0, u"Proxy=a:x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.proxy));
        const TKuvoLIBInternetSettings s = ownProxy(c.proxy, c.same);
        const auto https = CreateHTTPClient(&s, true);
        EXPECT_EQ(https->ProxyHost, c.httpsHost);
        EXPECT_EQ(https->ProxyPort, c.httpsPort);
        const auto http = CreateHTTPClient(&s, false);
        EXPECT_EQ(http->ProxyHost, c.httpHost);
        EXPECT_EQ(http->ProxyPort, c.httpPort);
        // The written text keeps the proxy as it was typed, so "a:x" survives although its port
        // was read as 0.
        const auto l = lines(decodeInternetSettingsText(s.asString()));
        EXPECT_NE(std::find(l.begin(), l.end(), c.line), l.end());
    }
}

TEST(InternetSettings, IgnoreProxyWinsOverOwnProxy) {
    TKuvoLIBInternetSettings s = ownProxy(u"a:3128", true);
    s.FIgnoreProxy = true;
    TKuvoLIBInternetSettings copy;
    // The checks run on a copy read back from the text, so the ignore flag has to survive the
    // round trip as well.
    copy.setAsString(s.asString());
    EXPECT_TRUE(copy.IgnoreProxy());
    EXPECT_FALSE(copy.UseUserProxy());
    EXPECT_FALSE(copy.Proxy().FEnable);
    EXPECT_TRUE(CreateHTTPClient(copy.asString(), true)->ProxyHost.empty());
}

TEST(InternetSettings, SystemProxyComesFromTheEnvironment) {
    ::setenv("https_proxy", "http://user:pw@proxy.local:8080/", 1);
    ::setenv("http_proxy", "plain.local:3128", 1);
    // Nothing is set on this object, so the proxy can come only from the variables. User, password
    // and closing slash are stripped from the first, and the second has no scheme at all.
    TKuvoLIBInternetSettings s;
    EXPECT_TRUE(s.IsSysProxy());
    EXPECT_EQ(CreateHTTPClient(&s, true)->ProxyHost, u"proxy.local");
    EXPECT_EQ(CreateHTTPClient(&s, true)->ProxyPort, 8080);
    EXPECT_EQ(CreateHTTPClient(&s, false)->ProxyHost, u"plain.local");
    ::unsetenv("https_proxy");
    ::unsetenv("http_proxy");
    // The same object must now answer differently, so the environment has to be read at each call
    // rather than remembered.
    EXPECT_FALSE(s.IsSysProxy());
    EXPECT_TRUE(CreateHTTPClient(&s, true)->ProxyHost.empty());
}

TEST(InternetSettings, TheTextKeepsNoPassword) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("vimo-cred-" + std::to_string(::getpid()));
    // Removes what an earlier process with the same id may have left, so the store starts out
    // empty.
    std::filesystem::remove_all(dir);
    TKuvoLIBInternetSettings::setPasswordStoreFile((dir / "store").string());
    TKuvoLIBInternetSettings s = ownProxy(u"a:1", true);
    s.UserName = u"jan";
    s.Password = u"tajne";
    const std::u16string text = s.asString();
    // The layout an independent reader sees: Base64 on one line, zlib, UTF-16LE, CR LF.
    const std::string base64 = utf16ToUtf8(text);
    EXPECT_EQ(base64.find_first_of("\r\n"), std::string::npos);
    const std::u16string plain =
        Utf16LeIndependently(InflateBase64Independently(base64).value_or("")).value_or(u"");
    // lines() relies on this closing CR LF, so the test stops here when it is not there.
    ASSERT_TRUE(plain.ends_with(u"\r\n")) << utf16ToUtf8(plain);
    const std::vector<std::u16string> l = lines(plain);
    // Guards the indexes below: three WSDL lines and Proxy come first, which puts UserName at 4
    // and Password at 5.
    ASSERT_GT(l.size(), 5u) << utf16ToUtf8(plain);
    EXPECT_EQ(l[4], u"UserName=jan");
    EXPECT_EQ(l[5], u"Password=");

    TKuvoLIBInternetSettings read;
    read.setAsString(text);
    EXPECT_EQ(read.Password, u"");
    // Remembered on request, in a file only the user can read.
    s.RememberPassword = true;
    ASSERT_TRUE(s.SavePassword());
    struct stat st {};
    ASSERT_EQ(::stat((dir / "store").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The very text that gave an empty password before now gives the saved one, so it comes from
    // the store and not from the text.
    read.setAsString(text);
    EXPECT_EQ(read.Password, u"tajne");

    // An older text that held the password: taken into memory, written without it.
    const std::u16string older = utf8ToUtf16(CompressStrToBase64(
        u"WSDLLocation=\r\nWSDLService=\r\nWSDLPort=\r\nProxy=a:1\r\nUserName=ewa\r\n"
        u"Password=stare\r\nUseUserProxy=1\r\n"));
    read.setAsString(older);
    EXPECT_EQ(read.Password, u"stare");
    EXPECT_TRUE(read.RememberPassword);
    // Matching the line breaks on both sides proves that nothing follows "Password=".
    EXPECT_NE(decodeInternetSettingsText(read.asString()).find(u"\r\nPassword=\r\n"),
              std::u16string::npos);
    // The store path is shared by the whole process, so it is reset before the directory goes.
    TKuvoLIBInternetSettings::setPasswordStoreFile({});
    std::filesystem::remove_all(dir);
}

TEST(InternetSettings, AnUndecodableTextGivesEmptySettings) {
    TKuvoLIBInternetSettings s = ownProxy(u"a:1", true);
    int changes = 0;
    // Attached after ownProxy has filled the settings, so only the reading below is counted.
    s.OnChange = [&] { ++changes; };
    // Blanks and "!" are outside the Base64 alphabet. The old proxy must be dropped, not kept, and
    // the change reported once.
    s.setAsString(u"not base64 at all!");
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(s.UseUserProxy());
    EXPECT_EQ(s.ProxyRaw().FAddressHTTP, u"");
}
