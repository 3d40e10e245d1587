/*
 * Runs the ORD-ZU annex inside a whole set of forms and checks what its fields hold and report
 * after a calculation. The fixture builds a set of the requested kind, adds one return with one
 * annex and calculates once, so each test starts from a computed state. A test then changes
 * fields, calculates again and reads values and messages. Messages are compared by their full
 * text, so rewording a catalogue entry means changing the expectations here too.
 */
#include "engine/core/FormFieldsNumeric.h"
#include "engine/core/IdentifierChecks.h"
#include "engine/forms/ordzu/ORDZU.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// Both identifiers have a correct check digit. For the PESEL the weighted sum is 101, so the last
// digit is 10 - 1 = 9; for the NIP it is 118, and 118 mod 11 = 8.
constexpr char16_t kPesel[] = u"44051401359"; // born 14 May 1944
constexpr char16_t kNip[] = u"1234563218";

// Gives the texts in the order of the node's error list. Comparing with a one-element vector
// therefore also fails when an extra message appears.
std::vector<std::u16string> Texts(TFormNode* ANode) {
    std::vector<std::u16string> out;
    for (int32_t i = 0; i < ANode->ErrorCount(); ++i)
        out.push_back(ANode->Errors().GetError(i)->Text());
    return out;
}

// The set is built in the initialiser list because the return and the annex are created from it in
// the body. The two plain pointers are not deleted here and are meant for use during the fixture's
// life.
struct OrdZu {
    explicit OrdZu(Rodzaj ARodzaj, TKogoDane AKogo = kdPod, bool AWspolnie = false)
        : set(NewSet(ARodzaj)) {
        // Some messages, such as the one for a missing justification, are expected only with this
        // switch on, so it is set before the first calculation.
        set->SetCheckAllErrors(true);
        pit = set.AddPITSkala(AKogo);
        if (AWspolnie)
            SetWspolnie(pit);
        else
            SetIndywidualnie(pit);
        annex = pit->ORDZUy->AddORDZU();
        Calculate(set.get());
    }
    // The index is a position, not a person: on a spouse's return column 0 belongs to the spouse.
    // The cast is unchecked, so only 0 and 1 may be passed.
    TORDZU_Podmiot* Kolumna(int AIndex) const {
        return static_cast<TORDZU_Podmiot*>(annex->ORDZU_Podmioty->GetChilds(AIndex));
    }
    TestSet set;
    TPITSkala* pit = nullptr;
    TORDZU* annex = nullptr;
};

TEST(OrdZu, SecondColumnFollowsJointTaxation) {
    OrdZu joint(Rodzaj::Razem, kdPod, true);
    for (int k : {0, 1}) {
        TORDZU_Podmiot* kolumna = joint.Kolumna(k);
        EXPECT_TRUE(kolumna->Aktywna()) << k;
        EXPECT_TRUE(kolumna->ORDZU_NumerID->Synchronization()) << k;
        EXPECT_TRUE(kolumna->ORDZU_NazwaPelnaNazwisko->Synchronization()) << k;
    }
    // An active second column accepts a REGON without the message about a needlessly filled field.
    joint.Kolumna(1)->ORDZU_REGON->SetValue(u"123456785");
    Calculate(joint.set.get());
    EXPECT_TRUE(Texts(joint.Kolumna(1)->ORDZU_REGON).empty());

    OrdZu single(Rodzaj::Podatnika);
    TORDZU_Podmiot* druga = single.Kolumna(1);
    EXPECT_FALSE(druga->Aktywna());
    EXPECT_FALSE(druga->ORDZU_NumerID->Synchronization());
    // One text field and one check box are filled, so the report is tested for two kinds of field.
    // Each message quotes the position of its own field.
    druga->ORDZU_NazwaSkrocPierwszeImie->SetValue(u"Anna");
    druga->ORDZU_SkreslenieNIP->SetValue(true);
    Calculate(single.set.get());
    for (TPoleFormularza* pole : std::initializer_list<TPoleFormularza*>{
             druga->ORDZU_NazwaSkrocPierwszeImie, druga->ORDZU_SkreslenieNIP}) {
        EXPECT_EQ(Texts(pole),
                  std::vector<std::u16string>{u"Zbędnie wypełniono poz. " + pole->NumerPola() +
                                              u" - formularza nie załączono do wspólnego zeznania "
                                              u"małżonków."});
    }
    // Empty fields of the inactive column stay quiet.
    EXPECT_TRUE(Texts(druga->ORDZU_NazwaPelnaNazwisko).empty());
    EXPECT_TRUE(Texts(druga->ORDZU_NumerID).empty());

    // The value stays in the field; only the switch changes, and the message has to go away with
    // it.
    single.set->SetCheckAllErrors(false);
    Calculate(single.set.get());
    EXPECT_TRUE(Texts(druga->ORDZU_NazwaSkrocPierwszeImie).empty());
}

TEST(OrdZu, PeselStrikesNipAndGivesTheBirthDate) {
    OrdZu o(Rodzaj::Podatnika);
    TORDZU_Podmiot* p = o.Kolumna(0);
    p->ORDZU_NumerID->SetValue(kPesel);
    Calculate(o.set.get());
    EXPECT_TRUE(p->ORDZU_SkreslenieNIP->Value());
    EXPECT_FALSE(p->ORDZU_SkresleniePESEL->Value());
    EXPECT_EQ(p->ORDZU_DataUrodzenia->Value(), EncodeDateSerial(1944, 5, 14));
    EXPECT_TRUE(Texts(p->ORDZU_NumerID).empty());
    EXPECT_TRUE(Texts(p->ORDZU_DataUrodzenia).empty());

    // One day later than the date held in the PESEL. The message belongs to the date field but
    // quotes the position of the identifier.
    p->ORDZU_DataUrodzenia->SetValue(EncodeDateSerial(1944, 5, 15));
    Calculate(o.set.get());
    EXPECT_EQ(Texts(p->ORDZU_DataUrodzenia),
              std::vector<std::u16string>{u"Data urodzenia i numer PESEL podany w poz. " +
                                          p->ORDZU_NumerID->NumerPola() + u" są niezgodne."});
}

TEST(OrdZu, NipStrikesPeselUntilTheIdentifierIsCleared) {
    OrdZu o(Rodzaj::Podatnika);
    TORDZU_Podmiot* p = o.Kolumna(0);
    p->ORDZU_NumerID->SetValue(kNip);
    Calculate(o.set.get());
    EXPECT_TRUE(p->ORDZU_SkresleniePESEL->Value());
    EXPECT_FALSE(p->ORDZU_SkreslenieNIP->Value());
    EXPECT_TRUE(Texts(p->ORDZU_NumerID).empty());

    // Clearing the identifier has to take back the strike-out that the earlier calculation set.
    p->ORDZU_NumerID->SetEmpty(true);
    Calculate(o.set.get());
    EXPECT_FALSE(p->ORDZU_SkresleniePESEL->Value());
}

TEST(OrdZu, IdentifierMessagesByShapeAndStrikeOuts) {
    struct Case {
        const char16_t* id;
        bool nip, pesel;
        std::u16string expected; // "#" stands for the identifier's position
    };
    // Twelve digits fit neither identifier, so the strike-outs decide the message: with NIP struck
    // out the entry is judged as a PESEL, and the other way round. The last two rows have the
    // right length, 10 and 11 digits, but a last digit that is one off.
    const Case cases[] = {
        {u"123456789012", false, false,
         u"Wpisany identyfikator podatkowy nie został rozpoznany jako NIP lub numer PESEL."},
        {u"123456789012", true, true,
         u"Wpisano identyfikator podatkowy oraz skreślono jednocześnie \"NIP\" i \"numer "
         u"PESEL\"."},
        {u"123456789012", true, false, u"Wpisano błędny numer PESEL."},
        {u"123456789012", false, true, u"Wpisano błędny NIP."},
        {u"1234563219", false, false, u"Wpisano błędny NIP."},
        {u"44051401358", false, false, u"Wpisano błędny numer PESEL."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.id));
        // A new set for each row keeps strike-outs and values of one case out of the next.
        OrdZu o(Rodzaj::Podatnika);
        TORDZU_Podmiot* p = o.Kolumna(0);
        p->ORDZU_NumerID->SetValue(c.id);
        p->ORDZU_SkreslenieNIP->SetValue(c.nip);
        p->ORDZU_SkresleniePESEL->SetValue(c.pesel);
        Calculate(o.set.get());
        EXPECT_EQ(Texts(p->ORDZU_NumerID), std::vector<std::u16string>{c.expected});
    }
}

TEST(OrdZu, SpousesReturnPutsTheSpouseFirst) {
    // The return belongs to the spouse, so the columns swap places while the lookup by person
    // still finds the right one.
    OrdZu o(Rodzaj::Osobno, kdMal);
    TORDZU_Podmioty* podmioty = o.annex->ORDZU_Podmioty;
    EXPECT_EQ(o.Kolumna(0)->KogoDane(), kdMal);
    EXPECT_TRUE(o.Kolumna(0)->PodatnikOnForm());
    EXPECT_EQ(podmioty->PodmiotByKogoData(kdMal), o.Kolumna(0));
    EXPECT_EQ(podmioty->PodmiotByKogoData(kdPod), o.Kolumna(1));
}

TEST(OrdZu, ListHoldsAtMostOneAnnex) {
    OrdZu o(Rodzaj::Podatnika);
    EXPECT_EQ(o.annex->Caption(), u"ORD-ZU");
    EXPECT_EQ(o.annex->GetVersion(), u"2");
    // Both ways of adding are tried, because AddItem forwards to AddORDZU and has to obey the same
    // limit.
    EXPECT_EQ(o.pit->ORDZUy->AddORDZU(), nullptr);
    EXPECT_EQ(o.pit->ORDZUy->AddItem(), nullptr);
    EXPECT_EQ(o.pit->ORDZUy->Count(), 1);
}

TEST(OrdZu, JustificationIsAskedForWithCheckAllErrors) {
    OrdZu o(Rodzaj::Podatnika);
    auto* uzasadnienie = o.annex->ORDZU_UzasadnPrzyczynZlozeniaKorekty;
    // The fixture has already calculated with the justification left empty, so the message is
    // there without another step.
    EXPECT_EQ(
        Texts(uzasadnienie),
        std::vector<std::u16string>{u"Nie podano treści uzasadnienia przyczyn złożenia korekty."});
    uzasadnienie->SetValue(u"Błąd w kwocie przychodu.");
    Calculate(o.set.get());
    EXPECT_TRUE(Texts(uzasadnienie).empty());
}

} // namespace
} // namespace vimo
