/*
 * Settles the return: derives the tax due from the tax after deductions, sets it against the
 * advances and arrives at an amount to pay or an overpayment. A PIT-37 ends with two differences
 * between the tax due and the advances. A PIT-36 goes on to a further section, where flat taxes
 * and tax paid abroad join the two sides and the difference due from the child relief lowers the
 * payment or raises the refund. The fields read one another through the form, so the tax due and
 * the advances must be calculated before the differences, and those before the refund. A function
 * at the end switches the fields that belong to one kind of return.
 */
#include "engine/forms/pitskala/TaxDue.h"
#include "engine/forms/pitskala/BuildMarks.h"

#include "engine/forms/pitskala/ChildReliefRefund.h"
#include "engine/forms/pitskala/FlatTaxes.h"
#include "engine/forms/pitskala/HousingDeductions.h"
#include "engine/forms/pitskala/IncomeDeductions.h"
#include "engine/forms/pitskala/OtherIncomeSections.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaMessages.h"
#include "engine/forms/pitskala/PITSkalaParts.h"
#include "engine/forms/pitskala/PastYearLosses.h"
#include "engine/forms/pitskala/TaxComputation.h"
#include "engine/forms/pitskala/TaxDeductions.h"

namespace vimo {

using namespace pitskala_nodes;

namespace {

// Fields that do not ask this, such as the sum of advances and the PIT-36 amount to pay, are
// worked out again in the check pass.
bool DueCalcPass(const TFormNode* ANode) {
    return ANode->GlobalSettings()->Calculation();
}

TPIT36_ObliczenieZobowiazaniaPodatkowego* Zobowiazanie(TPITSkala* AForm) {
    return AForm->ObliczenieZobowiazaniaPodatkowego;
}

// Tax due plus the flat taxes and their differences, and the advances paid plus the tax paid
// abroad above the flat tax, of a PIT-36 (plain values).
struct Strony {
    Amount naleznosci;
    Amount wplaty;
};

// The amount to pay and the overpayment of a PIT-36 both start from these two sums, which keeps
// them consistent. A tax due of 1000 with a flat tax of 200 and a difference of 50 gives 1250 on
// one side; advances of 900 and a difference of 30 give 930 on the other.
Strony StronyRozliczenia(TPITSkala* AForm) {
    Strony s;
    s.naleznosci = Zobowiazanie(AForm)->PIT36PIT37_PodatekNalezny->Value();
    // Takes the advances paid, not the advances due that the differences in the tax due section
    // use.
    s.wplaty = AForm->KwDoZaplaty->PIT36_SumaWplaconychZaliczek->Value();
    for (TKogoDane k : {kdPod, kdMal}) {
        TPIT36_KwotaDoZaplatyOsoby* o = AForm->KwotaDoZaplatyMalzonkow->GetKwotaDoZaplaty(k);
        s.naleznosci += o->PIT36_ZryczPodDochArt29_30_30a->Value() +
                        o->PIT36_RoznicaPomZryczPodAPodZaplZaGranica->Value();
        s.wplaty += o->PIT36_RoznicaPomPodZaplZaGranicaAZryczPod->Value();
    }
    return s;
}

} // namespace

void TPIT36PIT37_SumaNaleznychZaliczek::UstawOpisRodzaju(bool APit37) {
    SetCaption(APit37 ? u"Suma zaliczek pobranych przez płatników"
                      : u"Suma należnych zaliczek za rok podatkowy, w tym zaliczek pobranych przez "
                        u"płatników");
}

void TPIT36PIT37_SumaNaleznychZaliczek::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITSkala* form = Form(this);
    if (!form)
        return;
    const bool pit37 = Pit37(form);
    // Set before the totals are looked up, so the caption follows the kind of return even when
    // there is nothing to add up yet.
    UstawOpisRodzaju(pit37);
    auto* totals = form->RazemDochodyMalzonkow;
    if (!totals)
        return;
    // Starts unset, so a form without person columns stores an unset sum and not a zero.
    pitskala::KwotaOpt sum;
    for (TKogoDane k : {kdPod, kdMal})
        if (auto* column = totals->DochodyOsoby(k))
            sum = pitskala::variantSum({sum, K(column->PIT36PIT37_RazemZal)});
    // Advances on the income of minor children count only outside a PIT-37. With 500 and 300 for
    // the two persons and 100 for the children, a PIT-36 shows 900 and a PIT-37 shows 800.
    if (!pit37)
        if (auto* minors = form->CzytajDochodMaloletnichDzieci())
            for (TKogoDane k : {kdPod, kdMal})
                if (auto* column = minors->DochodyOsoby(k))
                    sum = pitskala::variantSum({sum, K(column->PIT36_ZalMaloletnichDzieci)});
    SetNullableValue(A(sum));
}

std::u16string TPIT36PIT37_SumaNaleznychZaliczek::OutputFormat() const {
    TPITSkala* form = Form(this);
    // Whole amounts on a PIT-37 and two decimals on a PIT-36; a field without a form also gets two
    // decimals.
    return form && Pit37(form) ? u"0" : u"0.00";
}

void TPIT36_PodatekPoOdliczeniach::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITSkala* form = Form(this);
    if (!form || !DueCalcPass(this) || !form->JestemPIT36())
        return;
    auto* pod = form->OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(kdPod);
    auto* mal = form->OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(kdMal);
    // Unlike the PIT-37 field of the same caption, this one includes the housing relief, which
    // therefore has to be calculated before it. A tax of 1000 less contributions of 300 and 200,
    // deductions of 100 and 50 and a relief of 150 leaves 200.
    const pitskala::KwotaOpt deductions = pitskala::variantSum(
        {K(pod->PIT36PIT37_SkladkaZdrowotna), K(mal->PIT36PIT37_SkladkaZdrowotna),
         K(pod->PIT36PIT37_OdliczeniaOdPodatku), K(mal->PIT36PIT37_OdliczeniaOdPodatku),
         K(form->OdliczeniaOdPodatku->PIT36PIT37_UlgiMieszkDoOdliczOdPodatkuWRokuPodat)});
    SetNullableValue(
        A(pitskala::variantDiff(K(form->ObliczeniePodatku->PIT36PIT37_Podatek), deductions)));
}

void TPIT36PIT37_PodatekNalezny::DoCalculate() {
    TKwotaCNieujemna::DoCalculate();
    TPITSkala* form = Form(this);
    if (!form || !DueCalcPass(this))
        return;
    // On a PIT-37 the housing relief still has to come off at this point.
    if (Pit37(form)) {
        TPIT36_OdliczeniaOdPodatku* s = form->OdliczeniaOdPodatku;
        SetNullableValue(
            A(pitskala::variantDiff(K(s->PIT37_PodatekPoOdliczeniach),
                                    K(s->PIT36PIT37_UlgiMieszkDoOdliczOdPodatkuWRokuPodat))));
        return;
    }
    // The PIT-36 amount already has the housing relief taken off; subtracting it here again would
    // count it twice.
    SetNullableValue(Zobowiazanie(form)->PIT36_PodatekPoOdliczeniach->NullableValue());
}

// Serves both PIT-36 differences, with FOdwrotna choosing which side is subtracted. For a tax of
// 1000 and advances of 700 one direction gives 300, and the other gives -300, which becomes 0.
void TRoznicaPodatekZaliczki::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITSkala* form = Form(this);
    if (!form || !DueCalcPass(this) || !form->JestemPIT36())
        return;
    TPFKwotowe* tax = Zobowiazanie(form)->PIT36PIT37_PodatekNalezny;
    TPFKwotowe* advances = Zobowiazanie(form)->PIT36PIT37_SumaNaleznychZaliczek;
    // Stays empty only when both sides are empty; one filled side is enough for a number to be
    // written.
    if (tax->Empty() && advances->Empty()) {
        SetEmpty(true);
        return;
    }
    const Amount d =
        FOdwrotna ? advances->Value() - tax->Value() : tax->Value() - advances->Value();
    SetValue(d > Amount() ? d : Amount());
}

// A tax of 1000 with advances of 700 gives 300 to pay. Equal sides give 0 both here and in the
// overpayment, and so do two empty ones, since this pair has no empty case.
void TPIT37_KwotaDoZaplaty::DoCalculate() {
    TKwotaCNieujemna::DoCalculate();
    TPITSkala* form = Form(this);
    if (!form || !DueCalcPass(this) || !Pit37(form))
        return;
    TPFKwotowe* tax = Zobowiazanie(form)->PIT36PIT37_PodatekNalezny;
    TPFKwotowe* advances = Zobowiazanie(form)->PIT36PIT37_SumaNaleznychZaliczek;
    if (tax->Value() > advances->Value())
        SetNullableValue(A(pitskala::variantDiff(K(tax), K(advances))));
    else
        SetValue(Amount());
}

void TPIT37_Nadplata::DoCalculate() {
    TKwotaCNieujemna::DoCalculate();
    TPITSkala* form = Form(this);
    if (!form || !DueCalcPass(this) || !Pit37(form))
        return;
    TPFKwotowe* tax = Zobowiazanie(form)->PIT36PIT37_PodatekNalezny;
    TPFKwotowe* advances = Zobowiazanie(form)->PIT36PIT37_SumaNaleznychZaliczek;
    // The mirror of the test in the amount to pay, so at most one of the two fields is above 0.
    if (advances->Value() > tax->Value())
        SetNullableValue(A(pitskala::variantDiff(K(advances), K(tax))));
    else
        SetValue(Amount());
}

void TPIT36_ObliczenieZobowiazaniaPodatkowego::InitializeChilds() {
    TFormNode::InitializeChilds();
    PIT36_PodatekPoOdliczeniach =
        CreateChild<TPIT36_PodatekPoOdliczeniach>(true, std::u16string(u"Podatek po odliczeniach"));
    PIT36PIT37_PodatekNalezny =
        CreateChild<TPIT36PIT37_PodatekNalezny>(true, std::u16string(u"Podatek należny"));
    // Created without a caption, because the wording depends on the kind of return and is set by
    // UstawOpisRodzaju.
    PIT36PIT37_SumaNaleznychZaliczek = CreateChild<TPIT36PIT37_SumaNaleznychZaliczek>();
    PIT36_RoznicaPomPodatkiemASumaZalNal = CreateChild<TPIT36_RoznicaPomPodatkiemASumaZalNal>(
        true, std::u16string(u"Różnica pomiędzy podatkiem należnym a sumą należnych zaliczek za "
                             u"rok podatkowy, w tym zaliczek pobranych przez płatników"));
    PIT36_RoznicaPomSumaZalNalAPodatkiem = CreateChild<TPIT36_RoznicaPomSumaZalNalAPodatkiem>(
        true, std::u16string(u"Różnica pomiędzy sumą należnych zaliczek za rok podatkowy, w tym "
                             u"zaliczek pobranych przez płatników, a podatkiem należnym"));
    PIT37_KwotaDoZaplaty = CreateChild<TPIT37_KwotaDoZaplaty>(
        true, std::u16string(u"Różnica pomiędzy podatkiem należnym a sumą zaliczek pobranych "
                             u"przez płatników\r\nDO ZAPŁATY"));
    PIT37_Nadplata = CreateChild<TPIT37_Nadplata>(
        true, std::u16string(u"Różnica pomiędzy sumą zaliczek pobranych przez płatników a "
                             u"podatkiem należnym\r\nNADPŁATA"));
}

// ---- amounts to pay of a PIT-36 ----

void TPIT36_SumaWplaconychZaliczek::InitializeChilds() {
    TKwotaCNieujemna::InitializeChilds();
    // The yes/no question is a child of the sum it controls; its CheckErrors finds the sum again
    // through its parent.
    PIT36_SumaWplaconychZaliczek_DodatkDzialan =
        CreateChild<TPIT36_SumaWplaconychZaliczek_DodatkDzialan>();
}

// The answer steers the value: yes copies the advances due, no leaves the amount to the user, and
// no answer copies them as well, with a warning from the question field.
void TPIT36_SumaWplaconychZaliczek::DoCalculate() {
    TKwotaCNieujemna::DoCalculate();
    TPITSkala* form = Form(this);
    if (!form)
        return;
    TPoleLogiczneTakNie* choice = PIT36_SumaWplaconychZaliczek_DodatkDzialan;
    const bool tak = !choice->Empty() && choice->Tak->Value();
    if (form->JestemPIT36()) {
        TPFKwotowe* due = Zobowiazanie(form)->PIT36PIT37_SumaNaleznychZaliczek;
        if (tak) {
            SetNullableValue(due->NullableValue());
            // The note about the carried amount is given in the check pass, and only when all
            // errors are being checked.
            if (CheckAllErrors() && !DueCalcPass(this))
                AddErr(errInfo, Msg(komunikat::PrzeniesionoKwoteZPozDoPoz),
                       {due->NumerPola(), NumerPola()});
        } else if (!choice->Empty()) {
            // After a no, only an amount that a calculation put here is removed; one entered by
            // the user stays.
            if (LastUpdateBy() == lubCalculations)
                SetEmpty(true);
        } else {
            SetNullableValue(due->NullableValue());
        }
    } else if (LastUpdateBy() == lubCalculations && !Empty()) {
        // Advances taken over while the return was a PIT-36 go with the kind.
        SetEmpty(true);
    }
    // Reached whichever branch ran, so the mark follows the answer even where the value was left
    // alone.
    SetIsResultField(tak);
}

void TPIT36_SumaWplaconychZaliczek_DodatkDzialan::CheckErrors() {
    TPoleLogiczneTakNie::CheckErrors();
    TPITSkala* form = Form(this);
    if (!form || !CheckAllErrors() || !form->JestemPIT36() || !Empty())
        return;
    auto* paid = NodeParent<TPIT36_SumaWplaconychZaliczek>(this);
    TPFKwotowe* due = Zobowiazanie(form)->PIT36PIT37_SumaNaleznychZaliczek;
    // With no advances due there is nothing to carry over, so an unanswered question is not
    // reported.
    if (!paid || due->Value() <= Amount())
        return;
    // The question's own position goes in twice, as the first and the last argument of the text.
    AddErr(errLow, Msg(komunikat::NieDokonanoWyboruKwotePrzeniesiono),
           {NumerPola(), due->NumerPola(), paid->NumerPola(), NumerPola()});
}

void TPIT36_SumaWplaconychZaliczek::CheckErrors() {
    TKwotaCNieujemna::CheckErrors();
    TPITSkala* form = Form(this);
    if (!form || !CheckAllErrors() || !form->JestemPIT36() || !Empty())
        return;
    TPoleLogiczneTakNie* choice = PIT36_SumaWplaconychZaliczek_DodatkDzialan;
    // Only an explicit no makes the user responsible for the amount, so an empty sum is reported
    // just in that case, and only if advances were due.
    if (choice->Empty() || !choice->Nie->Value())
        return;
    if (Zobowiazanie(form)->PIT36PIT37_SumaNaleznychZaliczek->Value() > Amount())
        AddErr(errLow, Msg(komunikat::NiePodanoSumyWplaconychZaliczek));
}

// With sides of 1250 and 930 this gives 320, and the overpayment, which subtracts the other way
// round, gives 0. There is no pass test here, unlike in the overpayment.
void TPIT36_KwotaDoZaplaty::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITSkala* form = Form(this);
    if (!form || !form->JestemPIT36())
        return;
    const Strony s = StronyRozliczenia(form);
    const Amount x = s.naleznosci - s.wplaty;
    SetValue(x > Amount() ? x : Amount());
}

void TPIT36_Nadplata::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITSkala* form = Form(this);
    if (!form || !DueCalcPass(this) || !form->JestemPIT36())
        return;
    const Strony s = StronyRozliczenia(form);
    const Amount x = s.wplaty - s.naleznosci;
    SetValue(x > Amount() ? x : Amount());
}

namespace {

// Does not test the child relief section for null; the three callers do so before they get here.
Amount PrzyslugujacaRoznica(TPITSkala* AForm) {
    return AForm->DodatkowyZwrotZTytuluUlgiNaDzieci->PIT36PIT37_PrzyslugKwRoznicy->Value();
}

} // namespace

void TPIT36_KwDoZaplatyPomnOPrzyslugKwRoznicy::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITSkala* form = Form(this);
    if (!form || !form->DodatkowyZwrotZTytuluUlgiNaDzieci)
        return;
    // Clears the field on other kinds of return, so that an amount from a former PIT-36 does not
    // linger.
    if (!form->JestemPIT36()) {
        SetEmpty(true);
        return;
    }
    const Amount k = form->KwDoZaplaty->PIT36_KwotaDoZaplaty->Value();
    const Amount p = PrzyslugujacaRoznica(form);
    // With 300 to pay, a difference of 200 leaves 100 to pay. A difference of 500 leaves 0, and
    // the remaining 200 shows up in the total refund.
    SetValue(p <= k ? k - p : Amount());
}

void TPIT36_LacznaKwZwrotu::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITSkala* form = Form(this);
    if (!form || !form->DodatkowyZwrotZTytuluUlgiNaDzieci)
        return;
    if (!form->JestemPIT36()) {
        SetEmpty(true);
        return;
    }
    const Amount k = form->KwDoZaplaty->PIT36_KwotaDoZaplaty->Value();
    // The overpayment and the child relief difference together first cover the amount to pay, and
    // the rest is refunded. An overpayment of 150 and a difference of 200 with nothing to pay give
    // 350.
    const Amount refund = form->KwDoZaplaty->PIT36_Nadplata->Value() + PrzyslugujacaRoznica(form);
    SetValue(k <= refund ? refund - k : Amount());
}

void TPIT36_LacznaKwZwrotu::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPITSkala* form = Form(this);
    if (!form || !form->DodatkowyZwrotZTytuluUlgiNaDzieci || !form->JestemPIT36())
        return;
    const Amount p = PrzyslugujacaRoznica(form);
    // A refund that comes from the overpayment alone gets no remark.
    if (Value() > Amount() && p > Amount())
        DodajUwageOZwrocie(this, p);
}

void TPIT36_KwDoZaplaty::InitializeChilds() {
    TFormNode::InitializeChilds();
    PIT36_SumaWplaconychZaliczek = CreateChild<TPIT36_SumaWplaconychZaliczek>(
        true, std::u16string(u"Suma wpłaconych zaliczek oraz pobranych przez płatników"));
    PIT36_KwotaDoZaplaty =
        CreateChild<TPIT36_KwotaDoZaplaty>(true, std::u16string(u"KWOTA DO ZAPŁATY"));
    PIT36_KwDoZaplatyPomnOPrzyslugKwRoznicy = CreateChild<TPIT36_KwDoZaplatyPomnOPrzyslugKwRoznicy>(
        true, std::u16string(u"Kwota do zapłaty pomniejszona o przysługującą kwotę różnicy"));
    PIT36_Nadplata = CreateChild<TPIT36_Nadplata>(true, std::u16string(u"NADPŁATA"));
    PIT36_LacznaKwZwrotu =
        CreateChild<TPIT36_LacznaKwZwrotu>(true, std::u16string(u"Łączna kwota zwrotu"));
    // The caption quotes the position of the advances due, so it can be set only if that section
    // was built before this one.
    if (TPITSkala* form = Form(this); form && form->ObliczenieZobowiazaniaPodatkowego)
        PIT36_SumaWplaconychZaliczek->PIT36_SumaWplaconychZaliczek_DodatkDzialan->SetCaption(
            u"Czy kwota zaliczek FAKTYCZNIE ZAPŁACONYCH i pobranych przez płatników jest równa "
            u"kwocie zaliczek NALEŻNYCH?\r\nJeśli tak, to do poz. " +
            PIT36_SumaWplaconychZaliczek->NumerPola() + u" można przenieść kwotę z poz. " +
            form->ObliczenieZobowiazaniaPodatkowego->PIT36PIT37_SumaNaleznychZaliczek->NumerPola() +
            u"." + u"\r\n\r\n" + u"Czy przenieść tę kwotę?");
}

// Can run while the form is only partly built: each section is looked up or tested for null first,
// and one that does not exist is passed over.
void PrzelaczPolaPodatkuPIT36PIT37(TPITSkala* AForm, bool APIT36) {
    auto enable = [AForm](TFormNode* ANode, bool AValue) {
        build_marks::SwitchPart(AForm, ANode, AValue);
    };
    // The PIT-36 fields of each person's losses and deductions from income.
    for (TKogoDane kogo : {kdPod, kdMal}) {
        // Both persons' columns are switched alike, whether or not the spouse's is in use.
        if (auto* straty = pitskala_nodes::FormPart<TOdliczeniaOdDochoduStratMalzonkow>(AForm)) {
            TOdliczeniaOdDochoduStratOsoby* s = straty->GetDochody(kogo);
            enable(s->PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a, APIT36);
            enable(s->PIT36_StratyZLatUbieglych, APIT36);
        }
        if (auto* odliczenia = pitskala_nodes::FormPart<TOdliczeniaOdDochoduMalzonkow>(AForm)) {
            TOdliczeniaOdDochoduOsoby* o = odliczenia->GetDochody(kogo);
            enable(o->PIT36_DodatkowaObnizkaDochod, APIT36);
            enable(o->PIT36_DochodZwolnionyOdPodatku, APIT36);
            enable(o->PIT36_ppOdsetkiOdKredytu, APIT36);
            enable(o->PIT36_ppWydatkiMieszkDoOdliczOdDochodu, APIT36);
        }
    }
    if (AForm->ObliczeniePodatku)
        enable(AForm->ObliczeniePodatku->PIT36_DochodDoOpodatkowania, APIT36);
    if (TPIT36_ObliczenieZobowiazaniaPodatkowego* z = AForm->ObliczenieZobowiazaniaPodatkowego) {
        enable(z->PIT36_PodatekPoOdliczeniach, APIT36);
        enable(z->PIT36_RoznicaPomPodatkiemASumaZalNal, APIT36);
        enable(z->PIT36_RoznicaPomSumaZalNalAPodatkiem, APIT36);
        // The PIT-37 fields get the opposite flag, so a single call turns one kind's results on
        // and the other's off.
        enable(z->PIT37_KwotaDoZaplaty, !APIT36);
        enable(z->PIT37_Nadplata, !APIT36);
    }
    if (AForm->OdliczeniaOdPodatku)
        enable(AForm->OdliczeniaOdPodatku->PIT37_PodatekPoOdliczeniach, !APIT36);
}

} // namespace vimo
