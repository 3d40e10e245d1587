/*
 * Calculates and checks the fields that the information returns share, and builds their choice
 * lists. In the identification block the identifier field first recognises its own text as a NIP
 * or a PESEL; the block then sets both strike-outs and the birth date from that kind, and its
 * error check reads the same state to pick one message. The person-bound fields take their
 * synchronisation context from the nearest ancestor that knows its person. Separate helpers decide
 * whether a new input form is the person's first and find the item chosen in a choice.
 */
#include "engine/forms/inforeturn/InfoReturnFields.h"
#include "engine/core/NodeCast.h"

#include "engine/core/IdentifierChecks.h"
#include "engine/core/KogoDane.h"
#include "engine/core/Persons.h"
#include "engine/core/TaxLimits.h"
#include "engine/core/ZestawFormularzy.h"

#include <cmath>
#include <string>

namespace vimo::upit {

std::u16string KontekstOsoby(const TFormNode* ANode) {
    auto* kogo = NodeCast<IKogoDane>(FindSupportingParent(ANode, IID_IKogoDane));
    if (!kogo)
        return {};
    return KogoDaneContext(kogo->GetKogoDane());
}

bool PierwszyFormularzWejsciowyOsoby(TFormNode* AParent, TKogoDane AKogoDane) {
    auto* set = NodeCast<TZestawFormularzy>(AParent);
    if (!set || set->GlobalSettings()->LoadingData || set->GlobalSettings()->Loading)
        return false;
    for (TFormularzKogoData* form : set->KazdyFormularz()) {
        auto* input = NodeCast<TFormularzWejsciowy>(form);
        // A form counts only when all three hold: it is an input form, it belongs to the same
        // person and it takes part in the automatic split. A new form that is already listed in
        // the set would find itself here, so the question has to be asked before it is listed.
        if (input && form->KogoDane() == AKogoDane && input->LiczySieDoPodzialuAutomatycznego())
            return false;
    }
    return true;
}

bool WlaczPodzialDlaPierwszegoFormularzaWejsciowego(TFormNode* AParent, TKogoDane AKogoDane) {
    if (!PierwszyFormularzWejsciowyOsoby(AParent, AKogoDane))
        return false;
    // The static_cast rests on the check above, which answers true only after NodeCast has found a
    // TZestawFormularzy behind the same pointer.
    auto* set = static_cast<TZestawFormularzy*>(AParent);
    // For a person other than kdPod and kdMal, or in a set without Podatnicy, no split is switched
    // on; the answer is still true, because it tells only that the form is the first.
    if (set->Podatnicy && (AKogoDane == kdPod || AKogoDane == kdMal))
        set->Podatnicy->GetPodatnik(AKogoDane)->WlaczPodzialAutomatyczny();
    return true;
}

TEnumItem* Wybrany(TPFEnum& AChoice) {
    if (AChoice.Empty())
        return nullptr;
    const int32_t index = AChoice.Value();
    // Valid numbers end one below the count: in a choice of four items 3 is the last, and 4 gives
    // nullptr instead of reaching GetItems.
    if (index >= AChoice.EnumCount())
        return nullptr;
    return AChoice.GetItems(index);
}

// ---- year ----

void TRok::CheckErrors() {
    TPFNumeryczne::CheckErrors();
    if (Empty())
        return;
    // The length of the decimal text decides: 2024 passes, while 999 and 20245 are reported.
    if (std::to_string(Value()).size() != 4)
        AddErr(errMid, Msg(komunikat::WprowadzonyRokNieJestPrawidlowy));
}

void TRokPodatkowy::DoCalculate() {
    TRok::DoCalculate();
    // A short-locked field keeps the value it has; otherwise each calculation writes the tax year
    // over it.
    if (!ShortLock())
        SetCalculatedValue(TaxYear());
}

void TRokPodatkowy::CheckErrors() {
    TRok::CheckErrors();
    // An empty year is reported only when all errors are asked for, and it never reaches the
    // comparison with the tax year below.
    if (Empty()) {
        if (CheckAllErrors())
            AddErr(errLow, Msg(komunikat::NiePodanoRokuPodatkowego));
        return;
    }
    // This can come on top of the base class's message: 999 has too few digits and also differs
    // from the tax year. The expected year goes along as the message's argument.
    if (Value() != TaxYear())
        AddErr(errHigh, Msg(komunikat::WpisanoNieprawidlowyRokPodatkowy), {int64_t{TaxYear()}});
}

// ---- identification ----

void TIdPESELLubNIP::AfterConstruction() {
    TPoleOsobySynchronizowane::AfterConstruction();
    // The identifier switches its own synchronisation on; the surname, first name and birth date
    // have theirs switched on by TDaneIdentOsFiz::InitializeChilds.
    SetSynchronization(true);
}

void TIdPESELLubNIP::DoCalculate() {
    TPoleOsobySynchronizowane::DoCalculate();
    RodzajIdentyfikatora = RozpoznajIdentyfikator(Value());
}

TRodzajIdentyfikatora TIdPESELLubNIP::Rodzaj() {
    // The member is written only in DoCalculate, so read directly it may still describe an earlier
    // text. Callers should therefore ask Rodzaj().
    PrepareRead();
    return RodzajIdentyfikatora;
}

void TDaneIdentOsFiz::InitializeChilds() {
    TFormNode::InitializeChilds();
    SkreslenieNIP = CreateChild<TSkreslenieNIP>(true, u"Skreśl: \"NIP\"");
    SkresleniePESEL = CreateChild<TSkresleniePESEL>(true, u"Skreśl: \"numer PESEL\"");
    IdPESELLubNIP = CreateChild<TIdPESELLubNIP>(true, u"Identyfikator podatkowy NIP / numer PESEL");
    Nazwisko = CreateChild<TNazwisko>(true, u"Nazwisko");
    Imie = CreateChild<TImie>(true, u"Pierwsze imię");
    DataUrodzenia = CreateChild<TDataUrodzenia>(true, u"Data urodzenia");
    Nazwisko->SetSynchronization(true);
    Imie->SetSynchronization(true);
    DataUrodzenia->SetSynchronization(true);
}

void TDaneIdentOsFiz::DoCalculate() {
    TFormNode::DoCalculate();
    const TRodzajIdentyfikatora kind = IdPESELLubNIP->Rodzaj();
    // The strike-out falls on the name that does not apply: a PESEL strikes out NIP, a NIP strikes
    // out PESEL. An unrecognised identifier fails both comparisons and so clears both.
    SkreslenieNIP->SetValue(kind == TRodzajIdentyfikatora::riPesel);
    SkresleniePESEL->SetValue(kind == TRodzajIdentyfikatora::riNip);

    if (kind != TRodzajIdentyfikatora::riPesel)
        return;
    const std::u16string pesel = IdPESELLubNIP->Value();
    // The kind is not enough to take a date from the number; the PESEL must also pass its check,
    // or the birth date is left alone.
    if (!CheckPESEL(pesel))
        return;
    const double fromPesel = PESELToBirthDate(pesel);
    // Only an empty, unlocked date is filled in, so a typed date is never replaced. Taking off the
    // result mark makes the filled-in date stand as an entry rather than a calculated result.
    if (DataUrodzenia->Empty() && !DataUrodzenia->ShortLock()) {
        DataUrodzenia->SetValue(fromPesel);
        DataUrodzenia->SetIsResultField(false);
    }
    // Emptiness is asked again after the filling, and a date just taken from the PESEL agrees with
    // it. Truncation leaves whole days, so 30000.75 and 30000.0 count as the same date.
    if (!DataUrodzenia->Empty() && std::trunc(DataUrodzenia->Value()) != std::trunc(fromPesel))
        DataUrodzenia->AddErr(errMid, Msg(komunikat::DataUrodzeniaINumerPESELPodany),
                              {IdPESELLubNIP->NumerPola()});
}

void TDaneIdentOsFiz::CheckErrors() {
    TFormNode::CheckErrors();
    if (IdPESELLubNIP->Empty())
        return;
    const std::u16string text = IdPESELLubNIP->Value();
    // Both number checks are run whatever the kind is, because the choice among the messages is
    // left wholly to KomunikatIdentyfikatora.
    const auto message =
        KomunikatIdentyfikatora(IdPESELLubNIP->Rodzaj(), SkreslenieNIP->Value(),
                                SkresleniePESEL->Value(), CheckPESEL(text), CheckNIP(text));
    if (!message)
        return;
    const TUserMsg msg{std::u16string(*message), {}};
    // The field's number is passed only to a text that has a place for it; the other messages go
    // without arguments.
    if (message->find(u"%s") == std::u16string_view::npos)
        IdPESELLubNIP->AddErr(errMid, msg);
    else
        IdPESELLubNIP->AddErr(errMid, msg, {IdPESELLubNIP->NumerPola()});
}

// ---- choices ----

namespace {

// Adds an item of class T to the choice and returns it typed, so one call both fills the list and
// sets the member through which rules reach the item.
template <class T> T* Pozycja(TPFEnum& AChoice, const char16_t* ACaption) {
    T* item = AChoice.AddEnum<T>();
    item->SetCaption(ACaption);
    return item;
}

} // namespace

void TRodzajKosztowFakt50Procent::InitializeChilds() {
    TPFEnum::InitializeChilds();
    SetCaption(u"Rodzaj kosztów");
    Faktyczne = Pozycja<TFaktyczne>(*this, u"faktyczne");
    Procentowe = Pozycja<TProcentowe>(*this, u"ryczałtowe (50%)");
}

// The four items cross two questions: one employment or more, and costs raised or not because the
// taxpayer lives outside the town of the workplace.
void TRodzajKosztSP::InitializeChilds() {
    TPFEnum::InitializeChilds();
    SetCaption(u"Koszty uzyskania przychodów ze stosunku pracy przysługują z tytułu");
    Jeden = Pozycja<TJeden>(*this, u"z jednego stosunku pracy (stosunków pokrewnych)");
    WiecejNizJeden = Pozycja<TWiecejNizJeden>(
        *this, u"z więcej niż jednego stosunku pracy (stosunków pkrewnych)");
    JedenZDojazdem = Pozycja<TJedenZDojazdem>(
        *this, u"z jednego stosunku pracy (stosunków pokrewnych), podwyższone w związku z "
               u"zamieszkiwaniem podatnika poza miejscowością, w której znajduje się zakład pracy");
    WiecejNizJedenZDojazdem = Pozycja<TWiecejNizJedenZDojazdem>(
        *this, u"z więcej niż jednego stosunku pracy (stosunków pokrewnych), podwyższone w "
               u"związku z zamieszkiwaniem podatnika poza miejscowością, w której znajduje się "
               u"zakład pracy");
}

void TKosztyADodatekRozlaka::InitializeChilds() {
    TPFEnum::InitializeChilds();
    SetCaption(u"Dodatek za rozłąkę");
    ZDodatkiem = Pozycja<TZDodatkiem>(*this, u"był wypłacany");
    BezDodatku = Pozycja<TBezDodatku>(*this, u"NIE był wypłacany");
}

// Point 5 is absent here and belongs to TRodzajCzynnSpol. Point 6 stands in both choices, here
// with social and civic activities excluded by its caption.
void TRodzajDzialWykOs::InitializeChilds() {
    TPFEnum::InitializeChilds();
    SetCaption(u"Rodzaj działalności wykonywanej osobiście");
    Art13Pkt2 =
        Pozycja<TArt13Pkt2>(*this, u"- działalności artystycznej, ... (art. 13 pkt 2 ustawy)");
    Art13Pkt4 =
        Pozycja<TArt13Pkt4>(*this, u"- działalności polskich arbitrów ... (art. 13 pkt 4 ustawy) ");
    Art13Pkt6 = Pozycja<TArt13Pkt6>(
        *this, u"- czynności zleconych przez organ władzy ... (z wyjątkiem czynności społecznych i "
               u"obywatelskich) (art. 13 pkt 6 ustawy) ");
    Art13Pkt7 = Pozycja<TArt13Pkt7>(
        *this, u"- udziału w organach os. prawnej ... (art. 13 pkt 7 ustawy)  ");
    Art13Pkt8 =
        Pozycja<TArt13Pkt8>(*this, u"- umów zlecenia, o dzieło ... (art. 13 pkt 8 ustawy) ");
    Art13Pkt9 =
        Pozycja<TArt13Pkt9>(*this, u"- kontraktów menadżerskich ... (art. 13 pkt 9 ustawy)");
}

// These items have classes of their own, so "jeden" here cannot be mistaken for the TJeden item of
// TRodzajKosztSP.
void TIloscStosPrawnych::InitializeChilds() {
    TPFEnum::InitializeChilds();
    SetCaption(u"Ilość stosunków prawnych");
    Jeden = Pozycja<TIloscStosPrawnychJeden>(*this, u"jeden");
    Kilka = Pozycja<TIloscStosPrawnychKilka>(*this, u"kilka");
}

// The item classes are the same as in the 50% choice, so an item's class alone does not tell which
// flat rate is meant; the owning choice does.
void TRodzajKosztFakt20Procent::InitializeChilds() {
    TPFEnum::InitializeChilds();
    SetCaption(u"Rodzaj kosztów");
    Faktyczne = Pozycja<TFaktyczne>(*this, u"faktyczne");
    Procentowe = Pozycja<TProcentowe>(*this, u"ryczałtowe (20%)");
}

void TRodzajCzynnSpol::InitializeChilds() {
    TPFEnum::InitializeChilds();
    SetCaption(u"Rodzaj czynności społecznych i obywatelskich");
    Art13Pkt5 =
        Pozycja<TArt13Pkt5>(*this, u"społecznych i obywatelskich ... (art. 13 pkt 5 ustawy)");
    Art13Pkt6 =
        Pozycja<TArt13Pkt6>(*this, u"zleconych przez organ władzy ... (art. 13 pkt 6 ustawy)");
}

void TWierszNaFormKosztFakt::InitializeChilds() {
    TPFEnum::InitializeChilds();
    SetCaption(u"Przychód i koszty faktyczne wykaż w:");
    DolnePoz = Pozycja<TDolnePoz>(*this, u"dolnych pozycjach");
    GornePoz = Pozycja<TGornePoz>(*this, u"górnych pozycjach");
}

void TZakresPIT::InitializeChilds() {
    TPFEnum::InitializeChilds();
    Uproszczony = Pozycja<TUproszczony>(
        *this, u"PIT, na którym można wykazać tylko przychody uzyskane na terytorium Polski");
    Rozszerzony =
        Pozycja<TRozszerzony>(*this, u"PIT, na którym można wykazać przychody uzyskane za granicą");
}

void TInformODolaczForm::InitializeChilds() {
    TPFEnum::InitializeChilds();
    SetCaption(u"Do niniejszej informacji dołączono informację PIT-R (należy zaznaczyć "
               u"właściwy kwadrat):");
    Tak = Pozycja<TTak>(*this, u"Tak");
    Nie = Pozycja<TNie>(*this, u"Nie");
}

} // namespace vimo::upit
