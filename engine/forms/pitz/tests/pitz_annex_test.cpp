// The PIT/Z annex: the amounts taken from PIT/B under the return's flags, the exempt and
// not-exempt parts of part B, the addition of part C, the year kept in step with the return's,
// and the messages on parts the return's flags leave out.

#include "engine/forms/pitskala/AdditionalInfo.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"
#include "engine/forms/pitz/PITZ.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;

// A flat-rate return as PIT/Z sees it: the five-year flag and the year of the return, no PIT/B.
class TZeznanieLiniowe : public TFormularzKogoData, public pitz::TPITZZeznanieGlowne {
    VIMO_CLASS_NAME(TZeznanieLiniowe)
    using TFormularzKogoData::TFormularzKogoData;
    void InitializeChilds() override {
        TFormularzKogoData::InitializeChilds();
        PiecLat = CreateChild<TPFLogiczne>(true, u"Pięć lat po zwolnieniu");
        RokZwolnienia = CreateChild<TPFNumeryczne>(true, u"Rok zwolnienia");
        VimoZ = CreateChild<TVimoZ>(true, u"PIT/Z");
    }
    pitz::TPITZRodzajZeznania PITZRodzajZeznania() override {
        return pitz::TPITZRodzajZeznania::PIT36L;
    }
    TPFLogiczne* PITZFlagaRokuZwolnienia(TKogoDane) override { return nullptr; }
    TPFLogiczne* PITZFlagaPieciuLat(TKogoDane) override { return PiecLat; }
    TPFNumeryczne* PITZRokZwolnienia(TKogoDane) override { return RokZwolnienia; }
    TVimoB* PITZListaPITB(TKogoDane) override { return nullptr; }
    TPFLogiczne* PiecLat = nullptr;
    TPFNumeryczne* RokZwolnienia = nullptr;
    TVimoZ* VimoZ = nullptr;
};

// A PIT-36 of the taxpayer with a PIT/B and a PIT/Z.
struct Z36 {
    TestSet set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    TDodatkoweInformacjePodatnika* info = form->DodatkoweInformacje->GetDodatkoweInformacje(kdPod);
    TPITB* pitb = nullptr;
    TPITZ* z = nullptr;
    Z36() {
        set->SetCheckAllErrors(true);
        form->PITSkala_CzymJestem->JestemPIT36->SetValue(true);
        Run();
        pitb = form->VimoB->GetVimoB(kdPod)->AddPITB();
        z = form->VimoZ->GetVimoZ(kdPod)->AddPITZ();
        Run();
    }
    void Run() const { Calculate(set.get()); }
    TPFKwotowe* KrajowyPrzychodPITB() const {
        return pitb->PITB_DaneDotyczaceDzialalnosciGospodarczej1->PITB_PrzychDG
            ->PITB_ppKrajPrzychDG;
    }
};

std::vector<Message> Of(TFormNode* ANode, TErrorWeight AWeight) {
    std::vector<Message> out;
    for (const Message& m : Messages(ANode))
        if (m.weight == AWeight)
            out.push_back(m);
    return out;
}

TEST(PitzPartB, ExemptAndNotExemptIncomeOrLoss) {
    struct Case {
        std::optional<int64_t> przychod, koszty;
        std::optional<Amount> dochod, strata;
    };
    const Case cases[] = {
        {5000, 5000, Zl(0), Zl(0)},
        {3000, 5000, std::nullopt, Zl(2000)},
        {7000, 5000, Zl(2000), std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.przychod.value_or(-1));
        Z36 t;
        t.info->PIT36_InfDodat_RokZwolnienieArt44Ust7a->SetValue(true);
        TPITZ* z = t.z;
        if (c.przychod)
            Type(z->PITZ_PrzychodyNiezwolnione, *c.przychod);
        if (c.koszty)
            Type(z->PITZ_KosztyNiezwolnione, *c.koszty);
        if (c.przychod)
            Type(z->PITZ_PrzychodyZwolnione, *c.przychod);
        if (c.koszty)
            Type(z->PITZ_KosztyZwolnione, *c.koszty);
        t.Run();
        EXPECT_EQ(z->PITZ_DochodyNiezwolnione->NullableValue(), c.dochod);
        EXPECT_EQ(z->PITZ_StratyNiezwolnione->NullableValue(), c.strata);
        EXPECT_EQ(z->PITZ_DochodyZwolnione->NullableValue(), c.dochod);
        EXPECT_EQ(z->PITZ_StratyZwolnione->NullableValue(), c.strata);
        // 20 takes 12, 22 takes 16, 21 adds both losses.
        EXPECT_EQ(z->PITZ_LacznyDochod->NullableValue(), c.dochod);
        EXPECT_EQ(z->PITZ_LacznyDochodObjetyZwolnieniem->NullableValue(), c.dochod);
        const std::optional<Amount> razem =
            c.strata ? std::optional<Amount>(*c.strata + *c.strata) : std::nullopt;
        EXPECT_EQ(z->PITZ_LacznaStrata->NullableValue(), razem);
    }
}

TEST(PitzPartB, AmountsComeFromThePitbInTheYearOfTheExemption) {
    Z36 t;
    TPITZ* z = t.z;
    Type(t.KrajowyPrzychodPITB(), 100000);
    t.Run();
    // Without the flag the amounts of PIT/B are not taken.
    EXPECT_TRUE(z->PITZ_ppKrajWszystkiePrzychody->Empty());
    t.info->PIT36_InfDodat_RokZwolnienieArt44Ust7a->SetValue(true);
    t.Run();
    EXPECT_EQ(z->PITZ_ppKrajWszystkiePrzychody->NullableValue(), Zl(100000));
    EXPECT_EQ(z->PITZ_WszystkiePrzychody->NullableValue(), Zl(100000));
    EXPECT_EQ(z->PITZ_ppKrajLacznyPrzych->NullableValue(), Zl(100000));
    EXPECT_EQ(z->PITZ_LacznyPrzych->NullableValue(), Zl(100000));
    EXPECT_EQ(z->PITZ_WszystkieDochody->NullableValue(),
              t.pitb->PITB_LaczneKwoty->PITB_LacznyDochod->NullableValue());

    Type(z->PITZ_ppKrajWszystkiePrzychody, 90000);
    t.Run();
    const auto high = Of(z->PITZ_ppKrajWszystkiePrzychody, errHigh);
    ASSERT_EQ(high.size(), 1u);
    EXPECT_EQ(high[0].text, FormatText(u"Do poz. %s zostanie przeniesiona kwota przychodów z "
                                       u"załącznika(-ów) PIT/B. Proszę wypełnić załącznik PIT/B.",
                                       TFormatArgs{z->PITZ_ppKrajWszystkiePrzychody->NumerPola()}));
}

TEST(PitzPartB, SumsOfTheTwoPartsAgainstTheTotals) {
    Z36 t;
    TPITZ* z = t.z;
    t.info->PIT36_InfDodat_RokZwolnienieArt44Ust7a->SetValue(true);
    Type(t.KrajowyPrzychodPITB(), 10000);
    Type(z->PITZ_PrzychodyNiezwolnione, 4000);
    Type(z->PITZ_KosztyNiezwolnione, 0);
    Type(z->PITZ_PrzychodyZwolnione, 5000);
    Type(z->PITZ_KosztyZwolnione, 0);
    t.Run();
    const auto mid = Of(z->PITZ_PrzychodyNiezwolnione, errMid);
    ASSERT_EQ(mid.size(), 1u);
    EXPECT_EQ(mid[0].text, FormatText(u"Suma kwot z poz. %s i %s nie jest równa kwocie z poz. %s - "
                                      u"popraw wprowadzone dane.",
                                      TFormatArgs{z->PITZ_PrzychodyNiezwolnione->NumerPola(),
                                                  z->PITZ_PrzychodyZwolnione->NumerPola(),
                                                  z->PITZ_WszystkiePrzychody->NumerPola()}));
    Type(z->PITZ_PrzychodyZwolnione, 6000);
    t.Run();
    EXPECT_TRUE(Of(z->PITZ_PrzychodyNiezwolnione, errMid).empty());
}

TEST(PitzPartB, FilledWithoutTheFlagOfTheReturn) {
    Z36 t;
    Type(t.z->PITZ_PrzychodyZwolnione, 100);
    Type(t.z->PITZ_KosztyZwolnione, 50);
    t.Run();
    const auto mid = Of(t.z, errMid);
    ASSERT_EQ(mid.size(), 1u);
    EXPECT_EQ(mid[0].node, t.z->PITZ_PrzychodyZwolnione);
    EXPECT_EQ(mid[0].text,
              FormatText(u"Część B na PIT/Z wypełniają podatnicy, którzy zaznaczyli na PIT-36 "
                         u"kwadrat w poz. %s - popraw wprowadzone dane.",
                         TFormatArgs{t.info->PIT36_InfDodat_RokZwolnienieArt44Ust7a->NumerPola()}));
}

TEST(PitzPartC, IncomeOrLossAfterTheAddition) {
    struct Case {
        std::optional<int64_t> dochod, strata;
        int64_t doliczenie;
        std::optional<Amount> p29, p30, p31, p34, p35;
    };
    const Case cases[] = {
        {2000, std::nullopt, 4000, Zl(0), Zl(4000), Zl(6000), Zl(6000), Zl(0)},
        {std::nullopt, 5000, 4000, Zl(1000), Zl(0), Zl(0), Zl(0), Zl(1000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.doliczenie);
        Z36 t;
        TPITZ* z = t.z;
        t.info->PIT36_InfDodat_5LatZwolnienieArt44Ust7a->SetValue(true);
        t.Run();
        // The income or loss of part C comes from the PIT/B.
        auto* dg = t.pitb->PITB_DaneDotyczaceDzialalnosciGospodarczej1;
        Type(dg->PITB_PrzychDG->PITB_ppKrajPrzychDG, c.dochod.value_or(0));
        Type(dg->PITB_KosztyDG->PITB_ppKrajKosztyDG, c.strata.value_or(0));
        Type(z->PITZ_KwotaSplatyKredytuPodatkowego, c.doliczenie);
        t.Run();
        EXPECT_EQ(z->PITZ_DochodZPITB->NullableValue(), c.dochod ? Zl(*c.dochod) : std::nullopt);
        EXPECT_EQ(z->PITZ_StrataZPITB->NullableValue(), c.strata ? Zl(*c.strata) : std::nullopt);
        EXPECT_EQ(z->PITZ_StrataDGArt44Ust7f->NullableValue(), c.p29);
        EXPECT_EQ(z->PITZ_DochPodlegajacyDolDoDGArt44ust7f->NullableValue(), c.p30);
        EXPECT_EQ(z->PITZ_DochDGPoDoliczeniuArt44Ust7f->NullableValue(), c.p31);
        EXPECT_EQ(z->PITZ_LacznyDochodArt44Ust7f->NullableValue(), c.p34);
        EXPECT_EQ(z->PITZ_LacznaStrataArt44Ust7f->NullableValue(), c.p35);
    }
}

TEST(PitzPartC, TheYearOfTheExemptionFollowsTheReturn) {
    Z36 t;
    TPITZ* z = t.z;
    auto* rok = z->PITZ_RokObjetyZwolnieniem;
    auto* rokZeznania = t.info->PIT36_RokZwolnieniaArt44Ust7a;
    t.info->PIT36_InfDodat_5LatZwolnienieArt44Ust7a->SetValue(true);
    t.Run();
    EXPECT_EQ(Of(rok, errLow).size(), 1u); // no year given

    const std::u16string poza = u"Zwolnienie, o którym mowa w art. 44 ust. 7a ustawy, można "
                                u"doliczać przez 5 lat następujących bezpośrednio po roku, w "
                                u"którym podatnik korzystał ze zwolnienia.";
    for (int32_t year : {2010, 2011, 2015, 2016}) {
        SCOPED_TRACE(year);
        rok->SetValue(year);
        t.Run();
        const bool outside = year < 2011 || year > 2015;
        const auto low = Of(rok, errLow);
        EXPECT_EQ(low.size(), outside ? 1u : 0u);
        if (outside && !low.empty()) {
            EXPECT_EQ(low[0].text, poza);
        }
        EXPECT_EQ(rokZeznania->Value(), year);
        EXPECT_FALSE(rok->IsResultField());
    }
    rok->SetValue(2012);
    t.Run();
    EXPECT_EQ(rokZeznania->Value(), 2012);
    // A year typed on the return goes the other way.
    rokZeznania->SetValue(2013);
    t.Run();
    t.Run();
    EXPECT_EQ(rok->Value(), 2013);
    EXPECT_FALSE(rok->IsResultField());
}

TEST(PitzFlatRateReturn, PartBIsNotForTheFlatRateAndPartCNeedsItsFlag) {
    TestSet set = NewSet(Rodzaj::Podatnika);
    set->SetCheckAllErrors(true);
    auto* r = set->AddForm<TZeznanieLiniowe>(kdPod);
    ASSERT_NE(r, nullptr);
    TPITZ* z = r->VimoZ->AddPITZ();
    Calculate(set.get());
    Type(z->PITZ_KosztyNiezwolnione, 100);
    Type(z->PITZ_PrzychodyZwolnione, 300);
    Type(z->PITZ_KwotaSplatyKredytuPodatkowego, 50);
    Calculate(set.get());
    const auto mid = Of(z, errMid);
    ASSERT_EQ(mid.size(), 2u);
    EXPECT_EQ(mid[0].node, z->PITZ_KosztyNiezwolnione);
    EXPECT_EQ(mid[0].text, u"Części B nie wypełniają podatnicy, którzy są opodatkowani na "
                           u"zasadach określonych w art. 30c ustawy.");
    EXPECT_EQ(mid[1].node, z->PITZ_KwotaSplatyKredytuPodatkowego);
    EXPECT_EQ(mid[1].text, FormatText(u"Część C na PIT/Z wypełniają podatnicy, którzy zaznaczyli "
                                      u"na PIT-36L kwadrat w poz. %s - popraw wprowadzone dane.",
                                      TFormatArgs{r->PiecLat->NumerPola()}));
    // The captions of the foreign amounts name the article of the flat rate.
    EXPECT_EQ(z->PITZ_ppZagrPrzychodZPITB->Caption(),
              u"Przychody uzyskane z zagranicy, o których mowa w art. 30c ust. 4 i 5 ustawy "
              u"(wykazane także w informacji PIT/ZG)");
    EXPECT_EQ(z->PITZ_ppZagrWszystkiePrzychody->Caption(), u"");

    // With the flag: the year typed on the annex goes to the return, and back.
    r->PiecLat->SetValue(true);
    z->PITZ_RokObjetyZwolnieniem->SetValue(2014);
    Calculate(set.get());
    EXPECT_EQ(r->RokZwolnienia->Value(), 2014);
    EXPECT_TRUE(Of(z, errMid).size() == 1u);
    r->RokZwolnienia->SetValue(2012);
    Calculate(set.get());
    Calculate(set.get());
    EXPECT_EQ(z->PITZ_RokObjetyZwolnieniem->Value(), 2012);
}

TEST(PitzList, AddCreatesTheAnnexOfTheListsPerson) {
    Z36 t;
    EXPECT_EQ(t.z->KogoDane(), kdPod);
    EXPECT_EQ(t.z->Caption(), u"PIT/Z");
    EXPECT_EQ(t.z->Version, u"6a");
    EXPECT_EQ(t.z->DajPierwszyPITB(), t.pitb);
    EXPECT_EQ(t.form->VimoZ->GetVimoZ(kdPod)->Item(0), t.z);
}

} // namespace
} // namespace vimo
