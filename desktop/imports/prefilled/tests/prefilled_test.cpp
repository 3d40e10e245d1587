/*
 * Tests the reading of a pre-filled return and the call that fetches one. PrefilledReturn wraps
 * given positions in a small XML declaration, lets a TXMLRozliczenie turn it into a set of the
 * real engine library, and then looks fields up by number or analytic path. PrefilledReading
 * checks the helper functions without an engine. FetchFixture drives TImportPFR through its
 * failures and one success with the test libraries and a replaced settings source.
 */
#include "desktop/imports/prefilled/Core.h"
#include "desktop/imports/prefilled/ImportPFR.h"
#include "desktop/imports/prefilled/XMLRozliczenie.h"

#include "base/program/UiServices.h"
#include "platform/DynamicLibrary.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

namespace vimo::imports {
namespace test {
// Folders given to ModuleFolders below: the first holds a library that answers, the second one
// that lacks the expected export.
const char* fakePFRFolder();
const char* wrongPFRFolder();
} // namespace test

namespace {

using namespace dti;

// The engine and the two dictionaries are shared by the suite, while the reader belongs to one
// test and has to live as long as the forms are looked at.
class PrefilledReturn : public ::testing::Test {
protected:
    // Create points into the loaded library, so the library object is kept in a static for the
    // whole run instead of belonging to one test.
    static void SetUpTestSuite() {
        engine = new DynamicLibrary(VIMO_ENGINE_LIB);
        CoreInstance().CalcModule().Create =
            engine->get<CreateDataTransferSetFn>("CreateDataTransferSet");
        auto& dict = CoreInstance().DictionaryModule();
        // One row per dictionary is enough: code PL has to come out as POLSKA in field 14, and
        // office 0202 as its name in field 9.
        dict.ReadKraje = [] { return std::vector<TKrajeRecord>{{u"PL", u"POLSKA"}}; };
        dict.ReadUrzedySkarbowe = [] {
            return std::vector<TUrzedySkarboweRecord>{{u"0202", u"Urząd Skarbowy Testowy"}};
        };
    }

    // The reader holds the forms it filled while it lives.
    std::unique_ptr<TXMLRozliczenie> reader;

    // Puts positions inside PozycjeSzczegolowe and more right after it, where the annexes go. Code
    // replaces the form code in the header.
    ComPtr<IDataTransferSet> read(const std::u16string& positions, const std::u16string& more = {},
                                  const std::u16string& code = u"PIT-37") {
        const std::u16string xml =
            u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            u"<Deklaracja><Naglowek><KodFormularza>" +
            code +
            u"</KodFormularza><KodUrzedu>0202</KodUrzedu></Naglowek>"
            u"<Podmiot1 rola=\"Podatnik\"><OsobaFizyczna><PESEL>44051401359</PESEL>"
            u"<Nazwisko>Kowalski</Nazwisko><DataUrodzenia>1944-05-14</DataUrodzenia>"
            u"</OsobaFizyczna><AdresZamieszkania><AdresPol><KodKraju>PL</KodKraju>"
            u"<Poczta>Gdzieś</Poczta></AdresPol></AdresZamieszkania></Podmiot1>"
            u"<PozycjeSzczegolowe>" +
            positions + u"</PozycjeSzczegolowe>" + more + u"</Deklaracja>";
        // Assigning a new reader destroys the previous one with the forms it held. A test that
        // reads twice and still needs the first set must move the first reader away beforehand.
        reader = std::make_unique<TXMLRozliczenie>(xml);
        return reader->DataTramsferSet();
    }

    // Finds a numbered field of the taxpayer's first PIT-37. attach takes over the reference that
    // each call hands out; the result is null when the set has no such form.
    static ComPtr<IDataTransferItem> item(IDataTransferSet* set, uint16_t number) {
        auto pit =
            ComPtr<IDataTransferPITSkala>::attach(set->GetPITSkala(kogo_podatnika, 0, rp_PIT37));
        return pit ? ComPtr<IDataTransferItem>::attach(pit->FindItem(number)) : nullptr;
    }

    // The holder is a temporary that frees the string at the end of the statement, so the view is
    // copied into a string before that.
    static std::u16string text(IDataTransferItem* i) {
        return std::u16string(BstrHolder(i->GetAsText()).view());
    }

    static DynamicLibrary* engine;
};

DynamicLibrary* PrefilledReturn::engine = nullptr;

// Amounts are compared in ten-thousandths: 1 234,56 is 12'345'600. The address in read() carries
// Gdzieś as Poczta, yet field 23 is expected to hold the text of P_23.
TEST_F(PrefilledReturn, DeclarationHeaderAndPlainElementsGiveASet) {
    auto set = read(u"<P_6>1</P_6><P_23>Poczta 1</P_23><P_37>1 234,56</P_37>");
    ASSERT_TRUE(set);
    EXPECT_EQ(set->GetRodzajRozliczenia(), rrPodatnika);
    ASSERT_EQ(set->FormCount(), 1);
    EXPECT_EQ(item(set.get(), 37)->GetAsCurr(), 12'345'600);
    EXPECT_EQ(text(item(set.get(), 23).get()), u"Poczta 1");
    EXPECT_EQ(text(item(set.get(), 11).get()), u"Kowalski");
    EXPECT_EQ(text(item(set.get(), 14).get()), u"POLSKA");
    EXPECT_EQ(text(item(set.get(), 9).get()), u"Urząd Skarbowy Testowy");
    EXPECT_FALSE(item(set.get(), 13)->GetIsEmpty());
}

// The same zero in P_102 is kept when P_6 is 3 (joint return) and leaves the field empty when P_6
// is 1.
TEST_F(PrefilledReturn, JointReturnKeepsSpouseZeros) {
    auto joint = read(u"<P_6>3</P_6><P_102>0</P_102>");
    ASSERT_TRUE(joint);
    EXPECT_EQ(joint->GetRodzajRozliczenia(), rrMalzonkowRazem);
    EXPECT_FALSE(item(joint.get(), 102)->GetIsEmpty());
    // Keeps the first reader alive, since the next read would otherwise free the forms of the
    // joint set while it is still held.
    auto first = std::move(reader);
    auto single = read(u"<P_6>1</P_6><P_102>0</P_102>");
    EXPECT_TRUE(item(single.get(), 102)->GetIsEmpty());
}

// P_99 is looked up by its analytic path instead of its number, and 100,50 is expected there as
// 1'005'000.
TEST_F(PrefilledReturn, SocialInsuranceGoesToItsBreakdownWithTheRow) {
    auto set = read(u"<P_6>1</P_6><P_99>100,50</P_99>");
    ASSERT_TRUE(set);
    auto pit = ComPtr<IDataTransferPITSkala>::attach(set->GetPITSkala(kogo_podatnika, 0, rp_PIT37));
    auto breakdown = ComPtr<IDataTransferItem>::attach(pit->FindItemByAnalytic(
        BstrHolder(
            std::u16string_view(
                u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_SkladkaZUS.PIT36PIT37_ppSkladkaZUS.Kwota"))
            .get()));
    ASSERT_TRUE(breakdown);
    EXPECT_EQ(breakdown->GetAsCurr(), 1'005'000);
    // The text of the row is checked only if the item has subfields; without them the amount alone
    // decides.
    if (breakdown->SubfieldCount() > 0) {
        const std::u16string rows(BstrHolder(breakdown->GetSumatorObliczeniowki()).view());
        EXPECT_NE(rows.find(u"Dane przeniesione z PFR"), std::u16string::npos);
    }
}

// An annex takes five donations, so seven fill PIT/O 0 with rows 1 to 5 and PIT/O 1 with rows 1
// and 2.
TEST_F(PrefilledReturn, SevenDonationsMakeASecondPITO) {
    std::u16string groups;
    for (int i = 1; i <= 7; ++i)
        groups += u"<P_D><P_D1>Fundacja " + utf8ToUtf16(std::to_string(i)) +
                  u"</P_D1><P_D10>10</P_D10></P_D>";
    auto set = read(u"<P_6>1</P_6>", u"<Zalaczniki><Zalacznik_PIT_O><PozycjeSzczegolowe>" + groups +
                                         u"</PozycjeSzczegolowe></Zalacznik_PIT_O>"
                                         u"</Zalaczniki>");
    ASSERT_TRUE(set);
    auto pit = ComPtr<IDataTransferPITSkala>::attach(set->GetPITSkala(kogo_podatnika, 0, rp_PIT37));
    ASSERT_EQ(pit->PITOCount(), 2);
    auto name = [&](int annex, int row) {
        auto o = ComPtr<IDataTransferForm>::attach(pit->GetDataTransferPITO(annex, 0));
        const std::u16string path = u"PITO.PITO_InformacjaOObdarowanymIDarowiznie[" +
                                    utf8ToUtf16(std::to_string(row)) +
                                    u"].PITO_NazwaObdarowanego.Tekst";
        auto i = ComPtr<IDataTransferItem>::attach(o->FindItemByAnalytic(BstrHolder(path).get()));
        return i ? text(i.get()) : u"<none>";
    };
    EXPECT_EQ(name(0, 1), u"Fundacja 1");
    EXPECT_EQ(name(0, 5), u"Fundacja 5");
    EXPECT_EQ(name(1, 1), u"Fundacja 6");
    EXPECT_EQ(name(1, 2), u"Fundacja 7");
}

// Covers two ways to fail: well-formed XML without Naglowek, and a text cut off inside open
// elements. Both end in a null set, not in an exception.
TEST_F(PrefilledReturn, MissingHeaderGivesNoSet) {
    TXMLRozliczenie r(u"<Deklaracja><PozycjeSzczegolowe/></Deklaracja>");
    EXPECT_FALSE(r.DataTramsferSet());
    TXMLRozliczenie broken(u"<Deklaracja><Naglowek>");
    EXPECT_FALSE(broken.DataTramsferSet());
}

TEST(PrefilledReading, PositionNumbersAndDates) {
    pugi::xml_document doc;
    // A namespace prefix is ignored, so e:P_7 gives 7. Letters after P_, another prefix such as
    // PP_, and zero all give -1.
    doc.load_string("<r xmlns:e=\"x\"><P_23/><e:P_7/><P_D/><P_E5_1/><PP_1/><P_0/></r>");
    std::vector<int> numbers;
    for (pugi::xml_node c : doc.document_element().children())
        numbers.push_back(PositionNumber(c));
    EXPECT_EQ(numbers, (std::vector<int>{23, 7, -1, -1, -1, -1}));
    // An exact name wins over one that merely holds it.
    doc.load_string("<r><P_D10>b</P_D10><P_D1>a</P_D1></r>");
    // P_D10 stands first and contains P_D1, so one combined pass over the children would return b.
    EXPECT_EQ(ChildText(doc.document_element(), "P_D1"), u"a");

    // 14 May 1944 is day 16206 counted from 30 December 1899. The three spellings must agree on
    // it.
    EXPECT_EQ(ParsePFRDate(u"14-05-1944"), 16206.0);
    EXPECT_EQ(ParsePFRDate(u"1944-05-14"), 16206.0);
    EXPECT_EQ(ParsePFRDate(u"19440514"), 16206.0);
    // Without its dashes this is eight ones, which is refused although 11 November 1111 is a
    // calendar date.
    EXPECT_FALSE(ParsePFRDate(u"1111-11-11"));
    // The form is right but February has no 31st day, so the parts are checked against the
    // calendar too.
    EXPECT_FALSE(ParsePFRDate(u"31-02-2016"));
    EXPECT_FALSE(ParsePFRDate(u"5222222222222-05-1944")); // a run of digits beyond an int
    EXPECT_FALSE(ParsePFRDate(u"1944.05.522222222222"));
    EXPECT_FALSE(ParsePFRDate(u"jutro"));
}

// ModuleFolders and RemoteSetting are shared by the whole process. Their values are saved when the
// fixture is built and put back in the destructor, even after a failed assertion.
struct FetchFixture : ::testing::Test {
    RecordingUiServices ui;
    std::vector<std::string> saved = TImportPFR::ModuleFolders();
    std::function<std::u16string(std::u16string_view, std::u16string_view, std::u16string_view)>
        savedRemote = TImportPFR::RemoteSetting();
    ~FetchFixture() override {
        TImportPFR::ModuleFolders() = saved;
        TImportPFR::RemoteSetting() = savedRemote;
    }
};

// Goes through the outcomes in the order the fetch meets them: no library, a library without the
// export, no address, and a text received.
TEST_F(FetchFixture, MessagesOfTheFetch) {
    // A non-empty start value shows that a failed fetch clears the text instead of leaving the old
    // one.
    std::u16string xml = u"old";
    TImportPFR::ModuleFolders() = {"/nonexistent"};
    EXPECT_FALSE(TImportPFR::Exists());
    EXPECT_FALSE(TImportPFR::OpenFormAndReadXML(nullptr, 2016, pfr_PIT37, xml));
    EXPECT_TRUE(xml.empty());
    // Exists and the fetch together leave one message.
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].caption, u"Odczyt PFR");
    EXPECT_EQ(ui.entries[0].text, u"Nie znaleziono modułu: libPFRZOQ.so");

    TImportPFR::ModuleFolders() = {test::wrongPFRFolder()};
    EXPECT_FALSE(TImportPFR::OpenFormAndReadXML(nullptr, 2016, pfr_PIT37, xml));
    EXPECT_EQ(ui.entries.back().text, u"Moduł libPFRZOQ.so jest niewłaściwy!");

    TImportPFR::ModuleFolders() = {test::fakePFRFolder()};
    EXPECT_TRUE(TImportPFR::Exists());
    std::vector<std::u16string> asked;
    // Records the section and key of each question and answers with the default, as if nothing
    // were configured.
    TImportPFR::RemoteSetting() = [&](std::u16string_view s, std::u16string_view k,
                                      std::u16string_view d) {
        asked.push_back(std::u16string(s) + u"/" + std::u16string(k));
        return std::u16string(d);
    };
    EXPECT_FALSE(TImportPFR::OpenFormAndReadXML(nullptr, 2016, pfr_PIT37, xml));
    // The section of the year is asked first and the general PFR section second; the message about
    // the address comes after both gave nothing.
    EXPECT_EQ(asked, (std::vector<std::u16string>{u"PFR_2016/pfr_PIT37", u"PFR/pfr_PIT37"}));
    EXPECT_EQ(ui.entries.back().text,
              u"Nie odnaleziono adresu PFR! Brak dostępu do serwera https://www.zoqkt.pl lub "
              u"inne nieznane uszkodzenie.");
    EXPECT_EQ(ui.entries.back().caption, u"Odczyt PFR");

    // Now the general section alone has an address, so success proves the fallback. The test
    // library accepts a non-empty address without using the network.
    TImportPFR::RemoteSetting() = [&](std::u16string_view s, std::u16string_view,
                                      std::u16string_view d) {
        return s == u"PFR" ? std::u16string(u"https://127.0.0.1/pfr") : std::u16string(d);
    };
    // Earlier steps left messages behind, so the count is taken here to show that a successful
    // fetch adds none.
    const size_t said = ui.entries.size();
    ASSERT_TRUE(TImportPFR::OpenFormAndReadXML(nullptr, 2016, pfr_PIT37, xml));
    EXPECT_EQ(ui.entries.size(), said);
    EXPECT_NE(xml.find(u"<P_23>"), std::u16string::npos);
}

} // namespace
} // namespace vimo::imports
