/*
 * Calculates the tax on a person's share in a controlled foreign company and checks the entries.
 * The company's income times the share after reduction gives the taxpayer's income; deductions
 * bring it down to the base, 19 % of the base is 42, and the credit for tax paid by the company,
 * 43, is taken off at the end. Each field reads its inputs from sibling fields of the form, so a
 * result is right only when the fields before it in that chain are already calculated. Checks for
 * missing entries are made only while CheckAllErrors() is on, whereas range checks run every time.
 */
#include "engine/forms/pitcfc/PITCFC.h"

#include "engine/core/AnnexCollector.h"
#include "engine/core/IdentifierChecks.h"
#include "engine/core/Rounding.h"
#include "engine/forms/pitcfc/PITCFCMessages.h"

#include <pugixml.hpp>

namespace vimo {

using namespace pitcfc;

namespace {

// Gives nullptr for a node that stands outside a PIT-CFC form. The calculations and checks that
// use it test for that and stop after their base class's part.
TPITCFC* FormOf(const TFormNode* ANode) {
    return ANode->FindParent<TPITCFC>();
}

const TUserMsg& Msg(int ANumer) {
    return UserMsgObliczen(ANumer);
}

// Reports an empty field only during a full check, so someone still filling in the form is not
// told about every blank.
void BrakCAE(TFormNode* ANode, int AKomunikat) {
    if (ANode->CheckAllErrors() && ANode->Empty())
        ANode->AddErr(errLow, Msg(AKomunikat));
}

bool JestPolska(TFormNode* AKraj) {
    auto* kraj = dynamic_cast<TPFTekst*>(AKraj);
    // A node that is not a text field and a country left empty both count as not Poland, so no
    // Polish rule is applied to them.
    if (!kraj || kraj->Empty())
        return false;
    std::u16string text = kraj->Value();
    // Only the letters a to z are raised, which is enough because the word compared with has no
    // Polish diacritics. "Polska" and "polska" both match; any extra character, even a space, does
    // not.
    for (char16_t& c : text)
        if (c >= u'a' && c <= u'z')
            c = static_cast<char16_t>(c - u'a' + u'A');
    return text == u"POLSKA";
}

} // namespace

// ---- filing and period ----

void TPITCFC_DataOd::CheckErrors() {
    TPFData::CheckErrors();
    BrakCAE(this, komunikat::NiePodanoDatyOd);
}

void TPITCFC_DataDo::CheckErrors() {
    TPFData::CheckErrors();
    BrakCAE(this, komunikat::NiePodanoDatyDo);
    TPITCFC* form = FormOf(this);
    // The order of the dates is tested only in a full check and only when both are present; a
    // missing date has its own message.
    if (!form || !CheckAllErrors() || Empty() || form->PITCFC_DataOd->Empty())
        return;
    // Equal dates pass, so a period of a single day is accepted.
    if (form->PITCFC_DataOd->Value() > Value())
        AddErr(errMid, Msg(komunikat::DataDoPrzedOd));
}

// ---- the company ----

void TPITCFC_NazwaZagrSpKontrolow::CheckErrors() {
    TPFTekst3500::CheckErrors();
    BrakCAE(this, komunikat::NiePodanoNazwyPelnej);
}

void TPITCFC_KodKrajuWydaniaNrIdentZagrSpKontrolow::CheckErrors() {
    TPFTekst3500::CheckErrors();
    BrakCAE(this, komunikat::NiePodanoKoduKraju);
}

void TPITCFC_NrIdentZagrSpKontrolow::CheckErrors() {
    TPFTekst3500::CheckErrors();
    BrakCAE(this, komunikat::NiePodanoNumeruIdentyfikacyjnego);
}

void TPITCFC_Udzial::CheckErrors() {
    TPFProcent::CheckErrors();
    // Both share fields use this check, and the parent is needed to reach the other one.
    auto* spolka = dynamic_cast<TPITCFC_ZagrSpolkaKontrolowana*>(Parent());
    if (!Empty()) {
        // 0 and 100 are both allowed. The decimals are looked at only for a share within the
        // range, so 33.335 gets the notice about rounding on sending, while 120.555 gets just the
        // range error. The stored value is not changed.
        if (Value() < 0 || Value() > 100)
            AddErr(errMid, UserMsgCore(komunikat_ogolny::NieprawidlowyUdzialProcentowy));
        else if (DecimalCount(Value()) > 2)
            AddErr(errInfo, Msg(komunikat::UdzialZaokraglanyPrzyWysylce), {NumerPola()});
    }
    if (!spolka)
        return;
    // The two shares are told apart by comparing addresses, since the same method runs for both.
    // The answer selects the message for an empty field and enables the comparison below.
    const bool poPomniejszeniu = this == spolka->PITCFC_UdzialPodatnikPoPomniejszWZagrSpKontrolow;
    BrakCAE(this, poPomniejszeniu ? komunikat::NiePodanoUdzialuPoPomniejszeniu
                                  : komunikat::NiePodanoUdzialu);
    // The reduced share may equal the original but not exceed it: 40 before and 45 after is an
    // error. It is reported on the reduced share alone, so the mistake is not shown twice.
    TPITCFC_Udzial* przed = spolka->PITCFC_UdzialPodatnikWZagrSpKontrolow;
    if (poPomniejszeniu && !Empty() && Value() > przed->Value())
        AddErr(errMid, Msg(komunikat::UdzialPoPomniejszeniuWiekszy),
               {NumerPola(), przed->NumerPola()});
}

void TPITCFC_ZagrSpolkaKontrolowana::InitializeChilds() {
    TFormNode::InitializeChilds();
    PITCFC_NazwaZagrSpKontrolow =
        CreateChild<TPITCFC_NazwaZagrSpKontrolow>(true, std::u16string(u"Nazwa pełna"));
    PITCFC_KodKrajuWydaniaNrIdentZagrSpKontrolow =
        CreateChild<TPITCFC_KodKrajuWydaniaNrIdentZagrSpKontrolow>(
            true, std::u16string(u"Kod kraju wydania numeru identyfikacyjnego"));
    PITCFC_NrIdentZagrSpKontrolow =
        CreateChild<TPITCFC_NrIdentZagrSpKontrolow>(true, std::u16string(u"Numer identyfikacyjny"));
    Kraj = CreateChild<TKraj>(true, std::u16string(u"Kraj"));
    Miejscowosc = CreateChild<TMiejscowosc>(true, std::u16string(u"Miejscowość"));
    KodPocztowy = CreateChild<TKodPocztowy>(true, std::u16string(u"Kod pocztowy"));
    Ulica = CreateChild<TUlica>(true, std::u16string(u"Ulica"));
    NrDomu = CreateChild<TNrDomu>(true, std::u16string(u"Nr domu"));
    NrLokalu = CreateChild<TNrLokalu>(true, std::u16string(u"Nr lokalu"));
    PITCFC_UdzialPodatnikWZagrSpKontrolow = CreateChild<TPITCFC_UdzialPodatnikWZagrSpKontrolow>(
        true, std::u16string(u"Udział podatnika w zagranicznej spółce kontrolowanej"));
    PITCFC_UdzialPodatnikPoPomniejszWZagrSpKontrolow =
        CreateChild<TPITCFC_UdzialPodatnikPoPomniejszWZagrSpKontrolow>(
            true, std::u16string(u"Udział podatnika po pomniejszeniu (art. 30f ust. 12 ustawy)"));
    // The company's address is its own, not the taxpayer's.
    for (TFormNode* pole : {static_cast<TFormNode*>(Kraj), static_cast<TFormNode*>(Miejscowosc),
                            static_cast<TFormNode*>(KodPocztowy), static_cast<TFormNode*>(Ulica),
                            static_cast<TFormNode*>(NrDomu), static_cast<TFormNode*>(NrLokalu)})
        pole->SetSynchronization(false);
}

void TPITCFC_ZagrSpolkaKontrolowana::CheckErrors() {
    TFormNode::CheckErrors();
    // Everything below, the postal code format included, waits for a full check. The rules stand
    // here, on the parent, because the address fields are the shared classes and not ones made for
    // this form.
    if (!CheckAllErrors())
        return;
    auto brak = [](TFormNode* APole, int AKomunikat) {
        if (APole->Empty())
            APole->AddErr(errLow, UserMsgCore(AKomunikat));
    };
    // The street and the flat number are not asked for; an address without them is accepted.
    brak(Kraj, komunikat_ogolny::NiePodanoKraju);
    brak(NrDomu, komunikat_ogolny::NiePodanoNumeruDomu);
    brak(Miejscowosc, komunikat_ogolny::NiePodanoMiejscowosci);
    brak(KodPocztowy, komunikat_ogolny::NiePodanoKoduPocztowego);
    // Only Polish addresses have their postal code tested for format, so a foreign code passes as
    // typed. The test for empty avoids a second message on a field already reported above.
    if (JestPolska(Kraj) && !KodPocztowy->Empty() && !CheckPostalCode(KodPocztowy->Value()))
        KodPocztowy->AddErr(errMid, UserMsgCore(komunikat_ogolny::WpisanoNiepoprawnyKodPocztowy));
}

// ---- income and tax ----

void TPITCFC_LacznePrzychZagrSpKontrolow::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPITCFC* form = FormOf(this);
    // 32 and 33 are needed together. If both are empty nothing is said; if just one is filled, the
    // empty one asks for itself and names the other.
    if (form && CheckAllErrors() && Empty() &&
        !form->PITCFC_PrzychZagrSpKontrolowArt30fUst3Pkt3Litb->Empty())
        AddErr(errLow, Msg(komunikat::NieWypelnionoPoz32),
               {NumerPola(), form->PITCFC_PrzychZagrSpKontrolowArt30fUst3Pkt3Litb->NumerPola()});
}

void TPITCFC_PrzychZagrSpKontrolowArt30fUst3Pkt3Litb::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPITCFC* form = FormOf(this);
    if (form && CheckAllErrors() && Empty() && !form->PITCFC_LacznePrzychZagrSpKontrolow->Empty())
        AddErr(errLow, Msg(komunikat::NieWypelnionoPoz33),
               {NumerPola(), form->PITCFC_LacznePrzychZagrSpKontrolow->NumerPola()});
}

void TPITCFC_UdzialPrzychWLacznePrzychZagrSpKontrolow::DoCalculate() {
    TPFProcent::DoCalculate();
    TPITCFC* form = FormOf(this);
    if (!form)
        return;
    TPFKwotowe* laczne = form->PITCFC_LacznePrzychZagrSpKontrolow;
    TPFKwotowe* przych = form->PITCFC_PrzychZagrSpKontrolowArt30fUst3Pkt3Litb;
    // No share of a total of 0: the position stays empty rather than divide by it.
    if (laczne->Empty() || przych->Empty() || laczne->Value() == Amount()) {
        // Emptying the field also removes a result left by an earlier calculation, for instance
        // after the total was deleted.
        SetEmpty(true);
        return;
    }
    // The division is done in Extended, not in Amount, so the ratio is not cut to money precision
    // before it is multiplied: 250 out of 1000 gives 0.25 and then 25.
    SetValue(przych->Value().toExtended() / laczne->Value().toExtended() * 100);
}

void TPITCFC_UdzialPrzychWLacznePrzychZagrSpKontrolow::CheckErrors() {
    TPFProcent::CheckErrors();
    // The share is not clamped in the calculation, so 1200 out of 1000 arrives here as 120 and is
    // reported.
    if (!Empty() && (Value() < 0 || Value() > 100))
        AddErr(errMid, UserMsgCore(komunikat_ogolny::NieprawidlowyUdzialProcentowy));
}

void TPITCFC_DochodZagrSpKontrolowArt30fUst7::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPITCFC* form = FormOf(this);
    // The income in 35 is the divisor of the credit limit, so it is asked for once the tax paid in
    // 43a has been entered. Without that entry an empty 35 is not reported here.
    if (form && CheckAllErrors() && Empty() &&
        !form->PITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolow
             ->PITCFC_ppCalkowPodatekZaplacPrzezZagrSpKontrolow->Empty())
        AddErr(errLow, Msg(komunikat::NiePodanoDochodu35));
}

void TPITCFC_DochodPrzypadajNaPodatnika::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITCFC* form = FormOf(this);
    if (!form)
        return;
    // The share keeps every decimal typed.
    const Extended udzial = form->PITCFC_ZagrSpolkaKontrolowana
                                ->PITCFC_UdzialPodatnikPoPomniejszWZagrSpKontrolow->Value();
    const Amount dochod = form->PITCFC_DochodZagrSpKontrolowArt30fUst7->Value();
    // The share after reduction is used, not the original one. The product is formed in Extended
    // and turned into an Amount once, at the end: 50 % of 10000 gives 5000.
    SetValue(Amount::fromExtended(udzial / 100 * dochod.toExtended()));
}

void TPITCFC_DochodPrzypadajNaPodatnika::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
}

void TPITCFC_RazemOdliczenia::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITCFC* form = FormOf(this);
    if (!form)
        return;
    // The optional keeps "nothing entered" apart from "zero entered". Three empty positions leave
    // the total empty, a typed 0 makes it 0, and 100 with 50 and one blank gives 150.
    std::optional<Amount> suma;
    for (TPFKwotowe* p :
         std::initializer_list<TPFKwotowe*>{form->PITCFC_DywidOtrzymOdZagrSpKontrolow,
                                            form->PITCFC_KwZOdplatZbycUdzialWZagrSpKontrolow,
                                            form->PITCFC_KwNieodliczWLatachPoprzedArt30fUst6})
        if (auto v = p->NullableValue())
            suma = suma.value_or(Amount()) + *v;
    SetNullableValue(suma);
}

void TPITCFC_RazemOdliczenia::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
}

void TPITCFC_PodstawaOpodatkowania::DoCalculate() {
    TKwotaCNieujemna::DoCalculate();
    TPITCFC* form = FormOf(this);
    if (!form)
        return;
    const Amount dochod = form->PITCFC_DochodPrzypadajNaPodatnika->Value();
    const Amount odliczenia = form->PITCFC_RazemOdliczenia->Value();
    // Deductions above the income give a base of 0, not a negative one: 5000 less 6000 is 0, and
    // 5000 less 2000 is 3000.
    SetValue(odliczenia <= dochod ? dochod - odliczenia : Amount());
}

void TPITCFC_PodstawaOpodatkowania::CheckErrors() {
    TKwotaCNieujemna::CheckErrors();
}

void TPITCFC_ObliczonyPodatekArt30fUst1St19Proc::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    // Multiplying by 19 before dividing by 100 keeps the loss below one raw unit. A raw value of
    // 1050 becomes 19950 and then 199, the remainder being dropped; dividing first would lose far
    // more.
    if (TPITCFC* form = FormOf(this))
        SetValue(Amount::fromRaw((form->PITCFC_PodstawaOpodatkowania->Value() * 19).raw / 100));
}

void TPITCFC_ObliczonyPodatekArt30fUst1St19Proc::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
}

void TPITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolowPrzedPrzycDoLimit::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITCFC* form = FormOf(this);
    // The limit is a child of the credit field, so 43a and 43b come from its parent, while 35 has
    // to come from the form.
    auto* odliczenie = dynamic_cast<TPITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolow*>(Parent());
    if (!form || !odliczenie)
        return;
    TPFKwotowe* podatek = odliczenie->PITCFC_ppCalkowPodatekZaplacPrzezZagrSpKontrolow;
    TPFKwotowe* dochod5 = odliczenie->PITCFC_ppDochodUstalonyZgodnieZArt30fUst5Ustawy;
    TPFKwotowe* dochod7 = form->PITCFC_DochodZagrSpKontrolowArt30fUst7;
    // No limit from an income of 0: the position stays empty rather than divide by it.
    if (podatek->Empty() || dochod5->Empty() || dochod7->Empty() || dochod7->Value() == Amount()) {
        // A limit from an earlier calculation must not survive here, because the parent would go
        // on granting a credit from it.
        SetEmpty(true);
        return;
    }
    // Credits the company's tax in the proportion of 43b to 35: with 2000 in 43b, 8000 in 35 and
    // 1000 of tax, the limit is 250. The comparison with 42 is left to the parent field.
    SetValue(Amount::fromExtended(dochod5->Value().toExtended() / dochod7->Value().toExtended() *
                                  podatek->Value().toExtended()));
}

void TPITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolow::InitializeChilds() {
    // All three children have to exist before the first calculation or check, because the methods
    // below use their pointers without testing them.
    TKwota2Nieujemna::InitializeChilds();
    PITCFC_ppCalkowPodatekZaplacPrzezZagrSpKontrolow =
        CreateChild<TPITCFC_ppCalkowPodatekZaplacPrzezZagrSpKontrolow>(
            true, std::u16string(u"Całkowity podatek dochodowy zapłacony przez zagraniczną spółkę "
                                 u"kontrolowaną"));
    PITCFC_ppDochodUstalonyZgodnieZArt30fUst5Ustawy =
        CreateChild<TPITCFC_ppDochodUstalonyZgodnieZArt30fUst5Ustawy>(
            true, std::u16string(u"Dochód ustalony zgodnie z art. 30f ust. 5 ustawy"));
    PITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolowPrzedPrzycDoLimit =
        CreateChild<TPITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolowPrzedPrzycDoLimit>(
            true, std::u16string());
}

void TPITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolow::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITCFC* form = FormOf(this);
    TPFKwotowe* limit = PITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolowPrzedPrzycDoLimit;
    // No limit means no credit, and the position is left empty instead of showing 0.
    if (!form || limit->Empty()) {
        SetEmpty(true);
        return;
    }
    // The credit cannot exceed the tax itself. A limit of 250 against 190 in 42 gives 190; a limit
    // of 150 gives 150.
    SetValue(std::min(form->PITCFC_ObliczonyPodatekArt30fUst1St19Proc->Value(), limit->Value()));
}

void TPITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolow::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    TPITCFC* form = FormOf(this);
    TPFKwotowe* limit = PITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolowPrzedPrzycDoLimit;
    if (!form || limit->Empty())
        return;
    TPFKwotowe* podatek42 = form->PITCFC_ObliczonyPodatekArt30fUst1St19Proc;
    // Tells the user that the credit was cut to 42. It appears only when the limit is strictly
    // larger, as an equal one is granted whole, and it is attached to 43a, where an amount is
    // typed, although it names 43 and 42.
    if (podatek42->Value() < limit->Value())
        PITCFC_ppCalkowPodatekZaplacPrzezZagrSpKontrolow->AddErr(
            errInfo, Msg(komunikat::SkorygowanoDoKwoty), {NumerPola(), podatek42->NumerPola()});
}

void TPITCFC_ppCalkowPodatekZaplacPrzezZagrSpKontrolow::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    auto* odliczenie = dynamic_cast<TPITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolow*>(Parent());
    // 43a and 43b ask for each other: whichever is empty is reported once the other is filled. If
    // both are empty there is no credit to compute and no message.
    if (odliczenie && CheckAllErrors() && Empty() &&
        !odliczenie->PITCFC_ppDochodUstalonyZgodnieZArt30fUst5Ustawy->Empty())
        AddErr(errLow, Msg(komunikat::NiePodanoPodatku43a));
}

void TPITCFC_ppDochodUstalonyZgodnieZArt30fUst5Ustawy::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    auto* odliczenie = dynamic_cast<TPITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolow*>(Parent());
    if (odliczenie && CheckAllErrors() && Empty() &&
        !odliczenie->PITCFC_ppCalkowPodatekZaplacPrzezZagrSpKontrolow->Empty())
        AddErr(errLow, Msg(komunikat::NiePodanoDochodu43b));
}

void TPITCFC_PodatekNaleznyPoOdliczZaRokPodatk::DoCalculate() {
    // The difference cannot fall below 0 once 43 is up to date, since the credit is at most 42.
    // With 190 in 42 and a credit of 150, 40 remains.
    TKwotaCNieujemna::DoCalculate();
    if (TPITCFC* form = FormOf(this))
        SetValue(form->PITCFC_ObliczonyPodatekArt30fUst1St19Proc->Value() -
                 form->PITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolow->Value());
}

void TPITCFC_PodatekNaleznyPoOdliczZaRokPodatk::CheckErrors() {
    TKwotaCNieujemna::CheckErrors();
}

// ---- closing positions ----

#define VIMO_PITCFC_BEZ_REGUL(Name, Base)                                                          \
    void Name::CheckErrors() {                                                                     \
        Base::CheckErrors();                                                                       \
    }
// These five positions have no rule of their own on this form and keep just the checks of the base
// class named second. To give one a rule, take it out of this list and write its method in full.
VIMO_PITCFC_BEZ_REGUL(TPITCFC_KwZOdplatZbycUdzialWZagrSpKontrolow, TKwota2Nieujemna)
VIMO_PITCFC_BEZ_REGUL(TPITCFC_DywidOtrzymOdZagrSpKontrolow, TKwota2Nieujemna)
VIMO_PITCFC_BEZ_REGUL(TPITCFC_KwNieodliczWLatachPoprzedArt30fUst6, TKwota2Nieujemna)
VIMO_PITCFC_BEZ_REGUL(TPITCFC_InneInformacje, TPFTekst3500)
VIMO_PITCFC_BEZ_REGUL(TPITCFC_ImieINazwiskoPelnomocnika, TPFTekst3500)
#undef VIMO_PITCFC_BEZ_REGUL

void TPITCFC_PodpisPodatnika::CheckErrors() {
    TPFTekst240::CheckErrors();
    // The reverse of the other checks: the message appears when the field is filled. It does not
    // wait for a full check.
    if (!Empty())
        AddErr(errMid, Msg(komunikat::PodpisPodatnika));
}

// ---- the form ----

void TPITCFC::InitializeChilds() {
    // The base class builds its part first, before any field of this form is added.
    TFormularzKogoData::InitializeChilds();
    Version = u"2";
    NrDokumentu = CreateChild<TPFTekst>(true, std::u16string(u"Nr dokumentu"));
    PITCFC_DataOd = CreateChild<TPITCFC_DataOd>(true, std::u16string(u"Od"));
    PITCFC_DataDo = CreateChild<TPITCFC_DataDo>(true, std::u16string(u"Do"));
    UrzadSkarbowy = CreateChild<TPITCFC_US>(
        true,
        std::u16string(u"Urząd ...\r\n(ustalony według miejsca zamieszkania w ostatnim dniu roku "
                       u"podatkowego, a gdy zamieszkanie na terytorium Rzeczypospolitej Polskiej "
                       u"ustało przed tym dniem - według ostatniego miejsca zamieszkania na jej "
                       u"terytorium; urząd skarbowy właściwy w sprawach opodatkowania osób "
                       u"zagranicznych)"));
    CelZlozenia = CreateChild<TPITCFC_CelZlozeniaFormularza>(
        true, std::u16string(u"Cel złożenia formularza"));
    DaneIdentyfikacyjne = CreateChild<TDaneIdentyfikacyjneOsobyFizycznejIAdresZamieszkania>(
        true, std::u16string(u"Dane identyfikacyjne"));
    // The identification block is a shared class, so the kinds of identifier this form accepts are
    // switched on here, right after it is created.
    DaneIdentyfikacyjne->NrIdent->SetNIPEnabled(true);
    DaneIdentyfikacyjne->NrIdent->SetPESELEnabled(true);
    PITCFC_ZagrSpolkaKontrolowana =
        CreateChild<TPITCFC_ZagrSpolkaKontrolowana>(true, std::u16string());
    PITCFC_LacznePrzychZagrSpKontrolow = CreateChild<TPITCFC_LacznePrzychZagrSpKontrolow>(
        true, std::u16string(u"Łączne przychody zagranicznej spółki kontrolowanej"));
    // Must be created before the share that follows, whose caption calls NumerPola() on it; the
    // pointer would still be null otherwise.
    PITCFC_PrzychZagrSpKontrolowArt30fUst3Pkt3Litb =
        CreateChild<TPITCFC_PrzychZagrSpKontrolowArt30fUst3Pkt3Litb>(
            true, std::u16string(u"Przychody zagranicznej spółki kontrolowanej, o których mowa w "
                                 u"art. 30f ust. 3 pkt 3 lit. b ustawy"));
    // The caption names 33 by its position number.
    PITCFC_UdzialPrzychWLacznePrzychZagrSpKontrolow =
        CreateChild<TPITCFC_UdzialPrzychWLacznePrzychZagrSpKontrolow>(
            true, u"Udział przychodów z poz. " +
                      PITCFC_PrzychZagrSpKontrolowArt30fUst3Pkt3Litb->NumerPola() +
                      u" w łącznych przychodach zagranicznej spółki kontrolowanej");
    PITCFC_DochodZagrSpKontrolowArt30fUst7 = CreateChild<TPITCFC_DochodZagrSpKontrolowArt30fUst7>(
        true, std::u16string(u"Dochód zagranicznej spółki kontrolowanej ustalony zgodnie z art. "
                             u"30f ust. 7 ustawy"));
    PITCFC_DochodPrzypadajNaPodatnika = CreateChild<TPITCFC_DochodPrzypadajNaPodatnika>(
        true, std::u16string(u"Dochód przypadający na podatnika"));
    PITCFC_DywidOtrzymOdZagrSpKontrolow = CreateChild<TPITCFC_DywidOtrzymOdZagrSpKontrolow>(
        true, std::u16string(u"Dywidendy otrzymane od zagranicznej spółki kontrolowanej"));
    PITCFC_KwZOdplatZbycUdzialWZagrSpKontrolow =
        CreateChild<TPITCFC_KwZOdplatZbycUdzialWZagrSpKontrolow>(
            true, std::u16string(
                      u"Kwota z odpłatnego zbycia udziału w zagranicznej spółce kontrolowanej"));
    PITCFC_KwNieodliczWLatachPoprzedArt30fUst6 =
        CreateChild<TPITCFC_KwNieodliczWLatachPoprzedArt30fUst6>(
            true, std::u16string(u"Kwoty nieodliczone w latach poprzednich, o których mowa w art. "
                                 u"30f ust. 6 ustawy"));
    PITCFC_RazemOdliczenia =
        CreateChild<TPITCFC_RazemOdliczenia>(true, std::u16string(u"Razem odliczenia"));
    PITCFC_PodstawaOpodatkowania =
        CreateChild<TPITCFC_PodstawaOpodatkowania>(true, std::u16string(u"Podstawa opodatkowania"));
    PITCFC_ObliczonyPodatekArt30fUst1St19Proc =
        CreateChild<TPITCFC_ObliczonyPodatekArt30fUst1St19Proc>(
            true, std::u16string(u"Obliczony podatek – zgodnie art. 30f ust. 1 ustawy przy "
                                 u"zastosowaniu stawki 19%"));
    PITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolow =
        CreateChild<TPITCFC_OdliczPodatkuZaplacPrzezZagrSpKontrolow>(
            true, std::u16string(u"Odliczenie podatku zapłaconego przez zagraniczną spółke "
                                 u"kontrolowaną (art. 30f ust. 13 ustawy)"));
    PITCFC_PodatekNaleznyPoOdliczZaRokPodatk =
        CreateChild<TPITCFC_PodatekNaleznyPoOdliczZaRokPodatk>(
            true, std::u16string(u"Podatek należny po odliczeniach za rok podatkowy"));
    PITCFC_OPP = CreateChild<TOPP>(true, std::u16string());
    PITCFC_InneInformacje = CreateChild<TPITCFC_InneInformacje>(
        true, std::u16string(u"... dodatkowe informacje, np. ułatwiające kontakt z podatnikiem "
                             u"(telefon, e-mail)"));
    PITCFC_PodpisPodatnika =
        CreateChild<TPITCFC_PodpisPodatnika>(true, std::u16string(u"Podpis podatnika"));
    PITCFC_ImieINazwiskoPelnomocnika = CreateChild<TPITCFC_ImieINazwiskoPelnomocnika>(
        true, std::u16string(u"Imię i nazwisko oraz podpis pełnomocnika"));
    // The four annex lists have to be in place before RecreateZalaczniki() runs, which adds the
    // saved annexes to them.
    ORDZUy = CreateChild<TORDZUy>(true, std::u16string());
    USPW1y = CreateChild<TUSPW1y>(true, std::u16string(u"USPW1y"));
    USPW2y = CreateChild<TUSPW2y>(true, std::u16string(u"USPW2y"));
    USPW4y = CreateChild<TUSPW4y>(true, std::u16string(u"USPW4y"));
}

bool TPITCFC::IsKorekta() {
    // Every pointer is tested on the way, so the question can be asked before the children are
    // created; the answer is then false.
    return CelZlozenia && CelZlozenia->KorektaZeznania && CelZlozenia->KorektaZeznania->Value();
}

void TPITCFC::RecreateZalaczniki() {
    TFormularzKogoData::RecreateZalaczniki();
    // The base class has done its own part by now. The saved nodes are gathered into a vector
    // first and only then turned into annexes.
    const std::vector<pugi::xml_node> saved = SavedZalacznikNodes(pugi::xml_node(FNode));
    // The callback decides one thing: which list a saved element belongs to. It returns the new,
    // still unfilled annex as the place to load that element into.
    LoadSavedAnnexes(saved, [this](const pugi::xml_node& el) -> TFormNode* {
        // Names are compared exactly, including case. A further kind of annex needs a list created
        // in InitializeChilds() as well as a branch here.
        const std::string_view name = el.name();
        if (name == "TORDZU")
            return ORDZUy->AddORDZU();
        if (name == "TUSP1")
            return USPW1y->AddUSPW();
        if (name == "TUSP2")
            return USPW2y->AddUSPW();
        if (name == "TUSP4")
            return USPW4y->AddUSPW();
        // An element with another name belongs to none of the four lists, so no annex is made for
        // it.
        return nullptr;
    });
}

} // namespace vimo
