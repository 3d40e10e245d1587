#include "engine/forms/pitskala/ResearchRelief.h"

#include "engine/core/PositionNumbers.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/IncomeDeductions.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaMessages.h"
#include "engine/forms/pitskala/PITSkalaParts.h"
#include "engine/forms/pitskala/RuleCaptions.h"

#include <algorithm>
#include <cstring>
#include <deque>

namespace vimo {

using namespace pitskala_nodes;
using pitskala::Kwota;
using pitskala::plain;

namespace {

// Catalogue records of the relief on a PIT-36.
constexpr int kKosztyZPITBR = 411;
constexpr int kNieZalaczonoPITBR = 412;
constexpr int kNieWybranoY = 413;
constexpr int kPrzepisanoX = 414;
constexpr int kOgraniczonoX = 415;
constexpr int kBrakY = 416;
constexpr int kLimitY = 417;
constexpr int kNieWybranoZ = 418;
constexpr int kRoznicaZ = 419;
constexpr int kBrakZ = 420;
constexpr int kLimitZ = 421;

const std::u16string kUwaga = u"\r\nUwaga: zweryfikuj stan faktyczny z warunkami wymienionymi w "
                              u"art. 26e ustawy możliwości zastosowania tego sposobu obliczeń.";

// The section applies in the return's own column and, with joint taxation, in the spouse's.
bool Dotyczy(const TFormNode* ANode) {
    return ColumnAllowed(ANode) && !Pit37(ANode);
}

void KomunikatMalzonka(TPoleFormularza* AField) {
    if (ColumnAllowed(AField))
        return;
    if (TPITSkala* form = Form(AField))
        form->AddSpouseDataMessage(AField);
}

TOdliczeniaOdDochoduOsoby* SekcjaUlgiBR(const TFormNode* ANode) {
    return ANode->FindParent<TOdliczeniaOdDochoduOsoby>();
}

// The position numbers the captions quote, kept by the path they were asked for (the column's
// prefix and the field) while the same lookup answers (until the next registration): the
// captions are set on every calculation and the numbers never change. An empty answer (no
// lookup, or the lookup busy building its table) is asked again next time, and while the lookup
// answers nothing kept is given, as the lookup itself gives nothing then.
const std::u16string& NumerZachowany(int APrefiks, std::u16string_view AField) {
    static constexpr std::u16string_view kPrefiksy[] = {u"", u"PIT36.PIT36PIT37.Podatnik.",
                                                        u"PIT36.PIT36PIT37.Malzonek."};
    struct Numer {
        int prefiks;
        std::u16string field;
        uint64_t wersja;
        std::u16string number;
    };
    static const std::u16string kBrak;
    if (NumeryPolWTrakcieOdpowiedzi())
        return kBrak;
    // A deque: a number handed out stays where it is while later ones are added.
    static thread_local std::deque<Numer> known;
    const uint64_t wersja = WersjaNumerowPol();
    Numer* entry = nullptr;
    // The sizes first, then the texts as bytes: the paths share long beginnings, which a
    // comparison of char16_t texts walks a character at a time.
    for (Numer& n : known)
        if (n.prefiks == APrefiks && n.field.size() == AField.size() &&
            (AField.empty() ||
             std::memcmp(n.field.data(), AField.data(), AField.size() * sizeof(char16_t)) == 0)) {
            entry = &n;
            break;
        }
    if (entry && entry->wersja == wersja && !entry->number.empty())
        return entry->number;
    if (!entry)
        entry = &known.emplace_back(Numer{APrefiks, std::u16string(AField), 0, {}});
    const std::u16string_view suffix = APrefiks ? u".Kwota" : u"";
    std::u16string path;
    path.reserve(kPrefiksy[APrefiks].size() + AField.size() + suffix.size());
    path.append(kPrefiksy[APrefiks]).append(AField).append(suffix);
    entry->number = NumerPolaWgSciezki(path);
    entry->wersja = wersja;
    return entry->number;
}

// The position of a field of this column, as the PIT-36 map numbers it.
const std::u16string& NumerWKolumnie(const TFormNode* ANode, std::u16string_view AField) {
    TFormulKogoData* column = Column(ANode);
    const bool first = !column || column->PodatnikOnForm();
    return NumerZachowany(first ? 1 : 2, AField);
}

// I, the person's income after past-year losses, and O, the person's other deductions.
TPIT36PIT37_DochodPoOdliczeniach* DochodI(const TFormNode* ANode) {
    auto* straty = StratyOsoby(ANode, Person(ANode));
    return straty ? straty->PIT36PIT37_DochodPoOdliczeniach : nullptr;
}

bool ZapisDozwolony(const TFormNode* ANode) {
    return ANode->GlobalSettings()->Calculation();
}

} // namespace

namespace pitskala_nodes {

TPITBR* PierwszyPITBR(const TFormNode* ANode) {
    TPITSkala* form = Form(ANode);
    if (!form || !form->VimoBR)
        return nullptr;
    TPIT36_VimoBR* list = form->VimoBR->VimoBROsoby(Person(ANode));
    return list && list->Count() > 0 ? list->Item(0) : nullptr;
}

} // namespace pitskala_nodes

// ---- X: the qualified costs of the person's PIT/BR ----

void TPIT36_KwKosztKwalifikWykazNaPITBR::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!Dotyczy(this) || !ZapisDozwolony(this))
        return;
    TPITBR* br = PierwszyPITBR(this);
    SetNullableValue(br ? br->PITBR_KwKosztKwalifikPodlegOdliczOgraniczDoKwDochDG->NullableValue()
                        : std::nullopt);
}

std::unique_ptr<TError> TPIT36_KwKosztKwalifikWykazNaPITBR::ValueNotEqualMessage() {
    const std::u16string w = Person(this) == kdPod ? u"podatnika" : u"małżonka";
    if (!PierwszyPITBR(this))
        return MakeError(errHigh, kNieZalaczonoPITBR, {w, NumerPola(), w, w});
    return MakeError(errHigh, kKosztyZPITBR, {NumerPola(), w, w});
}

void TPIT36_KwKosztKwalifikWykazNaPITBR::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    KomunikatMalzonka(this);
}

// ---- the questions ----

bool TPytanieUlgiBR::TakWybrane() {
    return !Empty() && TPoleLogiczneTakNie::Tak->Value();
}

void TPytanieUlgiBR::CheckErrors() {
    TPoleLogiczneTakNie::CheckErrors();
    if (!ColumnAllowed(this)) {
        KomunikatMalzonka(this);
        return;
    }
    if (!Pit37(this) && Empty() && CheckAllErrors() && Wymagane())
        AddErr(errLow,
               Msg(dynamic_cast<TPIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan*>(this)
                       ? kNieWybranoY
                       : kNieWybranoZ),
               {NumerPola()});
}

bool TPIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan::Wymagane() const {
    TOdliczeniaOdDochoduOsoby* s = SekcjaUlgiBR(this);
    return s && !s->PIT36_KwKosztKwalifikWykazNaPITBR->Empty();
}

namespace {

// B - Y: what the first PIT/BR allows to deduct less what the year deducts.
Kwota RoznicaB(const TFormNode* ANode, TOdliczeniaOdDochoduOsoby* s) {
    TPITBR* br = PierwszyPITBR(ANode);
    const Kwota b = br ? plain(K(br->PITBR_KwKosztKwalifikPodlegOdlicz)) : 0;
    return b - plain(K(s->PIT36_OdliczZTytKosztKwalifikWRokuPodatk));
}

} // namespace

bool TPIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan::Wymagane() const {
    TOdliczeniaOdDochoduOsoby* s = SekcjaUlgiBR(this);
    return s && RoznicaB(this, s) > 0;
}

// ---- Y: the deduction within the year ----

void TPIT36_OdliczZTytKosztKwalifikWRokuPodatk::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    PIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan =
        Child<TPIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan>(this);
}

void TPIT36_OdliczZTytKosztKwalifikWRokuPodatk::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    auto* pytanie = PIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan;
    TOdliczeniaOdDochoduOsoby* s = SekcjaUlgiBR(this);
    TPIT36PIT37_DochodPoOdliczeniach* i = DochodI(this);
    if (Dotyczy(this) && s && i) {
        TPFKwotowe* x = s->PIT36_KwKosztKwalifikWykazNaPITBR;
        TPFKwotowe* o = s->PIT36PIT37_OdliczeniaOdDochodu;
        const Kwota limit = plain(K(i)) - plain(K(o));
        const bool zapis = ZapisDozwolony(this);
        if (x->Empty()) {
            if (pytanie->TakWybrane() && zapis)
                SetNullableValue(std::nullopt);
        } else if (pytanie->TakWybrane()) {
            const Kwota kx = plain(K(x));
            if (limit >= kx) {
                if (zapis)
                    SetNullableValue(x->NullableValue());
                if (CheckAllErrors())
                    AddErr(errInfo, Msg(kPrzepisanoX), {x->NumerPola()});
            } else {
                if (zapis)
                    SetNullableValue(Amount::fromRaw(std::max<Kwota>(0, limit)));
                if (CheckAllErrors())
                    AddErr(errInfo, Msg(kOgraniczonoX),
                           {x->NumerPola(), i->NumerPola(), o->NumerPola()});
            }
        } else if (Empty()) {
            if (CheckAllErrors())
                AddErr(errLow, Msg(kBrakY), {x->NumerPola()});
            SetIsResultField(false);
            return;
        }
        if (plain(K(this)) > limit)
            AddErr(errHigh, Msg(kLimitY), {i->NumerPola(), o->NumerPola()});
        // The amount is the program's only while "Tak" asks for it: after "Nie" what the
        // program wrote before is the person's to keep or replace.
        SetIsResultField(pytanie->TakWybrane());
    }
    UstawOpis(*pytanie, {u"Czy program ma obliczyć kwotę w poz. ",
                         NumerWKolumnie(this, u"PIT36_OdliczZTytKosztKwalifikWRokuPodatk"),
                         u" (tj. przepisać kwotę z poz. ",
                         NumerWKolumnie(this, u"PIT36_KwKosztKwalifikWykazNaPITBR"),
                         u" ewentualnie przyciętą do limitu z poz. ",
                         NumerWKolumnie(this, u"PIT36PIT37_DochodPoOdliczeniach"),
                         u" pomniejszonego o kwotę z poz. ",
                         NumerWKolumnie(this, u"PIT36PIT37_OdliczeniaOdDochodu"), u")?", kUwaga});
}

void TPIT36_OdliczZTytKosztKwalifikWRokuPodatk::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    KomunikatMalzonka(this);
}

// ---- Z: the costs carried to the following years ----

void TPIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan =
        Child<TPIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan>(this);
}

void TPIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    auto* pytanie = PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan;
    TOdliczeniaOdDochoduOsoby* s = SekcjaUlgiBR(this);
    const std::u16string& p8 = NumerZachowany(0, u"PITBR.PITBR_KwKosztKwalifikPodlegOdlicz.Kwota");
    const std::u16string w = PersonWord(this);
    if (Dotyczy(this) && s) {
        TPFKwotowe* y = s->PIT36_OdliczZTytKosztKwalifikWRokuPodatk;
        const Kwota roznica = RoznicaB(this, s);
        const bool zapis = ZapisDozwolony(this);
        if (roznica > 0 && pytanie->TakWybrane()) {
            if (zapis)
                SetNullableValue(Amount::fromRaw(roznica));
            if (CheckAllErrors())
                AddErr(errInfo, Msg(kRoznicaZ), {p8, w, y->NumerPola()});
        } else if (roznica > 0 && Empty()) {
            if (CheckAllErrors())
                AddErr(errLow, Msg(kBrakZ), {p8, w, y->NumerPola()});
            SetIsResultField(pytanie->TakWybrane());
            return;
        } else if (roznica <= 0 && pytanie->TakWybrane() && zapis) {
            SetNullableValue(std::nullopt);
        }
        if (plain(K(this)) > roznica)
            AddErr(errHigh, Msg(kLimitZ), {p8, w, y->NumerPola()});
        SetIsResultField(pytanie->TakWybrane());
    }
    UstawOpis(*pytanie,
              {u"Czy program ma obliczyć kwotę w poz. ",
               NumerWKolumnie(this, u"PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8"),
               u" jako różnicę kwot z poz. ", p8, u" z PIT/BR ", w, u" i poz. ",
               NumerWKolumnie(this, u"PIT36_OdliczZTytKosztKwalifikWRokuPodatk"), u" z PIT-36?",
               kUwaga});
}

void TPIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    KomunikatMalzonka(this);
}

} // namespace vimo
