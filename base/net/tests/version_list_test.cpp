/*
 * Tests version comparison, the parsing and filtering of a reply, and fetching one from the local
 * HTTPS server. The first tests feed text to TListVersions directly; those on VersionListServer go
 * through FetchVersionList, where the product id selects the server's answer. Fetching does not
 * parse, so a test that looks at entries calls Filtruj itself.
 */
#include "base/net/InternetSettings.h"
#include "base/net/VersionList.h"

#include "base/program/UiServices.h"
#include "platform/PolishError.h"
#include "platform/TextCodec.h"
#include "test_server.h"

using namespace vimo;

namespace {

// Carries a fifth column on purpose: Filtruj recognises a header by its first four names, so this
// one is skipped too.
constexpr char16_t kHeader[] = u"wersja,plik,opis,data,app\r\n";

std::vector<std::u16string> versions(const TListVersions& l) {
    std::vector<std::u16string> v;
    for (int32_t i = 0; i < l.Count(); ++i)
        v.push_back(l.Items(i).wersja);
    return v;
}

} // namespace

TEST(VersionList, CompareVersionNumbers) {
    struct Case {
        std::u16string a, b;
        int32_t result;
    };
    // Parts compare as numbers, so 19 is above 2 although it sorts lower as text. A fifth part is
    // ignored, and an empty text is no version.
    const Case cases[] = {{u"1.8.3.19", u"1.8.3.2", 1},  {u"1.8", u"1.8.0.0", 0},
                          {u"1.x", u"1.0", -2},          {u"1.0", u"", -2},
                          {u"1.2.3.4.9", u"1.2.3.4", 0}, {u"0.9", u"1", -1}};
    for (const Case& c : cases)
        EXPECT_EQ(CompareVersionNumbers(c.a, c.b), c.result) << utf16ToUtf8(c.a);
}

TEST(VersionList, FilterKeepsVersionsAboveAndDatesStrictlyInside) {
    TListVersions l;
    // The three packed dates are 9, 11 and 10 January 2017, in the order of the lines.
    l.SetAsString(std::u16string(kHeader) +
                  u"1.8.3.18,u1,a,1244225536,P\r\n1.8.4.0,u2,b,1244356608,P\r\n"
                  u"1.8.3.19,u3,c,1244291072,P\r\n");
    // This limit is itself one of the versions offered and must be dropped, leaving only the one
    // above it.
    l.Filtr().FromVersion = u"1.8.3.19";
    l.Filtruj();
    EXPECT_EQ(versions(l), std::vector<std::u16string>{u"1.8.4.0"});
    EXPECT_EQ(l.Items(0).data, u"2017-01-11");

    for (const bool from : {true, false}) {
        // Clears the version limit as well, so only the date decides. The entry of 10 January
        // falls out both times, because either limit excludes its own day.
        l.Filtr().Clear();
        (from ? l.Filtr().FromDate : l.Filtr().ToDate) = u"2017-01-10";
        l.Filtruj();
        EXPECT_EQ(versions(l), from ? std::vector<std::u16string>{u"1.8.4.0"}
                                    : std::vector<std::u16string>{u"1.8.3.18"});
    }
    l.Filtr().Clear();
    SetSortType(TSortType::stDate);
    l.Filtruj();
    EXPECT_EQ(versions(l), (std::vector<std::u16string>{u"1.8.4.0", u"1.8.3.19", u"1.8.3.18"}));
    // The order is shared by the whole process, so it is put back for whatever runs next.
    SetSortType(TSortType::stVersion);

    // A header alone is not an empty reply: Filtruj runs in full and clears the three entries from
    // before, where an empty text would have left them.
    l.SetAsString(kHeader);
    l.Filtruj();
    EXPECT_EQ(l.Count(), 0);
}

TEST(VersionList, ABadDateFailsWithAnEmptyList) {
    TListVersions l;
    // The first line is good and the second has "abc" for a date, so the test shows that entries
    // parsed before the failure are not offered either.
    l.SetAsString(std::u16string(kHeader) + u"1.0.0.1,u,a,1244225536,P\r\n2.0,u,b,abc,P\r\n");
    EXPECT_THROW(l.Filtruj(), PolishError);
    EXPECT_EQ(l.Count(), 0);
}

// Supplies settings that trust the test CA and go past any proxy, and the address of the shared
// server.
class VersionListServer : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        server_ = &sharedTestHttpsServer();
        ASSERT_GT(server_->port(), 0);
    }
    static void TearDownTestSuite() { server_ = nullptr; }
    std::u16string settings() const {
        TKuvoLIBInternetSettings s;
        s.FIgnoreProxy = true;
        s.CAFile = server_->caFile();
        return s.asString();
    }
    std::u16string origin() const {
        // No closing slash, because FetchVersionList appends a path that starts with one.
        return utf8ToUtf16("https://127.0.0.1:" + std::to_string(server_->port()));
    }
    static TestHttpsServer* server_;
};

TestHttpsServer* VersionListServer::server_ = nullptr;

TEST_F(VersionListServer, FetchAsksTheServerAndLoadsTheReply) {
    TListVersions l;
    ASSERT_TRUE(FetchVersionList(u"VIMO2016NG", u"", l, settings(), origin()));
    // The closing line break makes this match the end of the request, with the empty id still in
    // its quotes.
    EXPECT_NE(server_->log().find("/external/ask.php?ask=4&p1=VIMO2016NG&p2=0&arch=zip&ID=\"\"\n"),
              std::string::npos)
        << server_->log();
    EXPECT_EQ(l.Filtr().FromVersion, ProgramFileVersion());
    // Replaces the limit taken from this program's version, so the entries expected below do not
    // depend on it.
    l.Filtr().FromVersion = u"1.8.3.18";
    l.Filtruj();
    EXPECT_EQ(versions(l), (std::vector<std::u16string>{u"1.8.4.0", u"1.8.3.19"}));
    EXPECT_EQ(l.Items(0).opis, u"Nowa");
}

TEST_F(VersionListServer, ErrorsGiveFalse) {
    // Takes the certificate message that the untrusted connection below raises.
    RecordingUiServices ui;
    TListVersions l;
    EXPECT_FALSE(FetchVersionList(u"404", u"", l, settings(), origin()));
    // Without the test CA the server is not trusted.
    EXPECT_FALSE(FetchVersionList(u"VIMO2016NG", u"", l, u"", origin()));
    // A reply with a bad date still counts as fetched; the error comes only when Filtruj parses
    // it.
    ASSERT_TRUE(FetchVersionList(u"bad", u"", l, settings(), origin()));
    l.Filtr().Clear();
    EXPECT_THROW(l.Filtruj(), PolishError);
    EXPECT_EQ(l.Count(), 0);
}

// A reply that unpacks beyond the bound is refused before it fills memory, and a reply that is
// not packed data is refused too, each with a reason the user can read; a failed connection
// gives no such reason (the caller reports it as a connection fault).
TEST_F(VersionListServer, APackedReplyIsUnpackedOnlyWithinItsBound) {
    // 4 for the present bound of 4 MiB, so the product asked for is "bomb5", one MiB more than is
    // allowed.
    const size_t boundMiB = kMaxVersionListSize >> 20;
    struct Case {
        std::u16string product;
        bool fetched;
        std::u16string error;
    };
    const Case cases[] = {
        {u"bomb" + utf8ToUtf16(std::to_string(boundMiB + 1)), false,
         u"Odpowiedź serwera aktualizacji po rozpakowaniu przekracza dopuszczalny rozmiar " +
             utf8ToUtf16(std::to_string(boundMiB)) + u" MB i nie zostanie odczytana."},
        {u"junk", false,
         u"Odpowiedź serwera aktualizacji jest uszkodzona (błędne dane spakowane)."},
        {u"404", false, u""},
    };
    // The list and the error text are new for each case, so no reason carries over from the one
    // before.
    for (const Case& c : cases) {
        TListVersions l;
        std::u16string error;
        EXPECT_EQ(FetchVersionList(c.product, u"", l, settings(), origin(), &error), c.fetched)
            << utf16ToUtf8(c.product);
        EXPECT_EQ(error, c.error) << utf16ToUtf8(c.product);
    }
    // A connection that fails (here: a server not trusted) is no fault of the reply.
    TListVersions l;
    std::u16string error;
    EXPECT_FALSE(FetchVersionList(u"VIMO2016NG", u"", l, u"", origin(), &error));
    EXPECT_EQ(error, u"");
}
