/*
 * Gives annex tests a return whose answers to the annex come from plain fields and flags that a
 * test sets by hand. TZeznanieTestowe is the form tree, and its overrides tell the annex how the
 * return is taxed and which field holds an asked amount. Zeznanie builds that tree, adds one annex
 * to its list and lets the work settle. Its helpers write or fetch nodes without recalculating, so
 * a test calls run() after setting values and before checking results.
 */
#pragma once

// A small main return that holds a PIT/O list, standing in for PIT-36, PIT-37 and PIT-28 in the
// annex's tests, with the limits of 2016 in its context.

#include "engine/core/NumberFormat.h"
#include "engine/core/PITGlobalSettings.h"
#include "engine/core/tests/test_tree.h"
#include "engine/forms/pito/PitoAnnex.h"
#include "engine/forms/pito/PitoChildRelief.h"
#include "engine/forms/pito/PitoChildReliefChoices.h"
#include "engine/forms/pito/PitoChildren.h"
#include "engine/forms/pito/PitoDonationRecipients.h"
#include "engine/forms/pito/PitoIdentification.h"
#include "engine/forms/pito/PitoIncomeDeductions.h"
#include "engine/forms/pito/PitoTaxDeductions.h"

#include <array>
#include <string>
#include <vector>

namespace vimo::pito::test {

using vimo::test::Drain;
using vimo::test::HasMessage;
using vimo::test::Texts;

// Plays the main return and the set of forms at once, so the set's switches can be flipped on the
// same object without building a set.
class TZeznanieTestowe : public TFormularzKogoData, public TPITOZeznanieGlowne, public TPITOZestaw {
    VIMO_CLASS_NAME(TZeznanieTestowe)
    TZeznanieTestowe(TFormNode* AParent, TPITORodzajZeznania ARodzaj, TKogoDane AKogo)
        : TFormularzKogoData(AParent, nullptr, true, u"Zeznanie", AKogo), FRodzaj(ARodzaj) {
        // Alone, the return is the root of its tree; in a set of forms the set's context serves.
        if (!AParent)
            ReplaceGlobalSettings(std::make_unique<TPITGlobalSettings>());
    }

    // The field pointers stay null until this has run. The taxation overrides dereference Wspolne
    // unchecked, so they need an initialised form.
    void InitializeChilds() override {
        TFormularzKogoData::InitializeChilds();
        Wspolne = CreateChild<TPFLogiczne>(true, std::u16string(u"Sposób opodatkowania"));
        for (size_t i = 0; i < 2; ++i) {
            DochodPoOdliczeniach[i] = CreateChild<TKwota2>(true, std::u16string(u"Dochód"));
            RazemDochod[i] = CreateChild<TKwota2>(true, std::u16string(u"Razem dochód"));
            DochodMaloletnich[i] = CreateChild<TKwota2>(true, std::u16string(u"Dzieci"));
            DochodDG[i] = CreateChild<TKwota2>(true, std::u16string(u"DG"));
        }
        // Iterates by reference so that the created pointers land in the array; a copy would leave
        // the slots null.
        for (auto& field : PIT28)
            field = CreateChild<TKwota2>(true, std::u16string(u"PIT-28"));
        Podatek = CreateChild<TKwota2>(true, std::u16string(u"Podatek"));
        for (size_t i = 0; i < 2; ++i) {
            SkladkaZdrowotna[i] = CreateChild<TKwota2>(true, std::u16string(u"Zdrowotna"));
            DochodyZaGranica[i] = CreateChild<TKwota2>(true, std::u16string(u"Za granicą"));
            SkladkaZUS[i] = CreateChild<TKwota2>(true, std::u16string(u"ZUS"));
        }
        // Comes after the fields that PITOPozycja hands to the annex, and takes the person of the
        // return itself.
        Lista = CreateChild<TVimoO>(true, std::u16string(u"PIT/O"), true, KogoDane());
    }

    TFormulDataList* ListaPITO() override { return Lista; }

    // ---- main return ----
    TPITORodzajZeznania PITORodzajZeznania() override { return FRodzaj; }
    bool PITOOpodatkowanieWspolne() override { return Wspolne->Value(); }
    // The joint box wins: while Wspolne is true, this and the single-parent answer are false
    // whatever the two flags hold. Samotnie is read on its own, without looking at Indywidualne.
    bool PITOOpodatkowanieIndywidualne() override { return Indywidualne && !Wspolne->Value(); }
    bool PITOOpodatkowanieSamotnie() override { return Samotnie && !Wspolne->Value(); }
    std::u16string PITONumerSposobuOpodatkowania() override { return Wspolne->NumerPola(); }
    TVimoO* PITOLista() override { return Lista; }
    // Null means that this return has no such position. Index 1 is taken for kdMal, and a
    // different person falls to index 0. The PIT-28 slots and Podatek are shared, so the person
    // makes no difference there.
    TPFKwotowe* PITOPozycja(TPITOPozycjaZeznania APozycja, TKogoDane AKogo) override {
        const size_t i = AKogo == kdMal ? 1 : 0;
        using P = TPITOPozycjaZeznania;
        switch (APozycja) {
        case P::DochodPoOdliczeniach:
            return DochodPoOdliczeniach[i];
        case P::RazemDochod:
            return RazemDochod[i];
        case P::DochodMaloletnichDzieci:
            // The children's, DG and foreign incomes exist on a PIT-36 alone, so the other kinds
            // answer null here even though the fields were created.
            return FRodzaj == TPITORodzajZeznania::PIT36 ? DochodMaloletnich[i] : nullptr;
        case P::DochodDG:
            return FRodzaj == TPITORodzajZeznania::PIT36 ? DochodDG[i] : nullptr;
        case P::PIT28_RazemOgolemPrzychody:
            return PIT28[0];
        case P::PIT28_Art17PrzychodyOgolem:
            return PIT28[1];
        case P::PIT28_StratyZLatUbieglych:
            return PIT28[2];
        case P::PIT28_SkladkiZUS:
            return PIT28[3];
        case P::Podatek:
            return Podatek;
        case P::SkladkaZdrowotna:
            return SkladkaZdrowotna[i];
        case P::DochodyZaGranica:
            return FRodzaj == TPITORodzajZeznania::PIT36 ? DochodyZaGranica[i] : nullptr;
        case P::SkladkaZUS:
            return SkladkaZUS[i];
        // Slots 4 and 5 of PIT28 are given out here, apart from slots 0 to 3 above; the meaning of
        // a slot is fixed by this switch and nowhere else.
        case P::PIT28_RyczaltOdPrzychodowEwid:
            return PIT28[4];
        case P::PIT28_SkladkaZdrowotna:
            return PIT28[5];
        case P::PrzychodSP:
        case P::KosztySP:
            return nullptr;
        }
        return nullptr;
    }

    // ---- set ----
    bool PITORozliczenieWspolne() override { return RozliczenieWspolne; }
    bool PITORozliczenieOsobne() override { return RozliczenieOsobne; }
    bool PITOMaPITONaPITSkala(TKogoDane AKogo) override {
        // A person other than kdPod gets the spouse's flag, the reverse of the fallback in
        // PITOPozycja.
        return AKogo == kdPod ? MaPITOPodatnik : MaPITOMalzonek;
    }
    bool PITOMaPITONaPIT28(TKogoDane) override { return false; }

    TPFLogiczne* Wspolne = nullptr;
    // In the two-element arrays index 0 is the taxpayer and index 1 the spouse.
    std::array<TKwota2*, 2> DochodPoOdliczeniach{};
    std::array<TKwota2*, 2> RazemDochod{};
    std::array<TKwota2*, 2> DochodMaloletnich{};
    std::array<TKwota2*, 2> DochodDG{};
    std::array<TKwota2*, 6> PIT28{};
    TKwota2* Podatek = nullptr;
    std::array<TKwota2*, 2> SkladkaZdrowotna{};
    std::array<TKwota2*, 2> DochodyZaGranica{};
    std::array<TKwota2*, 2> SkladkaZUS{};
    // Taxed individually (box 1); off together with the joint box means no way chosen.
    bool Indywidualne = true;
    // Of the individual ways, as a single parent (box 4).
    bool Samotnie = false;
    TVimoO* Lista = nullptr;
    // The set's way of settling, held apart from the return's own Wspolne box; changing one does
    // not change the other.
    bool RozliczenieWspolne = false;
    bool RozliczenieOsobne = false;
    bool MaPITOPodatnik = false;
    bool MaPITOMalzonek = false;

private:
    TPITORodzajZeznania FRodzaj;
};

// Takes whole złoty, where gr takes grosze: zl(5) and gr(500) are the same amount.
inline Amount zl(int64_t units) {
    return Amount::fromUnits(units);
}

// A return of the kind with one PIT/O, its income base set for the taxpayer.
struct Zeznanie {
    // The form must exist before the annex, which is added to its list. The closing run means a
    // test starts from a settled tree.
    explicit Zeznanie(TPITORodzajZeznania ARodzaj, TKogoDane AKogo = kdPod)
        : form(NewRoot<TZeznanieTestowe>(ARodzaj, AKogo)) {
        annex = form->Lista->AddPITO();
        run();
    }
    void run() { Drain(*form); }
    TOdliczeniaOdDochodu* col(int32_t AColumn, TPITO* AAnnex = nullptr) const {
        // Without an annex argument the helpers work on the first one. A column number other than
        // 1 gives column 2.
        TPITO* a = AAnnex ? AAnnex : annex;
        return AColumn == 1 ? a->OdliczeniaOdDochodu->Kolumna1 : a->OdliczeniaOdDochodu->Kolumna2;
    }
    // Income after deductions and total income of the taxpayer (PIT-36/PIT-37).
    void dochod(Amount ADochod, size_t AOsoba = 0) {
        // Both positions get the same amount, as if nothing had been deducted yet.
        form->DochodPoOdliczeniach[AOsoba]->SetValue(ADochod);
        form->RazemDochod[AOsoba]->SetValue(ADochod);
    }

    // Child section E.k (1..6) of the annex and its column (1 or 2).
    TPITO_DaneIdentyfikacyjneDziecka* dziecko(int32_t k, TPITO* AAnnex = nullptr) const {
        // k counts from 1; a k of 0 would turn into a huge index after the cast.
        return (AAnnex ? AAnnex : annex)->Dzieci[static_cast<size_t>(k - 1)];
    }
    TPITO_OdliczeniePITOsoby* claim(int32_t k, int32_t AColumn = 1, TPITO* AAnnex = nullptr) const {
        return dziecko(k, AAnnex)->OdliczeniePIT->Kolumna(AColumn);
    }
    // A child identified by name, surname and date of birth, claimed for the whole year.
    void caly(int32_t k, int32_t AColumn = 1, TPITO* AAnnex = nullptr) const {
        auto* s = dziecko(k, AAnnex);
        s->Imie->SetValue(u"Jan");
        // The number goes into both surname and birth date, so k = 3 gives "Kowalski 3" born on 3
        // January 2010 and no two sections hold the same child. The single digit works for k up to
        // 9.
        s->Nazwisko->SetValue(u"Kowalski " + std::u16string(1, char16_t(u'0' + k)));
        s->DataUr->SetValue(EncodeDate(2010, 1, k));
        claim(k, AColumn, AAnnex)->OdliczenieCalyRok->SetValue(true);
    }
    TOdliczeniaOdPodatku* kol(int32_t AColumn) const {
        auto* both = annex->OdliczeniaOdPodatkuMalzonkow;
        return AColumn == 1 ? both->Kolumna1 : both->Kolumna2;
    }

    NodePtr<TZeznanieTestowe> form;
    TPITO* annex = nullptr;
};

// Every node of a branch, parents first.
inline std::vector<TFormNode*> Wezly(TFormNode* ARoot) {
    std::vector<TFormNode*> out{ARoot};
    // The vector grows while it is walked, which makes the order breadth first: a root with
    // children A and B, where A has C, gives root, A, B, C. Indexes are used because push_back may
    // move the elements and invalidate iterators.
    for (size_t i = 0; i < out.size(); ++i)
        for (int32_t c = 0; c < out[i]->ChildCount(); ++c)
            out.push_back(out[i]->GetChilds(c));
    return out;
}

using vimo::test::gr;

} // namespace vimo::pito::test
