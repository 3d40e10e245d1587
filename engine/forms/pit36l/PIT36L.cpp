/*
 * Builds the PIT-36L return with its annex lists, derives the fields that depend on the annexes
 * and checks them against each other. InitializeChilds creates fields and lists first and then the
 * captions that quote field numbers. The annex counts share one calculation and one mismatch
 * message, fed by small answers that a macro generates for each annex. The list classes refuse
 * steps that would leave a PIT/Z or PIT/BR without a PIT/B, and RecreateZalaczniki rebuilds saved
 * annexes through the same lists. Lookups by person, position or annex give null when nothing
 * fits.
 */
#include "engine/forms/pit36l/PIT36L.h"
#include "engine/core/EngineYear.h"

#include "engine/core/AnnexCollector.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pit36l/PIT36LRules.h"

#include <pugixml.hpp>

namespace vimo {

using namespace pit36l;

namespace {

// The settings by which this return differs in the lump-sum tax rules, handed out by ZryczWariant
// as a reference and therefore kept for the whole run. The two paths name fields as text, so
// renaming a field means changing them here too; the compiler would not notice.
const TZryczWariant kWariant{
    .Przypis = 4,
    .KomunikatPrzypisu = komunikat::Przypis4,
    .KomunikatKorektyU9a = komunikat::KorektaU9a,
    .KomunikatKorektyU9b = komunikat::KorektaU9b,
    .KorektaNaU9 = true,
    .PrzypisWObliczeniu = true,
    .CzyscWynik = true,
    .NotaMimoBlokady = true,
    .SciezkaD1 = u"PIT36L.PIT36L_RoznicaPomZryczPodatkiemAPodZaplZaGranica.Kwota",
    .SciezkaD2 = u"PIT36L.PIT36L_RoznicaPomPodZaplZaGranicaAZryczPodatkiem.Kwota",
};

// The first filled field of the branch, depth first; nullptr when every field is empty.
TPoleFormularza* PierwszeWypelnione(TFormNode* ANode) {
    // The starting node itself is not tested, only what lies below it.
    for (int32_t i = 0; i < ANode->ChildCount(); ++i) {
        TFormNode* c = ANode->GetChilds(i);
        // A filled field is taken before its own children. An empty field or a group is searched
        // to the bottom before its next sibling is looked at.
        if (auto* pole = dynamic_cast<TPoleFormularza*>(c); pole && !pole->Empty())
            return pole;
        if (TPoleFormularza* w = PierwszeWypelnione(c))
            return w;
    }
    return nullptr;
}

// A null list gives a count of zero and so nullptr, which lets callers pass lists that do not
// exist in some years. Items of another type are skipped.
template <class T> T* Pierwszy(TFormulDataList* AList, bool ATylkoWlaczone) {
    for (int32_t i = 0, n = AList ? AList->Count() : 0; i < n; ++i) {
        auto* item = dynamic_cast<T*>(AList->GetItem(i));
        if (item && (!ATylkoWlaczone || item->Enabled()))
            return item;
    }
    return nullptr;
}

// Each text stops right before the position numbers that InitializeChilds appends. The order is
// fixed by the indexes used there: the whole field first, then its A, then its B.
constexpr std::u16string_view kZryczPoczatek[] = {
    u"Zryczałtowany podatek dochodowy, o którym mowa w art. 29, 30 i 30a ustawy, jeżeli podatek "
    u"ten nie został pobrany przez płatnika, z wyjątkiem podatku wykazanego w poz. ",
    u"Zryczałtowany podatek dochodowy, o którym mowa w art. 30a ust. 1 pkt 1-3 ustawy, jeżeli "
    u"podatek ten nie został pobrany przez płatnika, z wyjątkiem podatku wykazanego w poz. ",
    u"Zryczałtowany podatek dochodowy, o którym mowa w art. 29, 30 i 30a (Z WYJĄTKIEM art. 30a "
    u"ust. 1 pkt 1-3) ustawy, jeżeli podatek ten nie został pobrany przez płatnika, z wyjątkiem "
    u"podatku wykazanego w poz. ",
};

} // namespace

// ---- position 11 and 12 ----

void TPIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f::DoCalculate() {
    TPFLogiczne::DoCalculate();
    TPIT36L* f = Form(this);
    // Count includes disabled annexes, whereas CheckErrors goes by CountEnabled.
    if (f)
        SetValue(f->PIT36L_VimoZ->Count() > 0);
}

void TPIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f::CheckErrors() {
    TPFLogiczne::CheckErrors();
    TPIT36L* f = Form(this);
    if (!f)
        return;
    // A ticked box without an enabled PIT/Z is reported in any case. The reverse, an unticked box
    // beside one enabled PIT/Z, is reported only when all messages are wanted.
    const int32_t wlaczone = f->PIT36L_VimoZ->CountEnabled();
    if (wlaczone == 0 && Value()) {
        AddErr(errLow, Msg(komunikat::Zaznaczone11BezPITZ), {NumerPola()});
    } else if (wlaczone == 1 && !Value() && CheckAllErrors()) {
        // Exactly one PIT/Z is enabled here, so the first enabled one is that annex even if a
        // disabled one stands before it.
        TPITZ* z = Pierwszy<TPITZ>(f->PIT36L_VimoZ, true);
        // Only an empty section is reported on the box. When the section holds data,
        // TPIT36L::CheckErrors puts a message on the filled field instead.
        if (z && z->PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy->DeepEmpty())
            AddErr(errLow, Msg(komunikat::Niezaznaczone11PrzyPITZ), {NumerPola()});
    }
}

void TPIT36L_RokZwolnieniaArt44Ust7a::DoCalculate() {
    TABSLiczba::DoCalculate();
    // Nothing here computes the year, the filer types it, so it is marked as no result on each
    // calculation once the base has run.
    SetIsResultField(false);
}

// For a tax year of 2016 the accepted years are 2011 to 2015, both ends included.
void TPIT36L_RokZwolnieniaArt44Ust7a::CheckErrors() {
    TABSLiczba::CheckErrors();
    TPIT36L* f = Form(this);
    if (!f || !CheckAllErrors())
        return;
    const bool zaznaczone = f->PIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f->Value();
    // The messages quote the number of the box, so the reader can find the other half of the
    // contradiction.
    const std::u16string nr11 = f->PIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f->NumerPola();
    // A blank year is a gap only when the box is ticked. It leaves here because the range test
    // below needs a value.
    if (Empty()) {
        if (zaznaczone)
            AddErr(errLow, Msg(komunikat::Brak12), {nr11});
        return;
    }
    // Does not end the check: a year typed without the box and outside the range gets both
    // messages.
    if (!zaznaczone)
        AddErr(errLow, Msg(komunikat::Niezaznaczone11Przy12), {nr11});
    // The five years before the tax year.
    if (Value() < TaxYear() - 5 || Value() > TaxYear() - 1)
        AddErr(errLow, Msg(komunikat::LataZwolnienia));
}

// ---- annex counts ----

void TPIT36L_IloscZalacznikow::DoCalculate() {
    TABSLiczba::DoCalculate();
    TFormulDataList* lista = Lista();
    // The list is null outside a form and for an annex the year does not have; the count then
    // keeps what it holds.
    if (!lista)
        return;
    // With three annexes of which one is disabled, the count is 3 when Wszystkie() is true and 2
    // otherwise.
    const int32_t n = Wszystkie() ? lista->Count() : lista->CountEnabled();
    // No annexes leave the field blank and not 0.
    if (n == 0)
        SetEmpty(true);
    else
        SetValue(n);
}

// Chooses the message for a count that differs from the calculated one. It does not compare the
// value with the list, so the caller must already know that they differ. A null result means there
// is nothing to report.
std::unique_ptr<TError> TPIT36L_IloscZalacznikow::ValueNotEqualMessage() {
    TFormulDataList* lista = Lista();
    if (!lista || (TylkoCheckAll() && !CheckAllErrors()))
        return nullptr;
    // Must count on the same basis as DoCalculate, or the message would speak of another number
    // than the calculated one.
    const int32_t n = Wszystkie() ? lista->Count() : lista->CountEnabled();
    // A count reported only on request weighs little, the others weigh high; the PIT/Z message
    // below is the exception.
    const TErrorWeight waga = TylkoCheckAll() ? errLow : errHigh;
    if (n > 0) {
        // The PIT/Z count is recognised by its message number. Its text takes the field's number
        // and the typed count, where a blank field is given as 0, and its weight is low whatever
        // waga says.
        if (KomunikatNiezgodny() == komunikat::IloscPITZPonadJeden)
            return Blad(errLow, KomunikatNiezgodny(),
                        {NumerPola(), static_cast<int64_t>(Empty() ? 0 : Value())});
        return Blad(waga, KomunikatNiezgodny());
    }
    // There is no annex here, so only a typed number above zero is wrong; a blank or a 0 agrees
    // with the list.
    if (!Empty() && Value() > 0)
        return Blad(waga, KomunikatBezZalacznika());
    return nullptr;
}

// Writes the five answers the shared count code asks for. ListExpr is pasted behind f->, so it
// must name a list member of TPIT36L; a list that was not created for the year comes out as null
// and the shared code stops there.
#define VIMO_PIT36L_COUNT_RULES(Name, ListExpr, All, Mismatch, Missing, CheckAllOnly)              \
    TFormulDataList* Name::Lista() const {                                                         \
        TPIT36L* f = Form(this);                                                                   \
        return f ? static_cast<TFormulDataList*>(f->ListExpr) : nullptr;                           \
    }                                                                                              \
    bool Name::Wszystkie() const {                                                                 \
        return All;                                                                                \
    }                                                                                              \
    int Name::KomunikatNiezgodny() const {                                                         \
        return komunikat::Mismatch;                                                                \
    }                                                                                              \
    int Name::KomunikatBezZalacznika() const {                                                     \
        return komunikat::Missing;                                                                 \
    }                                                                                              \
    bool Name::TylkoCheckAll() const {                                                             \
        return CheckAllOnly;                                                                       \
    }
// In the table below PIT/Z and SPRMTy count disabled annexes too, the other four only enabled
// ones. The SPRMTy count alone stays quiet until all messages are wanted.
VIMO_PIT36L_COUNT_RULES(TPIT36L_IloscPITB, PIT36L_VimoB, false, IloscPITBNiezgodna, IloscPITBBez,
                        false)
VIMO_PIT36L_COUNT_RULES(TPIT36L_IloscPITZ, PIT36L_VimoZ, true, IloscPITZPonadJeden, IloscPITZBez,
                        false)
VIMO_PIT36L_COUNT_RULES(TPIT36L_IloscPITZG, VimoZG, false, IloscPITZGNiezgodna, IloscPITZGBez,
                        false)
VIMO_PIT36L_COUNT_RULES(TPIT36L_IloscPITBR, PIT36L_VimoBR, false, IloscPITBRNiezgodna,
                        IloscPITBRBez, false)
VIMO_PIT36L_COUNT_RULES(TPIT36L_IloscPITDS, VimoDS, false, IloscPITDSNiezgodna, IloscPITDSBez,
                        false)
VIMO_PIT36L_COUNT_RULES(TPIT36L_IloscSprOUstalaniuCeny, SPRMTy, true, IloscSPRMTNiezgodna,
                        IloscSPRMTBez, true)
#undef VIMO_PIT36L_COUNT_RULES

void TPIT36L_PodpisPodatnika::CheckErrors() {
    TPFTekst240::CheckErrors();
    // A typed signature brings the message whether or not all messages are wanted; a blank one is
    // silent.
    if (!Empty())
        AddErr(errMid, Msg(komunikat::PodpisPodatnika));
}

// ---- annex lists ----

bool TPIT36L_VimoB::RemoveItem(int32_t Index) {
    // Clears the reason of an earlier refusal, so a caller does not read it after a removal that
    // went through.
    ResetLastError();
    TPIT36L* f = Form(this);
    // Only the last PIT/B is protected: with two of them either may be removed, since the PIT/Z
    // and PIT/BR still have one to rest on.
    if (f && Count() == 1) {
        if (f->PIT36L_VimoZ->Count() > 0) {
            ReportRefusal(2, u"Załącznik PIT/Z nie może istnieć bez załącznika PIT/B.");
            return false;
        }
        // The PIT/BR list is tested for null because it is created only in years that have this
        // annex.
        if (f->PIT36L_VimoBR && f->PIT36L_VimoBR->Count() > 0) {
            ReportRefusal(2, u"Załącznik PIT/BR nie może istnieć bez załącznika PIT/B.");
            return false;
        }
    }
    return TVimoB::RemoveItem(Index);
}

TPITZ* TPIT36L_VimoZ::AddPITZ() {
    ResetLastError();
    TPIT36L* f = Form(this);
    // A list outside a form skips this test, but the limit of one below still holds.
    if (f && f->PIT36L_VimoB->Count() == 0) {
        ReportRefusal(2, u"Przed dodaniem załącznika PIT/Z należy dodać załącznik PIT/B.");
        return nullptr;
    }
    // Disabled annexes count as well, so a PIT/Z has to be removed, not merely switched off,
    // before another can be added.
    if (Count() >= 1) {
        ReportRefusal(2, u"Możliwe jest dodanie tylko jednego załącznika PIT/Z.");
        return nullptr;
    }
    return TVimoZ::AddPITZ();
}

// Asks for a PIT/B just as AddPITZ does, but sets no limit on the number of PIT/BR.
// RecreateZalaczniki has to respect this order when it loads a saved return.
TPITBR* TPIT36L_VimoBR::AddPITBR() {
    ResetLastError();
    TPIT36L* f = Form(this);
    if (f && f->PIT36L_VimoB->Count() == 0) {
        ReportRefusal(2, u"Przed dodaniem załącznika PIT/BR należy dodać załącznik PIT/B.");
        return nullptr;
    }
    return TVimoBR::AddPITBR();
}

// ---- the form ----

void TPIT36L::InitializeChilds() {
    TFormularzKogoData::InitializeChilds();
    SetCaption(u"PIT-36L");
    Version = u"12";
    NrDokumentu = CreateChild<TPFTekst>(true, std::u16string(u"Nr dokumentu"));
    PIT36L_Rok = CreateChild<TPIT36L_Rok>(true, std::u16string(u"Rok"));
    PIT36L_Rok->SetRequired(true);
    UrzadSkarbowy = CreateChild<TUrzadSkarbowy>(
        true, std::u16string(
                  u"Urząd ...\r\n(ustalony według miejsca zamieszkania w ostatnim dniu roku "
                  u"podatkowego, a gdy zamieszkanie na terytorium Rzeczypospolitej Polskiej ustało "
                  u"przed tym dniem - według ostatniego miejsca zamieszkania na jej terytorium; "
                  u"urząd skarbowy właściwy w sprawach opodatkowania osób zagranicznych)"));
    CelZlozenia =
        CreateChild<TCelZlozeniaFormularza>(true, std::u16string(u"Cel złożenia formularza"));
    DaneIdentyfikacyjne = CreateChild<TDaneIdentyfikacyjneOsobyFizycznej>(
        true, u"Dane identyfikacyjne", true, KogoDane());
    // This return identifies the filer by NIP alone, so PESEL is switched off and the caption says
    // NIP.
    DaneIdentyfikacyjne->NrIdent->SetNIPEnabled(true);
    DaneIdentyfikacyjne->NrIdent->SetPESELEnabled(false);
    DaneIdentyfikacyjne->NrIdent->SetCaption(u"Identyfikator podatkowy NIP");
    PIT36L_InfDodatDokumentacjaArt25aUst1 = CreateChild<TPIT36L_InfDodatDokumentacjaArt25aUst1>(
        true, std::u16string(u"podatnik był obowiązany do sporządzania dokumentacji, o której mowa "
                             u"w art. 25a ust. 1 ustawy"));
    PIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f =
        CreateChild<TPIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f>(
            true, std::u16string(
                      u"podatnik korzystał w jednym z pięciu lat poprzedzających rok, za który "
                      u"składane jest zeznanie, ze zwolnienia na podstawie art. 44 ust. 7a ustawy "
                      u"i w roku podatkowym, za który składane jest zeznanie, dokonuje doliczenia "
                      u"na podstawie art. 44 ust. 7f ustawy"));
    PIT36L_RokZwolnieniaArt44Ust7a = CreateChild<TPIT36L_RokZwolnieniaArt44Ust7a>(
        true, std::u16string(u"Rok (w którym podatnik korzystał ze zwolnienia na podstawie art. 44 "
                             u"ust. 7a ustawy)"));
    // These calls must stay ahead of FBlok and the captions below, which dereference income and
    // tax fields that this method does not create itself.
    pit36l::UtworzDochody(*this);
    pit36l::UtworzOdliczenia(*this);
    pit36l::UtworzPodatek(*this);
    pit36l::UtworzZakonczenie(*this);

    PIT36L_VimoB = CreateChild<TPIT36L_VimoB>(true, std::u16string(u"PIT/B"), true, KogoDane());
    PIT36L_VimoZ = CreateChild<TPIT36L_VimoZ>(true, std::u16string(u"PIT/Z"), true, KogoDane());
    VimoZG = CreateChild<TVimoZG>(true, std::u16string(u"PIT/ZG"), true, KogoDane());
    SPRMTy = CreateChild<TSPRMTy>(true, std::u16string(u"SPR/MTy"), true, KogoDane());
    ORDZUy = CreateChild<TORDZUy>(true, std::u16string());
    USPW1y = CreateChild<TUSPW1y>(true, std::u16string(u"USPW1y"));
    USPW2y = CreateChild<TUSPW2y>(true, std::u16string(u"USPW2y"));
    USPW4y = CreateChild<TUSPW4y>(true, std::u16string(u"USPW4y"));
    // The return of 2015 has no PIT/DS and PIT/BR annexes.
    if (EngineYear().hasPitBrAndPitDs) {
        // In years without these annexes neither list is created, so code that uses VimoDS or
        // PIT36L_VimoBR has to test it first.
        VimoDS = CreateChild<TVimoDS>(true, std::u16string(u"PIT/DS"));
        PIT36L_VimoBR = CreateChild<TPIT36L_VimoBR>(true, std::u16string(u"PIT/BR"));
    }

    // Gathers this return's fields for the lump-sum tax rules. It copies pointers, so it can be
    // filled only once the fields exist and would go stale if one of them were created again.
    FBlok = TZryczBlok{
        .F = PIT36L_ZryczPodDochArt29_30_30a,
        .Fa = PIT36L_ZryczPodDochArt29_30_30a->A,
        .Fb = PIT36L_ZryczPodDochArt29_30_30a->B,
        .Z = PIT36L_ZryczPodObliczOdPrzychPozaRP,
        .Za = PIT36L_ZryczPodObliczOdPrzychPozaRP->A,
        .Zb = PIT36L_ZryczPodObliczOdPrzychPozaRP->B,
        .U9 = PIT36L_PodatekZaplZaGranicaArt30aUst9,
        .U9a = PIT36L_PodatekZaplZaGranicaArt30aUst9->A,
        .U9b = PIT36L_PodatekZaplZaGranicaArt30aUst9->B,
        .U10 = PIT36L_PodatekZaplZaGranicaArt30aUst10,
        .U10a = PIT36L_PodatekZaplZaGranicaArt30aUst10->A,
        .U10b = PIT36L_PodatekZaplZaGranicaArt30aUst10->B,
        .D1 = PIT36L_RoznicaPomZryczPodatkiemAPodZaplZaGranica,
        .D2 = PIT36L_RoznicaPomPodZaplZaGranicaAZryczPodatkiem,
        .W1 = PIT36L_RoznicaPomZryczPodatkiemAPodZaplZaGranica->Wynik,
        .W2 = PIT36L_RoznicaPomPodZaplZaGranicaAZryczPodatkiem->Wynik,
        .N = PIT36L_InneInformacje,
    };

    // Captions that name printed numbers.
    const std::u16string numery = PIT36L_ZryczPodObliczOdPrzychPozaRP->NumerPola() + u", " +
                                  PIT36L_PodatekZaplZaGranicaArt30aUst9->NumerPola() + u", " +
                                  PIT36L_PodatekZaplZaGranicaArt30aUst10->NumerPola();
    // The numbers are read from the fields, so the caption follows the form's numbering. Positions
    // 50, 51 and 52, for example, would end it with "50, 51, 52 i w części K".
    PIT36L_ZryczPodDochArt29_30_30a->SetCaption(std::u16string(kZryczPoczatek[0]) + numery +
                                                u" i w części K");
    PIT36L_ZryczPodDochArt29_30_30a->A->SetCaption(
        std::u16string(kZryczPoczatek[1]) + numery +
        u" i w części K (w zł i gr - zgodnie z przypisem \"3)\")");
    PIT36L_ZryczPodDochArt29_30_30a->B->SetCaption(
        std::u16string(kZryczPoczatek[2]) + numery +
        u" i w części K (po zaokrągleniu do pełnych złotych)");
    // Asks whether the advances due should be carried over as the advances paid. Both positions
    // are quoted from their fields, the target first and the source second.
    PIT36L_SumaZaliczekWplaconych->DodatkDzialan->SetCaption(
        u"Czy kwota zaliczek FAKTYCZNIE ZAPŁACONYCH przez podatnika jest równa kwocie zaliczek "
        u"NALEŻNYCH?\r\nJeśli tak, to do poz. " +
        PIT36L_SumaZaliczekWplaconych->NumerPola() + u" można przenieść kwotę z poz. " +
        PIT36L_SumaNaleznychZaliczekZaRok->NumerPola() + u"." + u"\r\n" + u"\r\n" +
        u"Czy przenieść tę kwotę?");
}

const TZryczWariant& TPIT36L::ZryczWariant() const {
    return kWariant;
}

// Tests each pointer on the way, so it answers false while the purpose fields are not yet built.
bool TPIT36L::IsKorekta() {
    return CelZlozenia && CelZlozenia->KorektaZeznania && CelZlozenia->KorektaZeznania->Value();
}

// Gives a default Amount when the tax due field does not exist yet.
Amount TPIT36L::PodatekNaleznyOPP() {
    return PIT36L_PodatekNalezny ? PIT36L_PodatekNalezny->Value() : Amount();
}

// What was paid less what was deducted: 5000 paid and 4200 deducted leave 800. Any kind other than
// Spoleczne is taken as the health contribution. This return always gives a value, and the
// difference is not cut off at zero.
std::optional<Amount> TPIT36L::SkladkiNieodliczone(TRodzajSkladek ARodzaj) {
    if (ARodzaj == TRodzajSkladek::Spoleczne)
        return PIT36L_pp1SkladkiZUS->Value() - PIT36L_SkladkiZUS->Value();
    return PIT36L_ppSkladkaZdrowotna->Value() - PIT36L_SkladkaZdrowotna->Value();
}

// The return belongs to a single person. Asking for anyone else gives null, not the filer's list.
TVimoB* TPIT36L::PITBLista(TKogoDane AKogo) {
    return AKogo == KogoDane() ? PIT36L_VimoB : nullptr;
}

// Answers by person under the same rule as PITBLista, as does PITZRokZwolnienia below.
TPFLogiczne* TPIT36L::PITZFlagaPieciuLat(TKogoDane AKogo) {
    return AKogo == KogoDane() ? PIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f : nullptr;
}

TPFNumeryczne* TPIT36L::PITZRokZwolnienia(TKogoDane AKogo) {
    return AKogo == KogoDane() ? PIT36L_RokZwolnieniaArt44Ust7a : nullptr;
}

TPFKwotowe* TPIT36L::PITOPozycjaDochodu(pito::TPITOPozycjaDochodu APozycja) {
    switch (APozycja) {
    case pito::TPITOPozycjaDochodu::PIT36L_DochodDG:
        return PIT36L_DochodDG;
    case pito::TPITOPozycjaDochodu::PIT36L_DochodDSPR:
        return PIT36L_DochodDSPR;
    case pito::TPITOPozycjaDochodu::PIT36L_pp1SkladkiZUS:
        return PIT36L_pp1SkladkiZUS;
    // Positions that this return does not have give null, so the caller must test the result.
    default:
        return nullptr;
    }
}

// Keeps the order of the list. A missing list gives an empty vector, and the pointers still belong
// to the list.
std::vector<TPITZG*> TPIT36L::WlaczonePITZG() const {
    std::vector<TPITZG*> out;
    for (int32_t i = 0, n = VimoZG ? VimoZG->Count() : 0; i < n; ++i)
        if (TPITZG* zg = VimoZG->Item(i); zg && zg->Enabled())
            out.push_back(zg);
    return out;
}

// Takes the first PIT/B whether or not it is enabled.
TPITB* TPIT36L::PierwszyPITB() const {
    return Pierwszy<TPITB>(PIT36L_VimoB, false);
}

TPITB* TPIT36L::PierwszyWlaczonyPITB() const {
    return PIT36L_VimoB && PIT36L_VimoB->CountEnabled() > 0 ? PierwszyPITB() : nullptr;
}

TPITZ* TPIT36L::JedynyWlaczonyPITZ() const {
    return PIT36L_VimoZ && PIT36L_VimoZ->CountEnabled() == 1 ? Pierwszy<TPITZ>(PIT36L_VimoZ, false)
                                                             : nullptr;
}

// Also null in a year without the PIT/DS list, because Pierwszy accepts a null list.
TPITDS* TPIT36L::PierwszyPITDS() const {
    return Pierwszy<TPITDS>(VimoDS, false);
}

TPITBR* TPIT36L::PierwszyPITBR() const {
    return Pierwszy<TPITBR>(PIT36L_VimoBR, false);
}

bool TPIT36L::Zaznaczono11() {
    return PIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f->Value();
}

void TPIT36L::CheckErrors() {
    TFormularzKogoData::CheckErrors();
    // Looks for the gap that the box's own check leaves open: an enabled PIT/Z with data in the
    // section while the box is still empty.
    if (PIT36L_VimoZ->CountEnabled() == 0 || !PIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f->Empty())
        return;
    // AddPITZ allows a single PIT/Z, so the first one is the enabled one counted above.
    TPITZ* z = Pierwszy<TPITZ>(PIT36L_VimoZ, false);
    if (!z || z->PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy->DeepEmpty())
        return;
    // The message goes to the first filled field of the section, which leads the user to the entry
    // that calls for the box.
    if (TPoleFormularza* pole =
            PierwszeWypelnione(z->PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy))
        pole->AddErr(errMid, Msg(komunikat::CzescCBez11),
                     {PIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f->NumerPola()});
}

void TPIT36L::RecreateZalaczniki() {
    TFormularzKogoData::RecreateZalaczniki();
    // Collected once, because both rounds below go through the same saved nodes.
    const std::vector<pugi::xml_node> saved = SavedZalacznikNodes(pugi::xml_node(FNode));
    // A saved PIT/DS and PIT/BR come back too, a PIT/BR after the PIT/B it needs: the list
    // refuses a PIT/BR that comes first, so the PIT/BR are rebuilt in a second round.
    LoadSavedAnnexes(saved, [this](const pugi::xml_node& el) -> TFormNode* {
        // The element name decides which list rebuilds the annex. An unknown name gives null, and
        // so does TPITBR, which has to wait for the second round.
        const std::string_view name = el.name();
        if (name == "TPITB")
            return PIT36L_VimoB->AddPITB();
        if (name == "TPITZG")
            return VimoZG->AddPITZG();
        if (name == "TPITZ")
            return PIT36L_VimoZ->AddPITZ();
        if (name == "TSPRMT")
            return SPRMTy->AddSPRMT();
        if (name == "TORDZU")
            return ORDZUy->AddORDZU();
        if (name == "TUSP1")
            return USPW1y->AddUSPW();
        if (name == "TUSP2")
            return USPW2y->AddUSPW();
        if (name == "TUSP4")
            return USPW4y->AddUSPW();
        // A saved PIT/DS in a year without that list falls through to null and is not rebuilt.
        if (name == "TPITDS" && VimoDS)
            return VimoDS->AddPITDS();
        return nullptr;
    });
    // The PIT/B are back by now, so AddPITBR finds the one it asks for. Every other name gives
    // null here, which keeps the annexes of the first round from being added twice.
    LoadSavedAnnexes(saved, [this](const pugi::xml_node& el) -> TFormNode* {
        return std::string_view(el.name()) == "TPITBR" && PIT36L_VimoBR ? PIT36L_VimoBR->AddPITBR()
                                                                        : nullptr;
    });
}

void RejestrujPIT36L() {
    // Registration is an explicit call, so the form class is known to the registry only after this
    // has run.
    RegisterFormularzClass(TFormularzKogoDataClass::Of<TPIT36L>());
}

} // namespace vimo
