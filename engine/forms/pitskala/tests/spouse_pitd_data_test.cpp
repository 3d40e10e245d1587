/*
 * Tests the three data about the spouse that accompany a PIT/D annex: identifier, name and tax
 * office. Whether they are wanted depends on who is declared to attach the annex, so the tests
 * tick a box of the owner node, fill or skip the data, calculate, and compare the exact messages
 * on each field. Further tests cover the recognition of the identifier and the fate of computed as
 * against typed values.
 */
#include "engine/forms/pitskala/PitdMarksAndSignatures.h"
#include "engine/forms/pitskala/tests/DeductionsTestSet.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// One return with the two nodes under test. d must stay the first member, because owner and data
// are looked up in d.form by their initialisers. The order in fields() (identifier, name, office)
// is the order of the missing and needless arrays below, which are matched to it by index.
struct SpouseData {
    Deductions d{false};
    TPIT36PIT37_ZalacznikPITDDolacza* owner =
        pitskala_nodes::FormPart<TPIT36PIT37_ZalacznikPITDDolacza>(d.form);
    TPIT36PIT37_InforOZalacznikachDaneMalzonka* data =
        pitskala_nodes::FormPart<TPIT36PIT37_InforOZalacznikachDaneMalzonka>(d.form);

    std::vector<TDanaMalzonkaPITD*> fields() const {
        return {data->PIT36PIT37_NumerIDMalzonka, data->PIT36PIT37_ppImieNazwiskoMalzonka,
                data->PIT36PIT37_ppUSMalzonka};
    }
};

// Collects the messages of one node as UTF-8, so that whole lists can be compared with plain
// literals; a node without messages gives an empty vector.
std::vector<std::string> Texts(TFormNode* ANode) {
    std::vector<std::string> out;
    for (const Message& m : MessagesOn(ANode))
        out.push_back(Utf8(m.text));
    return out;
}

// The weighted sum of the first ten digits is 101, so the check digit has to be 10 - 1 = 9, as it
// is here. The test below that ends the number in 8 relies on this.
constexpr const char* kValidPesel = "44051401359";

// Each datum is asked for exactly while the spouse is declared to attach the PIT/D.
TEST(SpousePitdData, AskedForExactlyWhileTheSpouseAttachesThePitd) {
    const char* missing[] = {"Nie podano identyfikatora podatkowego małżonka.",
                             "Nie podano nazwiska i imienia małżonka.",
                             "Nie podano urzędu, do którego został złożony załącznik PIT/D."};
    const char* needless[] = {
        "Niepotrzebnie podano identyfikator podatkowy małżonka.",
        "Niepotrzebnie podano nazwisko i imię małżonka.",
        "Niepotrzebnie podano urząd, do którego został złożony załącznik PIT/D."};
    {
        SCOPED_TRACE("spouse attaches, nothing given");
        SpouseData s;
        s.owner->Malzonek->SetValue(true);
        s.d.calculate();
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const auto texts = Texts(s.fields()[i]);
            // The size is asserted first because texts[0] and the message's weight are read by
            // index afterwards.
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0], missing[i]);
            EXPECT_EQ(MessagesOn(s.fields()[i])[0].weight, errLow);
        }
    }
    {
        SCOPED_TRACE("spouse attaches, all given");
        SpouseData s;
        s.owner->Malzonek->SetValue(true);
        s.data->PIT36PIT37_NumerIDMalzonka->SetValue(utf8ToUtf16(kValidPesel));
        s.data->PIT36PIT37_ppImieNazwiskoMalzonka->SetValue(u"Nowak Anna");
        s.data->PIT36PIT37_ppUSMalzonka->SetValue(u"Urząd Skarbowy Warszawa-Bielany");
        s.d.calculate();
        for (TDanaMalzonkaPITD* f : s.fields())
            EXPECT_TRUE(MessagesOn(f).empty()) << Utf8(f->Caption());
    }
    {
        SCOPED_TRACE("the taxpayer attaches, all given");
        SpouseData s;
        s.owner->Podatnik->SetValue(true);
        s.data->PIT36PIT37_NumerIDMalzonka->SetValue(utf8ToUtf16(kValidPesel));
        s.data->PIT36PIT37_ppImieNazwiskoMalzonka->SetValue(u"Nowak Anna");
        s.data->PIT36PIT37_ppUSMalzonka->SetValue(u"Urząd Skarbowy Warszawa-Bielany");
        s.d.calculate();
        // Comparing whole vectors also proves that the needless-data message is the single one on
        // the field.
        for (size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Texts(s.fields()[i]), std::vector<std::string>{needless[i]});
        }
    }
    {
        SCOPED_TRACE("nobody declared, nothing given");
        SpouseData s;
        // With neither box ticked, empty data are neither missing nor needless.
        s.d.calculate();
        for (TDanaMalzonkaPITD* f : s.fields())
            EXPECT_TRUE(MessagesOn(f).empty());
    }
}

TEST(SpousePitdData, IdentifierNotRecognisedEvenWithoutAllMessages) {
    SpouseData s;
    // Neither box is ticked and the full set of checks is off, so the unrecognised identifier must
    // be reported independently of both.
    s.d.set->SetCheckAllErrors(false);
    TPIT36PIT37_NumerIDMalzonka* id = s.data->PIT36PIT37_NumerIDMalzonka;
    // Eleven digits failing the PESEL checksum and no NIP.
    id->SetValue(u"44051401358");
    s.d.calculate();
    EXPECT_EQ(Texts(id), std::vector<std::string>{"Identyfikator podatkowy wpisany w poz. " +
                                                  Utf8(id->NumerPola()) +
                                                  " nie został rozpoznany jako NIP lub numer "
                                                  "PESEL."});
    // A NIP passes with or without dashes. For 5260001246 the weighted sum is 127, and 127 mod 11
    // = 6 matches the last digit.
    for (const char* valid : {kValidPesel, "526-000-12-46", "5260001246"}) {
        SCOPED_TRACE(valid);
        id->SetValue(utf8ToUtf16(valid));
        s.d.calculate();
        EXPECT_TRUE(MessagesOn(id).empty());
    }
}

// What a calculation wrote is dropped at the next pass (the set writes it anew after it); a
// typed datum stays.
TEST(SpousePitdData, ComputedValueDroppedTypedValueKept) {
    SpouseData s;
    s.owner->Malzonek->SetValue(true);
    s.d.calculate();
    TPIT36PIT37_ppImieNazwiskoMalzonka* name = s.data->PIT36PIT37_ppImieNazwiskoMalzonka;
    TPIT36PIT37_ppUSMalzonka* office = s.data->PIT36PIT37_ppUSMalzonka;
    name->SetValue(u"Nowak Anna");
    // These two marks imitate a value written by a calculation. The office below gets a plain
    // SetValue, so the two fields differ in who wrote them.
    name->SetLastUpdateBy(lubCalculations);
    name->SetIsResultField(true);
    office->SetValue(u"Urząd Skarbowy Kraków-Krowodrza");
    s.d.calculate();
    // Both fields are put in the same state before the last pass, so the different outcome can
    // come only from the origin of the values.
    name->SetToCalculate(true);
    office->SetToCalculate(true);
    s.d.calculate();
    EXPECT_TRUE(name->Empty());
    EXPECT_FALSE(name->IsResultField());
    EXPECT_EQ(Utf8(office->Value()), "Urząd Skarbowy Kraków-Krowodrza");
}

} // namespace
} // namespace vimo
