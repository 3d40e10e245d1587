// Checks that compare forms of the two persons: the forms of a deceased spouse, PIT-28/A
// revenue where the kind of settlement excludes it, and the research relief next to a
// special-economic-zone permit.

#include "engine/core/ZestawFormularzy.h"
#include "engine/forms/generator/GeneratorMessages.h"
#include "engine/forms/generator/MiniGenerator.h"
#include "engine/forms/generator/Returns.h"
#include "engine/forms/pit28/PIT28.h"
#include "engine/forms/pit28a/PIT28A.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/ReturnAnnexes.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaChoices.h"
#include "engine/forms/sser/SSER.h"

#include <array>
#include <string_view>
#include <utility>

namespace vimo {

using namespace generator;

namespace {

// The forms nobody files for a deceased spouse, by class and symbol.
constexpr std::array<std::pair<std::u16string_view, std::u16string_view>, 8> kFormularzeZmarlego{{
    {u"TPIT38", u"PIT-38"},
    {u"TPIT39", u"PIT-39"},
    {u"TPIT19A", u"PIT-19A"},
    {u"TPIT16A", u"PIT-16A"},
    {u"TPIT36L", u"PIT-36L"},
    {u"TPIT28", u"PIT-28"},
    {u"TZAP3", u"ZAP-3"},
    {u"TPITCFC", u"PIT-CFC"},
}};

// A missing item counts as not chosen. The answer is for the whole set, not for one form.
bool Samotnie(TZestawFormularzy* ASet) {
    TEnumItem* item = ASet->RodzajRozliczeniaPola()->RozliczenieOsobySamotnieWychowujacejDziecko;
    return item && item->Value();
}

bool Razem(TZestawFormularzy* ASet) {
    TEnumItem* item = ASet->RodzajRozliczeniaPola()->RozliczenieMalzonkowRazem;
    return item && item->Value();
}

// Business revenue (not rental) on the annex.
bool PrzychodyInneNizNajem(TPIT28A* A) {
    // Takes nullptr as an unfilled row, so the rows below can be tested without checking first
    // that they exist.
    auto filled = [](TFormNode* ANode) { return ANode && ANode->Wypelniono(); };
    for (const TPIT28AWiersz& row : A->PIT28A_PrzychDG)
        if (filled(row.wiersz))
            return true;
    if (filled(A->PIT28A_PrzychSprzedProdRosliZwierz20.wiersz))
        return true;
    for (size_t i = 0; i < A->PIT28A_Przychart17.size(); ++i) {
        const TPIT28AWiersz& row = A->PIT28A_Przychart17[i];
        // At 8,5 % the row holds rental parts too; only its business parts count.
        if (i == kPIT28AArt17Stawka85) {
            // Testing the whole row here would let rent alone count as business revenue, and
            // SprawdzPIT28AWRozliczeniuWspolnym would then report a set that has only rental
            // income at this rate.
            if (filled(row.czesci[0]) || filled(row.czesci[1]))
                return true;
        } else if (filled(row.wiersz)) {
            return true;
        }
    }
    return false;
}

// Looks through the PIT-28 forms of both persons. With AInneNizNajem false the mere presence of an
// annex is enough, even a blank one; with true at least one annex must hold revenue other than
// rent.
bool MaPIT28A(TZestawFormularzy* ASet, bool AInneNizNajem) {
    for (TFormularzKogoData* f : ASet->KazdyFormularz()) {
        auto* p28 = NodeCast<TPIT28>(f);
        if (!p28 || !p28->PIT28_Vimo28A)
            continue;
        for (int32_t i = 0; i < p28->PIT28_Vimo28A->Count(); ++i) {
            TPIT28A* annex = p28->PIT28_Vimo28A->Item(i);
            if (annex && (!AInneNizNajem || PrzychodyInneNizNajem(annex)))
                return true;
        }
    }
    return false;
}

} // namespace

// For each return taxed jointly with a deceased spouse, gathers the listed forms that belong to
// the other person and reports them in one message. The symbols follow the order of the forms in
// the set, not of the table: a PIT-28 standing before a PIT-38 gives "PIT-28, PIT-38".
void TMiniGenerator2::SprawdzFormularzeZmarlegoMalzonka() {
    TZestawFormularzy* set = Zestaw();
    for (TFormularzKogoData* f : set->KazdyFormularz()) {
        auto* R = NodeCast<TPITSkala>(f);
        if (!R || !R->PIT36PIT37_SposOpodatkowania->OpodatkowWspolnieZMalzonkiemZmarlym->Value())
            continue;
        std::u16string list;
        for (TFormularzKogoData* other : set->KazdyFormularz()) {
            // The return's own person may file these forms, so only those of the other person are
            // collected.
            if (other->KogoDane() == R->KogoDane())
                continue;
            for (const auto& [name, symbol] : kFormularzeZmarlego) {
                if (!IsFormOfClass(other, name))
                    continue;
                if (!list.empty())
                    list += u", ";
                list += symbol;
                break;
            }
        }
        if (!list.empty())
            set->AddErr(errMid, UserMsgObliczen(generator::komunikat::FormularzeZmarlegoMalzonka),
                        {list});
    }
}

void TMiniGenerator2::SprawdzPIT28AWRozliczeniuWspolnym() {
    TZestawFormularzy* set = Zestaw();
    // Kept in a variable because it decides twice: whether the check applies at all, and which
    // message is given. If both kinds were marked, the single-parent message would be the one
    // used.
    const bool samotnie = Samotnie(set);
    if (!samotnie && !Razem(set))
        return;
    if (!MaPIT28A(set, true))
        return;
    set->AddErr(errHigh, UserMsgObliczen(samotnie ? generator::komunikat::PIT28ASamotnie
                                                  : generator::komunikat::PIT28ARazem));
}

void TMiniGenerator2::SprawdzSSERZPITBR() {
    TZestawFormularzy* set = Zestaw();
    // Any PIT-28/A ends the check here, rental ones included, which is wider than the test in
    // SprawdzPIT28AWRozliczeniuWspolnym. Under individual settlement the annex makes no difference
    // and the check goes on.
    if ((Samotnie(set) || Razem(set)) && MaPIT28A(set, false))
        return;
    for (TFormularzKogoData* f : set->KazdyFormularz()) {
        auto* R = NodeCast<TPITSkala>(f);
        if (!R || !R->PITSkala_CzymJestem->JestemPIT36->Value() || !R->SSERy || !R->VimoBR)
            continue;
        // The spouse's column is examined only in a joint settlement; otherwise entries left in it
        // raise nothing.
        std::vector<TKogoDane> columns{kdPod};
        if (Razem(set))
            columns.push_back(kdMal);
        for (TKogoDane c : columns) {
            TSSERy* sser = R->SSERy->GetSSERy(c);
            TPIT36_VimoBR* br = R->VimoBR->GetVimoBR(c);
            // The conflict needs both annexes in the same column: a permit of the taxpayer and a
            // PIT/BR of the spouse do not meet.
            if (!sser || !br || sser->Count() == 0 || br->Count() == 0)
                continue;
            auto* first = NodeCast<TPITBR>(br->GetItem(0));
            // Only the first PIT/BR of the column is read, and its deductible cost must be above
            // zero, so an attached but blank annex is not reported.
            if (!first || !(first->PITBR_KwKosztKwalifikPodlegOdlicz->Value() > Amount{}))
                continue;
            // The error is put on the amount field itself, with the person it concerns passed as
            // the message argument, so a joint return can get one for each column.
            first->PITBR_KwKosztKwalifikPodlegOdlicz->AddErr(
                errHigh, UserMsgObliczen(generator::komunikat::SSERZPITBR),
                {c == kdMal ? u"małżonkowi" : u"podatnikowi"});
        }
    }
}

} // namespace vimo
