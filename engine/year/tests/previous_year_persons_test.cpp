// The persons of a 2015 set: their totals and splits of input-form amounts, without an
// identification block, tax office or joint-office flag of their own.

#include "engine/core/Persons.h"
#include "engine/forms/pitskala/PITSkalaChoices.h"
#include "engine/forms/pitskala/ReturnFilingFields.h"
#include "engine/forms/pitskala/SpouseIdentification.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"
#include "engine/transfer/TransferSet.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::pitskala_test;

namespace {

TEST(PreviousYearPersons, APersonHoldsOnlyItsTotalsAndSplits) {
    TestSet calc = NewSet(Rodzaj::Razem);
    // Both persons are checked, since a joint set has a TPodatnik for the taxpayer and one for the
    // spouse.
    for (TKogoDane kogo : {kdPod, kdMal}) {
        SCOPED_TRACE(static_cast<int>(kogo));
        TPodatnik* p = calc->Podatnicy->GetPodatnik(kogo);
        EXPECT_EQ(p->DaneIdentyfikacyjne, nullptr);
        EXPECT_EQ(p->UrzadSkarbowy, nullptr);
        EXPECT_EQ(p->Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków, nullptr);
        // The order of this list is part of the check: the row at index i has to be the person's
        // child number i, here 0 to 7. A child created ahead of these or between them shifts the
        // later ones and fails the comparison.
        const std::vector<TFormNode*> rows{p->LacznaKwPodlegOpodatkObowiazkiSpolIObywatelKraj,
                                           p->LaczneKoszty50ProcPrAutorKraj,
                                           p->Laczne50ProcSPKraj,
                                           p->LacznaKwWyplStypendiumArt21Ust1Pkt40b,
                                           p->IloscPlatnikowStypendiumArt21Ust1Pkt40b,
                                           p->PodzialOdliczOdDochPrzychRazemPITWejsc,
                                           p->PodzialSkladekZUSRazemPITWejsc,
                                           p->PodzialSkladekZdrowotnychRazemPITWejsc};
        for (size_t i = 0; i < rows.size(); ++i) {
            // A missing row ends the whole test here, so the null pointer is not compared with a
            // child, and the spouse is not looked at if the taxpayer already fails.
            ASSERT_NE(rows[i], nullptr) << i;
            EXPECT_EQ(p->GetChilds(static_cast<int32_t>(i)), rows[i]) << i;
        }
    }
}

TEST(PreviousYearPersons, AJointReturnKeepsItsTaxOfficeAndThePersonsAnswerNoIdentification) {
    TestSet calc = NewSet(Rodzaj::Razem);
    TPITSkala* pit = calc.AddPITSkala(kdPod);
    SetPIT37(pit);
    // The identification buffer is switched on before the office is typed and the set calculated.
    // The persons have no office field of their own, and the office typed on the return has to
    // come through the calculation unchanged.
    calc->SetBuforDanychIdentyfikacyjnychAktywny(true);
    pit->UrzadSkarbowy->SetValue(u"Urząd Skarbowy Kraków-Krowodrza");
    Calculate(calc.get());
    EXPECT_EQ(pit->UrzadSkarbowy->Value(), u"Urząd Skarbowy Kraków-Krowodrza");

    using namespace transfer;
    // This set is separate from calc and is built from the settlement kind alone, so nothing typed
    // above reaches it.
    ComPtr<IDataTransferSet> transferSet(new TDataTransferSet(rrMalzonkowRazem));
    auto person = ComPtr<IPodatnik>::attach(transferSet->GetPodatnik(kogo_podatnika));
    ASSERT_TRUE(person);
    // The getters answer with a null pointer, not with an object holding an empty text or false,
    // so a caller has to test the answer before reading it.
    EXPECT_FALSE(ComPtr<IDataTransferString>::attach(person->GetNazwisko()));
    EXPECT_FALSE(ComPtr<IDataTransferBool>::attach(
        person->GetTen_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków()));
    // No value is expected here: the calculation only has to run to its end with persons that have
    // no identification.
    transferSet->Calculate();
}

// The 2015 return asks the spouse's address as the 2016 one does: a house without flats gives
// no message on the spouse's flat number, whether the spouse lives or not.
TEST(PreviousYearPersons, AJointReturnAsksNoFlatNumberOfTheSpouse) {
    for (bool deceased : {false, true}) {
        SCOPED_TRACE(deceased ? "deceased spouse" : "living spouse");
        TestSet calc = NewSet(Rodzaj::Razem);
        TPITSkala* pit = calc.AddPITSkala(kdPod);
        SetPIT37(pit);
        // A joint return is reached in two ways, by the choice for a deceased spouse or by the
        // ordinary joint choice, and the address rules have to agree in both.
        if (deceased)
            pit->PIT36PIT37_SposOpodatkowania->OpodatkowWspolnieZMalzonkiemZmarlym->SetValue(true);
        else
            SetWspolnie(pit);
        auto* block = pit->DaneIdentyfikacyjneOsobyFizycznej;
        // Both columns get the same address with everything but NrLokalu, so the flat number is
        // the one part left open.
        for (TKogoDane column : {kdPod, kdMal}) {
            auto* address = block->GetDaneIdentyfikacyjne(column)->AdresZamieszkania;
            address->Kraj->SetValue(u"POLSKA");
            address->Ulica->SetValue(u"DŁUGA");
            address->NrDomu->SetValue(u"1");
            address->Miejscowosc->SetValue(u"WARSZAWA");
            address->KodPocztowy->SetValue(u"00-238");
        }
        // Set ahead of Calculate, because the error counts read below come from that calculation.
        calc->SetCheckAllErrors(true);
        Calculate(calc.get());
        for (TKogoDane column : {kdPod, kdMal}) {
            auto* flat = block->GetDaneIdentyfikacyjne(column)->AdresZamieszkania->NrLokalu;
            EXPECT_FALSE(flat->Required());
            EXPECT_EQ(flat->ErrorCount(), 0);
        }
    }
}

} // namespace
