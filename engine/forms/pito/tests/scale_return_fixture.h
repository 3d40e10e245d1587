#pragma once

// A set of forms with the real tax-scale return (PIT-36/PIT-37) holding the PIT/O annexes, for
// the annex's rules as they run on the return itself. The positions of the return the annex
// reads are typed over (locked by the user), so each case states its income and tax directly.

#include "engine/core/tests/test_tree.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoChildRelief.h"
#include "engine/forms/pito/PitoChildReliefChoices.h"
#include "engine/forms/pito/PitoChildren.h"
#include "engine/forms/pito/PitoDonationRecipients.h"
#include "engine/forms/pito/PitoIdentification.h"
#include "engine/forms/pito/PitoIncomeDeductions.h"
#include "engine/forms/pito/PitoSetTotals.h"
#include "engine/forms/pito/PitoTaxDeductions.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/OtherIncomeSections.h"
#include "engine/forms/pitskala/TaxBase.h"
#include "engine/forms/pitskala/TaxComputation.h"
#include "engine/forms/pitskala/TaxDeductions.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"
#include "engine/forms/pitskala/tests/TaxTestHelpers.h"

namespace vimo::pito::scale_test {

using namespace vimo::pitskala_test;
using vimo::test::HasMessage;
using vimo::test::Texts;

using vimo::test::gr;

// One scale return of the taxpayer with one PIT/O, in a set of the kind.
struct Skala {
    explicit Skala(Rodzaj ARodzaj = Rodzaj::Podatnika, bool APIT37 = true,
                   TKogoDane AKogo = kdPod) {
        RejestrujSumyZestawuPITO();
        set = NewSet(ARodzaj);
        form = dodaj(AKogo, APIT37);
        annex = form->VimoO->PITO(0);
    }
    // A return of the person with one PIT/O, taxed jointly in a joint set, else individually.
    TPITSkala* dodaj(TKogoDane AKogo, bool APIT37 = true) {
        TPITSkala* f = set.AddPITSkala(AKogo);
        if (APIT37)
            SetPIT37(f);
        if (set->_IsRodzajRozliczenia(rroMalzonkowRazem))
            SetWspolnie(f);
        else
            SetIndywidualnie(f);
        f->VimoO->AddPITO();
        run();
        return f;
    }
    void run() const { Calculate(set.get()); }

    // The person's total income and income after deductions of the return.
    void dochod(int64_t AZloty, int64_t AGrosze = 0, TKogoDane AKogo = kdPod,
                TPITSkala* AForm = nullptr) const {
        TPITSkala* f = AForm ? AForm : form;
        using P = TPITOPozycjaZeznania;
        TypeOver(set.get(), f->RazemDochodyMalzonkow->DochodyOsoby(AKogo)->PIT36PIT37_RazemDochod,
                 AZloty, AGrosze);
        TypeOver(set.get(), f->PITOPozycja(P::DochodPoOdliczeniach, AKogo), AZloty, AGrosze);
    }
    // The tax of the return and the taxpayer's health contribution deducted from it.
    void podatek(int64_t ATax, int64_t AHealth = 0, TPITSkala* AForm = nullptr) const {
        TPITSkala* f = AForm ? AForm : form;
        TypeOver(set.get(), f->ObliczeniePodatku->PIT36PIT37_Podatek, ATax);
        TypeOver(set.get(),
                 f->OdliczeniaOdPodatkuMalzonkow->OdliczeniaOdPodatkuOsoby(f->KogoDane())
                     ->PIT36PIT37_SkladkaZdrowotna,
                 AHealth);
    }

    TOdliczeniaOdDochodu* col(int32_t AColumn, TPITO* AAnnex = nullptr) const {
        TPITO* a = AAnnex ? AAnnex : annex;
        return AColumn == 1 ? a->OdliczeniaOdDochodu->Kolumna1 : a->OdliczeniaOdDochodu->Kolumna2;
    }
    TOdliczeniaOdPodatku* kol(int32_t AColumn, TPITO* AAnnex = nullptr) const {
        auto* both = (AAnnex ? AAnnex : annex)->OdliczeniaOdPodatkuMalzonkow;
        return AColumn == 1 ? both->Kolumna1 : both->Kolumna2;
    }
    TPITO_OdliczeniePITOsoby* claim(int32_t k, int32_t AColumn = 1, TPITO* AAnnex = nullptr) const {
        return (AAnnex ? AAnnex : annex)
            ->Dzieci[static_cast<size_t>(k - 1)]
            ->OdliczeniePIT->Kolumna(AColumn);
    }
    // Child k identified by name, surname and date of birth, claimed for the whole year.
    void caly(int32_t k, int32_t AColumn = 1, TPITO* AAnnex = nullptr) const {
        auto* s = (AAnnex ? AAnnex : annex)->Dzieci[static_cast<size_t>(k - 1)];
        s->Imie->SetValue(u"Jan");
        s->Nazwisko->SetValue(u"Kowalski " + std::u16string(1, char16_t(u'0' + k)));
        s->DataUr->SetValue(EncodeDate(2010, 1, k));
        claim(k, AColumn, AAnnex)->OdliczenieCalyRok->SetValue(true);
    }

    TestSet set;
    TPITSkala* form = nullptr;
    TPITO* annex = nullptr;
};

} // namespace vimo::pito::scale_test
