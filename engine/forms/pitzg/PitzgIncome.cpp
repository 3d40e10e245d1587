// Part C.1 of PIT/ZG: the incomes of each source, the statutory cost limits and their checks.

#include "engine/core/RuleFieldHelpers.h"
#include "engine/forms/pitzg/PITZG.h"
#include "engine/forms/pitzg/PITZGMessages.h"
#include "engine/forms/pitzg/PitzgCommon.h"

#include <vector>

namespace vimo {

using namespace pitzg;

namespace {

// Captions shared by the sources and the totals: the incomes of part A take the first, those of
// part B the second and the foreign taxes the third, so an edit here changes all of those fields
// together.
constexpr const char16_t* kDochodArt27Ust8 = u"Dochód, o którym mowa w art. 27 ust. 8 ustawy";
constexpr const char16_t* kDochodArt27Ust9 = u"Dochód, o którym mowa w art. 27 ust. 9 i 9a ustawy";
constexpr const char16_t* kPodatekArt27Ust9 =
    u"Podatek zapłacony za granicą od dochodów, o których mowa w art. 27 ust. 9 i 9a ustawy";

// Collects the answers about employment costs for the shared helpers. The list is positional: the
// question about the number of employments, the one about commuting, then the two options of the
// first and the two of the second. Swapping two entries of the same type would still compile and
// mix up the answers. DodatkInf must already be set.
EmploymentCostsChoices Wybory(TPITZG_SPBezAutors50Proc* AGrupa) {
    TPITZG_KosztySPDodatkInf* d = AGrupa->DodatkInf;
    return {d->KosztySPIloscSP,
            d->KosztySPInfoDojazd,
            d->KosztySPIloscSP->ZJednegoSP,
            d->KosztySPIloscSP->ZWieluSP,
            d->KosztySPInfoDojazd->ZDojazdem,
            d->KosztySPInfoDojazd->BezDojazdu};
}

// Starts at the node itself and climbs through the parents, so it works for a field at any depth
// of part C.1. It gives null for a node outside it.
TDochodyZG_PIT36* CzescC1(const TFormNode* ANode) {
    for (const TFormNode* p = ANode; p; p = p->Parent())
        if (auto* c = dynamic_cast<TDochodyZG_PIT36*>(const_cast<TFormNode*>(p)))
            return c;
    return nullptr;
}

// The four amounts to which the 50 % cost rate applies, in the order of the form.
std::vector<TPFKwotowe*> Koszty50Proc(TDochodyZG_PIT36* AC1) {
    // The order matters to TDochodyZG_PIT36::CheckErrors: it compares the filled positions with
    // entries 0 and 1 to recognise the two employment amounts, and it puts its message on the last
    // filled one. A new position therefore belongs after those two.
    return {AC1->StosunekPracy->PITZG_ADochodSP->Grupa50->KosztySP50Proc,
            AC1->StosunekPracy->PITZG_BDochodSP->Grupa50->KosztySP50Proc,
            AC1->Prawa->PITZG_ADochodPrawa->PITZG_ppAKosztyPrawa50Proc,
            AC1->Prawa->PITZG_BDochodPrawa->PITZG_ppBKosztyPrawa50Proc};
}

// A 50 % cost position that is the only filled one of the four and exceeds the limit alone.
void SprawdzJedyneKoszty50Proc(TPFKwotowe* AField, int AKomunikat) {
    TDochodyZG_PIT36* c1 = CzescC1(AField);
    if (!c1 || AField->Empty())
        return;
    // A second filled position ends the check here. The sum is then tested by
    // TDochodyZG_PIT36::CheckErrors, which in turn does nothing with fewer than two filled
    // positions, so one excess does not get both messages.
    for (TPFKwotowe* k : Koszty50Proc(c1))
        if (k != AField && !k->Empty())
            return;
    // An amount equal to the limit passes. The message receives the limit as text and the number
    // of the field.
    if (AField->Value() > Limit(AField, kLimitKoszty50Proc))
        AField->AddErr(errLow, Komunikat(AKomunikat),
                       {LimitText(AField, kLimitKoszty50Proc), AField->NumerPola()});
}

// Wraps a text put together at run time, for a message whose wording depends on which fields are
// filled and so is not taken by number through Komunikat.
TUserMsg Tekst(std::u16string AText) {
    return TUserMsg{std::move(AText), {}};
}

} // namespace

// ---- employment ----

void TPITZG_KosztySPDodatkInf::InitializeChilds() {
    TFormNode::InitializeChilds();
    KosztySPIloscSP = CreateChild<TPITZG_IloscSP>();
    KosztySPInfoDojazd = CreateChild<TPITZG_InfoDojazd>();
    KosztySPDodatekZaRozlake = CreateChild<TPITZG_DodatekZaRozlake>();
}

// Passes itself to LimitEmploymentCosts together with the answers and the costs as entered. The
// entered amount and the amount after the limit are two separate fields of the group, and
// TPITZG_DochodSP::DoCalculate hands both on. Under a parent of another type only the base
// calculation runs.
void TPITZG_KosztySPKwPoLimicie::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (auto* grupa = dynamic_cast<TPITZG_SPBezAutors50Proc*>(Parent()))
        LimitEmploymentCosts(Wybory(grupa), *GlobalSettings(), this, grupa->KosztySPKw);
}

// For one part letter this defines InitializeChilds of three classes: the group without the 50 %
// costs, the group with them, and the income that owns both. Each creates the fields of its own
// letter and then aims the letterless pointers, such as DodatkInf, Grupa and Grupa50, at them. The
// calculations and checks of the base classes use only those pointers, so they are written once
// for both parts. A pointer left out here would stay unset for both letters.
#define VIMO_PITZG_SP_GROUP(L)                                                                       \
    void TPITZG_pp##L##SPBezAutors50Proc::InitializeChilds() {                                       \
        TPITZG_SPBezAutors50Proc::InitializeChilds();                                                \
        PrzychSP = CreateChild<TPITZG_pp##L##PrzychSP>(                                              \
            true,                                                                                    \
            u"Przychód - należności ze stosunku pracy, służbowego, spółdzielczego i z pracy " \
            u"nakładczej, a także zasiłki pieniężne z ubezpieczenia społecznego, wypłacone "  \
            u"przez zakład pracy");                                                                  \
        KosztySPKw = CreateChild<TPITZG_pp##L##KosztySPKw>(true, u"Koszty uzyskania przychodów");    \
        KosztySPKwPoLimicie = CreateChild<TPITZG_pp##L##KosztySPKwPoLimicie>();                      \
        PITZG_pp##L##KosztySPBezAutorskDodatkInf =                                                   \
            CreateChild<TPITZG_pp##L##KosztySPBezAutorskDodatkInf>(                                  \
                true, u"Informacje dotyczące kosztów uzyskania przychodów");                         \
        DodatkInf = PITZG_pp##L##KosztySPBezAutorskDodatkInf;                                        \
        KosztySPBilety = CreateChild<TPITZG_pp##L##KosztySPBilety>(                                  \
            true,                                                                                    \
            u"Wydatki (udokumentowane wyłącznie imiennymi biletami okresowymi) na dojazd do "      \
            u"zakładu lub zakładów pracy środkami transportu autobusowego, kolejowego, "         \
            u"promowego lub komunikacji miejskiej");                                                 \
        KosztySPAutorskie = CreateChild<TPITZG_pp##L##KosztySPAutorskie>(                            \
            true, u"Faktycznie poniesione koszty uzyskania przychodów (art. 22 ust. 9 pkt 3 "       \
                  u"ustawy) z tytułu korzystania przez twórców z praw autorskich i artystów "    \
                  u"wykonawców z praw pokrewnych, w rozumieniu odrębnych przepisów, lub "         \
                  u"rozporządzania przez nich tymi prawami");                                        \
    }                                                                                                \
    void TPITZG_pp##L##SPZAutors50Proc::InitializeChilds() {                                         \
        TPITZG_SPZAutors50Proc::InitializeChilds();                                                  \
        PrzychSP50ProcKoszty = CreateChild<TPITZG_pp##L##PrzychSP50ProcKoszty>(                      \
            true, u"Przychód, do którego stosuje się 50% koszty uzyskania przychodów na "        \
                  u"podstawie art. 22 ust. 9 pkt 3 ustawy - należności ze stosunku pracy");          \
        KosztySP50Proc = CreateChild<TPITZG_pp##L##KosztySP50Proc>(                                  \
            true, u"Koszty uzyskania przychodu, do których można zastosować odliczenie kosztów " \
                  u"uzyskania przychodów na podstawie art. 22 ust. 9 pkt 3 ustawy");                 \
    }                                                                                                \
    void TPITZG_##L##DochodSP::InitializeChilds() {                                                  \
        TPITZG_DochodSP::InitializeChilds();                                                         \
        PITZG_pp##L##SPBezAutors50Proc = CreateChild<TPITZG_pp##L##SPBezAutors50Proc>(               \
            true, u"Należności ze stosunku pracy, do których osoba NIE stosuje 50% kosztów "     \
                  u"uzyskania przychodów na podstawie art. 22 ust. 9 pkt 3 ustawy");                 \
        PITZG_pp##L##SPZAutors50Proc = CreateChild<TPITZG_pp##L##SPZAutors50Proc>(                   \
            true, u"Przychody, do których osoba stosuje 50% koszty uzyskania przychodów na "       \
                  u"podstawie art. 22 ust. 9 pkt 3 ustawy");                                         \
        Grupa = PITZG_pp##L##SPBezAutors50Proc;                                                      \
        Grupa50 = PITZG_pp##L##SPZAutors50Proc;                                                      \
    }
// With A the macro yields, among others, TPITZG_ADochodSP::InitializeChilds, and with B its twin.
// The captions are the same in both parts; the types and member names differ by the letter.
VIMO_PITZG_SP_GROUP(A)
VIMO_PITZG_SP_GROUP(B)
#undef VIMO_PITZG_SP_GROUP

void TPITZG_DochodSP::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    // Both groups are set at the end of InitializeChilds in the derived class. Until then there is
    // nothing to read and the income is left as it is.
    if (!Grupa || !Grupa50)
        return;
    // The list is positional and its order is easy to get wrong: the revenue, the entered costs,
    // the ticket costs and the costs after the limit come first, then the 50 % costs ahead of the
    // 50 % revenue, and last the authors' costs actually incurred, which sit in Grupa although
    // they concern authors' rights.
    NetIncomeWithGreaterDeduction(
        EmploymentIncomeFields{Grupa->PrzychSP, Grupa->KosztySPKw, Grupa->KosztySPBilety,
                               Grupa->KosztySPKwPoLimicie, Grupa50->KosztySP50Proc,
                               Grupa50->PrzychSP50ProcKoszty, Grupa->KosztySPAutorskie},
        this);
}

void TPITZG_DochodSP::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    if (!Grupa)
        return;
    const EmploymentCostsChoices wybory = Wybory(Grupa);
    CheckEmploymentCostsLimit(wybory, *GlobalSettings(), Grupa->KosztySPKw,
                              Grupa->KosztySPKwPoLimicie, Grupa->KosztySPBilety, Grupa->KosztySPKw);
    auto* sp = dynamic_cast<TPITZG_StosunekPracy*>(Parent());
    // Tax without income, for employment. The tax field belongs to the parent
    // TPITZG_StosunekPracy, shared by both incomes, so CzescB() is asked first to keep the part A
    // income from complaining about a tax that is not its own. The message goes to the revenue, a
    // field of the group, because the income itself is calculated.
    if (CzescB() && sp && CheckAllErrors() && Pit36(this) && Empty() &&
        !sp->PITZG_PodatekSP->Empty())
        Grupa->PrzychSP->AddErr(errLow, Komunikat(komunikat::NiePodanoDochoduAPodanoPodatek));
    TPITZG_KosztySPDodatkInf* d = Grupa->DodatkInf;
    // The two answers exclude each other: commuting from another place, and a separation allowance
    // that was paid. Each question is tested for being answered before its option is read, so an
    // open question raises nothing here. The message is placed on the commuting question only.
    if (!d->KosztySPInfoDojazd->Empty() && d->KosztySPInfoDojazd->ZDojazdem->Value() &&
        !d->KosztySPDodatekZaRozlake->Empty() &&
        d->KosztySPDodatekZaRozlake->BylWyplDodatekZaRozlake->Value())
        d->KosztySPInfoDojazd->AddErr(errHigh, Komunikat(komunikat::DojazdIDodatekZaRozlake));
    // The next three helpers each look at one question that goes with the entered costs: the
    // number of employments, commuting and the separation allowance. CheckAllErrors is read once
    // so that the three work with the same setting. The last one also gets the commuting option,
    // as the allowance question is tied to it.
    const bool all = CheckAllErrors();
    CheckEmploymentCountGiven(all, Grupa->KosztySPKw, d->KosztySPIloscSP);
    CheckCommutingInfoGiven(all, Grupa->KosztySPKw, d->KosztySPInfoDojazd);
    CheckSeparationAllowanceInfoGiven(all, Grupa->KosztySPKw, d->KosztySPDodatekZaRozlake,
                                      d->KosztySPInfoDojazd->ZDojazdem);
}

// The field compares itself with an amount in the sibling group, so it climbs two levels: the
// parent must be the 50 % group and the grandparent the income that owns both groups. If either is
// of another type the method ends early, and the check against the limit is skipped along with the
// comparison.
void TPITZG_KosztySP50Proc::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    auto* grupa50 = dynamic_cast<TPITZG_SPZAutors50Proc*>(Parent());
    auto* dochod = grupa50 ? dynamic_cast<TPITZG_DochodSP*>(grupa50->Parent()) : nullptr;
    if (!dochod)
        return;
    // The authors' costs actually incurred, kept in Grupa, and the 50 % costs of this field are
    // alternatives for the same income. The helper gets the income as its third argument.
    CheckCosts50ProcExclusive(dochod->Grupa->KosztySPAutorskie, this, dochod);
    SprawdzJedyneKoszty50Proc(this, komunikat::Limit50ProcJednaPozycjaSP);
}

// One half of the pairing of tax and income: the income is filled and the tax is not. The other
// half, tax without income, is checked on the side of the income. Dochod is linked by
// InitializeChilds of the source; with no link nothing is reported. The check runs only for PIT-36
// and only when CheckAllErrors() holds.
void TPITZG_PodatekZrodla::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    if (Dochod && CheckAllErrors() && Pit36(this) && Empty() && !Dochod->Empty())
        AddErr(errLow, Komunikat(komunikat::NiePodanoPodatku));
}

void TPITZG_StosunekPracy::InitializeChilds() {
    TFormNode::InitializeChilds();
    PITZG_ADochodSP = CreateChild<TPITZG_ADochodSP>(true, kDochodArt27Ust8);
    PITZG_BDochodSP = CreateChild<TPITZG_BDochodSP>(true, kDochodArt27Ust9);
    PITZG_PodatekSP = CreateChild<TPITZG_PodatekSP>(true, kPodatekArt27Ust9);
    // Only the part B income is linked, since the tax field concerns the incomes of art. 27 ust. 9
    // and 9a. The way back needs no pointer here: TPITZG_DochodSP::CheckErrors reaches the tax
    // through its parent.
    PITZG_PodatekSP->Dochod = PITZG_BDochodSP;
}

// ---- revenue less costs ----

void TPITZG_DochodZPary::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    // The derived classes set both pointers at the end of their InitializeChilds. A class that
    // forgot to would get no calculated income and no message about it.
    if (!Przychod || !Koszty)
        return;
    // An untouched source stays empty instead of showing 0, and the totals then skip it. It also
    // keeps Empty() meaningful for CheckErrors below, where it stands for neither revenue nor
    // costs having been entered.
    if (Przychod->Empty() && Koszty->Empty()) {
        SetEmpty(true);
        return;
    }
    // A loss is cut to zero: revenue of 1000 with costs of 1200 gives 0, not -200, so it cannot
    // lower the total of the other sources.
    SetValue(Max0(Przychod->Value(), Koszty->Value()));
}

void TPITZG_DochodZPary::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    // The other half of the check in TPITZG_PodatekZrodla: tax is given but neither revenue nor
    // costs are. Podatek is linked for part B incomes only, so in part A the first test ends it.
    // The message goes to the revenue, which is where the missing amount has to be entered.
    if (Podatek && CheckAllErrors() && Pit36(this) && Empty() && !Podatek->Empty())
        Przychod->AddErr(errLow, Komunikat(komunikat::NiePodanoDochoduAPodanoPodatek));
}

void TPITZG_ADochodDG::InitializeChilds() {
    TPITZG_DochodZPary::InitializeChilds();
    PITZG_ppAPrzychDG =
        CreateChild<TPITZG_ppAPrzychDG>(true, u"Przychód - pozarolnicza działalność gospodarcza");
    PITZG_ppAKosztyDG = CreateChild<TPITZG_ppAKosztyDG>(
        true, u"Koszty uzyskania przychodu - pozarolnicza działalność gospodarcza");
    // Aims the base class at the fields of this part. TPITZG_DochodZPary calculates and checks
    // through Przychod and Koszty alone, so a mix-up here would turn the subtraction round.
    Przychod = PITZG_ppAPrzychDG;
    Koszty = PITZG_ppAKosztyDG;
}

void TPITZG_BDochodDG::InitializeChilds() {
    TPITZG_DochodZPary::InitializeChilds();
    PITZG_ppBPrzychDG =
        CreateChild<TPITZG_ppBPrzychDG>(true, u"Przychód - pozarolnicza działalność gospodarcza");
    PITZG_ppBKosztyDG = CreateChild<TPITZG_ppBKosztyDG>(
        true, u"Koszty uzyskania przychodu - pozarolnicza działalność gospodarcza");
    PITZG_ppBPrzychDGObliczenie = CreateChild<TPITZG_ppBPrzychDGObliczenie>();
    PITZG_ppBKosztyDGObliczenie = CreateChild<TPITZG_ppBKosztyDGObliczenie>();
    // Unlike part A, the revenue and the costs here each have a companion node, created as a
    // sibling and handed over through Obliczenie. The companions must exist before these two lines
    // run.
    PITZG_ppBPrzychDG->Obliczenie = PITZG_ppBPrzychDGObliczenie;
    PITZG_ppBKosztyDG->Obliczenie = PITZG_ppBKosztyDGObliczenie;
    Przychod = PITZG_ppBPrzychDG;
    Koszty = PITZG_ppBKosztyDG;
}

void TPITZG_DG::InitializeChilds() {
    TFormNode::InitializeChilds();
    PITZG_ADochodDG = CreateChild<TPITZG_ADochodDG>(true, kDochodArt27Ust8);
    PITZG_BDochodDG = CreateChild<TPITZG_BDochodDG>(true, kDochodArt27Ust9);
    PITZG_BPodatekDG = CreateChild<TPITZG_BPodatekDG>(true, kPodatekArt27Ust9);
    // The link goes both ways because each side checks its own half: the income reports tax
    // without income through Podatek, the tax reports income without tax through Dochod. Dropping
    // one line would silence one of the two messages without any other sign.
    PITZG_BDochodDG->Podatek = PITZG_BPodatekDG;
    PITZG_BPodatekDG->Dochod = PITZG_BDochodDG;
}

// ---- personal activity of art. 13 ----

namespace {

// Picks the message for an unanswered number of relationships. Any point other than 5 and 7 falls
// through to the message of point 9, so a further point would need its own branch.
int BrakIlosci(int APunkt) {
    return APunkt == 5   ? komunikat::BrakIlosciStosunkowPkt5
           : APunkt == 7 ? komunikat::BrakIlosciStosunkowPkt7
                         : komunikat::BrakIlosciStosunkowPkt9;
}

// Picks the message for costs above the limit from the point of art. 13 and from one or several
// relationships. For example, point 7 with several gives KosztyKilkaPkt7. As above, anything but 5
// and 7 is treated as point 9.
int KosztyOgraniczone(int APunkt, bool AKilka) {
    if (APunkt == 5)
        return AKilka ? komunikat::KosztyKilkaPkt5 : komunikat::KosztyJedenPkt5;
    if (APunkt == 7)
        return AKilka ? komunikat::KosztyKilkaPkt7 : komunikat::KosztyJedenPkt7;
    return AKilka ? komunikat::KosztyKilkaPkt9 : komunikat::KosztyJedenPkt9;
}

// The option is read only after the question proves answered. An open question therefore counts as
// one relationship, and both the cap and the message of TPITZG_KosztyArt13 follow from that.
bool Kilka(TPITZG_IloscPodm* AWybor) {
    return !AWybor->Empty() && AWybor->ZKilkuStosunkowPrawnych->Value();
}

// An art. 13 cost capped by the limit its answer names: several relationships, or one (also
// when unanswered).
Amount Ograniczone(TPITZG_KosztyArt13* AKoszty) {
    const Amount cap =
        Limit(AKoszty, Kilka(AKoszty->Wybor) ? kLimitKilkaPodmiotow : kLimitJedenPodmiot);
    // With a cap of 1000, for instance, costs of 1200 count as 1000 and costs of 800 stay 800. The
    // entered field is not changed; only the sum uses the smaller amount. Wybor must be linked,
    // since Kilka reads it without a test.
    return AKoszty->Value() <= cap ? AKoszty->Value() : cap;
}

} // namespace

void TPITZG_KosztyArt13::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    if (Empty() || !Wybor)
        return;
    // The same answer selects both the limit and the wording, so the message names the limit that
    // Ograniczone applies to this amount in the sum.
    const bool kilka = Kilka(Wybor);
    const int32_t kind = kilka ? kLimitKilkaPodmiotow : kLimitJedenPodmiot;
    // Only information, as the entry may stay: the excess is left out when TPITZG_KosztyDzialOsob
    // adds up the costs. Costs equal to the limit raise nothing.
    if (Value() > Limit(this, kind))
        AddErr(errInfo, Komunikat(KosztyOgraniczone(Punkt, kilka)),
               {Value(), LimitText(this, kind)});
}

// Adds up the costs of personal activity. The amounts by point are children of the income, not of
// this field, so they are reached through the parent as siblings. Under another parent nothing is
// calculated.
void TPITZG_KosztyDzialOsob::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    auto* dochod = dynamic_cast<TPITZG_DochodDzialOsob*>(Parent());
    if (!dochod)
        return;
    if (!Wypelnione({dochod->Pkt2i4i6i8, dochod->Pkt5, dochod->Pkt7, dochod->Pkt9})) {
        SetEmpty(true);
        return;
    }
    // The costs of points 2, 4, 6 and 8 enter in full, as no limit applies to them here. Points 5,
    // 7 and 9 are each capped on their own, by their own answer. With 500 in the first field, 1200
    // in point 5 and a cap of 1000, the sum is 500 + 1000 = 1500, and an empty point adds nothing.
    Amount sum = dochod->Pkt2i4i6i8->Empty() ? Amount() : dochod->Pkt2i4i6i8->Value();
    for (TPITZG_KosztyArt13* k : {dochod->Pkt5, dochod->Pkt7, dochod->Pkt9})
        if (!k->Empty())
            sum = sum + Ograniczone(k);
    SetValue(sum);
}

// Works as the revenue and costs pair of the other sources does, but Koszty is itself a calculated
// field here. The caps of art. 13 reach the income only through it, so a changed cost shows in the
// income once Koszty has been recalculated.
void TPITZG_DochodDzialOsob::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!Przychod || !Koszty)
        return;
    if (Przychod->Empty() && Koszty->Empty()) {
        SetEmpty(true);
        return;
    }
    SetValue(Max0(Przychod->Value(), Koszty->Value()));
}

void TPITZG_DochodDzialOsob::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    // Empty() holds here when neither the revenue nor the summed costs are filled. As with the
    // other sources, only the part B income has Podatek linked.
    if (Podatek && CheckAllErrors() && Pit36(this) && Empty() && !Podatek->Empty())
        Przychod->AddErr(errLow, Komunikat(komunikat::NiePodanoDochoduAPodanoPodatek));
}

// For one part letter this builds the fields of an art. 13 income. The arrays wybory, kwoty and
// punkty run in parallel: index 0 is point 5, 1 is point 7 and 2 is point 9, so their order must
// agree. In each round the question is created before the amount, then the two are linked both
// ways: the amount learns its question and point, the question its amount and the number of the
// message for a missing answer. The costs of points 2, 4, 6 and 8 have no question and stay
// outside the loop.
#define VIMO_PITZG_ART13(L)                                                                             \
    void TPITZG_##L##DochodDzialOsob::InitializeChilds() {                                              \
        TPITZG_DochodDzialOsob::InitializeChilds();                                                     \
        const std::u16string koszty =                                                                   \
            u"Koszty uzyskania przychodu z zagranicy z tytułu źródeł przychodów wymienionych w "   \
            u"art. 13 pkt ";                                                                            \
        const std::u16string ilosc = u"Ilość podmiotów dotyczących kosztów uzyskania przychodu "   \
                                     u"z tytułu źródeł przychodów wymienionych w art. 13 pkt ";         \
        PITZG_pp##L##PrzychDzialOsob = CreateChild<TKwota2Nieujemna>(                                   \
            true, u"Przychód - działalność wykonywana osobiście, o której mowa w art. 13 ustawy");      \
        PITZG_pp##L##KosztyDzialOsob = CreateChild<TPITZG_pp##L##KosztyDzialOsob>(                      \
            true, u"Koszty uzyskania przychodu - działalność wykonywana osobiście, o której mowa " \
                  u"w art. 13 ustawy");                                                                 \
        TPITZG_IloscPodm** wybory[] = {&PITZG_pp##L##KosztyDzialOsob_Art13Pkt5IloscPodm,                \
                                       &PITZG_pp##L##KosztyDzialOsob_Art13Pkt7IloscPodm,                \
                                       &PITZG_pp##L##KosztyDzialOsob_Art13Pkt9IloscPodm};               \
        TPITZG_KosztyArt13** kwoty[] = {&PITZG_pp##L##KosztyDzialOsob_Art13Pkt5Kw,                      \
                                        &PITZG_pp##L##KosztyDzialOsob_Art13Pkt7Kw,                      \
                                        &PITZG_pp##L##KosztyDzialOsob_Art13Pkt9Kw};                     \
        const int punkty[] = {5, 7, 9};                                                                 \
        for (int i = 0; i < 3; ++i) {                                                                   \
            const std::u16string pkt = IntToText(punkty[i]) + u" ustawy";                               \
            *wybory[i] = CreateChild<TPITZG_IloscPodm>(true, ilosc + pkt);                              \
            *kwoty[i] = CreateChild<TPITZG_KosztyArt13>(true, koszty + pkt);                            \
            (*kwoty[i])->Wybor = *wybory[i];                                                            \
            (*kwoty[i])->Punkt = punkty[i];                                                             \
            (*wybory[i])->Koszty = *kwoty[i];                                                           \
            (*wybory[i])->BrakOdpowiedzi = BrakIlosci(punkty[i]);                                       \
        }                                                                                               \
        PITZG_pp##L##KosztyDzialOsob_Art13Pkt2i4i6i8Kw =                                                \
            CreateChild<TKwota2Nieujemna>(true, koszty + u"2, 4, 6 i 8 ustawy");                        \
        Przychod = PITZG_pp##L##PrzychDzialOsob;                                                        \
        Koszty = PITZG_pp##L##KosztyDzialOsob;                                                          \
        Pkt5 = PITZG_pp##L##KosztyDzialOsob_Art13Pkt5Kw;                                                \
        Pkt7 = PITZG_pp##L##KosztyDzialOsob_Art13Pkt7Kw;                                                \
        Pkt9 = PITZG_pp##L##KosztyDzialOsob_Art13Pkt9Kw;                                                \
        Pkt2i4i6i8 = PITZG_pp##L##KosztyDzialOsob_Art13Pkt2i4i6i8Kw;                                    \
    }
// Each expansion defines one method, TPITZG_ADochodDzialOsob::InitializeChilds for A and its part
// B twin for B. The shared base then works through Pkt5, Pkt7, Pkt9 and Pkt2i4i6i8 without knowing
// the letter.
VIMO_PITZG_ART13(A)
VIMO_PITZG_ART13(B)
#undef VIMO_PITZG_ART13

void TPITZG_DzialOsob::InitializeChilds() {
    TFormNode::InitializeChilds();
    PITZG_ADochodDzialOsob = CreateChild<TPITZG_ADochodDzialOsob>(true, kDochodArt27Ust8);
    PITZG_BDochodDzialOsob = CreateChild<TPITZG_BDochodDzialOsob>(true, kDochodArt27Ust9);
    PITZG_BPodatekDzialOsob = CreateChild<TPITZG_BPodatekDzialOsob>(true, kPodatekArt27Ust9);
    // Both directions are needed again, one for each half of the tax and income check. The part A
    // income is left unlinked, so its Podatek test ends at once.
    PITZG_BDochodDzialOsob->Podatek = PITZG_BPodatekDzialOsob;
    PITZG_BPodatekDzialOsob->Dochod = PITZG_BDochodDzialOsob;
}

// ---- rental ----

void TPITZG_ADochodNajem::InitializeChilds() {
    TPITZG_DochodZPary::InitializeChilds();
    PITZG_ppAPrzychNajem = CreateChild<TKwota2Nieujemna>(true, u"Przychód - najem lub dzierżawa");
    PITZG_ppAKosztyNajem =
        CreateChild<TKwota2Nieujemna>(true, u"Koszty uzyskania przychodu - najem lub dzierżawa");
    // The rental fields are plain amounts without rules of their own; the subtraction and the
    // checks come from TPITZG_DochodZPary through these two pointers.
    Przychod = PITZG_ppAPrzychNajem;
    Koszty = PITZG_ppAKosztyNajem;
}

void TPITZG_BDochodNajem::InitializeChilds() {
    TPITZG_DochodZPary::InitializeChilds();
    PITZG_ppBPrzychNajem = CreateChild<TKwota2Nieujemna>(true, u"Przychód - najem lub dzierżawa");
    PITZG_ppBKosztyNajem =
        CreateChild<TKwota2Nieujemna>(true, u"Koszty uzyskania przychodu - najem lub dzierżawa");
    Przychod = PITZG_ppBPrzychNajem;
    Koszty = PITZG_ppBKosztyNajem;
}

void TPITZG_Najem::InitializeChilds() {
    TFormNode::InitializeChilds();
    PITZG_ADochodNajem = CreateChild<TPITZG_ADochodNajem>(true, kDochodArt27Ust8);
    PITZG_BDochodNajem = CreateChild<TPITZG_BDochodNajem>(true, kDochodArt27Ust9);
    PITZG_BPodatekNajem = CreateChild<TPITZG_BPodatekNajem>(true, kPodatekArt27Ust9);
    // Same two-way link as for business activity: without it neither a missing tax nor a missing
    // income of part B would be reported for rental.
    PITZG_BDochodNajem->Podatek = PITZG_BPodatekNajem;
    PITZG_BPodatekNajem->Dochod = PITZG_BDochodNajem;
}

// ---- authors' rights ----

void TPITZG_KosztyPrawa50Proc::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    // Covers the case where this is the only filled 50 % position; the message differs from the
    // employment one only by its number.
    SprawdzJedyneKoszty50Proc(this, komunikat::Limit50ProcJednaPozycjaPrawa);
}

// The part B costs are built on TPITZG_ZUlgaAbolicyjna, because they also carry an "of which"
// amount for the relief, so the limit check of the part A class is not inherited and is called
// again here.
void TPITZG_ppBKosztyPrawa50Proc::CheckErrors() {
    TPITZG_ZUlgaAbolicyjna::CheckErrors();
    SprawdzJedyneKoszty50Proc(this, komunikat::Limit50ProcJednaPozycjaPrawa);
}

// Gives an amount a child, WTym, for the part of it that counts towards the relief of art. 27g.
// Zrodlo points back from the child to this amount, which the child copies from and is compared
// with. The word template is needed because the type of this depends on TSub.
template <class TSub> void TPITZG_ZUlgaAbolicyjna<TSub>::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    WTym = this->template CreateChild<TSub>();
    WTym->Zrodlo = this;
}

// Uses WTym without a test, so it may be called only after InitializeChilds has created the child.
template <class TSub> void TPITZG_ZUlgaAbolicyjna<TSub>::UstawCaptionWTym(std::u16string ACaption) {
    WTym->SetCaption(std::move(ACaption));
}

void TPITZG_BPodatekPrawa::InitializeChilds() {
    TPITZG_PodatekZrodla::InitializeChilds();
    PITZG_BPodatekPrawaWTymDoUlgiAbolicyjn = CreateChild<TPITZG_BPodatekPrawaWTymDoUlgiAbolicyjn>(
        true, u"Kwota podatku od dochodu umożliwiającego obliczenie ulgi, o której mowa w art. "
              u"27g ustawy");
    // The tax is built on TPITZG_PodatekZrodla rather than on the template above, so the same pair
    // of amount and part is put together by hand. Without Zrodlo the part would be neither copied
    // nor checked.
    PITZG_BPodatekPrawaWTymDoUlgiAbolicyjn->Zrodlo = this;
}

namespace {

// Finds the tick box from any node of the annex by going up to TPITZG and down again to the
// authors' rights. Outside an annex it gives null, while inside one PIT36 and Prawa must already
// be created.
TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn* CalyDochod(const TFormNode* ANode) {
    auto* annex = const_cast<TFormNode*>(ANode)->FindParent<TPITZG>();
    return annex ? annex->PIT36->Prawa->PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn
                 : nullptr;
}

} // namespace

void TPITZG_WTymDoUlgiAbolicyjn::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn* caly = CalyDochod(this);
    if (!caly || !Zrodlo)
        return;
    if (caly->Zaznaczone()) {
        // With the box ticked the whole amount counts, so the part mirrors its source: 2000 there
        // gives 2000 here, and an empty source makes this field empty too. Marking it as a result
        // field shows that the amount is now derived and not typed in.
        SetNullableValue(Zrodlo->NullableValue());
        SetIsResultField(true);
        return;
    }
    // A copy made while the box was ticked goes; the user's own amount stays.
    if (LastUpdateBy() == lubCalculations)
        SetEmpty(true);
    SetIsResultField(false);
}

// The part cannot be larger than the whole. An empty source counts as 0, so 50 entered here with
// nothing in the source is reported, while an empty part is accepted with any source. The message
// names both fields by their numbers.
void TPITZG_WTymDoUlgiAbolicyjn::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    if (Zrodlo && !Empty() && Value() > (Zrodlo->Empty() ? Amount() : Zrodlo->Value()))
        AddErr(errMid, Komunikat(komunikat::KwotaWyzszaOdZrodla),
               {NumerPola(), Zrodlo->NumerPola()});
}

// Keeps three boxes in step: the parent and its two children, one shown with the income and one
// with the tax. It runs after either child has changed and carries that child's state, including
// the empty one, to the parent and to the other child. Ticking the income box while the parent is
// empty ticks the parent first and then the tax box.
void TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_dochod::Uzgodnij() {
    auto* parent = dynamic_cast<TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn*>(Parent());
    if (!parent)
        return;
    const bool empty = Empty();
    const bool value = !empty && GetValue();
    // The base setters are called by their qualified names to bypass the overrides below. A plain
    // call on the sibling could enter its own Uzgodnij and start the exchange again from the other
    // side.
    auto take = [empty, value](TPFLogiczne* AOther) {
        if (empty)
            AOther->TPFLogiczne::SetEmpty(true);
        else
            AOther->TPFLogiczne::SetValue(value);
    };
    // The parent serves as the record of the agreed state: when it already matches, the sibling is
    // left alone. Values are compared only when this box is not empty.
    if (parent->Empty() != empty || (!empty && parent->GetValue() != value)) {
        take(parent);
        // The method serves both children, so the one that is not this box has to be found by
        // comparing pointers.
        TPFLogiczne* other =
            this == parent->PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_dochod
                ? static_cast<TPFLogiczne*>(
                      parent->PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_podatek)
                : parent->PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_dochod;
        take(other);
    }
}

// The base setter must come first, because Uzgodnij reads the new state back from this box and
// would otherwise spread the old one.
void TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_dochod::SetValue(bool Value) {
    TPFLogiczne::SetValue(Value);
    Uzgodnij();
}

// Clearing has to be spread as well, or one box would stay ticked after its twin was emptied. The
// order is the same as in SetValue.
void TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_dochod::SetEmpty(bool Value) {
    TPFLogiczne::SetEmpty(Value);
    Uzgodnij();
}

void TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn::InitializeChilds() {
    TPFLogiczne::InitializeChilds();
    // Both child boxes take the caption the parent has at this moment, so the parent's caption
    // must be set before its children are created.
    PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_dochod =
        CreateChild<TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_dochod>(true, Caption());
    PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_podatek =
        CreateChild<TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn_podatek>(true,
                                                                                    Caption());
}

// An empty box counts as not ticked, and its value is not read.
bool TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn::Zaznaczone() {
    return !Empty() && GetValue();
}

void TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn::DoCalculate() {
    TPFLogiczne::DoCalculate();
    // While the box is ticked there is nothing to do here: each part sets its own result mark when
    // it copies its source in TPITZG_WTymDoUlgiAbolicyjn::DoCalculate.
    if (Zaznaczone())
        return;
    auto* prawa = dynamic_cast<TPITZG_Prawa*>(Parent());
    if (!prawa)
        return;
    TPITZG_BDochodPrawa* b = prawa->PITZG_BDochodPrawa;
    // Unticked, the parts of the four amounts and of the tax all become the user's own fields
    // again. Only the mark is removed here; whether an amount is cleared is decided by the
    // calculation of each part. A further amount with such a part would have to be added to this
    // list.
    b->PITZG_ppBPrzychPrawa->WTym->SetIsResultField(false);
    b->PITZG_ppBKosztyPrawa->WTym->SetIsResultField(false);
    b->PITZG_ppBPrzychPrawa50ProcKoszty->WTym->SetIsResultField(false);
    b->PITZG_ppBKosztyPrawa50Proc->WTym->SetIsResultField(false);
    prawa->PITZG_BPodatekPrawa->PITZG_BPodatekPrawaWTymDoUlgiAbolicyjn->SetIsResultField(false);
}

// Income from authors' rights pools both kinds of revenue and both kinds of costs before
// subtracting, so an excess of costs in one kind lowers the other. Revenue of 1000 with costs of
// 1500, and 2000 with 1000 at the 50 % rate, give 3000 - 2500 = 500. Taken separately they would
// give 0 + 1000. The result is not below zero, and it is empty when all four fields are.
void TPITZG_DochodPrawa::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    // Przychod stands for all four pointers, which the derived classes set together at the end of
    // InitializeChilds. They must stay together, since Wypelnione reads each of them without a
    // test for null.
    if (!Przychod)
        return;
    if (!Wypelnione({Przychod, Koszty, Przychod50, Koszty50})) {
        SetEmpty(true);
        return;
    }
    const Amount revenue = Suma({Przychod, Przychod50}).value_or(Amount());
    const Amount costs = Suma({Koszty, Koszty50}).value_or(Amount());
    SetValue(Max0(revenue, costs));
}

void TPITZG_ADochodPrawa::InitializeChilds() {
    TPITZG_DochodPrawa::InitializeChilds();
    PITZG_ppAPrzychPrawa = CreateChild<TKwota2Nieujemna>(
        true, u"Przychód - prawa autorskie i inne prawa, o których mowa w art. 18 ustawy");
    // Created without a caption, as the caption quotes the number of the revenue field and is
    // filled in on the next line. The revenue must therefore be created first.
    PITZG_ppAKosztyPrawa = CreateChild<TKwota2Nieujemna>();
    PITZG_ppAKosztyPrawa->SetCaption(FormatText(u"Koszty uzyskania przychodu z poz.%s",
                                                TFormatArgs{PITZG_ppAPrzychPrawa->NumerPola()}));
    PITZG_ppAPrzychPrawa50ProcKoszty = CreateChild<TKwota2Nieujemna>(
        true, u"Przychód z tytułu praw autorskich i innych praw, do którego osoba stosuje 50% "
              u"koszty uzyskania przychodów na podstawie art. 22 ust. 9 pkt 1-3 ustawy");
    PITZG_ppAKosztyPrawa50Proc = CreateChild<TPITZG_KosztyPrawa50Proc>(
        true, u"Koszty uzyskania przychodu, do którego osoba stosuje 50% koszty uzyskania "
              u"przychodów na podstawie art. 22 ust. 9 pkt 1-3 ustawy");
    Przychod = PITZG_ppAPrzychPrawa;
    Koszty = PITZG_ppAKosztyPrawa;
    Przychod50 = PITZG_ppAPrzychPrawa50ProcKoszty;
    Koszty50 = PITZG_ppAKosztyPrawa50Proc;
}

void TPITZG_BDochodPrawa::InitializeChilds() {
    TPITZG_DochodPrawa::InitializeChilds();
    PITZG_ppBPrzychPrawa = CreateChild<TPITZG_ppBPrzychPrawa>(
        true, u"Przychód - prawa autorskie i inne prawa, o których mowa w art. 18 ustawy");
    // Each of the four part B amounts brings its own child for the relief, and the child gets its
    // wording here because the template that creates it knows no captions.
    PITZG_ppBPrzychPrawa->UstawCaptionWTym(
        u"Kwota przychodu (dot. praw autorskich i innych praw, o których mowa w art. 18 ustawy) "
        u"umożliwiająca obliczenie ulgi, o której mowa w art. 27g ustawy");
    PITZG_ppBKosztyPrawa = CreateChild<TPITZG_ppBKosztyPrawa>();
    PITZG_ppBKosztyPrawa->SetCaption(FormatText(u"Koszty uzyskania przychodu z poz. %s",
                                                TFormatArgs{PITZG_ppBPrzychPrawa->NumerPola()}));
    PITZG_ppBKosztyPrawa->UstawCaptionWTym(
        u"Kwota kosztów (dot. praw autorskich i innych praw, o których mowa w art. 18 ustawy) "
        u"umożliwiająca obliczenie ulgi, o której mowa w art. 27g ustawy");
    PITZG_ppBPrzychPrawa50ProcKoszty = CreateChild<TPITZG_ppBPrzychPrawa50ProcKoszty>(
        true, u"Przychód z tytułu praw autorskich i innych praw, do którego osoba stosuje 50% "
              u"koszty uzyskania przychodów na podstawie art. 22 ust. 9 pkt 1-3 ustawy");
    PITZG_ppBPrzychPrawa50ProcKoszty->UstawCaptionWTym(
        u"Kwota przychodu (dot. praw autorskich i innych praw, do których osoba stosuje 50% "
        u"koszty uzyskania przychodów na podstawie art. 22 ust. 9 pkt 1-3 ustawy) umożliwiająca "
        u"obliczenie ulgi, o której mowa w art. 27g ustawy");
    PITZG_ppBKosztyPrawa50Proc = CreateChild<TPITZG_ppBKosztyPrawa50Proc>(
        true, u"Koszty uzyskania przychodu, do którego osoba stosuje 50% koszty uzyskania "
              u"przychodów na podstawie art. 22 ust. 9 pkt 1-3 ustawy");
    PITZG_ppBKosztyPrawa50Proc->UstawCaptionWTym(
        u"Kwota kosztów (dot. praw autorskich i innych praw, do których osoba stosuje 50% koszty "
        u"uzyskania przychodów na podstawie art. 22 ust. 9 pkt 1-3 ustawy) umożliwiająca "
        u"obliczenie ulgi, o której mowa w art. 27g ustawy");
    // The base calculation uses the full amounts. The parts for the relief hang below them as WTym
    // and do not enter the income, so nothing is counted twice.
    Przychod = PITZG_ppBPrzychPrawa;
    Koszty = PITZG_ppBKosztyPrawa;
    Przychod50 = PITZG_ppBPrzychPrawa50ProcKoszty;
    Koszty50 = PITZG_ppBKosztyPrawa50Proc;
}

void TPITZG_BDochodPrawa::CheckErrors() {
    TPITZG_DochodPrawa::CheckErrors();
    auto* prawa = dynamic_cast<TPITZG_Prawa*>(Parent());
    // Same half of the check as in the other sources, but the tax is found through the parent, as
    // no Podatek pointer is linked for authors' rights.
    if (prawa && CheckAllErrors() && Pit36(this) && Empty() && !prawa->PITZG_BPodatekPrawa->Empty())
        Przychod->AddErr(errLow, Komunikat(komunikat::NiePodanoDochoduAPodanoPodatek));
}

void TPITZG_Prawa::InitializeChilds() {
    TFormNode::InitializeChilds();
    PITZG_ADochodPrawa = CreateChild<TPITZG_ADochodPrawa>(true, kDochodArt27Ust8);
    PITZG_BDochodPrawa = CreateChild<TPITZG_BDochodPrawa>(true, kDochodArt27Ust9);
    PITZG_BPodatekPrawa = CreateChild<TPITZG_BPodatekPrawa>(true, kPodatekArt27Ust9);
    // A link in one direction is enough here: the tax needs Dochod to report a missing tax, while
    // the income reaches the tax through its parent in CheckErrors.
    PITZG_BPodatekPrawa->Dochod = PITZG_BDochodPrawa;
    PITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn =
        CreateChild<TPITZG_BCalyDochIPodatZPrawaUmozliwObliczUlgiAbolicyjn>(
            true, u"Cały dochód i podatek zapłacony za granicą z tego tytułu umożliwia obliczenie "
                  u"ulgi, o której mowa w art. 27g ustawy");
}

// ---- other sources and foreign pensions ----

void TPITZG_ADochodInneZrodlaIEmer::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    PITZG_pp1APrzychEmer =
        CreateChild<TKwota2Nieujemna>(true, u"Emerytury - renty zagraniczne - przychód");
    // Rows 4 and 5 are the revenue and costs of selling things, rows 6 and 7 those of the
    // remaining sources. Row 1, the pensions, has no costs field. DoCalculate depends on this
    // pairing.
    PITZG_pp4AInneZrodla = CreateChild<TKwota2Nieujemna>(
        true,
        u"Odpłatne zbycie rzeczy określonych w art. 10 ust. 1 pkt 8 lit. d ustawy - przychód");
    PITZG_pp5AInneZrodla = CreateChild<TKwota2Nieujemna>(
        true, u"Odpłatne zbycie rzeczy określonych w art. 10 ust. 1 pkt 8 lit. d ustawy - koszty "
              u"uzyskania przychodu");
    PITZG_pp6AInneZrodla = CreateChild<TKwota2Nieujemna>(true, u"Pozostałe inne źródła - przychód");
    PITZG_pp7AInneZrodla =
        CreateChild<TKwota2Nieujemna>(true, u"Pozostałe inne źródła - koszty uzyskania przychodu");
}

// A loss of one row does not reduce the others.
void TPITZG_ADochodInneZrodlaIEmer::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!Wypelnione({PITZG_pp1APrzychEmer, PITZG_pp4AInneZrodla, PITZG_pp5AInneZrodla,
                     PITZG_pp6AInneZrodla, PITZG_pp7AInneZrodla})) {
        SetEmpty(true);
        return;
    }
    auto v = [](TPFKwotowe* AField) { return Wartosc(AField).value_or(Amount()); };
    // With a pension of 500, a sale of 300 at costs of 400 and other revenue of 1000 at costs of
    // 200, the income is 500 + 0 + 800 = 1300. The loss of 100 on the sale is dropped. This
    // differs from authors' rights, where costs are pooled.
    SetValue(v(PITZG_pp1APrzychEmer) + Max0(v(PITZG_pp4AInneZrodla), v(PITZG_pp5AInneZrodla)) +
             Max0(v(PITZG_pp6AInneZrodla), v(PITZG_pp7AInneZrodla)));
}

void TPITZG_BDochodInneZrodlaIEmer::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    PITZG_pp1BPrzychEmer = CreateChild<TKwota2Nieujemna>(
        true, u"Emerytury - renty zagraniczne nieubruttowione stosownie do art. 55 ust. 6 ustawy "
              u"(prawo do emer. - renty i obowiązek podatkowy istniały w dniu 1 stycznia 1992 r. "
              u"lub po tym dniu) (wybierz właściwe podpole)");
    PITZG_pp2BPrzychEmer = CreateChild<TKwota2Nieujemna>(
        true, u"Emerytury - renty zagraniczne, do których nie stosuje się art. 55 ust. 6 ustawy "
              u"(prawo do emer. - renty i obowiązek podatkowy istniały przed dniem 1 stycznia "
              u"1992 r.) (wybierz właściwe podpole)");
    // The numbering is shifted against part A: two pension rows come first, so the sale takes rows
    // 5 and 6 and the remaining sources rows 7 and 8. Copying a pairing from part A by number
    // would join costs of one kind with revenue of another.
    PITZG_pp5BInneZrodla = CreateChild<TKwota2Nieujemna>(
        true,
        u"Odpłatne zbycie rzeczy określonych w art. 10 ust. 1 pkt 8 lit. d ustawy - przychód");
    PITZG_pp6BInneZrodla = CreateChild<TKwota2Nieujemna>(
        true, u"Odpłatne zbycie rzeczy określonych w art. 10 ust. 1 pkt 8 lit. d ustawy - koszty "
              u"uzyskania przychodu");
    PITZG_pp7BInneZrodla = CreateChild<TKwota2Nieujemna>(true, u"Pozostałe inne źródła - przychód");
    PITZG_pp8BInneZrodla =
        CreateChild<TKwota2Nieujemna>(true, u"Pozostałe inne źródła - koszty uzyskania przychodu");
}

void TPITZG_BDochodInneZrodlaIEmer::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    if (!Wypelnione({PITZG_pp1BPrzychEmer, PITZG_pp2BPrzychEmer, PITZG_pp5BInneZrodla,
                     PITZG_pp6BInneZrodla, PITZG_pp7BInneZrodla, PITZG_pp8BInneZrodla})) {
        SetEmpty(true);
        return;
    }
    auto v = [](TPFKwotowe* AField) { return Wartosc(AField).value_or(Amount()); };
    // Both pension rows count in full and each of the two pairs is cut at zero on its own.
    // Pensions of 100 and 200, a sale of 50 at costs of 80 and other revenue of 400 at costs of
    // 150 give 100 + 200 + 0 + 250 = 550.
    SetValue(v(PITZG_pp1BPrzychEmer) + v(PITZG_pp2BPrzychEmer) +
             Max0(v(PITZG_pp5BInneZrodla), v(PITZG_pp6BInneZrodla)) +
             Max0(v(PITZG_pp7BInneZrodla), v(PITZG_pp8BInneZrodla)));
}

void TPITZG_PodatekInneZrodlaIEmer::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    PITZG_pp1PodatekEmerytury = CreateChild<TKwota2Nieujemna>(
        true, u"Emerytury - renty zagraniczne - podatek zapłacony za granicą od dochodów, o "
              u"których mowa w art. 27 ust. 9 i 9a ustawy");
    PITZG_pp2PodatekOdplatneZbycie = CreateChild<TKwota2Nieujemna>(
        true, u"Odpłatne zbycie rzeczy określonych w art. 10 ust. 1 pkt 8 lit. d ustawy - "
              u"podatek zapłacony za granicą od dochodów, o których mowa w art. 27 ust. 9 i 9a "
              u"ustawy");
    PITZG_pp3PodatekInneZrodla = CreateChild<TKwota2Nieujemna>(
        true, u"Pozostałe inne źródła - podatek zapłacony za granicą od dochodów, o których "
              u"mowa w art. 27 ust. 9 i 9a ustawy");
}

void TPITZG_PodatekInneZrodlaIEmer::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    // Suma gives no value when the three taxes are all empty, and the nullable setter passes that
    // on, so the field stays empty instead of showing 0. One filled tax is enough for a value.
    SetNullableValue(Suma(
        {PITZG_pp1PodatekEmerytury, PITZG_pp2PodatekOdplatneZbycie, PITZG_pp3PodatekInneZrodla}));
}

// Each tax goes with its rows of part B, and each row with its tax.
void TPITZG_PodatekInneZrodlaIEmer::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    auto* inne = dynamic_cast<TPITZG_InneZrodlaIEmer*>(Parent());
    // The rows are compared with part B of the same source, which is a sibling and is found
    // through the parent. Outside PIT-36, or when CheckAllErrors() does not hold, nothing is
    // compared.
    if (!inne || !CheckAllErrors() || !Pit36(this))
        return;
    TPITZG_BDochodInneZrodlaIEmer* b = inne->PITZG_BDochodInneZrodlaIEmer;
    // Each line joins a tax with two rows of part B. For pensions both rows are revenue; for the
    // other two lines the first is revenue and the second its costs.
    const struct {
        TKwota2Nieujemna* podatek;
        TKwota2Nieujemna* pierwszy;
        TKwota2Nieujemna* drugi;
    } wiersze[] = {
        {PITZG_pp1PodatekEmerytury, b->PITZG_pp1BPrzychEmer, b->PITZG_pp2BPrzychEmer},
        {PITZG_pp2PodatekOdplatneZbycie, b->PITZG_pp5BInneZrodla, b->PITZG_pp6BInneZrodla},
        {PITZG_pp3PodatekInneZrodla, b->PITZG_pp7BInneZrodla, b->PITZG_pp8BInneZrodla}};
    for (const auto& w : wiersze) {
        // The entered rows are tested, not the calculated income, so costs alone already call for
        // a tax. This also lets one kind be reported when another is complete: with a pension and
        // its tax given and a sale entered without tax, only the sale's tax gets the message.
        const bool dochod = Wypelnione({w.pierwszy, w.drugi});
        if (w.podatek->Empty() && dochod)
            w.podatek->AddErr(errLow, Komunikat(komunikat::NiePodanoPodatku));
        // The missing income is reported on the first row of the pair. This test and the one above
        // exclude each other, so a line gives at most one message.
        if (!w.podatek->Empty() && !dochod)
            w.pierwszy->AddErr(errLow, Komunikat(komunikat::NiePodanoDochoduAPodanoPodatek));
    }
}

void TPITZG_InneZrodlaIEmer::InitializeChilds() {
    TFormNode::InitializeChilds();
    PITZG_ADochodInneZrodlaIEmer =
        CreateChild<TPITZG_ADochodInneZrodlaIEmer>(true, kDochodArt27Ust8);
    PITZG_BDochodInneZrodlaIEmer =
        CreateChild<TPITZG_BDochodInneZrodlaIEmer>(true, kDochodArt27Ust9);
    // No Dochod or Podatek is linked, because the tax checks its rows one by one and finds part B
    // through this node.
    PITZG_PodatekInneZrodlaIEmer =
        CreateChild<TPITZG_PodatekInneZrodlaIEmer>(true, kPodatekArt27Ust9);
}

// ---- totals and the group check of the 50 % costs ----

void TPITZG_SumaPozycji::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    // Starts without a value, so a total over only empty parts stays empty, while one filled part
    // makes it a number. Empty 0-value parts are told apart this way too: an entry that holds 0
    // yields a total of 0.
    std::optional<Amount> sum;
    for (TPFKwotowe* p : Skladniki)
        if (auto v = Wartosc(p))
            sum = sum.value_or(Amount()) + *v;
    SetNullableValue(sum);
}

void TDochodyZG_PIT36::InitializeChilds() {
    TFormNode::InitializeChilds();
    StosunekPracy = CreateChild<TPITZG_StosunekPracy>(
        true, u"Należności ze stosunku: pracy, służbowego, spółdzielczego i z pracy nakładczej, a "
              u"także zasiłki pieniężne z ubezpieczenia społecznego, wypłacone przez zakład pracy");
    DG = CreateChild<TPITZG_DG>(true, u"Pozarolnicza działalność gospodarcza");
    DzialOsob = CreateChild<TPITZG_DzialOsob>(
        true, u"Działalność wykonywana osobiście, o której mowa w art. 13 ustawy (w tym umowy o "
              u"dzieło i zlecenia)");
    Najem = CreateChild<TPITZG_Najem>(true, u"Najem lub dzierżawa");
    Prawa = CreateChild<TPITZG_Prawa>(
        true, u"Prawa autorskie i inne prawa, o których mowa w art. 18 ustawy");
    // The caption lists the captions of the five sources above, so those must be created first,
    // and a renamed source changes this text by itself.
    InneZrodla = CreateChild<TPITZG_InneZrodlaIEmer>(
        true, u"Inne źródła, niewymienione w wierszach:\r\n- " + StosunekPracy->Caption() +
                  u",\r\n- " + DG->Caption() + u",\r\n- " + DzialOsob->Caption() + u",\r\n- " +
                  Najem->Caption() + u",\r\n- " + Prawa->Caption() +
                  u"\r\n\r\n(w tym emerytury - renty, stypendia z zagranicy)");
    PITZG_RazemPrzychArt27Ust8 = CreateChild<TPITZG_RazemPrzychArt27Ust8>(true, kDochodArt27Ust8);
    PITZG_RazemPrzychArt27Ust9i9a =
        CreateChild<TPITZG_RazemPrzychArt27Ust9i9a>(true, kDochodArt27Ust9);
    PITZG_RazemPodatekZaplaconyZaGranica =
        CreateChild<TPITZG_RazemPodatekZaplaconyZaGranica>(true, kPodatekArt27Ust9);
    // The name speaks of revenue, but the parts are the calculated incomes of part A, after costs.
    // The lists are filled by hand once the sources exist: a new source left out of them would be
    // missing from the totals without any message.
    PITZG_RazemPrzychArt27Ust8->Skladniki = {
        StosunekPracy->PITZG_ADochodSP,    DG->PITZG_ADochodDG,
        DzialOsob->PITZG_ADochodDzialOsob, Najem->PITZG_ADochodNajem,
        Prawa->PITZG_ADochodPrawa,         InneZrodla->PITZG_ADochodInneZrodlaIEmer};
    PITZG_RazemPrzychArt27Ust9i9a->Skladniki = {
        StosunekPracy->PITZG_BDochodSP,    DG->PITZG_BDochodDG,
        DzialOsob->PITZG_BDochodDzialOsob, Najem->PITZG_BDochodNajem,
        Prawa->PITZG_BDochodPrawa,         InneZrodla->PITZG_BDochodInneZrodlaIEmer};
    // The taxes follow the order of the sources as well. For the other sources the part is itself
    // a sum of three taxes, so its rows must not be listed here separately.
    PITZG_RazemPodatekZaplaconyZaGranica->Skladniki = {
        StosunekPracy->PITZG_PodatekSP,     DG->PITZG_BPodatekDG,
        DzialOsob->PITZG_BPodatekDzialOsob, Najem->PITZG_BPodatekNajem,
        Prawa->PITZG_BPodatekPrawa,         InneZrodla->PITZG_PodatekInneZrodlaIEmer};
}

void TDochodyZG_PIT36::CheckErrors() {
    TFormNode::CheckErrors();
    const std::optional<TPITZGRodzajZeznania> kind = Rodzaj(this);
    // Outside a return kind is empty and the part is not questioned. Only a known return other
    // than PIT-36 makes filled totals an error.
    if (kind && kind != TPITZGRodzajZeznania::PIT36) {
        // Filled under another return: one message, on the first filled total from the tax back.
        for (TPFKwotowe* total : std::initializer_list<TPFKwotowe*>{
                 PITZG_RazemPodatekZaplaconyZaGranica, PITZG_RazemPrzychArt27Ust9i9a,
                 PITZG_RazemPrzychArt27Ust8}) {
            if (!total->Empty()) {
                total->AddErr(errHigh, Komunikat(komunikat::CzescC1));
                break;
            }
        }
    }
    // The 50 % costs filled in several positions share one limit.
    std::vector<TPFKwotowe*> filled;
    for (TPFKwotowe* k : Koszty50Proc(this))
        if (!k->Empty())
            filled.push_back(k);
    // A single filled position is left to its own field, where SprawdzJedyneKoszty50Proc compares
    // it with the same limit.
    if (filled.size() < 2)
        return;
    const std::vector<TPFKwotowe*> all = Koszty50Proc(this);
    const Amount limit = Limit(this, kLimitKoszty50Proc);
    std::u16string text = u"Przekroczono limit " + LimitText(this, kLimitKoszty50Proc) +
                          u" dla kosztów uzyskania przychodów, dla których można zastosować 50% "
                          u"koszty uzyskania przychodów na podstawie art. 22 ust. 9 pkt ";
    // Picks the wording and the legal basis. Exactly the two employment amounts refer to point 3
    // alone; any other set refers to points 1-3. With the employment amount of part A and one from
    // authors' rights, filled[1] is not all[1], so the second branch applies, and so it does when
    // both employment amounts are joined by a third.
    if (filled.size() == 2 && filled[0] == all[0] && filled[1] == all[1]) {
        if (filled[0]->Value() + filled[1]->Value() <= limit)
            return;
        text += u"3 ustawy - wpisane kwoty mogą pozostać w poz. " + filled[0]->NumerPola() +
                u" i " + filled[1]->NumerPola();
    } else {
        Amount sum;
        for (TPFKwotowe* k : filled)
            sum = sum + k->Value();
        // The sum of all filled positions is measured against one limit, and an exact match
        // passes. With a limit of 1000, amounts of 600 and 500 are reported although each is below
        // it.
        if (sum <= limit)
            return;
        text += u"1-3 ustawy - wpisane kwoty mogą pozostać w poz. ";
        for (size_t i = 0; i < filled.size(); ++i) {
            if (i > 0)
                text += i + 1 == filled.size() ? u" i " : u", ";
            text += filled[i]->NumerPola();
        }
    }
    text += u", jeśli są to koszty uzyskania przychodów faktycznie poniesione.";
    // One message for the whole group, on the last filled position in the order of the form. It
    // only warns at the low level and leaves the amounts alone, as the text allows them to stay
    // when the costs were really incurred.
    filled.back()->AddErr(errLow, Tekst(std::move(text)));
}

} // namespace vimo
