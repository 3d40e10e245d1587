/*
 * Fills the annex counts of the return from its annex lists and reports counts that disagree with
 * them. In the common path DoCalculate stores what Policz finds, or empties the field when nothing
 * is found, and ValueNotEqualMessage picks its record by whether any annex is attached at all.
 * PIT/O, PIT/Z and SPR/MT replace parts of that path where their rules differ. The PIT/D, PIT-2K
 * and certificate counts are not computed here but only checked, the certificates against two
 * flags of the form instead of a list.
 */
#include "engine/forms/pitskala/AnnexCounts.h"

#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pitskala/AdditionalInfo.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/IncomeDeductions.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaMessages.h"
#include "engine/forms/pitskala/PITSkalaParts.h"

namespace vimo {

using namespace pitskala_nodes;

namespace {

// Catalogue records of the counts on a PIT-36/PIT-37.
constexpr int kPITONiezgodna = 357, kPITOBrak = 356;
constexpr int kPITDBrak = 358, kPITDInnaNiz1 = 359;
constexpr int kPIT2KBrak = 360, kPIT2KInnaNiz1 = 361, kPIT2KBezPITD = 362, kPIT2KPierwszy = 363;
constexpr int kCertyfikatObowiazek = 354, kCertyfikatTylko1 = 355;
constexpr int kPITBNiezgodna = 369, kPITBBrak = 370;
constexpr int kPITMNiezgodna = 371, kPITMBrak = 372;
constexpr int kPITZGNiezgodna = 373, kPITZGBrak = 374;
// The two Wpisano records are given NumerPola() and the typed count as arguments. kPITZJeden and
// kPITZDwa take none and serve when the count is empty or agrees with the lists.
constexpr int kPITZJedenWpisano = 375, kPITZDwaWpisano = 376, kPITZBrak = 377;
constexpr int kPITZJeden = 378, kPITZDwa = 379;
constexpr int kSSERNiezgodna = 380, kSSERBrak = 381;
constexpr int kSPRMTBrak = 384, kSPRMTNiezgodna = 385;
constexpr int kPITBRNiezgodna = 422, kPITBRBrak = 423;
constexpr int kPITDSNiezgodna = 424, kPITDSBrak = 425;

// A missing list counts as 0, so callers can pass a form's list pointer without testing it first.
int32_t Ile(TFormulDataList* AList, bool ATylkoWlaczone) {
    if (!AList)
        return 0;
    return ATylkoWlaczone ? AList->CountEnabled() : AList->Count();
}

// Both columns of a two-person container of lists.
template <class TKontener> int32_t IleObu(TKontener* AKontener, bool ATylkoWlaczone) {
    if (!AKontener)
        return 0;
    // Both columns are added whatever the settlement: one annex in each gives 2 even when the
    // spouses do not settle jointly.
    return Ile(AKontener->Kolumna(kdPod), ATylkoWlaczone) +
           Ile(AKontener->Kolumna(kdMal), ATylkoWlaczone);
}

// True for a joint settlement with a living or a deceased spouse; while the choice is empty the
// answer is false, so the limits for a single person apply.
bool Wspolnie(TPITSkala* AForm) {
    auto* s = AForm->PIT36PIT37_SposOpodatkowania;
    return !s->Empty() && (s->OpodatkowWspolnieZMalzonkiemZyjacym->Value() ||
                           s->OpodatkowWspolnieZMalzonkiemZmarlym->Value());
}

} // namespace

// ---- computed counts ----

void TLiczbaZalacznikow::DoCalculate() {
    TABSLiczba::DoCalculate();
    TPITSkala* form = Form(this);
    if (!form || !GlobalSettings()->Calculation())
        return;
    // Zachowuje leaves the field as it stands on a PIT-37 and Oproznia clears it; Liczy falls
    // through to the same counting as on a PIT-36. While no form is chosen the counting also runs.
    if (Pit37(this)) {
        if (NaPIT37() == Poza::Zachowuje)
            return;
        if (NaPIT37() == Poza::Oproznia) {
            SetEmpty(true);
            return;
        }
    }
    // A count the user typed stays; the core then asks for the value-differs message.
    const int32_t n = Policz(TylkoWlaczone());
    // No annexes means an empty field, not a written 0.
    if (n > 0)
        SetValue(n);
    else
        SetEmpty(true);
}

std::unique_ptr<TError> TLiczbaZalacznikow::ValueNotEqualMessage() {
    if (!Pit36(this))
        return nullptr;
    // Disabled annexes are included here even for counts that compute only the enabled ones. With
    // two disabled PIT/M and a typed 2, the record is therefore the one for a differing count, not
    // the one for no annex attached.
    if (Policz(false) > 0)
        return MakeError(Waga(), NumerNiezgodna());
    // With nothing attached, only a positive typed count contradicts the lists; a typed 0 agrees
    // with them.
    if (Value() > 0)
        return MakeError(Waga(), NumerBrak());
    return nullptr;
}

// Lista is pasted in as a member name of TPITSkala and must be a two-column container, because
// IleObu asks it for both columns. The Pit37 argument is the bare name of a Poza value.
#define VIMO_LICZBA(Name, Lista, Wlaczone, Pit37, Niezgodna, Brak)                                 \
    int32_t Name::Policz(bool ATylkoWlaczone) {                                                    \
        TPITSkala* form = Form(this);                                                              \
        return form ? IleObu(form->Lista, ATylkoWlaczone) : 0;                                     \
    }                                                                                              \
    bool Name::TylkoWlaczone() const {                                                             \
        return Wlaczone;                                                                           \
    }                                                                                              \
    TLiczbaZalacznikow::Poza Name::NaPIT37() const {                                               \
        return Poza::Pit37;                                                                        \
    }                                                                                              \
    int Name::NumerNiezgodna() const {                                                             \
        return Niezgodna;                                                                          \
    }                                                                                              \
    int Name::NumerBrak() const {                                                                  \
        return Brak;                                                                               \
    }
// In the rows below PIT/B, PIT/M and PIT/ZG are emptied on a PIT-37, while SSE-R, PIT/BR and
// PIT/DS keep what the field holds. Only PIT/M and PIT/ZG leave disabled annexes out of the
// computed count.
VIMO_LICZBA(TPIT36_IloscPITB, VimoB, false, Oproznia, kPITBNiezgodna, kPITBBrak)
VIMO_LICZBA(TPIT36_IloscPITM, VimoM, true, Oproznia, kPITMNiezgodna, kPITMBrak)
VIMO_LICZBA(TPIT36_IloscPITZG, VimoZG, true, Oproznia, kPITZGNiezgodna, kPITZGBrak)
VIMO_LICZBA(TPIT36_IloscSSER, SSERy, false, Zachowuje, kSSERNiezgodna, kSSERBrak)
VIMO_LICZBA(TPIT36_IloscPITBR, VimoBR, false, Zachowuje, kPITBRNiezgodna, kPITBRBrak)
VIMO_LICZBA(TPIT36_IloscPITDS, VimoDS, false, Zachowuje, kPITDSNiezgodna, kPITDSBrak)
#undef VIMO_LICZBA

int32_t TPIT36PIT37_IloscPITO::Policz(bool ATylkoWlaczone) {
    TPITSkala* form = Form(this);
    // PIT/O has one list for the whole return, not one per column, so Ile is called directly.
    return form ? Ile(form->VimoO, ATylkoWlaczone) : 0;
}
int TPIT36PIT37_IloscPITO::NumerNiezgodna() const {
    return kPITONiezgodna;
}
int TPIT36PIT37_IloscPITO::NumerBrak() const {
    return kPITOBrak;
}

// Replaces the inherited message because that one is silent outside a PIT-36, while PIT/O is
// counted on a PIT-37 too.
std::unique_ptr<TError> TPIT36PIT37_IloscPITO::ValueNotEqualMessage() {
    if (Policz(false) > 0)
        return MakeError(errHigh, kPITONiezgodna, {Pit36(this) ? u"PIT-36" : u"PIT-37"});
    if (Value() > 0)
        return MakeError(errHigh, kPITOBrak);
    return nullptr;
}

// ---- PIT/Z ----

int32_t TPIT36_IloscPITZ::Policz(bool ATylkoWlaczone) {
    TPITSkala* form = Form(this);
    return form ? IleObu(form->VimoZ, ATylkoWlaczone) : 0;
}
int TPIT36_IloscPITZ::NumerNiezgodna() const {
    return kPITZJeden;
}
int TPIT36_IloscPITZ::NumerBrak() const {
    return kPITZBrak;
}

std::unique_ptr<TError> TPIT36_IloscPITZ::ValueNotEqualMessage() {
    // Silent as soon as any PIT/Z is attached, since too many of them are the matter of
    // CheckErrors; only a positive count with no PIT/Z at all is answered here.
    if (!Pit36(this) || Policz(false) > 0)
        return nullptr;
    return Value() > 0 ? MakeError(errHigh, kPITZBrak) : nullptr;
}

// Too many PIT/Z are reported also when the typed count agrees with them, so the check is not
// left to the value-differs message, which the core asks only for a count other than the lists'.
void TPIT36_IloscPITZ::CheckErrors() {
    TLiczbaZalacznikow::CheckErrors();
    TPITSkala* form = Form(this);
    if (!form || !Pit36(this))
        return;
    const int32_t n = Policz(false);
    const bool wspolnie = Wspolnie(form);
    // The limit is two for a joint settlement and one otherwise, over both columns together and
    // with disabled annexes included. So n = 2 passes for spouses settling jointly and is reported
    // for anyone else.
    if ((wspolnie && n <= 2) || (!wspolnie && n < 2))
        return;
    const int32_t wpisano = Value();
    // The typed number is quoted only when it differs from the lists. For a joint settlement with
    // 3 attached, a typed 3 or an empty field gives kPITZDwa, and a typed 2 gives kPITZDwaWpisano
    // with that 2.
    if (Empty() || wpisano == n)
        AddErr(errLow, Msg(wspolnie ? kPITZDwa : kPITZJeden));
    else
        AddErr(errLow, Msg(wspolnie ? kPITZDwaWpisano : kPITZJedenWpisano),
               {NumerPola(), int64_t{wpisano}});
}

// ---- SPR/MT ----

int32_t TPIT36_IloscSprOUstalaniuCeny::Policz(bool ATylkoWlaczone) {
    TPITSkala* form = Form(this);
    return form ? IleObu(form->SPRMTy, ATylkoWlaczone) : 0;
}
int TPIT36_IloscSprOUstalaniuCeny::NumerNiezgodna() const {
    return kSPRMTNiezgodna;
}
int TPIT36_IloscSprOUstalaniuCeny::NumerBrak() const {
    return kSPRMTBrak;
}

void TPIT36_IloscSprOUstalaniuCeny::DoCalculate() {
    // Goes straight to TABSLiczba and skips the DoCalculate of TLiczbaZalacznikow: this class
    // keeps the default NaPIT37, Oproznia, which would clear the count on a PIT-37.
    TABSLiczba::DoCalculate();
    const int32_t n = Policz(false);
    if (!GlobalSettings()->Calculation())
        return;
    if (n != 0)
        SetValue(n);
    else
        SetEmpty(true);
}

std::unique_ptr<TError> TPIT36_IloscSprOUstalaniuCeny::ValueNotEqualMessage() {
    // Both messages wait for the pass that asks for all errors; outside it a differing count gets
    // no message from here.
    if (!CheckAllErrors())
        return nullptr;
    if (Policz(false) > 0)
        return MakeError(errLow, kSPRMTNiezgodna);
    if (Value() > 0)
        return MakeError(errLow, kSPRMTBrak);
    return nullptr;
}

// ---- typed counts ----

std::unique_ptr<TError> TPIT36PIT37_IloscPITD::ValueNotEqualMessage() {
    TPITSkala* form = Form(this);
    // Without a form the list counts as empty, so a positive typed count is then reported as
    // having no PIT/D behind it.
    if (Ile(form ? form->VimoD : nullptr, false) == 0)
        return Value() > 0 ? MakeError(errMid, kPITDBrak) : nullptr;
    // A settlement takes one PIT/D at most, so with one attached a typed 1 is right and 2 or more
    // is reported.
    return Value() >= 2 ? MakeError(errMid, kPITDInnaNiz1, {NumerPola()}) : nullptr;
}

// Follows the PIT/D check with its own records: a positive count needs an attached PIT-2K, and 2
// or more is too many.
std::unique_ptr<TError> TPIT36PIT37_IloscPIT2K::ValueNotEqualMessage() {
    TPITSkala* form = Form(this);
    if (Ile(form ? form->Vimo2K : nullptr, false) == 0)
        return Value() > 0 ? MakeError(errMid, kPIT2KBrak) : nullptr;
    return Value() >= 2 ? MakeError(errMid, kPIT2KInnaNiz1, {NumerPola()}) : nullptr;
}

void TPIT36PIT37_IloscPIT2K::CheckErrors() {
    TABSLiczba::CheckErrors();
    TPITSkala* form = Form(this);
    auto* pitd = FormPart<TPIT36PIT37_IloscPITD>(this);
    if (!form || !pitd)
        return;
    // Compares the two count fields, not the lists: a PIT-2K count was entered while the PIT/D
    // count is empty.
    if (CheckAllErrors() && pitd->Empty() && !Empty())
        AddErr(errLow, Msg(kPIT2KBezPITD));
    auto* odliczenia = FormPart<TOdliczeniaOdDochodu>(this);
    // A hint of weight errInfo, not an error. It needs all of these: no PIT-2K attached, a count
    // of 0, a filled PIT36PIT37_OdsetkiOdKredytu and a PIT/D count that is not empty.
    if (Ile(form->Vimo2K, false) == 0 && Value() == 0 && odliczenia &&
        !odliczenia->PIT36PIT37_OdsetkiOdKredytu->Empty() && !pitd->Empty())
        AddErr(errInfo, Msg(kPIT2KPierwszy), {NumerPola()});
}

void TPIT36PIT37_CertyfikatRezydencji::CheckErrors() {
    TABSLiczba::CheckErrors();
    TPITSkala* form = Form(this);
    if (!form || !form->PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy)
        return;
    // w1 and w2 are the same flag in the taxpayer's and the spouse's column; the checks below
    // compare the certificate count with how many of them are set.
    auto* w1 = form->PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy->Kolumna(kdPod)
                   ->PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy;
    auto* w2 = form->PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy->Kolumna(kdMal)
                   ->PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy;
    const int32_t n = Empty() ? 0 : Value();
    // Each spouse with the flag set needs a certificate of their own: jointly with both flags set,
    // 1 is reported and 2 passes.
    if (n > 0 && Wspolnie(form) && w1->Value() && w2->Value() && n == 1)
        AddErr(errLow, Msg(kCertyfikatTylko1), {w1->NumerPola(), w2->NumerPola(), NumerPola()});
    // One flag in either column is enough to require a certificate, whatever the settlement; this
    // is reported only when all errors are asked for.
    if (n <= 0 && CheckAllErrors() && (w1->Value() || w2->Value()))
        AddErr(errLow, Msg(kCertyfikatObowiazek));
}

} // namespace vimo
