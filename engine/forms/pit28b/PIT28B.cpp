/*
 * Builds the PIT-28/B annex and calculates it. Amounts typed per rate and part are summed into the
 * partnership's revenue and, multiplied by the percentage share, become the taxpayer's amounts,
 * which the closing section adds over the two partnership blocks. Shares and totals hold raw
 * pointers to their sources, taken while the tree is built, so a source has to be created before
 * the node that reads it. An empty amount is kept apart from a zero one, and messages about
 * missing data appear just when all errors are asked for.
 */
#include "engine/forms/pit28b/PIT28B.h"

#include "engine/core/IdentifierChecks.h"
#include "engine/core/Rounding.h"
#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/pit28b/PIT28BMessages.h"

#include <cmath>

namespace vimo {

using namespace pit28b;
using ryczalt::NazwaKlasy;
using ryczalt::Stawka;

namespace {

// The position here is the rate index of all the row arrays, and shares and totals are matched to
// their sources by it. Code that picks a row by number, such as 3 for the 10 % rate, would
// silently reach another rate if the order changed.
constexpr std::array<Stawka, kPIT28BStawki> kStawki = {ryczalt::kStawka30,  ryczalt::kStawka55,
                                                       ryczalt::kStawka85,  ryczalt::kStawka100,
                                                       ryczalt::kStawka170, ryczalt::kStawka200};

// Joins prefix, rate key and suffix into a class name: TPIT28B_RazemPrzychPodatnika with key 30
// and art17 gives TPIT28B_RazemPrzychPodatnika30art17.
std::u16string Nazwa(std::u16string_view APrefix, const Stawka& AStawka,
                     std::u16string_view ASuffix = {}) {
    return std::u16string(APrefix) + std::u16string(AStawka.klucz) + std::u16string(ASuffix);
}

// Puts the rate's text between two caption pieces. No space is inserted, so A must end with one
// and B must begin with one.
std::u16string Tekst(std::u16string_view A, const Stawka& AStawka, std::u16string_view B = {}) {
    return std::u16string(A) + std::u16string(AStawka.tekst) + std::u16string(B);
}

// This pair agrees with the singular "Przychód" of the block captions, and the pair after it with
// the plural "przychody" of the totals. In both, the first text belongs to the pp1 parts and the
// second to the pp2 parts.
constexpr std::u16string_view kNieobjety = u" NIEOBJĘTY ZWOLNIENIEM";
constexpr std::u16string_view kObjety =
    u" OBJĘTY ZWOLNIENIEM na podstawie art. 21 ust. 6-13 ustawy";
constexpr std::u16string_view kNieobjete = u" NIEOBJĘTE ZWOLNIENIEM";
constexpr std::u16string_view kObjete =
    u" OBJĘTE ZWOLNIENIEM na podstawie art. 21 ust. 6-13 ustawy";

// Name pieces and captions of a four-part row: pp1 Polska, pp1 Zagranica, pp2 Polska,
// pp2 Zagranica.
struct CzteryCzesci {
    std::u16string_view nazwa;  // between the prefix and the rate key ("Przych")
    std::u16string_view polska; // caption start of a part from Poland
    std::u16string_view zagranica;
    std::u16string_view nieobjete;
    std::u16string_view objete;
};

// Creates one rate's row and hangs its four parts below it. For "Przych" and key 30 the row is
// TPIT28B_Przych30 and its parts run from TPIT28B_pp1Przych30Polska to
// TPIT28B_pp2Przych30Zagranica. The order must stay that of TPIT28BCzesc, because callers index
// czesci with that enum.
TPIT28BWiersz<4> UtworzWiersz4(TFormNode* AParent, const CzteryCzesci& AOpis,
                               std::u16string_view APodpisWiersza, const Stawka& AStawka) {
    TPIT28BWiersz<4> w;
    const std::u16string base = u"TPIT28B_" + std::u16string(AOpis.nazwa);
    w.wiersz = AParent->CreateChild<TPIT28B_Wiersz>(NazwaKlasy(Nazwa(base, AStawka)), true,
                                                    Tekst(APodpisWiersza, AStawka));
    const std::u16string_view prefix[] = {u"pp1", u"pp1", u"pp2", u"pp2"};
    const std::u16string_view suffix[] = {u"Polska", u"Zagranica", u"Polska", u"Zagranica"};
    for (size_t i = 0; i < 4; ++i) {
        const std::u16string name = u"TPIT28B_" + std::u16string(prefix[i]) +
                                    std::u16string(AOpis.nazwa) + std::u16string(AStawka.klucz) +
                                    std::u16string(suffix[i]);
        // Parity picks the country and the half picks the exemption: i = 2 is even and in the
        // upper half, so it is the exempt part from Poland.
        const std::u16string_view start = i % 2 == 0 ? AOpis.polska : AOpis.zagranica;
        const std::u16string_view end = i < 2 ? AOpis.nieobjete : AOpis.objete;
        w.czesci[i] = w.wiersz->CreateChild<TPIT28B_Kwota>(NazwaKlasy(name), true,
                                                           Tekst(start, AStawka, end));
    }
    return w;
}

struct DwieCzesci {
    std::u16string_view nazwa; // "Przych" -> TPIT28B_Przych30art17, TPIT28B_ppPrzych30art17Polska
    std::u16string_view polska;
    std::u16string_view zagranica;
};

// An art. 17 row is split by country alone. Its parts therefore carry a plain pp without a number,
// and their captions end with the rate.
TPIT28BWiersz<2> UtworzWiersz2(TFormNode* AParent, const DwieCzesci& AOpis,
                               std::u16string_view APodpisWiersza, const Stawka& AStawka) {
    TPIT28BWiersz<2> w;
    const std::u16string n(AOpis.nazwa);
    w.wiersz = AParent->CreateChild<TPIT28B_Wiersz>(
        NazwaKlasy(u"TPIT28B_" + n + std::u16string(AStawka.klucz) + u"art17"), true,
        Tekst(APodpisWiersza, AStawka));
    const std::u16string_view suffix[] = {u"Polska", u"Zagranica"};
    for (size_t i = 0; i < 2; ++i) {
        const std::u16string name = u"TPIT28B_pp" + n + std::u16string(AStawka.klucz) + u"art17" +
                                    std::u16string(suffix[i]);
        w.czesci[i] = w.wiersz->CreateChild<TPIT28B_Kwota>(
            NazwaKlasy(name), true, Tekst(i == 0 ? AOpis.polska : AOpis.zagranica, AStawka));
    }
    return w;
}

// The nearest PIT-28/B above a node.
TPIT28B* AnnexOf(const TFormNode* ANode) {
    return ANode->FindParent<TPIT28B>();
}

// Partnership amount × share / 100 in units of 0.0001: to the nearest unit, ties to even, or cut
// toward zero.
Amount Udzial(Amount AKwota, Extended AProcent, bool AObcinaj) {
    // With 16.65 % of 0.03 the product is 0.004995. Cutting leaves 0.0049, which is 0.00 once
    // stored to the grosz, while the rounding below gives 0.0050 and so 0.01.
    if (AObcinaj)
        return TruncToCurrency(AKwota.toExtended() * AProcent / 100);
    // Working on the raw count keeps the result in units of 0.0001: raw 300 at 16.65 % is 49.95
    // and becomes 50. nearbyint obeys the current floating-point rounding mode, so ties go to even
    // under the default mode, where 0.5 becomes 0 and 1.5 becomes 2.
    const Extended units = static_cast<Extended>(AKwota.raw) * AProcent / 100;
    return Amount::fromRaw(static_cast<int64_t>(std::nearbyint(units)));
}

} // namespace

// ---- annex count ----

void TPIT28B_LiczbaSklZalacznikowPIT28B::DoCalculate() {
    // Disabled annexes are left out, so three annexes with one disabled give 2 in each of them.
    // Without a TVimo28B above, the field is not touched.
    if (auto* list = FindParent<TVimo28B>())
        SetValue(list->CountEnabled());
}

void TPIT28B_LiczbaSklZalacznikowPIT28B::CheckErrors() {
    TABSLiczba::CheckErrors();
    if (CheckAllErrors() && Empty())
        AddErr(errLow, Komunikat(komunikat::NiePodanoLiczbyZalacznikow));
}

std::unique_ptr<TError> TPIT28B_LiczbaSklZalacznikowPIT28B::ValueNotEqualMessage() {
    // An empty count gives no mismatch message, since CheckErrors deals with the missing number. A
    // typed 3 against two enabled annexes does give one.
    if (Empty())
        return nullptr;
    return std::make_unique<TError>(errHigh,
                                    Komunikat(komunikat::PodanoLiczbeZalacznikowNiezgodna));
}

// ---- one partnership ----

void TPIT28B_PrzychSP::DoCalculate() {
    // Only the direct parent is looked at, so this node has to hang straight below the partnership
    // block; anywhere else it calculates nothing.
    auto* blok = dynamic_cast<TPIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki*>(Parent());
    if (!blok)
        return;
    // Row totals are collected, not the parts below them, because adding both would count each
    // amount twice.
    std::vector<TPFKwotowe*> rows;
    for (auto& w : blok->PIT28B_Przych)
        rows.push_back(w.wiersz);
    for (auto& w : blok->PIT28B_Przychart17)
        rows.push_back(w.wiersz);
    // A nullable result lets a block with no filled row keep its revenue empty instead of showing
    // 0, and the taxpayer's share of it then stays empty as well.
    SetNullableValue(ryczalt::SumaWypelnionych(rows));
}

// Takes the percentage of the block above and applies it to the source given at construction. The
// block is searched for upwards because the share of a part hangs below a row, while the share of
// the whole revenue hangs directly below the block.
void TPIT28B_UdzialPodatnika::DoCalculate() {
    auto* blok = FindParent<TPIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki>();
    if (!blok)
        return;
    TPIT28B_Udzial* udzial = blok->PIT28B_Udzial;
    // A missing share or amount means no result, and the field is emptied so that a value from an
    // earlier run does not linger. An amount of 0 is not missing: it gives a stored 0.
    if (udzial->Empty() || FZrodlo->Empty()) {
        SetEmpty(true);
        return;
    }
    // The field cannot hold a negative amount, so a share of -10 % of 100.00 ends as 0.00 and
    // still counts as filled.
    SetValue(Udzial(FZrodlo->Value(), udzial->Value(), FObcinaj));
}

// The order of creation matters. The taxpayer's nodes receive PIT28B_PrzychSP and the parts of
// both partnership row arrays as pointers, so moving their creation ahead of those sources would
// hand them null.
void TPIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki::InitializeChilds() {
    TFormNode::InitializeChilds();
    PIT28B_NazwaSpolki = CreateChild<TPIT28B_NazwaSpolki>(true, u"Nazwa pełna spółki");
    PIT28B_NIPSP = CreateChild<TPIT28B_NIPSP>(true, u"Identyfikator podatkowy NIP spółki");
    PIT28B_Udzial = CreateChild<TPIT28B_Udzial>(true, u"Udział podatnika w przychodach spółki");
    // May be created before the rows it adds, because it reaches them through the block at
    // calculation time and gets no pointers here.
    PIT28B_PrzychSP = CreateChild<TPIT28B_PrzychSP>(true, u"Przychód spółki");
    const CzteryCzesci spolka{u"Przych", u"Przychód spółki z Polski opodatkowany stawką ",
                              u"Przychód spółki z zagranicy opodatkowany stawką ", kNieobjety,
                              kObjety};
    for (size_t r = 0; r < kPIT28BStawki; ++r)
        PIT28B_Przych[r] = UtworzWiersz4(
            this, spolka, u"Przychód spółki opodatkowany według stawki: ", kStawki[r]);
    const DwieCzesci spolka17{
        u"Przych",
        u"Przychód spółki z Polski określony przez organ podatkowy na podstawie art. 17 ustawy ze "
        u"stawką ",
        u"Przychód spółki z zagranicy określony przez organ podatkowy na podstawie art. 17 ustawy "
        u"ze stawką "};
    for (size_t r = 0; r < kPIT28BStawki; ++r)
        PIT28B_Przychart17[r] =
            UtworzWiersz2(this, spolka17,
                          u"Przychód określony na podstawie art. 17 ustawy według "
                          u"stawki ",
                          kStawki[r]);
    // Calculated from the whole revenue, not by adding the shares of the parts, so the two can
    // differ after rounding. Two parts of 0.01 at 50 % give 0.01 each, 0.02 together, while the
    // share of the whole 0.02 is 0.01.
    PIT28B_PrzychPodatnika = CreateChild<TPIT28B_PrzychPodatnika>(
        NazwaKlasy(u"TPIT28B_PrzychPodatnika"), PIT28B_PrzychSP, false, true,
        std::u16string(u"Przychód przypadający na podatnika"));

    // The taxpayer's rows take the same parts of the partnership's rows.
    const std::u16string_view prefix[] = {u"pp1", u"pp1", u"pp2", u"pp2"};
    const std::u16string_view suffix[] = {u"Polska", u"Zagranica", u"Polska", u"Zagranica"};
    for (size_t r = 0; r < kPIT28BStawki; ++r) {
        const Stawka& s = kStawki[r];
        TPIT28BWiersz<4>& w = PIT28B_PrzychPodatnikaStawki[r];
        w.wiersz = CreateChild<TPIT28B_Wiersz>(
            NazwaKlasy(Nazwa(u"TPIT28B_PrzychPodatnika", s)), true,
            Tekst(u"Przychód przypadający na podatnika opodatkowany według stawki: ", s));
        for (size_t i = 0; i < 4; ++i) {
            const std::u16string name = u"TPIT28B_" + std::u16string(prefix[i]) +
                                        u"PrzychPodatnika" + std::u16string(s.klucz) +
                                        std::u16string(suffix[i]);
            const std::u16string_view start =
                i % 2 == 0 ? u"Przychód z Polski przypadający na podatnika opodatkowany stawką "
                           : u"Przychód z zagranicy przypadający na podatnika opodatkowany stawką ";
            // One member of the family cuts its share to 0.0001 instead of rounding it.
            const bool obcinaj = s.klucz == u"100" && i == pp1Polska;
            // The arguments after the name are the source, the cut flag, the enabled flag and the
            // caption. Within the 10 % row equal amounts can thus give different shares, as the
            // non-exempt part from Poland is cut and the other three are rounded.
            w.czesci[i] = w.wiersz->CreateChild<TPIT28B_UdzialPodatnika>(
                NazwaKlasy(name), PIT28B_Przych[r].czesci[i], obcinaj, true,
                Tekst(start, s, i < 2 ? kNieobjety : kObjety));
        }
    }
    for (size_t r = 0; r < kPIT28BStawki; ++r) {
        const Stawka& s = kStawki[r];
        TPIT28BWiersz<2>& w = PIT28B_PrzychPodatnikaart17[r];
        w.wiersz = CreateChild<TPIT28B_Wiersz>(
            NazwaKlasy(Nazwa(u"TPIT28B_PrzychPodatnika", s, u"art17")), true,
            Tekst(u"Przychód przypadający na podatnika określony na podstawie art. 17 ustawy "
                  u"według stawki ",
                  s));
        const std::u16string_view start[] = {
            u"Przychód spółki z Polski przypadający na podatnika określony przez organ podatkowy "
            u"na podstawie art. 17 ustawy ze stawką ",
            u"Przychód spółki z zagranicy przypadający na podatnika określony przez organ "
            u"podatkowy na podstawie art. 17 ustawy ze stawką "};
        for (size_t i = 0; i < 2; ++i) {
            // suffix was laid out for four parts, but its first two entries are already the two
            // countries in the order of an art. 17 row.
            const std::u16string name = u"TPIT28B_ppPrzychPodatnika" + std::u16string(s.klucz) +
                                        u"art17" + std::u16string(suffix[i]);
            w.czesci[i] = w.wiersz->CreateChild<TPIT28B_UdzialPodatnika>(
                NazwaKlasy(name), PIT28B_Przychart17[r].czesci[i], false, true, Tekst(start[i], s));
        }
    }
}

// Looks at the row totals, not at the typed parts, so the answer reflects the rows as last
// calculated.
bool TPIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki::WierszeWypelnione() {
    for (auto& w : PIT28B_Przych)
        if (!w.wiersz->Empty())
            return true;
    for (auto& w : PIT28B_Przychart17)
        if (!w.wiersz->Empty())
            return true;
    return false;
}

// ANot also decides whether the rows count. With a field given, a filled row is enough; with null
// only name, NIP and share are asked, which suits the caller that already knows the rows are
// empty.
bool TPIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki::CosWypelniono(
    const TFormNode* ANot) {
    for (TFormNode* f :
         {static_cast<TFormNode*>(PIT28B_NazwaSpolki), static_cast<TFormNode*>(PIT28B_NIPSP),
          static_cast<TFormNode*>(PIT28B_Udzial)})
        if (f != ANot && !f->Empty())
            return true;
    return ANot != nullptr && WierszeWypelnione();
}

// Missing revenue has no field of its own, so the message is put on the first part of the first
// rate. It needs a name, NIP or share to be present; a wholly untouched block, such as an unused
// second partnership, stays silent.
void TPIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki::DoCalculate() {
    TFormNode::DoCalculate();
    // The message stays only when this runs in the check pass.
    if (CheckAllErrors() && !WierszeWypelnione() && CosWypelniono(nullptr))
        PIT28B_Przych[0].czesci[pp1Polska]->AddErr(errLow,
                                                   Komunikat(komunikat::NiePodanoPrzychoduSpolki));
}

// Wrong values are reported in either mode, missing ones only when all errors are asked for and
// something else in the block is filled. A block with just a name is therefore asked for the NIP
// and the share, and an empty block for nothing.
void TPIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki::CheckErrors() {
    TFormNode::CheckErrors();
    const bool all = CheckAllErrors();
    // The check for empty comes first so that a missing NIP is not reported as a malformed one.
    if (!PIT28B_NIPSP->Empty() && !CheckNIP(PIT28B_NIPSP->Value()))
        PIT28B_NIPSP->AddErr(errMid, Komunikat(komunikat::WpisanoBlednyNIP));
    if (all && PIT28B_NIPSP->Empty() && CosWypelniono(PIT28B_NIPSP))
        PIT28B_NIPSP->AddErr(errLow, Komunikat(komunikat::NiePodanoNIPSpolki));
    // Both limits are allowed: 0 and 100 pass, 100.0001 is reported. The messages do not stop the
    // calculation, which uses the share as it was typed.
    if (!PIT28B_Udzial->Empty()) {
        if (PIT28B_Udzial->Value() < 0)
            PIT28B_Udzial->AddErr(errMid,
                                  Komunikat(komunikat::WpisanyProcentUdzialuNieMozeBycUjemny));
        if (PIT28B_Udzial->Value() > 100)
            PIT28B_Udzial->AddErr(errMid, Komunikat(komunikat::WpisanyProcentUdzialuPrzekracza100));
    } else if (all && CosWypelniono(PIT28B_Udzial)) {
        PIT28B_Udzial->AddErr(errLow, Komunikat(komunikat::NiePodanoUdzialuPodatnika));
    }
    if (all && PIT28B_NazwaSpolki->Empty() && CosWypelniono(PIT28B_NazwaSpolki))
        PIT28B_NazwaSpolki->AddErr(errLow, Komunikat(komunikat::NiePodanoNazwyPelnejSpolki));
}

// ---- totals of both partnerships ----

namespace {

// An amount that adds the same part of the two partnerships.
class TPIT28B_SumaBlokow : public TKwota2Nieujemna {
public:
    // A and B belong to the two partnership blocks and are only read here, so they must live as
    // long as this node is calculated. AName is stored as a view, and its characters must outlive
    // the node too.
    TPIT28B_SumaBlokow(TFormNode* AParent, std::u16string_view AName, TPFKwotowe* A, TPFKwotowe* B,
                       bool AEnabled, std::u16string ACaption)
        : TKwota2Nieujemna(AParent, AEnabled, std::move(ACaption)), FName(AName), FA(A), FB(B) {}
    std::u16string_view ClassName() const override { return FName; }
    // Adds shares that were already rounded to the grosz: 500.005 in both blocks gives 500.01 +
    // 500.01 = 1000.02, not 1000.01. If both are empty, the total is empty.
    void DoCalculate() override { SetNullableValue(ryczalt::SumaWypelnionych({FA, FB})); }

private:
    std::u16string_view FName;
    TPFKwotowe* FA;
    TPFKwotowe* FB;
};

} // namespace

// Needs a TPIT28B above it whose two blocks are already built, since their pointers are followed
// here without a check.
void TPIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki::InitializeChilds() {
    TFormNode::InitializeChilds();
    auto* annex = AnnexOf(this);
    auto* b1 = annex->PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki1;
    auto* b2 = annex->PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki2;
    const std::u16string_view prefix[] = {u"pp1", u"pp1", u"pp2", u"pp2"};
    const std::u16string_view suffix[] = {u"Polska", u"Zagranica"};
    for (size_t r = 0; r < kPIT28BStawki; ++r) {
        const Stawka& s = kStawki[r];
        TPIT28BWiersz<4>& w = PIT28B_RazemPrzychPodatnika[r];
        w.wiersz = CreateChild<TPIT28B_Wiersz>(
            NazwaKlasy(Nazwa(u"TPIT28B_RazemPrzychPodatnika", s)), true,
            Tekst(u"Razem przychody przypadające na podatnika opodatkowane według stawki: ", s));
        for (size_t i = 0; i < 4; ++i) {
            // The names run through four parts but suffix has just two entries, so the index
            // wraps: i = 3 gives pp2 with Zagranica.
            const std::u16string name = u"TPIT28B_" + std::u16string(prefix[i]) +
                                        u"RazemPrzychPodatnika" + std::u16string(s.klucz) +
                                        std::u16string(suffix[i % 2]);
            const std::u16string_view start =
                i % 2 == 0
                    ? u"Razem przychody z Polski przypadające na podatnika opodatkowane stawką "
                    : u"Razem przychody z zagranicy przypadające na podatnika opodatkowane stawką ";
            // The sources are the taxpayer's shares of the same rate and part, not the
            // partnership's own amounts.
            w.czesci[i] = w.wiersz->CreateChild<TPIT28B_SumaBlokow>(
                NazwaKlasy(name), b1->PIT28B_PrzychPodatnikaStawki[r].czesci[i],
                b2->PIT28B_PrzychPodatnikaStawki[r].czesci[i], true,
                Tekst(start, s, i < 2 ? kNieobjete : kObjete));
        }
    }
    for (size_t r = 0; r < kPIT28BStawki; ++r) {
        const Stawka& s = kStawki[r];
        TPIT28BWiersz<2>& w = PIT28B_RazemPrzychPodatnikaart17[r];
        w.wiersz = CreateChild<TPIT28B_Wiersz>(
            NazwaKlasy(Nazwa(u"TPIT28B_RazemPrzychPodatnika", s, u"art17")), true,
            Tekst(u"Razem przychody przypadające na podatnika określone na podstawie art. 17 "
                  u"ustawy według stawki: ",
                  s));
        const std::u16string_view start[] = {
            u"Razem przychody spółki z Polski przypadające na podatnika określone przez organ "
            u"podatkowy na podstawie art. 17 ustawy ze stawką ",
            u"Razem przychody spółki z zagranicy przypadające na podatnika określone przez organ "
            u"podatkowy na podstawie art. 17 ustawy ze stawką "};
        for (size_t i = 0; i < 2; ++i) {
            const std::u16string name = u"TPIT28B_ppRazemPrzychPodatnika" +
                                        std::u16string(s.klucz) + u"art17" +
                                        std::u16string(suffix[i]);
            w.czesci[i] = w.wiersz->CreateChild<TPIT28B_SumaBlokow>(
                NazwaKlasy(name), b1->PIT28B_PrzychPodatnikaart17[r].czesci[i],
                b2->PIT28B_PrzychPodatnikaart17[r].czesci[i], true, Tekst(start[i], s));
        }
    }
}

// ---- the annex and its list ----

void TPIT28B::InitializeChilds() {
    TZalacznikKogoData::InitializeChilds();
    SetCaption(u"PIT-28/B");
    Version = u"14";
    DaneIdentyfikacyjne = CreateChild<TDaneIdentyfikacyjneOsobyFizycznej>(
        true, u"Dane identyfikacyjne", true, KogoDane());
    // The annex identifies the taxpayer by NIP, so PESEL is switched off and the caption names the
    // NIP alone.
    DaneIdentyfikacyjne->NrIdent->SetNIPEnabled(true);
    DaneIdentyfikacyjne->NrIdent->SetPESELEnabled(false);
    DaneIdentyfikacyjne->NrIdent->SetCaption(u"Identyfikator podatkowy NIP");
    Rok = CreateChild<TPIT28B_Rok>(true, u"Rok");
    PIT28B_LiczbaSklZalacznikowPIT28B = CreateChild<TPIT28B_LiczbaSklZalacznikowPIT28B>(
        true, u"Liczba składanych załączników PIT-28/B");
    PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki1 =
        CreateChild<TPIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki>(
            true, u"Dane dotyczące spółki i dane dotyczące przychodów spółki 1");
    PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki2 =
        CreateChild<TPIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki>(
            true, u"Dane dotyczące spółki i dane dotyczące przychodów spółki 2");
    // Has to stay after both blocks: its InitializeChilds reads the two block members assigned
    // above and takes pointers to their parts.
    PIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki =
        CreateChild<TPIT28B_RazemPrzychodyZDzaialalnosciProwadzonejWFormieSpolki>(
            true, u"Razem przychody z działalności prowadzonej w formie spółki (spółek) osób "
                  u"fizycznych opodatkowane według poszczególnych stawek");
}

// Adds an annex if the kind of settlement allows it. The check precedes the creation, so a refusal
// leaves the list unchanged and is told by null and error 2. AddItem without arguments comes
// through here and obeys the same rule.
TPIT28B* TVimo28B::AddPIT28B() {
    // Clears the result of an earlier refusal, so that a successful call does not leave the old
    // error standing.
    SetLastError(0, {});
    auto* set = FindParent<TZestawFormularzy>();
    // Without a form set the kind of settlement cannot be read. The caller gets null with the
    // error still 0, so null alone has to be taken as failure.
    if (!set)
        return nullptr;
    TCustomRodzajRozliczenia* rodzaj = set->RodzajRozliczenia;
    // Treats a missing item as not chosen, which lets the condition below go without null checks
    // of its own.
    auto chosen = [](TEnumItem* AItem) { return AItem && AItem->Value(); };
    if (rodzaj && (chosen(rodzaj->RozliczenieOsobySamotnieWychowujacejDziecko) ||
                   chosen(rodzaj->RozliczenieMalzonkowRazem))) {
        SetLastError(2, u"Niedozwolone przy danym rodzaju rozliczenia");
        return nullptr;
    }
    auto* annex = CreateItem<TPIT28B>(nullptr, true, std::u16string(u"PIT-28/B"), KogoDane());
    annex->InvalidateBranch();
    return annex;
}

} // namespace vimo
