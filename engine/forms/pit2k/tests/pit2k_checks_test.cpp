// The PIT-2K annex's own checks: the years of the loan and of the building, the expenses, the
// kind of investment, the signatures by the person of their section, and the other spouse's
// identification checked only once something is typed into it.

#include "engine/forms/pit2k/PIT2K.h"
#include "engine/forms/pitd/PITD.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// A PIT-37 with the PIT/D the PIT-2K needs, and the PIT-2K.
struct Z2K {
    // Must stay declared before form: members are initialised in order of declaration, and form is
    // obtained from set.
    TestSet set;
    TPITSkala* form;
    TPIT2K* annex = nullptr;
    explicit Z2K(bool ACheckAll = true, Rodzaj ARodzaj = Rodzaj::Podatnika)
        : set(NewSet(ARodzaj)), form(set.AddPITSkala(kdPod)) {
        SetPIT37(form);
        if (ARodzaj == Rodzaj::Razem)
            SetWspolnie(form);
        else
            SetIndywidualnie(form);
        // Has to be set before the calculations below, because the checks read it while they run.
        set->SetCheckAllErrors(ACheckAll);
        form->VimoD->AddPITD();
        // The PIT/D is added and calculated before the PIT-2K is asked for.
        Calculate(set.get());
        annex = form->Vimo2K->AddPIT2K();
        // After this second calculation a new fixture already carries its missing-value messages,
        // so a test can examine them without calling Run.
        Calculate(set.get());
    }
    // Call it after changing fields and before reading their errors.
    void Run() const { Calculate(set.get()); }
};

// Returns the texts in the order they were added. Comparing the whole vector also proves that no
// further message is present.
std::vector<std::u16string> Texts(TFormNode* ANode) {
    std::vector<std::u16string> out;
    for (int32_t i = 0; i < ANode->ErrorCount(); ++i)
        out.push_back(ANode->Errors().GetError(i)->Text());
    return out;
}

// Weight and text must both match, so a rule that changes its weight fails the test. Other
// messages on the node are ignored.
bool Has(TFormNode* ANode, TErrorWeight AWeight, std::u16string_view AText) {
    for (int32_t i = 0; i < ANode->ErrorCount(); ++i) {
        TError* e = ANode->Errors().GetError(i);
        if (e->Weight() == AWeight && e->Text() == AText)
            return true;
    }
    return false;
}

// No value makes the year explicitly empty, which the rules treat differently from a number.
void SetRok(TABSRok* ARok, std::optional<int32_t> AValue) {
    if (AValue)
        ARok->SetValue(*AValue);
    else
        ARok->SetEmpty(true);
}

// The texts are written out and not taken from the catalogue, so a wrong message number fails the
// tests as well as a wrong rule.
const std::u16string kRokKredytu = u"Rok udzielenia kredytu mieszkaniowego na realizację "
                                   u"inwestycji nie zawiera się w przedziale 2002-2006.";
const std::u16string kKolejnosc =
    u"Podany rok zakończenia budowy jest wcześniejszy od podanego roku rozpoczęcia budowy.";
const std::u16string kVAT =
    u"Podano wyższą kwotę wydatków udokumentowanych fakturami wystawionymi przez podatników "
    u"podatku od towarów i usług od kwoty łącznych wydatków.";

TEST(Pit2kChecks, TheLoanYearLiesIn2002To2006) {
    struct Case {
        int32_t rok;
        bool reported;
    };
    // Both accepted ends and the nearest year outside each of them.
    for (const Case& c :
         {Case{2001, true}, Case{2002, false}, Case{2006, false}, Case{2007, true}}) {
        SCOPED_TRACE(c.rok);
        // A new set for each case keeps the messages of one year out of the next.
        Z2K z;
        ASSERT_NE(z.annex, nullptr);
        z.annex->PIT2K_RokKredytu->SetValue(c.rok);
        z.Run();
        EXPECT_EQ(Has(z.annex->PIT2K_RokKredytu, errLow, kRokKredytu), c.reported);
    }
    // With no year typed, exactly one message is expected: an empty year is missing, not out of
    // range.
    Z2K z;
    EXPECT_EQ(Texts(z.annex->PIT2K_RokKredytu),
              std::vector<std::u16string>{u"Nie podano roku udzielenia kredytu mieszkaniowego na "
                                          u"realizację inwestycji."});
}

TEST(Pit2kChecks, TheBuildingEndsNoEarlierThanItStarted) {
    struct Case {
        const char* name;
        std::optional<int32_t> start, end;
        bool reported;
    };
    // The equal years guard against a strict comparison, and the case without a start year shows
    // that an end year alone is not compared with anything.
    const Case cases[] = {
        {"end before start", 2005, 2004, true},
        {"same year", 2005, 2005, false},
        {"end after start", 2005, 2006, false},
        {"no start year", std::nullopt, 2004, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Z2K z;
        SetRok(z.annex->PIT2K_RokRozpoczeciaBudowy, c.start);
        SetRok(z.annex->PIT2K_RokZakonczeniaBudowy, c.end);
        z.Run();
        // Has looks for the order message alone, so other messages on the year do not disturb the
        // result.
        EXPECT_EQ(Has(z.annex->PIT2K_RokZakonczeniaBudowy, errLow, kKolejnosc), c.reported);
    }
}

TEST(Pit2kChecks, TheVatDocumentedExpensesAreAtMostTheTotal) {
    struct Case {
        const char* name;
        std::optional<int64_t> lacznie;
        // The amount is split into zlotys and groszy so that a case can exceed the total by the
        // smallest step: 100000 and 1 make 100000.01.
        int64_t vatZloty, vatGrosze;
        bool reported;
    };
    const Case cases[] = {
        {"above the total", 100000, 100000, 1, true},
        {"equal to the total", 100000, 100000, 0, false},
        {"no total", std::nullopt, 100000, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Z2K z;
        // Leaving the total untouched is the third case: the field stays empty and is not set to
        // zero.
        if (c.lacznie)
            Type(z.annex->PIT2K_PoniesioneWydatki, *c.lacznie);
        Type(z.annex->PIT2K_PoniesioneWydatkiVAT, c.vatZloty, c.vatGrosze);
        z.Run();
        EXPECT_EQ(Has(z.annex->PIT2K_PoniesioneWydatkiVAT, errLow, kVAT), c.reported);
        // Without a total the complaint belongs to the total alone, and the VAT amount stays
        // silent.
        if (!c.lacznie) {
            EXPECT_EQ(Texts(z.annex->PIT2K_PoniesioneWydatki),
                      std::vector<std::u16string>{u"Nie podano kwoty łącznych wydatków."});
            EXPECT_TRUE(Texts(z.annex->PIT2K_PoniesioneWydatkiVAT).empty());
        }
    }
}

TEST(Pit2kChecks, TheBuildingYearsAreAskedForABuildingOrAnExtension) {
    struct Case {
        const char* name;
        // A function that picks the item, because the items exist only once each case has built
        // its own annex. The lambdas capture nothing, so they convert to a plain function pointer.
        TEnumItem* (*rodzaj)(TPIT2K_RodzajInwestycji*);
        bool asked;
    };
    const Case cases[] = {
        {"building",
         [](TPIT2K_RodzajInwestycji* r) -> TEnumItem* { return r->BudowaBudynkuMieszkaln; }, true},
        {"extension",
         [](TPIT2K_RodzajInwestycji* r) -> TEnumItem* {
             return r->NadbudLubRozbudBudynNaCeleMieszkLubPrzebud;
         },
         true},
        {"purchase",
         [](TPIT2K_RodzajInwestycji* r) -> TEnumItem* {
             return r->ZakupNowoWybudowBudynMieszkLubLokMieszk;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Z2K z;
        // Nothing is chosen yet, so the missing kind is reported; the choice below has to make
        // that message disappear.
        EXPECT_TRUE(Has(z.annex->PIT2K_RodzajInwestycji, errLow,
                        u"Nie określono rodzaju inwestycji służącej zaspokojeniu własnych potrzeb "
                        u"mieszkaniowych."));
        c.rodzaj(z.annex->PIT2K_RodzajInwestycji)->SetValue(true);
        z.Run();
        EXPECT_TRUE(Texts(z.annex->PIT2K_RodzajInwestycji).empty());
        // Both years are left empty on purpose, so the kind of investment alone decides whether
        // they are asked for.
        EXPECT_EQ(Has(z.annex->PIT2K_RokRozpoczeciaBudowy, errLow,
                      u"Nie podano roku rozpoczęcia budowy."),
                  c.asked);
        EXPECT_EQ(Has(z.annex->PIT2K_RokZakonczeniaBudowy, errLow,
                      u"Nie podano roku zakończenia budowy."),
                  c.asked);
    }
}

TEST(Pit2kChecks, WithoutAllMessagesOnlyTheSignaturesAreReported) {
    // Every rule below is broken while CheckAllErrors is off: the loan year is 2001, the building
    // ends in 2004 after a start in 2005, the VAT part is 100000.01 of 100000, and the kind and
    // the loan amount are missing.
    Z2K z(false);
    z.annex->PIT2K_RokKredytu->SetValue(2001);
    z.annex->PIT2K_RokRozpoczeciaBudowy->SetValue(2005);
    z.annex->PIT2K_RokZakonczeniaBudowy->SetValue(2004);
    Type(z.annex->PIT2K_PoniesioneWydatki, 100000);
    Type(z.annex->PIT2K_PoniesioneWydatkiVAT, 100000, 1);
    TPIT2K_Podpis* podpis = z.annex->PIT2K_PodpisyMalzonkow->PodpisOsoby(kdPod)->PIT2K_Podpis;
    podpis->SetValue(u"Jan Kowalski");
    z.Run();
    // The class name is printed on failure because the loop would not otherwise show which field
    // spoke.
    for (TFormNode* n : std::initializer_list<TFormNode*>{
             z.annex->PIT2K_RokKredytu, z.annex->PIT2K_RokZakonczeniaBudowy,
             z.annex->PIT2K_PoniesioneWydatkiVAT, z.annex->PIT2K_RodzajInwestycji,
             z.annex->PIT2K_KwotaKredytu})
        EXPECT_TRUE(Texts(n).empty()) << Utf8(n->ClassName());
    // The signature message does not wait for CheckAllErrors, and it is the only one on the field.
    EXPECT_EQ(Texts(podpis),
              std::vector<std::u16string>{
                  u"Na formularzu papierowym podatnik powinien złożyć własnoręczny podpis."});
    // An empty signature says nothing.
    podpis->SetEmpty(true);
    z.Run();
    EXPECT_TRUE(Texts(podpis).empty());
}

TEST(Pit2kChecks, TheSpousesSectionIsCheckedOnceFilledAndSignsAsTheSpouse) {
    // A joint return, so the annex has a spouse to describe. The form itself still belongs to
    // kdPod.
    Z2K z(true, Rodzaj::Razem);
    ASSERT_NE(z.annex, nullptr);
    // The fixture leaves this switch alone, so the test turns it on for the name and birth date
    // messages it expects.
    z.set->SetKomunikatyDanychIdentyfikacyjnychAktywne(true);
    z.Run();
    TPIT2K_DaneIdentyfikacyjneOsobyFizycznej* malzonek =
        z.annex->DaneIdentyfikacyjne->DaneIdentyfikacyjneOsoby(kdMal);
    // The annex belongs to kdPod, so the lookup by person and the lookup by column meet in the
    // second section.
    EXPECT_EQ(malzonek, z.annex->DaneIdentyfikacyjne->GetDaneIdentyfikacyjne(kdMal));
    EXPECT_TRUE(Messages(malzonek).empty());
    // The filer's own section is checked while empty.
    EXPECT_TRUE(Has(z.annex->DaneIdentyfikacyjne->DaneIdentyfikacyjneOsoby(kdPod)->Nazwisko, errLow,
                    u"Nie podano nazwiska."));

    // One filled field is enough to make the section no longer DeepEmpty; from then on the missing
    // surname and birth date are reported as well.
    malzonek->PierwszeImie->SetValue(u"Anna");
    z.Run();
    EXPECT_TRUE(Has(malzonek->Nazwisko, errLow, u"Nie podano nazwiska."));
    EXPECT_TRUE(Has(malzonek->DataUrodzenia, errLow, u"Nie podano daty urodzenia."));

    // Found by person, so the expected text is the spouse's and not the taxpayer's.
    TPIT2K_Podpis* podpis = z.annex->PIT2K_PodpisyMalzonkow->PodpisOsoby(kdMal)->PIT2K_Podpis;
    podpis->SetValue(u"Anna Kowalska");
    z.Run();
    EXPECT_EQ(Texts(podpis),
              std::vector<std::u16string>{
                  u"Na formularzu papierowym małżonek powinien złożyć własnoręczny podpis."});
}

} // namespace
} // namespace vimo
