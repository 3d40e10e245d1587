// The tax (39 to 51): 19 % of the base, the credit of tax paid abroad limited to the share of
// the foreign income, the health contribution, the art. 27g relief computed on a mirror of the
// set, the tax due and the advances; then the flat-tax block (52 to 57), the amount to pay and
// the overpayment and the three monthly tables.

#include "engine/core/EngineYear.h"
#include "engine/forms/pit36l/PIT36LRules.h"

#include "engine/core/Rounding.h"
#include "engine/core/RuleHelpers.h"
#include "engine/core/ZestawFormularzy.h"

#include "platform/ScopeGuard.h"
#include "platform/TextCodec.h"

#include <pugixml.hpp>

namespace vimo {

using namespace pit36l;

namespace {

// The table holds twelve numerals, one for each month; TPIT36L_TabelaMiesieczna::InitializeChilds
// indexes it by the position of the month in Miesiace.
constexpr std::u16string_view kRzymskie[] = {u"I",   u"II",   u"III", u"IV", u"V",  u"VI",
                                             u"VII", u"VIII", u"IX",  u"X",  u"XI", u"XII"};

// Cuts a negative difference to 0. Pairs of positions such as 49 and 50 rely on it: each takes the
// difference in its own direction, so at most one of them is above 0.
Amount Nieujemna(Amount AKwota) {
    return AKwota > Amount() ? AKwota : Amount();
}

} // namespace

// ---- 39 to 44 ----

void TPIT36L_ObliczonyPodatek::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT36L* f = Form(this);
    if (!f)
        return;
    const OptAmount podstawa = O(f->PIT36L_PodstawaObliczeniaPodatku);
    // An empty base gives an empty tax, while a base of 0 gives a tax of 0. A base of 1000 gives
    // 190. The product is taken on the extended type and turned into an Amount once, at the end.
    if (!podstawa)
        SetEmpty(true);
    else
        SetValue(Amount::fromExtended(podstawa->toExtended() * 0.19L));
}

void TPIT36L_ppPodatekZaplaconyZaGranicaArt30cUst4i5::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT36L* f = Form(this);
    if (!f)
        return;
    if (f->VimoZG->Count() == 0) {
        SetEmpty(true);
    } else {
        OptAmount suma;
        // The sum starts empty, so forms that hold no foreign tax leave the position empty and not
        // at 0. Item is tested because a place in the list may give null.
        for (int32_t i = 0; i < f->VimoZG->Count(); ++i)
            if (TPITZG* zg = f->VimoZG->Item(i))
                suma = Suma({suma, O(zg->PIT36L->PITZG_PodatekDGLin)});
        SetNullableValue(suma);
    }
    // This stands after both branches, so the field is marked as a result also when there is no
    // PIT/ZG and it is empty.
    SetIsResultField(true);
}

std::unique_ptr<TError> TPIT36L_ppPodatekZaplaconyZaGranicaArt30cUst4i5::ValueNotEqualMessage() {
    TPIT36L* f = Form(this);
    // An empty field gets no message. For a filled one the text depends on whether there is a
    // PIT/ZG to carry the tax from.
    if (!f || Empty())
        return nullptr;
    return Blad(errHigh, f->VimoZG->Count() == 0 ? komunikat::BrakPITZG : komunikat::PodatekZPITZG,
                {NumerPola()});
}

void TPIT36L_PodatekZaplaconyZaGranicaArt30cUst4i5::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    PIT36L_ppPodatekZaplaconyZaGranicaArt30cUst4i5 =
        CreateChild<TPIT36L_ppPodatekZaplaconyZaGranicaArt30cUst4i5>(
            true, u"Podatek zapłacony za granicą przeliczony na złote");
    PIT36L_LimitPodatkuZaplaconZaGranicaArt30cUst4i5 =
        CreateChild<TPIT36L_LimitPodatkuZaplaconZaGranicaArt30cUst4i5>(true, std::u16string());
}

void TPIT36L_PodatekZaplaconyZaGranicaArt30cUst4i5::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT36L* f = Form(this);
    if (!f)
        return;
    TPFKwotowe* limit = PIT36L_LimitPodatkuZaplaconZaGranicaArt30cUst4i5;
    // The limit is cleared before the early returns, so none of them leaves a limit from an
    // earlier calculation behind.
    limit->SetEmpty(true);
    const OptAmount podatek = O(PIT36L_ppPodatekZaplaconyZaGranicaArt30cUst4i5);
    if (!podatek) {
        SetEmpty(true);
        return;
    }
    TPFKwotowe* p13b = f->PIT36L_PrzychDG->PIT36L_ppPrzychDGZZagr;
    const OptAmount przychod = O(p13b);
    // Foreign tax without foreign revenue gives a credit of 0, and the error goes on the field
    // with the tax paid, naming the revenue position to fill in. A revenue of 0 does not come here
    // but into the next test.
    if (!przychod) {
        SetValue(Amount());
        PIT36L_ppPodatekZaplaconyZaGranicaArt30cUst4i5->AddErr(
            errMid, Msg(komunikat::PodatekBezPrzychoduZagranica), {p13b->NumerPola()});
        return;
    }
    const Amount koszty = W(f->PIT36L_KosztyDG->PIT36L_ppKosztyDGZZagr);
    const Amount dochody = W(f->PIT36L_DochodDG) + W(f->PIT36L_DochodDSPR);
    // No credit is given when the foreign business brings no income, or when there is no income at
    // all. The second condition also keeps the division below from dividing by 0.
    if (*przychod <= koszty || dochody <= Amount()) {
        SetValue(Amount());
        return;
    }
    // The limit is the part of the computed tax that falls on the foreign income. With foreign
    // revenue 300, foreign costs 100, a total income of 1000 and a tax of 190 it is 200 * 190 /
    // 1000 = 38. The multiplication comes before the division, and the result becomes an Amount
    // only once, in the line that stores it.
    const Extended l = (*przychod - koszty).toExtended() *
                       W(f->PIT36L_ObliczonyPodatek).toExtended() / dochody.toExtended();
    limit->SetValue(Amount::fromExtended(l));
    // The smaller of the two wins. With a limit of 38, a foreign tax of 50 is credited as 38 and
    // one of 30 as 30.
    SetValue(W(limit) <= *podatek ? W(limit) : *podatek);
}

void TPIT36L_Podatek::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT36L* f = Form(this);
    if (!f)
        return;
    const OptAmount p39 = O(f->PIT36L_ObliczonyPodatek);
    const OptAmount p40 = O(f->PIT36L_DoliczeniaDoPodatku);
    const OptAmount p41 = O(f->PIT36L_PodatekZaplaconyZaGranicaArt30cUst4i5);
    // The position is empty only when all three parts are empty; one filled part is enough for a
    // result, even if that result is 0.
    if (!p39 && !p40 && !p41) {
        SetEmpty(true);
        return;
    }
    // A tax of 190 plus additions of 10 less a foreign credit of 38 gives 162. A credit larger
    // than the tax and the additions leaves 0, not a negative tax.
    SetValue(Nieujemna(W(f->PIT36L_ObliczonyPodatek) + W(f->PIT36L_DoliczeniaDoPodatku) -
                       W(f->PIT36L_PodatekZaplaconyZaGranicaArt30cUst4i5)));
}

void TPIT36L_SkladkaZdrowotna::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    PIT36L_ppSkladkaZdrowotna = CreateChild<TPIT36L_ppSkladkaZdrowotna>(
        true, u"Składki na ubezpieczenie zdrowotne\r\nKwota składki na ubezpieczenie zdrowotne, o "
              u"którą zmniejsza się podatek, nie może przekroczyć 7,75% podstawy wymiaru tej "
              u"składki.");
}

void TPIT36L_SkladkaZdrowotna::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT36L* f = Form(this);
    if (!f)
        return;
    const OptAmount skladka = O(PIT36L_ppSkladkaZdrowotna);
    if (!skladka) {
        SetEmpty(true);
        return;
    }
    const OptAmount podatek = O(f->PIT36L_Podatek);
    // The contribution may not exceed the tax in 42, and an empty 42 counts as 0. With a tax of
    // 162 and a typed 200 the position becomes 162, and the information message shows the 200 that
    // was typed. The typed child field keeps its own amount.
    if (*skladka > podatek.value_or(Amount())) {
        SetValue(podatek.value_or(Amount()));
        AddInfo(Msg(komunikat::SkladkaZdrowotnaSkorygowana),
                {*skladka, f->PIT36L_Podatek->NumerPola()});
        return;
    }
    SetValue(*skladka);
}

void TPIT36L_ZagranicznaSkladkaZdrowotna::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPIT36L* f = Form(this);
    if (!f || Empty() || !CheckAllErrors())
        return;
    // The foreign part is compared with 43 after its limit was applied, not with the typed
    // contribution. If 43 was cut to 162, a foreign part of 180 brings an error that gives the
    // excess of 18.
    TPIT36L_SkladkaZdrowotna* s = f->PIT36L_SkladkaZdrowotna;
    if (W(s) < Value())
        AddErr(errHigh, Msg(komunikat::ZagranicznaSkladkaZdrowotna),
               {NumerPola(), s->NumerPola(), Value() - W(s)});
}

// ---- 45: the art. 27g relief ----

void TPIT36L_pp1UlgaArt27g::DoCalculate() {
    TUlgaAbolicyjnaObliczonaPrzez::DoCalculate();
    // The parent is reached through a cast, so under a parent of another class this step is
    // skipped. When the program is not the one computing the relief, the amount must not count as
    // a result, because the person types it.
    auto* ulga = dynamic_cast<TPIT36L_UlgaArt27g*>(Parent());
    if (ulga && !UlgaAbolicyjnaObliczonaPrzezProgram->Value())
        ulga->PIT36L_ppUlgaArt27g->SetIsResultField(false);
}

// In 2015 these territories gave no art. 27g relief from 1 January to 18 May: the program
// computes the relief as if the income came outside that period, and says so.
void TPIT36L_pp1UlgaArt27g::CheckErrors() {
    TUlgaAbolicyjnaObliczonaPrzez::CheckErrors();
    if (TaxYear() != 2015 || !UlgaAbolicyjnaObliczonaPrzezProgram->Value())
        return;
    TPIT36L* f = Form(this);
    if (!f)
        return;
    // The names are kept in one string of capitals, which is why the country is put in capitals
    // before the search.
    constexpr std::u16string_view kTerytoria =
        u"ARUBA BELIZE BERMUDY GIBRALTAR KAJMANY MONTSERRAT WYSPY TURKS I CAICOS";
    for (TPITZG* zg : f->WlaczonePITZG()) {
        const std::u16string kraj = zg->Panstwo->Value();
        // The empty name has to be ruled out first: searching for an empty string succeeds at
        // position 0, so a PIT/ZG without a country would otherwise get the warning.
        if (kraj.empty() || kTerytoria.find(toUpperPl(kraj)) == std::u16string_view::npos)
            continue;
        AddErr(errLow,
               TUserMsg{u"UWAGA: dla dochodów uzyskanych w \"%s\" w okresie od 01.01.2015 r. do "
                        u"18.05.2015 r. nie można zastosować odliczenia ulgi, o której mowa w "
                        u"art. 27g ustawy. Program obliczył ulgę z założeniem, że dochody na tym "
                        u"terytorium zostały uzyskane w całości poza tym okresem. Jeśli założenie "
                        u"to nie jest prawdziwe, to oblicz ulgę samodzielnie.",
                        {}},
               {kraj});
    }
}

void TPIT36L_UlgaArt27g::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    PIT36L_ppUlgaArt27g = CreateChild<TPIT36L_ppUlgaArt27g>(true, u"Maksymalna kwota ulgi");
    PIT36L_pp1UlgaArt27g = CreateChild<TPIT36L_pp1UlgaArt27g>(true, u"Sposób obliczenia ulgi");
    PIT36L_LimitUlgaArt27g = CreateChild<TPIT36L_LimitUlgaArt27g>(true, std::u16string());
}

void TPIT36L_UlgaArt27g::NotifyProviderInvalidation(TFormNode* AProvider, bool ACalculation) {
    // The mirror computation reads the set again: that must not start the relief anew.
    if (FLiczy)
        return;
    TKwota2Nieujemna::NotifyProviderInvalidation(AProvider, ACalculation);
}

// Answers how high the tax in 42 would be with a reduced list of PIT/ZG. The whole set is copied
// through XML into a second set, the PIT/ZG to be left out are removed from the copy, and the copy
// is calculated. The forms of the person are not changed. DoCalculate takes the difference between
// the real tax and this one as the highest relief.
Amount TPIT36L_UlgaArt27g::PodatekWLustrze() {
    TPIT36L* f = Form(this);
    TZestawFormularzy* set = f ? f->FindParent<TZestawFormularzy>() : nullptr;
    if (!set)
        return {};
    FLiczy = true;
    // The guard clears FLiczy on every way out, also when loading or calculating throws. A flag
    // left at true would block all later notifications for the relief.
    auto koniec = ScopeGuard([this] { FLiczy = false; });
    pugi::xml_document dokument;
    set->SaveToNode(dokument, nullptr, true);
    NodePtr<TZestawFormularzy> lustro = NewRoot<TZestawFormularzy>(set->_RodzajRozliczenia());
    // Mirror must be set before the copy is calculated. TPIT36L_UlgaArt27g::DoCalculate returns
    // early in a mirror; without that the relief of the copy would build a mirror of its own, and
    // so on without end.
    lustro->Mirror = true;
    lustro->LoadFromNode(dokument.document_element(), 0);
    dokument.reset();
    // Only the PIT/ZG of countries of harmful tax competition stay (or those with no country).
    TPIT36L* wlasny = nullptr;
    for (TFormularzKogoData* form : lustro->Formularze()) {
        auto* p = dynamic_cast<TPIT36L*>(form);
        if (!p)
            continue;
        // The loop runs from the end, because removing an item moves the later ones down by one.
        // Counting upwards would skip the form after each removed one.
        for (int32_t i = p->VimoZG->Count() - 1; i >= 0; --i) {
            TPITZG* zg = p->VimoZG->Item(i);
            const std::u16string kraj = zg ? zg->Panstwo->Value() : std::u16string();
            // A PIT/ZG leaves the copy only when it names a country and that country is not on the
            // list for the tax year. The year is taken from this node, not from the copy.
            if (!kraj.empty() && !IsHarmfulTaxCountry(kraj, TaxYear()))
                p->VimoZG->RemoveItem(i);
        }
        // The relief of a person is measured on that person's own return.
        if (p->KogoDane() == f->KogoDane())
            wlasny = p;
    }
    // The calculation has to come after all removals, since it is what brings the tax of the copy
    // in line with the shorter list. The copy lives in a local pointer, so the result is taken out
    // as an amount before the method ends.
    lustro->GlobalSettings()->PerformCalculations();
    return wlasny ? W(wlasny->PIT36L_Podatek) : Amount();
}

void TPIT36L_UlgaArt27g::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT36L* f = Form(this);
    if (!f)
        return;
    // The country decides which PIT/ZG stay in the mirror, but PodatekWLustrze asks the copies for
    // it. This loop is the only place in the method that reads the countries of the form itself.
    // It stands before the early returns, so the reads also take place when no relief is computed.
    for (TPITZG* zg : f->WlaczonePITZG())
        (void)zg->Panstwo->Value();
    TZestawFormularzy* set = f->FindParent<TZestawFormularzy>();
    // In the mirror the relief is left alone. That does not disturb the comparison, because the
    // mirror is asked for the tax in 42, which comes before the relief.
    if (!set || set->Mirror)
        return;
    TPFKwotowe* maks = PIT36L_ppUlgaArt27g;
    TPIT36L_pp1UlgaArt27g* sposob = PIT36L_pp1UlgaArt27g;
    // With no way of computing chosen and no amount typed there is no relief to work out, and the
    // person gets no message about it.
    if (sposob->Empty() && maks->Empty())
        return;
    // The relief can use only what the health contribution has left of the tax. With 162 in 42 and
    // 100 in 43 the limit is 62.
    PIT36L_LimitUlgaArt27g->SetValue(
        Nieujemna(W(f->PIT36L_Podatek) - W(f->PIT36L_SkladkaZdrowotna)));
    if (sposob->UlgaAbolicyjnaObliczonaPrzezProgram->Value()) {
        // The real tax is read before the mirror is built. With 162 here and 120 in the mirror the
        // highest relief is 42; if the mirror tax is not lower than the real one, it is 0.
        const Amount t = W(f->PIT36L_Podatek);
        const Amount m = PodatekWLustrze();
        maks->SetValue(Nieujemna(t - m));
    } else {
        if (!sposob->UlgaAbolicyjnaObliczonaSamodzielnie->Value())
            sposob->AddErr(errLow, Msg(komunikat::NieWybranoSposobuUlgi));
        // An amount that came from a calculation is a leftover of the time when the program
        // computed the relief, so it is cleared once that choice is gone. An amount the person
        // typed was last updated in another way and stays.
        if (maks->LastUpdateBy() == TEnumLastUpdateBy::lubCalculations) {
            maks->SetEmpty(true);
            SetEmpty(true);
            maks->SetIsResultField(false);
            SetIsResultField(false);
        }
    }
    if (const OptAmount b = O(maks)) {
        const Amount limit = W(PIT36L_LimitUlgaArt27g);
        // The limit applies to a computed and to a typed relief alike. With a limit of 62, a
        // relief of 42 passes unchanged, while 80 is cut to 62 and the message gives the 80.
        if (limit < *b) {
            SetValue(limit);
            AddInfo(Msg(komunikat::UlgaSkorygowana), {*b});
        } else {
            SetValue(*b);
        }
    }
}

// ---- 46 to 51 ----

void TPIT36L_PodatekPoOdliczeniu::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT36L* f = Form(this);
    if (!f)
        return;
    if (!O(f->PIT36L_Podatek) && !O(f->PIT36L_SkladkaZdrowotna) && !O(f->PIT36L_UlgaArt27g)) {
        SetEmpty(true);
        return;
    }
    // Both deductions are added first and taken off together. A tax of 162 with a relief of 42 and
    // a contribution of 100 leaves 20. The relief was already limited to what the contribution
    // left, and the floor of 0 still covers the remaining cases.
    SetValue(Nieujemna(W(f->PIT36L_Podatek) -
                       (W(f->PIT36L_UlgaArt27g) + W(f->PIT36L_SkladkaZdrowotna))));
}

void TPIT36L_PodatekNalezny::DoCalculate() {
    TKwotaCNieujemna::DoCalculate();
    if (TPIT36L* f = Form(this))
        SetNullableValue(O(f->PIT36L_PodatekPoOdliczeniu));
}

void TPIT36L_SumaNaleznychZaliczekZaRok::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (TPIT36L* f = Form(this))
        SetNullableValue(Suma({O(f->PIT36L_ZaliczkaDG), O(f->PIT36L_ZaliczkaDSPR)}));
}

// The year's advances typed into 48 count for nothing (48 is 17 and 22 added up, and 51 follows
// 48): the message says where they go instead of only that the sum differs.
std::unique_ptr<TError> TPIT36L_SumaNaleznychZaliczekZaRok::ValueNotEqualMessage() {
    TPIT36L* f = Form(this);
    if (!f)
        return TKwota2Nieujemna::ValueNotEqualMessage();
    // The text has five places and each takes the next argument, so the numbers of 17 and 22 are
    // passed twice. A change in the order of the sentences needs the same change in the list.
    return std::make_unique<TError>(
        errHigh,
        TFormatArgs{NumerPola(), f->PIT36L_ZaliczkaDG->NumerPola(),
                    f->PIT36L_ZaliczkaDSPR->NumerPola(), f->PIT36L_ZaliczkaDG->NumerPola(),
                    f->PIT36L_ZaliczkaDSPR->NumerPola()},
        TUserMsg{u"Do poz. %s zostanie przeniesiona suma należnych zaliczek z poz. %s i %s. "
                 u"Należne zaliczki z pozarolniczej działalności gospodarczej wpisz w poz. %s "
                 u"(a miesiąc po miesiącu w części M), z działów specjalnych produkcji rolnej w "
                 u"poz. %s.",
                 {}});
}

void TPIT36L_RoznicaPomPodatkiemNalASumaZaliczek::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT36L* f = Form(this);
    if (!f)
        return;
    // The position is empty only when both amounts are. With a tax due of 500 and advances of 300
    // it shows 200 and position 50 shows 0; equal amounts give 0 in both.
    if (!O(f->PIT36L_PodatekNalezny) && !O(f->PIT36L_SumaNaleznychZaliczekZaRok))
        SetEmpty(true);
    else
        SetValue(Nieujemna(W(f->PIT36L_PodatekNalezny) - W(f->PIT36L_SumaNaleznychZaliczekZaRok)));
}

void TPIT36L_RoznicaPomSumaZaliczekAPodatkiemNal::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT36L* f = Form(this);
    if (!f)
        return;
    if (!O(f->PIT36L_PodatekNalezny) && !O(f->PIT36L_SumaNaleznychZaliczekZaRok))
        SetEmpty(true);
    else
        SetValue(Nieujemna(W(f->PIT36L_SumaNaleznychZaliczekZaRok) - W(f->PIT36L_PodatekNalezny)));
}

// Advances due in 48 reach the amount to pay only through 51, which stays empty until 51a is
// answered (or, with "Nie", until 51 is typed): 58 then shows the tax due as if nothing had been
// paid beside an overpayment of advances in 50. Both messages come in the default checking, while
// the person types, and not only in the check of every message.
void TPIT36L_SumaZaliczekWplaconych_DodatkDzialan::CheckErrors() {
    TPoleLogiczneTakNie::CheckErrors();
    TPIT36L* f = Form(this);
    // Only the unanswered question is reported here. When the answer is "Nie" and the amount is
    // missing, the check of 51 itself takes over, so each situation has its own message.
    if (f && W(f->PIT36L_SumaNaleznychZaliczekZaRok) > Amount() && Empty())
        AddErr(errLow, Msg(komunikat::NieWybrano51a), {NumerPola()});
}

void TPIT36L_SumaZaliczekWplaconych::InitializeChilds() {
    TKwotaCNieujemna::InitializeChilds();
    DodatkDzialan =
        CreateChild<TPIT36L_SumaZaliczekWplaconych_DodatkDzialan>(true, std::u16string());
}

void TPIT36L_SumaZaliczekWplaconych::DoCalculate() {
    TKwotaCNieujemna::DoCalculate();
    TPIT36L* f = Form(this);
    if (!f)
        return;
    // With "Tak" the amount always follows 48, and a typed figure is replaced. The information
    // that the amount was carried over is given only in the check of every message.
    if (Tak(DodatkDzialan)) {
        SetNullableValue(O(f->PIT36L_SumaNaleznychZaliczekZaRok));
        if (CheckAllErrors())
            AddInfo(Msg(komunikat::PrzeniesionoKwote),
                    {f->PIT36L_SumaNaleznychZaliczekZaRok->NumerPola(), NumerPola()});
        return;
    }
    // An amount that was carried over under "Tak" must go when the answer changes, or it would
    // still lower the amount to pay. An amount entered from outside is kept, since with "Nie" the
    // person types it here.
    if (LastUpdateBy() != TEnumLastUpdateBy::lubExternal) {
        SetEmpty(true);
        SetIsResultField(false);
    }
}

void TPIT36L_SumaZaliczekWplaconych::CheckErrors() {
    TKwotaCNieujemna::CheckErrors();
    TPIT36L* f = Form(this);
    // The amount is missed only if advances are due in 48, that is, more than 0. Nie is tested for
    // null before it is read.
    if (f && Empty() && W(f->PIT36L_SumaNaleznychZaliczekZaRok) > Amount() && DodatkDzialan->Nie &&
        DodatkDzialan->Nie->Value())
        AddErr(errLow, Msg(komunikat::BrakZaliczekWplaconych));
}

// ---- 52 to 57: the block's rows ----

#define VIMO_PIT36L_ROWS_INIT(Name, RowA, RowB, CaptionA, CaptionB)                                \
    void Name::InitializeChilds() {                                                                \
        TFormNode::InitializeChilds();                                                             \
        A = CreateChild<RowA>(true, std::u16string(CaptionA));                                     \
        B = CreateChild<RowB>(true, std::u16string(CaptionB));                                     \
    }
// Each use of the macro writes the InitializeChilds of one position with two rows, A before B. In
// the three positions with captions, row A holds the income of art. 30a ust. 1 pkt 1-3 and row B
// the rest, so swapping them would put amounts under the wrong caption.
VIMO_PIT36L_ROWS_INIT(TPIT36L_ZryczPodDochArt29_30_30a, TPIT36L_pp1ZryczPodDochArt29_30_30a,
                      TPIT36L_pp2ZryczPodDochArt29_30_30a, u"", u"")
VIMO_PIT36L_ROWS_INIT(
    TPIT36L_ZryczPodObliczOdPrzychPozaRP, TPIT36L_pp1ZryczPodObliczOdPrzychPozaRP,
    TPIT36L_pp2ZryczPodObliczOdPrzychPozaRP,
    u"Zryczałtowany podatek obliczony od przychodów (dochodów), o których mowa w art. 30a ust. 1 "
    u"pkt 1-3 ustawy, uzyskanych poza granicami Rzeczypospolitej Polskiej",
    u"Zryczałtowany podatek obliczony od przychodów (dochodów), o których mowa w art. 30a ust. 1 "
    u"pkt 1-5 (Z WYJĄTKIEM art. 30a ust. 1 pkt 1-3) ustawy, uzyskanych poza granicami "
    u"Rzeczypospolitej Polskiej")
VIMO_PIT36L_ROWS_INIT(
    TPIT36L_PodatekZaplZaGranicaArt30aUst9, TPIT36L_pp1PodatekZaplZaGranicaArt30aUst9,
    TPIT36L_pp2PodatekZaplZaGranicaArt30aUst9,
    u"Podatek zapłacony za granicą, o którym mowa w art. 30a ust. 9 ustawy (przeliczony na złote) "
    u"dotyczący przychodów (dochodów) wymienionych w art. 30a ust. 1 pkt 1-3 ustawy",
    u"Podatek zapłacony za granicą, o którym mowa w art. 30a ust. 9 ustawy (przeliczony na złote) "
    u"dotyczący przychodów (dochodów) INNYCH NIŻ wymienione w art. 30a ust. 1 pkt 1-3 ustawy")
VIMO_PIT36L_ROWS_INIT(
    TPIT36L_PodatekZaplZaGranicaArt30aUst10, TPIT36L_pp1PodatekZaplZaGranicaArt30aUst10,
    TPIT36L_pp2PodatekZaplZaGranicaArt30aUst10,
    u"Podatek zapłacony za granicą, o którym mowa w art. 30a ust. 10 ustawy (przeliczony na "
    u"złote) dotyczący przychodów (dochodów) wymienionych w art. 30a ust. 1 pkt 1-3 ustawy",
    u"Podatek zapłacony za granicą, o którym mowa w art. 30a ust. 10 ustawy (przeliczony na "
    u"złote) dotyczący przychodów (dochodów) INNYCH NIŻ wymienione w art. 30a ust. 1 pkt 1-3 "
    u"ustawy")
#undef VIMO_PIT36L_ROWS_INIT

void TPIT36L_RoznicaPomZryczPodatkiemAPodZaplZaGranica::InitializeChilds() {
    // The base class sets up its own children first, and only then is Wynik added. The next class
    // does the same with its own result type, so the two opposite differences remain separate
    // fields.
    TZryczRoznica::InitializeChilds();
    Wynik = CreateChild<TPIT36L_ppWynikRoznicaPomZryczPodatkiemAPodZaplZaGranica>(true,
                                                                                  std::u16string());
}

void TPIT36L_RoznicaPomPodZaplZaGranicaAZryczPodatkiem::InitializeChilds() {
    TZryczRoznica::InitializeChilds();
    Wynik = CreateChild<TPIT36L_ppWynikRoznicaPomPodZaplZaGranicaAZryczPodatkiem>(true,
                                                                                  std::u16string());
}

// ---- 58 and 59 ----

void TPIT36L_KwotaDoZaplaty::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT36L* f = Form(this);
    if (!f)
        return;
    // Tax due, the flat tax and the difference in favour of the office are added, then the
    // opposite difference and the advances paid are taken off. With a tax due of 500 and 300 paid
    // in 51 the result is 200. SetValue runs in each case, so an empty return shows 0 here and not
    // an empty field.
    SetValue(Nieujemna(W(f->PIT36L_PodatekNalezny) + W(f->PIT36L_ZryczPodDochArt29_30_30a) +
                       W(f->PIT36L_RoznicaPomZryczPodatkiemAPodZaplZaGranica) -
                       (W(f->PIT36L_RoznicaPomPodZaplZaGranicaAZryczPodatkiem) +
                        W(f->PIT36L_SumaZaliczekWplaconych))));
}

void TPIT36L_Nadplata::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPIT36L* f = Form(this);
    if (!f)
        return;
    // The same five amounts as in 58 with the signs turned round, so at most one of the two
    // positions is above 0. With a tax due of 500 and 700 paid, 58 is 0 and this one is 200. An
    // amount added to one formula has to be added to the other with the opposite sign.
    SetValue(Nieujemna(W(f->PIT36L_SumaZaliczekWplaconych) +
                       W(f->PIT36L_RoznicaPomPodZaplZaGranicaAZryczPodatkiem) -
                       (W(f->PIT36L_ZryczPodDochArt29_30_30a) + W(f->PIT36L_PodatekNalezny) +
                        W(f->PIT36L_RoznicaPomZryczPodatkiemAPodZaplZaGranica))));
}

// ---- monthly tables ----

void TPIT36L_TabelaMiesieczna::InitializeChilds() {
    TFormNode::InitializeChilds();
    // The caption joins the prefix of the table and the Roman numeral with nothing in between,
    // which is why every Przedrostek ends with a space. Miesiace must not be longer than the
    // twelve numerals.
    for (size_t m = 0; m < Miesiace.size(); ++m)
        Miesiace[m] = CreateChild<TPIT36L_KwotaMiesiaca>(true, std::u16string(Przedrostek()) +
                                                                   std::u16string(kRzymskie[m]));
}

TPFKwotowe* TPIT36L_TabelaMiesieczna::GetKwotyWMiesiacach(int32_t miesiac) const {
    // Months are counted from 1 for the caller and from 0 in the array, so 1 gives index 0 and 12
    // gives index 11. Any other number gives null, which the caller has to expect.
    return miesiac >= 1 && miesiac <= 12 ? Miesiace[static_cast<size_t>(miesiac - 1)] : nullptr;
}

std::u16string_view TPIT36L_ZryczPodDochArt44Ust1b::Przedrostek() const {
    return u"Zryczałtowany podatek dochodowy, o którym mowa w art. 44 ust. 1b ustawy - Kwota "
           u"podatku ";
}

std::u16string_view TPIT36L_OdsetkiArt22eUst1Pkt4IUst2::Przedrostek() const {
    return u"Odsetki naliczone zgodnie z art. 22e ust. 1 pkt 4 i ust. 2 ustawy - Kwota odsetek ";
}

std::u16string_view TPIT36L_ZalArt44Ust1Pkt1::Przedrostek() const {
    return u"Należne zaliczki, o których mowa w art. 44 ust. 1 pkt 1 ustawy - Należna zaliczka ";
}

// The advances of part M against the due advance of position 17: the messages go on month I of
// the advances table. Only 17 reaches 48 and the amount to pay, so advances typed in part M
// alone, or adding up to another sum than 17, leave the amount to pay wrong: those two messages
// come in the default checking, while the person types; the reminder to fill part M changes
// no figure and waits for the check of every message.
void TPIT36L_ZryczPodDochArt44Ust1b::CheckErrors() {
    TPIT36L_TabelaMiesieczna::CheckErrors();
    TPIT36L* f = Form(this);
    if (!f)
        return;
    TPIT36L_ZalArt44Ust1Pkt1* zaliczki = f->PIT36L_ZalArt44Ust1Pkt1;
    TPFKwotowe* styczen = zaliczki->Miesiace[0];
    TPFKwotowe* p17 = f->PIT36L_ZaliczkaDG;
    const bool pusta = zaliczki->DeepEmpty();
    // Without 17 there is nothing to compare with, so the only question is whether part M was
    // filled regardless. In that case the message points to 17, and the method ends either way.
    if (p17->Empty()) {
        if (!pusta)
            styczen->AddErr(errMid, Msg(komunikat::CzescMBez17), {p17->NumerPola()});
        return;
    }
    if (pusta) {
        if (CheckAllErrors())
            styczen->AddInfo(Msg(komunikat::WypelnijCzescM));
        return;
    }
    Amount suma;
    // An empty month counts as 0, so a year with advances in some months only is accepted if the
    // sum fits. With 1200 in 17, three months of 400 pass, while a further 100 in a fourth month
    // gives 1300 and brings the message.
    for (TPFKwotowe* m : zaliczki->Miesiace)
        suma = suma + W(m);
    if (suma != p17->Value())
        styczen->AddErr(errMid, Msg(komunikat::SumaCzesciMRozna), {p17->NumerPola()});
}

void TPIT36L_ZalArt44Ust1Pkt1::DoCalculate() {
    TPIT36L_TabelaMiesieczna::DoCalculate();
    TPIT36L* f = Form(this);
    // The reminder makes sense only when 17 is filled, and it waits for the check of every
    // message.
    if (!f || !CheckAllErrors() || f->PIT36L_ZaliczkaDG->Empty())
        return;
    // One filled month is enough to end the method without a reminder, and a typed 0 counts as
    // filled. Whether the months add up to 17 is not decided here but in
    // TPIT36L_ZryczPodDochArt44Ust1b::CheckErrors.
    for (TPFKwotowe* m : Miesiace)
        if (!m->Empty())
            return;
    Miesiace[0]->AddInfo(Msg(komunikat::WypelnijCzescM));
}

namespace pit36l {

void UtworzPodatek(TPIT36L& F) {
    F.PIT36L_ObliczonyPodatek = F.CreateChild<TPIT36L_ObliczonyPodatek>(
        true, std::u16string(u"Obliczony podatek - zgodnie z art. 30c ust. 1 ustawy przy "
                             u"zastosowaniu stawki 19%"));
    F.PIT36L_DoliczeniaDoPodatku =
        F.CreateChild<TPIT36L_DoliczeniaDoPodatku>(true, std::u16string(u"Doliczenia do podatku"));
    F.PIT36L_PodatekZaplaconyZaGranicaArt30cUst4i5 =
        F.CreateChild<TPIT36L_PodatekZaplaconyZaGranicaArt30cUst4i5>(
            true, std::u16string(u"Podatek zapłacony za granicą - zgodnie z art. 30c ust. 4 i 5 "
                                 u"ustawy"));
    F.PIT36L_Podatek = F.CreateChild<TPIT36L_Podatek>(true, std::u16string(u"Podatek"));
    F.PIT36L_SkladkaZdrowotna = F.CreateChild<TPIT36L_SkladkaZdrowotna>(
        true, std::u16string(u"Składki na ubezpieczenie zdrowotne"));
    // The form keeps a second pointer to the typed contribution, which belongs to position 43. It
    // can be set only after that position was created, and it relies on the position having its
    // children by then.
    F.PIT36L_ppSkladkaZdrowotna = F.PIT36L_SkladkaZdrowotna->PIT36L_ppSkladkaZdrowotna;
    F.PIT36L_ZagranicznaSkladkaZdrowotna = F.CreateChild<TPIT36L_ZagranicznaSkladkaZdrowotna>(
        true, std::u16string(u"w tym zagraniczne, o których mowa w art. 27b ust. 1 pkt 2 ustawy"));
    F.PIT36L_UlgaArt27g = F.CreateChild<TPIT36L_UlgaArt27g>(
        true, std::u16string(u"Ulga, o której mowa w art. 27g ustawy"));
    F.PIT36L_PodatekPoOdliczeniu = F.CreateChild<TPIT36L_PodatekPoOdliczeniu>(
        true, std::u16string(u"Podatek po odliczeniach"));
    F.PIT36L_PodatekNalezny =
        F.CreateChild<TPIT36L_PodatekNalezny>(true, std::u16string(u"Podatek należny"));
    F.PIT36L_SumaNaleznychZaliczekZaRok = F.CreateChild<TPIT36L_SumaNaleznychZaliczekZaRok>(
        true, std::u16string(u"Suma należnych zaliczek za rok podatkowy"));
    F.PIT36L_RoznicaPomPodatkiemNalASumaZaliczek =
        F.CreateChild<TPIT36L_RoznicaPomPodatkiemNalASumaZaliczek>(
            true, std::u16string(u"Różnica pomiędzy podatkiem należnym a sumą należnych zaliczek "
                                 u"za rok podatkowy"));
    F.PIT36L_RoznicaPomSumaZaliczekAPodatkiemNal =
        F.CreateChild<TPIT36L_RoznicaPomSumaZaliczekAPodatkiemNal>(
            true, std::u16string(u"Różnica pomiędzy sumą należnych zaliczek za rok podatkowy a "
                                 u"podatkiem należnym"));
    F.PIT36L_SumaZaliczekWplaconych = F.CreateChild<TPIT36L_SumaZaliczekWplaconych>(
        true, std::u16string(u"Suma zaliczek wpłaconych przez podatnika"));
    F.PIT36L_ZryczPodDochArt29_30_30a =
        F.CreateChild<TPIT36L_ZryczPodDochArt29_30_30a>(true, std::u16string());
    F.PIT36L_ZryczPodObliczOdPrzychPozaRP = F.CreateChild<TPIT36L_ZryczPodObliczOdPrzychPozaRP>(
        true, std::u16string(u"Zryczałtowany podatek obliczony od przychodów (dochodów), o których "
                             u"mowa w art. 30a ust. 1 pkt 1-5 ustawy, uzyskanych poza granicami "
                             u"Rzeczypospolitej Polskiej"));
    F.PIT36L_PodatekZaplZaGranicaArt30aUst9 = F.CreateChild<TPIT36L_PodatekZaplZaGranicaArt30aUst9>(
        true, std::u16string(u"Podatek zapłacony za granicą, o którym mowa w art. 30a ust. 9 "
                             u"ustawy - możliwy do odliczenia przeliczony na złote"));
    F.PIT36L_PodatekZaplZaGranicaArt30aUst10 =
        F.CreateChild<TPIT36L_PodatekZaplZaGranicaArt30aUst10>(
            true, std::u16string(u"Podatek zapłacony za granicą, o którym mowa w art. 30a ust. 10 "
                                 u"ustawy"));
    F.PIT36L_RoznicaPomZryczPodatkiemAPodZaplZaGranica =
        F.CreateChild<TPIT36L_RoznicaPomZryczPodatkiemAPodZaplZaGranica>(
            true, std::u16string(u"Różnica pomiędzy zryczałtowanym podatkiem a podatkiem "
                                 u"zapłaconym za granicą"));
    F.PIT36L_RoznicaPomPodZaplZaGranicaAZryczPodatkiem =
        F.CreateChild<TPIT36L_RoznicaPomPodZaplZaGranicaAZryczPodatkiem>(
            true, std::u16string(u"Różnica pomiędzy podatkiem zapłaconym za granicą a "
                                 u"zryczałtowanym podatkiem"));
}

void UtworzZakonczenie(TPIT36L& F) {
    F.PIT36L_KwotaDoZaplaty =
        F.CreateChild<TPIT36L_KwotaDoZaplaty>(true, std::u16string(u"KWOTA DO ZAPŁATY"));
    F.PIT36L_Nadplata = F.CreateChild<TPIT36L_Nadplata>(true, std::u16string(u"NADPŁATA"));
    F.PIT36L_ZryczPodDochArt44Ust1b = F.CreateChild<TPIT36L_ZryczPodDochArt44Ust1b>(
        true, std::u16string(u"Zryczałtowany podatek dochodowy, o którym mowa w art. 44 ust. 1b "
                             u"ustawy"));
    F.PIT36L_OdsetkiArt22eUst1Pkt4IUst2 = F.CreateChild<TPIT36L_OdsetkiArt22eUst1Pkt4IUst2>(
        true, std::u16string(u"Odsetki naliczone zgodnie z art. 22e ust. 1 pkt 4 i ust. 2 ustawy"));
    F.PIT36L_ZalArt44Ust1Pkt1 = F.CreateChild<TPIT36L_ZalArt44Ust1Pkt1>(
        true, std::u16string(u"Należne zaliczki, o których mowa w art. 44 ust. 1 pkt 1 ustawy"));
    F.PIT36L_DochPrzychWykazNaPodstArt45Ust3c =
        F.CreateChild<TPIT36L_DochPrzychWykazNaPodstArt45Ust3c>(
            true, std::u16string(u"Kwota dochodów (przychodów)"));
    F.OPP = F.CreateChild<TOPP>(
        true, std::u16string(u"Wniosek o przekazanie 1% podatku należnego na rzecz organizacji "
                             u"pożytku publicznego (OPP)"));
    F.PIT36L_InneInformacje = F.CreateChild<TPIT36L_InneInformacje>(
        true, std::u16string(u"... dodatkowe informacje, np. ułatwiające kontakt z podatnikiem "
                             u"(telefon, e-mail)"));
    F.PIT36L_IloscPITB = F.CreateChild<TPIT36L_IloscPITB>(
        true, std::u16string(u"PIT/B ... należy podać liczbę załączników"));
    F.PIT36L_IloscPITZ = F.CreateChild<TPIT36L_IloscPITZ>(
        true, std::u16string(u"PIT/Z ... należy podać liczbę załączników"));
    F.PIT36L_IloscPITZG = F.CreateChild<TPIT36L_IloscPITZG>(
        true, std::u16string(u"PIT/ZG ... należy podać liczbę załączników"));
    // The counters for PIT/BR and PIT/DS are created only in years that have these forms. In other
    // years this function leaves both pointers unset, so code that uses them must be ready for
    // that.
    if (EngineYear().hasPitBrAndPitDs) {
        F.PIT36L_IloscPITBR = F.CreateChild<TPIT36L_IloscPITBR>(
            true, std::u16string(u"PIT/BR\r\n... należy podać liczbę załączników"));
        F.PIT36L_IloscPITDS = F.CreateChild<TPIT36L_IloscPITDS>(
            true, std::u16string(u"PIT/DS\r\n... należy podać liczbę załączników"));
    }
    F.PIT36L_IloscSprOUstalaniuCeny = F.CreateChild<TPIT36L_IloscSprOUstalaniuCeny>(
        true, std::u16string(u"Sprawozdanie o realizacji uznanej metody ustalania ceny "
                             u"transakcyjnej ... należy podać liczbę załączników"));
    F.PIT36L_PodpisPodatnika =
        F.CreateChild<TPIT36L_PodpisPodatnika>(true, std::u16string(u"Podpis podatnika"));
    F.PIT36L_ImieINazwiskoPelnomocnika = F.CreateChild<TPIT36L_ImieINazwiskoPelnomocnika>(
        true, std::u16string(u"Imię i nazwisko oraz podpis pełnomocnika"));
}

} // namespace pit36l

} // namespace vimo
