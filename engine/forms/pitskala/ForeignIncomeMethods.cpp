/*
 * Derives, checks and limits the cost data of a person's foreign income under a calculation
 * method, drawing on the person's PIT/ZG annexes. A field climbs to its method with Metoda, and
 * the method's CzescA decides whether part A or part B of each annex is read. In calculation mode
 * the answers about employments, commuting and art. 13 relationships are set from the annexes;
 * CheckErrors compares the answers with the same annexes. The cost fields then pick their limit by
 * these answers, so answers have to be settled before the limited costs are calculated. A last
 * helper warns when several annexes each claim a single relationship and the costs pass the limit.
 */
#include "engine/forms/pitskala/ForeignIncomeMethods.h"
#include "engine/core/NodeCast.h"

#include "engine/core/GlobalSettings.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/EmploymentCosts.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaMessages.h"

#include <functional>

namespace vimo {

using namespace pitskala_nodes;

namespace {

TPITZG_ppASPBezAutors50Proc* GrupaA(TPITZG* AZalacznik) {
    return AZalacznik->PIT36->StosunekPracy->PITZG_ADochodSP->PITZG_ppASPBezAutors50Proc;
}

TPITZG_ppBSPBezAutors50Proc* GrupaB(TPITZG* AZalacznik) {
    return AZalacznik->PIT36->StosunekPracy->PITZG_BDochodSP->PITZG_ppBSPBezAutors50Proc;
}

// Parts A and B are separate classes with separately named members, so this getter and the ones
// below hide the choice behind a flag. The chain of sections is followed without null tests, so
// the annex must be fully built.
TPITZG_IloscSP* ZGIloscSP(TPITZG* AZalacznik, bool APartA) {
    return APartA ? GrupaA(AZalacznik)->PITZG_ppAKosztySPBezAutorskDodatkInf->KosztySPIloscSP
                  : GrupaB(AZalacznik)->PITZG_ppBKosztySPBezAutorskDodatkInf->KosztySPIloscSP;
}

TPITZG_InfoDojazd* ZGInfoDojazd(TPITZG* AZalacznik, bool APartA) {
    return APartA ? GrupaA(AZalacznik)->PITZG_ppAKosztySPBezAutorskDodatkInf->KosztySPInfoDojazd
                  : GrupaB(AZalacznik)->PITZG_ppBKosztySPBezAutorskDodatkInf->KosztySPInfoDojazd;
}

TPITZG_DodatekZaRozlake* ZGRozlaka(TPITZG* AZalacznik, bool APartA) {
    return APartA
               ? GrupaA(AZalacznik)->PITZG_ppAKosztySPBezAutorskDodatkInf->KosztySPDodatekZaRozlake
               : GrupaB(AZalacznik)->PITZG_ppBKosztySPBezAutorskDodatkInf->KosztySPDodatekZaRozlake;
}

// Any point other than 5 and 7 is read as point 9, so a caller that uses 0 for something else must
// sort that out first.
TPITZG_IloscPodm* ZGIloscPodm(TPITZG* AZalacznik, int APunkt, bool APartA) {
    TDochodyZG_PIT36* zg = AZalacznik->PIT36;
    if (APartA) {
        auto* a = zg->DzialOsob->PITZG_ADochodDzialOsob;
        return APunkt == 5   ? a->PITZG_ppAKosztyDzialOsob_Art13Pkt5IloscPodm
               : APunkt == 7 ? a->PITZG_ppAKosztyDzialOsob_Art13Pkt7IloscPodm
                             : a->PITZG_ppAKosztyDzialOsob_Art13Pkt9IloscPodm;
    }
    auto* b = zg->DzialOsob->PITZG_BDochodDzialOsob;
    return APunkt == 5   ? b->PITZG_ppBKosztyDzialOsob_Art13Pkt5IloscPodm
           : APunkt == 7 ? b->PITZG_ppBKosztyDzialOsob_Art13Pkt7IloscPodm
                         : b->PITZG_ppBKosztyDzialOsob_Art13Pkt9IloscPodm;
}

// The annex field of the person's annexes where the test holds for the n-th time (n = 1: the
// first such annex); nullptr when fewer annexes pass.
template <class T>
T* NthZG(const TFormNode* ANode, int AN, const std::function<T*(TPITZG*)>& ATest) {
    // The counter moves only when the test returns a field. If annexes 2 and 5 pass, n = 1 gives
    // the field from annex 2 and n = 2 the one from annex 5. A person without an annex list is
    // treated like one with no annexes.
    TPIT36_VimoZG* list = PersonZG(ANode);
    int found = 0;
    for (int32_t i = 0; list && i < list->Count(); ++i)
        if (T* hit = ATest(list->Item(i)); hit && ++found == AN)
            return hit;
    return nullptr;
}

// Kinds handed to Limit for art. 13 costs. Employment costs get their kind from RodzajLimitu
// instead.
constexpr int32_t kLimitJedenPodmiot = 1;
constexpr int32_t kLimitKilkaPodmiotow = 2;

int BrakIlosciStosunkowArt13(int APunkt) {
    return APunkt == 5   ? komunikat::NieOkreslonoIlosciStosunkowArt13Pkt5
           : APunkt == 7 ? komunikat::NieOkreslonoIlosciStosunkowArt13Pkt7
                         : komunikat::NieOkreslonoIlosciStosunkowArt13Pkt9;
}

// Picks the message by point and by which limit was applied, so AKilka must be the same flag that
// chose the limit.
int KosztyArt13Ograniczone(int APunkt, bool AKilka) {
    if (APunkt == 5)
        return AKilka ? komunikat::KosztyArt13Pkt5KilkaOgraniczone
                      : komunikat::KosztyArt13Pkt5JedenOgraniczone;
    if (APunkt == 7)
        return AKilka ? komunikat::KosztyArt13Pkt7KilkaOgraniczone
                      : komunikat::KosztyArt13Pkt7JedenOgraniczone;
    return AKilka ? komunikat::KosztyArt13Pkt9KilkaOgraniczone
                  : komunikat::KosztyArt13Pkt9JedenOgraniczone;
}

// The method's own catalogue record of a choice the annexes contradict: the texts are alike, the
// records are not.
int Niezgodnosc(const IMetodaZagr& AMetoda, int AProgres, int AProporcjon) {
    return AMetoda.CzescA() ? AProgres : AProporcjon;
}

// Whether an employment answer is derived now; it is emptied while the group has no costs.
bool DeriveEmploymentChoice(TPFEnum* AChoice, TZagrSPGrupa* AGrupa) {
    // These tests come before any emptying: outside calculation mode, on a PIT-37 or in a closed
    // column the answer is left as it is, even when the group has no costs.
    if (!AChoice->GlobalSettings()->Calculation() || Pit37(AChoice) || !ColumnAllowed(AChoice))
        return false;
    // A missing group is handled like a group without costs.
    if (!AGrupa || AGrupa->Koszty()->Empty()) {
        AChoice->SetEmpty(true);
        return false;
    }
    return true;
}

// Whether the answer of an employment is checked: not on a PIT-37, and in the spouse column only
// while the spouse's fields may be filled.
bool EmploymentChoiceChecked(const TFormNode* AChoice) {
    return !Pit37(AChoice) && ColumnAllowed(AChoice);
}

} // namespace

// Starts at the node itself and returns the nearest method above it, or null when there is none,
// which includes a null node. The const_cast lets const queries reach a method whose fields the
// caller may then change or mark with errors.
IMetodaZagr* Metoda(const TFormNode* ANode) {
    for (const TFormNode* p = ANode; p; p = p->Parent())
        if (auto* m = NodeCast<IMetodaZagr>(const_cast<TFormNode*>(p)))
            return m;
    return nullptr;
}

bool TKwotaZagr::ZmiennaFormularza() const {
    return Pit36(this);
}

// ---- choices ----

void TPIT36_IloscStosunkowPracy::InitializeChilds() {
    // The options exist only after this has run; the calculations and checks below use the option
    // pointers without null tests.
    TPFEnum::InitializeChilds();
    ZJednegoSP = AddEnum<TZJednegoSP>();
    ZJednegoSP->SetCaption(u"Z jednego stosunku pracy");
    ZWieluSP = AddEnum<TZWieluSP>();
    ZWieluSP->SetCaption(u"Z wielu stosunków pracy");
}

void TPIT36_InfoDojazd::InitializeChilds() {
    TPFEnum::InitializeChilds();
    BezDojazdu = AddEnum<TBezDojazdu>();
    BezDojazdu->SetCaption(u"Bez dojazdu z innej miejscowości");
    ZDojazdem = AddEnum<TZDojazdem>();
    ZDojazdem->SetCaption(u"Dojazd z innej miejscowości");
}

void TPIT36_DodatekZaRozlake::InitializeChilds() {
    TPFEnum::InitializeChilds();
    BylWyplDodatekZaRozlake = AddEnum<TBylWyplDodatekZaRozlake>();
    BylWyplDodatekZaRozlake->SetCaption(u"Był wypłacany dodatek za rozłąkę");
    NieBylWyplDodatekZaRozlake = AddEnum<TNieBylWyplDodatekZaRozlake>();
    NieBylWyplDodatekZaRozlake->SetCaption(u"Nie był wypłacany dodatek za rozłąkę");
}

void TPIT36_IloscStosunkowPrawnych::InitializeChilds() {
    TPFEnum::InitializeChilds();
    // The member names match those of the employment choice, but the captions show that here they
    // stand for legal relationships.
    ZJednegoSP = AddEnum<TZJednegoSP>();
    ZJednegoSP->SetCaption(u"Z JEDNEGO stosunku prawnego");
    ZWieluSP = AddEnum<TZWieluSP>();
    ZWieluSP->SetCaption(u"Od więcej niż jednego podmiotu albo od tego samego podmiotu, ale z "
                         u"tytułu KILKU stosunków prawnych");
}

// ---- the employment group ----

EmploymentCostsChoices TZagrSPGrupa::Wybory() const {
    // Bundles the answers for the shared employment checks. The values are matched by position,
    // and ZDojazdem goes before BezDojazdu, the reverse of the order in which they are created.
    TPIT36_IloscStosunkowPracy* ilosc = Ilosc();
    TPIT36_InfoDojazd* dojazd = Dojazd();
    return {
        ilosc, dojazd, ilosc->ZJednegoSP, ilosc->ZWieluSP, dojazd->ZDojazdem, dojazd->BezDojazdu};
}

// An unanswered question is passed on as absent, not as a default. Once a question is answered,
// anything but ZWieluSP counts as one employment, and anything but ZDojazdem as no commuting.
std::optional<int> TZagrSPGrupa::RodzajLimitu() const {
    std::optional<pitskala::IloscSP> ilosc;
    if (TPIT36_IloscStosunkowPracy* c = Ilosc(); !c->Empty())
        ilosc = c->ZWieluSP->Value() ? pitskala::IloscSP::ZWieluSP : pitskala::IloscSP::ZJednegoSP;
    std::optional<pitskala::InfoDojazd> dojazd;
    if (TPIT36_InfoDojazd* c = Dojazd(); !c->Empty())
        dojazd = c->ZDojazdem->Value() ? pitskala::InfoDojazd::ZDojazdem
                                       : pitskala::InfoDojazd::BezDojazdu;
    return pitskala::employmentCostLimitKind(ilosc, dojazd);
}

void TZagrKosztySPPoLimicie::DoCalculate() {
    TKwotaZagr::DoCalculate();
    auto* grupa = NodeParent<TZagrSPGrupa>(this);
    if (Pit37(this) || !grupa)
        return;
    // Without a known kind the limit stays absent, and limitEmploymentCosts is told so instead of
    // getting an assumed amount.
    std::optional<pitskala::Kwota> limit;
    if (auto kind = grupa->RodzajLimitu())
        limit = Limit(this, *kind);
    SetNullableValue(A(pitskala::limitEmploymentCosts(K(grupa->Koszty()), limit)));
}

// ---- the answers on the employments ----

bool TZagrIloscSP::ZmiennaFormularza() const {
    return Pit36(this);
}

// One annex that states several employments is enough for ZWieluSP. Otherwise ZJednegoSP is set,
// also when annexes are unanswered or when two of them state one employment each; that last case
// is left to WarnSingleRelationClaimedTwice.
void TZagrIloscSP::DoCalculate() {
    TPIT36_IloscStosunkowPracy::DoCalculate();
    IMetodaZagr* m = Metoda(this);
    if (!m || !DeriveEmploymentChoice(this, NodeParent<TZagrSPGrupa>(this)))
        return;
    const bool a = m->CzescA();
    if (NthZG<TPITZG_IloscSP>(this, 1, [a](TPITZG* z) {
            TPITZG_IloscSP* c = ZGIloscSP(z, a);
            return c->ZWieluSP->Value() ? c : nullptr;
        }))
        ZWieluSP->Check();
    else
        ZJednegoSP->Check();
}

void TZagrIloscSP::CheckErrors() {
    TPIT36_IloscStosunkowPracy::CheckErrors();
    IMetodaZagr* m = Metoda(this);
    auto* grupa = NodeParent<TZagrSPGrupa>(this);
    if (!m || !grupa || !EmploymentChoiceChecked(this))
        return;
    // Has to come before the return on an empty answer, because a missing answer is what it looks
    // for.
    CheckEmploymentCountGiven(CheckAllErrors(), grupa->Koszty(), this);
    // Only the answer "one" can contradict an annex. The answer "several" is accepted even when no
    // annex says so, since separate annexes may each cover one employment.
    if (Empty() || !ZJednegoSP->Value())
        return;
    const bool a = m->CzescA();
    if (auto* zg = NthZG<TPITZG_IloscSP>(this, 1, [a](TPITZG* z) {
            TPITZG_IloscSP* c = ZGIloscSP(z, a);
            return c->ZWieluSP->Value() ? c : nullptr;
        }))
        AddErr(errMid,
               Msg(Niezgodnosc(*m, komunikat::ZagrProgresZaznaczonoWiele,
                               komunikat::ZagrProporcjonZaznaczonoWiele)),
               {zg->NumerPola(), NumerPola()});
}

bool TZagrInfoDojazd::ZmiennaFormularza() const {
    return Pit36(this);
}

void TZagrInfoDojazd::DoCalculate() {
    TPIT36_InfoDojazd::DoCalculate();
    IMetodaZagr* m = Metoda(this);
    if (!m || !DeriveEmploymentChoice(this, NodeParent<TZagrSPGrupa>(this)))
        return;
    const bool a = m->CzescA();
    // Same rule as for the number of employments: commuting on any one annex decides, and silence
    // on all of them gives BezDojazdu.
    if (NthZG<TPITZG_InfoDojazd>(this, 1, [a](TPITZG* z) {
            TPITZG_InfoDojazd* c = ZGInfoDojazd(z, a);
            return c->ZDojazdem->Value() ? c : nullptr;
        }))
        ZDojazdem->Check();
    else
        BezDojazdu->Check();
}

void TZagrInfoDojazd::CheckErrors() {
    TPIT36_InfoDojazd::CheckErrors();
    IMetodaZagr* m = Metoda(this);
    auto* grupa = NodeParent<TZagrSPGrupa>(this);
    if (!m || !grupa || !EmploymentChoiceChecked(this))
        return;
    CheckCommutingInfoGiven(CheckAllErrors(), grupa->Koszty(), this);
    // Only BezDojazdu is compared, as ZDojazdem needs no annex to confirm it.
    if (Empty() || !BezDojazdu->Value())
        return;
    const bool a = m->CzescA();
    if (auto* zg = NthZG<TPITZG_InfoDojazd>(this, 1, [a](TPITZG* z) {
            TPITZG_InfoDojazd* c = ZGInfoDojazd(z, a);
            return c->ZDojazdem->Value() ? c : nullptr;
        }))
        AddErr(errMid,
               Msg(Niezgodnosc(*m, komunikat::ZagrProgresZaznaczonoZDojazdem,
                               komunikat::ZagrProporcjonZaznaczonoZDojazdem)),
               {zg->NumerPola(), NumerPola()});
}

bool TZagrDodatekZaRozlake::ZmiennaFormularza() const {
    return Pit36(this);
}

void TZagrDodatekZaRozlake::DoCalculate() {
    TPIT36_DodatekZaRozlake::DoCalculate();
    auto* grupa = NodeParent<TZagrSPGrupa>(this);
    if (!DeriveEmploymentChoice(this, grupa))
        return;
    // Reads the commuting answer of the group, which therefore has to be derived first. With
    // commuting, the allowance is set as not paid without asking the annexes; an annex that says
    // it was paid shows up in CheckErrors. Without commuting this method sets no option.
    if (grupa->Dojazd()->ZDojazdem->Value())
        NieBylWyplDodatekZaRozlake->Check();
}

void TZagrDodatekZaRozlake::CheckErrors() {
    TPIT36_DodatekZaRozlake::CheckErrors();
    IMetodaZagr* m = Metoda(this);
    auto* grupa = NodeParent<TZagrSPGrupa>(this);
    if (!m || !grupa || !EmploymentChoiceChecked(this))
        return;
    // The commuting option goes along because the question about the allowance hangs on it, as in
    // DoCalculate.
    CheckSeparationAllowanceInfoGiven(CheckAllErrors(), grupa->Koszty(), this,
                                      grupa->Dojazd()->ZDojazdem);
    if (Empty() || !NieBylWyplDodatekZaRozlake->Value())
        return;
    const bool a = m->CzescA();
    auto* zg = NthZG<TPITZG_DodatekZaRozlake>(this, 1, [a](TPITZG* z) {
        TPITZG_DodatekZaRozlake* c = ZGRozlaka(z, a);
        return c->BylWyplDodatekZaRozlake->Value() ? c : nullptr;
    });
    // Both the message and its arguments differ by method, so Niezgodnosc, which swaps only the
    // message, does not fit here.
    if (!zg)
        return;
    // The progression method names the items themselves.
    if (a)
        AddErr(errMid, Msg(komunikat::ZagrProgresZaznaczonoBylWyplacany),
               {zg->BylWyplDodatekZaRozlake->NumerPola(), NieBylWyplDodatekZaRozlake->NumerPola()});
    else
        AddErr(errMid, Msg(komunikat::ZagrProporcjonZaznaczonoBylWyplacany),
               {zg->NumerPola(), NumerPola()});
}

// ---- art. 13 ----

TPITZG_IloscPodm* FirstZGWithSeveralPayers(const TFormNode* ANode, int APunkt, bool APartA) {
    // Serves both the derivation of the answer and its check, so the two cannot disagree on which
    // annex counts.
    return NthZG<TPITZG_IloscPodm>(ANode, 1, [APunkt, APartA](TPITZG* z) {
        TPITZG_IloscPodm* c = ZGIloscPodm(z, APunkt, APartA);
        return c->ZKilkuStosunkowPrawnych->Value() ? c : nullptr;
    });
}

// One annex stating a single employment is normal; the second is the first sign that the same
// employment may be claimed twice. Annexes with another answer or none are passed over in the
// count.
TPITZG_IloscSP* SecondZGWithOneEmployment(const TFormNode* ANode, bool APartA) {
    return NthZG<TPITZG_IloscSP>(ANode, 2, [APartA](TPITZG* z) {
        TPITZG_IloscSP* c = ZGIloscSP(z, APartA);
        return c->ZJednegoSP->Value() ? c : nullptr;
    });
}

TPITZG_IloscPodm* SecondZGWithOneRelation(const TFormNode* ANode, int APunkt, bool APartA) {
    return NthZG<TPITZG_IloscPodm>(ANode, 2, [APunkt, APartA](TPITZG* z) {
        TPITZG_IloscPodm* c = ZGIloscPodm(z, APunkt, APartA);
        return c->ZJednegoStosunkuPrawnego->Value() ? c : nullptr;
    });
}

// Takes the costs the method summed for this point and cuts them to the limit of the chosen kind.
// With a limit of 100, costs of 130 give 100, while costs of 100 or 80 pass unchanged. Without a
// method, or when the method has no cost field for the point, nothing is set.
void TDopuszczoneKosztyArt13::DoCalculate() {
    TKwotaZagr::DoCalculate();
    IMetodaZagr* m = Metoda(this);
    TPFKwotowe* summed = m ? m->KosztyArt13(Punkt()) : nullptr;
    if (!summed)
        return;
    // With no costs summed (on a PIT-37 they are switched off) the kind need not be asked.
    if (summed->Empty() || !Pit36(this)) {
        SetEmpty(true);
        return;
    }
    const Amount cost = summed->Value();
    // Point 0 has no choice to ask, so its costs pass without a limit, as do those of a point for
    // which the method returns no choice.
    TPIT36_IloscStosunkowPrawnych* choice = Punkt() == 0 ? nullptr : m->WyborArt13(Punkt());
    if (!choice) {
        SetValue(cost);
        return;
    }
    // An unanswered choice falls back to the limit for one payer.
    const bool several = !choice->Empty() && choice->ZWieluSP->Value();
    const int32_t kind = several ? kLimitKilkaPodmiotow : kLimitJedenPodmiot;
    const pitskala::Kwota limit = Limit(this, kind);
    if (cost.raw <= limit) {
        SetValue(cost);
        return;
    }
    SetValue(Amount::fromRaw(limit));
    // The cut itself is made in every mode; only the notice depends on these two conditions.
    if (GlobalSettings()->Calculation() || !m->PrzezProgram())
        return;
    // The notice goes on a field named by the method, not on this one, and quotes the costs before
    // the cut, since this field now shows only the limit.
    m->PoleInformacji()->AddErr(errInfo, Msg(KosztyArt13Ograniczone(Punkt(), several)),
                                {cost, LimitText(this, kind)});
}

bool TIloscPodmArt13Zagr::ZmiennaFormularza() const {
    return Pit36(this);
}

void TIloscPodmArt13Zagr::DoCalculate() {
    TPIT36_IloscStosunkowPrawnych::DoCalculate();
    IMetodaZagr* m = Metoda(this);
    // Nothing is emptied before these tests pass, so outside calculation mode the answer stays
    // untouched.
    if (!m || !GlobalSettings()->Calculation() || Pit37(this) || !ColumnAllowed(this))
        return;
    TPFKwotowe* costs = m->KosztyArt13(Punkt());
    // Without costs there is nothing to limit, so the answer is cleared instead of being kept from
    // an earlier calculation.
    if (!costs || costs->Empty()) {
        SetEmpty(true);
        return;
    }
    if (FirstZGWithSeveralPayers(this, Punkt(), m->CzescA()))
        ZWieluSP->Check();
    else
        ZJednegoSP->Check();
}

void TIloscPodmArt13Zagr::CheckErrors() {
    TPIT36_IloscStosunkowPrawnych::CheckErrors();
    IMetodaZagr* m = Metoda(this);
    // The method decides whether the choice for this point is checked at all, missing answer
    // included.
    if (!m || !Pit36(this) || !m->SprawdzacWyborArt13(Punkt()))
        return;
    if (Empty()) {
        // The method also picks the field that carries the missing answer error. An empty answer
        // ends the check in either case, as it cannot contradict an annex.
        if (CheckAllErrors())
            m->PoleBrakuWyboruArt13(this)->AddErr(errLow, Msg(BrakIlosciStosunkowArt13(Punkt())));
        return;
    }
    if (!ZJednegoSP->Value())
        return;
    if (TPITZG_IloscPodm* zg = FirstZGWithSeveralPayers(this, Punkt(), m->CzescA()))
        AddErr(errMid, Msg(komunikat::PrzynajmniejNaJednymZalacznikuPITZGWPozZaznaczonoOd),
               {zg->NumerPola(), NumerPola()});
}

// ---- a single relationship claimed on several annexes ----

void WarnSingleRelationClaimedTwice(TPFEnum* AWybor, TZagrSPGrupa* AGrupa,
                                    std::initializer_list<TOstrzezenieJednegoStosunku> AKolejnosc) {
    // A null group gives no method, so the function then ends without a warning.
    IMetodaZagr* m = Metoda(AGrupa);
    if (!m)
        return;
    const bool a = m->CzescA();
    // Entries are judged one by one in the caller's order, and a failed condition skips only its
    // own entry. One choice field can therefore collect several warnings.
    for (const TOstrzezenieJednegoStosunku& o : AKolejnosc) {
        TPoleFormularza* second = nullptr;
        // Point 0 stands for the employment itself; other values are points of art. 13.
        if (o.punkt == 0) {
            TPIT36_IloscStosunkowPracy* ilosc = AGrupa->Ilosc();
            if (ilosc->Empty() || !ilosc->ZJednegoSP->Value())
                continue;
            second = SecondZGWithOneEmployment(AWybor, a);
            // Two annexes with one employment each are not enough for a warning; the costs must
            // also pass the limit. The search is done first, so without a second annex the costs
            // are not compared.
            if (!second || !EmploymentCostsExceedLimit(AGrupa->Wybory(), *AWybor->GlobalSettings(),
                                                       AGrupa->KosztyPoLimicie(), AGrupa->Bilety(),
                                                       AGrupa->Koszty()))
                continue;
        } else {
            // The result is used without a null test, so the caller may list only points for which
            // the method has a choice.
            TPIT36_IloscStosunkowPrawnych* wybor = m->WyborArt13(o.punkt);
            if (wybor->Empty() || !wybor->ZJednegoSP->Value())
                continue;
            second = SecondZGWithOneRelation(AWybor, o.punkt, a);
            // These are the summed costs before the cut. Two annexes with 60 each against a limit
            // of 100 give 120 and a warning; two with 50 each give exactly 100 and none.
            TPFKwotowe* costs = m->KosztyArt13(o.punkt);
            // A cost equal to the limit is within it.
            if (!second || !Pit36(AWybor) || !costs || costs->Empty() || wybor->ZWieluSP->Value() ||
                costs->Value().raw <= Limit(AWybor, kLimitJedenPodmiot))
                continue;
        }
        // Points at the second annex, where the repeated claim begins, and at the choice field
        // that carries the warning, also for the art. 13 entries.
        AWybor->AddErr(errLow, Msg(o.komunikat), {second->NumerPola(), AWybor->NumerPola()});
    }
}

} // namespace vimo
