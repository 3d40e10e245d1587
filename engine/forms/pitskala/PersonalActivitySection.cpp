/*
 * Builds, calculates and checks the art. 13 rows of one person's column: revenue, costs in four
 * groups, income and loss. The cost groups are read through the common pointers of
 * TKosztyArt13Grupa, so one helper, Costs, feeds both the amounts written in DoCalculate and the
 * notes about a cut group in CheckErrors. Income and loss are then worked out from the revenue and
 * cost rows. InitializeChilds has to run before the other methods, because they follow the child
 * pointers it sets.
 */
#include "engine/forms/pitskala/PersonalActivitySection.h"

#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/PITSkala.h"
#include "engine/forms/pitskala/PITSkalaMessages.h"
#include "engine/forms/pitskala/PersonalActivityCosts.h"
#include "engine/forms/pitskala/RuleCaptions.h"
#include "engine/forms/pitskala/SourceIncome.h"

#include <array>
#include <iterator>

namespace vimo {

using namespace pitskala_nodes;

namespace {

// Ends with a line break, so the word appended to it, such as "Przychód", stands on a line of its
// own in the caption.
const std::u16string kA = u"Działalność wykonywana osobiście, o której mowa w art. 13 ustawy (w "
                          u"tym umowy o dzieło i zlecenia)\r\n";

// Reads a group only through the pointers of its base class, which the group's InitializeChilds
// must have set before.
pitskala::Art13Group GroupOf(TKosztyArt13Grupa* AGroup) {
    pitskala::Art13Group g;
    g.domestic = K(AGroup->KwKraj);
    g.foreign = K(AGroup->KwZagr);
    // The group of items 2, 4, 6 and 8 has no IloscPodm, so the pointer is tested first and that
    // group counts as "not several". A choice left blank gives false too, just like "one
    // relationship"; telling those two apart is left to TIloscPodmArt13::CheckErrors.
    g.severalRelationships =
        AGroup->IloscPodm && AGroup->IloscPodm->ZKilkuStosunkowPrawnych->Value();
    return g;
}

pitskala::Art13Costs Costs(TPIT36PIT37_KosztyDzialOsob* ARow) {
    // The order 5, 7, 9 is a contract: DoCalculate and CheckErrors pick results out of
    // Art13Costs::capped by the same index, so index 1 means item 7 in both. Swapping two entries
    // would put one item's costs into another item's field.
    const std::array<pitskala::Art13Group, 3> capped = {
        GroupOf(ARow->PIT36_ppKosztyDzialOsob_Art13Pkt5),
        GroupOf(ARow->PIT36_ppKosztyDzialOsob_Art13Pkt7),
        GroupOf(ARow->PIT36_ppKosztyDzialOsob_Art13Pkt9)};
    // Both limits go in together, since the three capped groups may differ in their number of
    // relationships. The fourth group is passed outside the array and comes back as the uncapped
    // amount.
    return pitskala::personalActivityCosts(
        Pit36(ARow), capped, GroupOf(ARow->PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8),
        Limit(ARow, pitskala::kLimitKUPDzialOsobistaJedenPodmiot),
        Limit(ARow, pitskala::kLimitKUPDzialOsobistaKilkaPodmiotow));
}

// Finds on one PIT/ZG the relationship choice for the same item as on the return. Whatever is not
// 5 or 7 falls to item 9, which holds because Item() returns 5, 7 or 9; a further capped item
// would need its own case here.
TPITZG_IloscPodm* ZGChoice(TPITZG* AZalacznik, int AItem) {
    auto* d = AZalacznik->PIT36->DzialOsob->PITZG_BDochodDzialOsob;
    switch (AItem) {
    case 5:
        return d->PITZG_ppBKosztyDzialOsob_Art13Pkt5IloscPodm;
    case 7:
        return d->PITZG_ppBKosztyDzialOsob_Art13Pkt7IloscPodm;
    default:
        return d->PITZG_ppBKosztyDzialOsob_Art13Pkt9IloscPodm;
    }
}

} // namespace

void TPIT36PIT37_PrzychDzialOsob::InitializeChilds() {
    TKwotaKrajZagr::InitializeChilds();
    SetCaption(kA + u"Przychód");
    PIT36PIT37_ppKrajPrzychDzialOsob = CreateChild<TPIT36PIT37_ppKrajPrzychDzialOsob>(
        true, std::u16string(u"Przychody z kraju z działalności wykonywanej osobiście, o której "
                             u"mowa w art. 13 ustawy"));
    PIT36_ppZagrPrzychDzialOsob = CreateChild<TPIT36_ppZagrPrzychDzialOsob>(
        true, std::u16string(u"Przychody z zagranicy z działalności wykonywanej osobiście, o "
                             u"której mowa w art. 13 ustawy"));
    // FKraj and FZagr are inherited. They give the base class the same two children under its own
    // names, so they can be set only after both children exist.
    FKraj = PIT36PIT37_ppKrajPrzychDzialOsob;
    FZagr = PIT36_ppZagrPrzychDzialOsob;
}

void TIloscPodmArt13::InitializeChilds() {
    TPFEnum::InitializeChilds();
    ZJednegoStosunkuPrawnego = AddEnum<TZJednegoStosunkuPrawnego>();
    ZJednegoStosunkuPrawnego->SetCaption(u"Z JEDNEGO stosunku prawnego");
    ZKilkuStosunkowPrawnych = AddEnum<TZKilkuStosunkowPrawnych>();
    ZKilkuStosunkowPrawnych->SetCaption(u"Od więcej niż jednego podmiotu albo od tego samego "
                                        u"podmiotu, ale z tytułu KILKU stosunków prawnych");
}

void TIloscPodmArt13::DoCalculate() {
    TPFEnum::DoCalculate();
    // Writes the item number as one character: item 7 gives "pkt 7". This works for numbers 0 to 9
    // only. The array has no terminating zero, so the view below must take its length from
    // std::size.
    const char16_t point[] = {u'p', u'k', u't', u' ', char16_t(u'0' + Item())};
    UstawOpis(*this, {Pit36(this) ? u"Ilość podmiotów dotyczących kosztów uzyskania przychodu "
                                    u"(łącznie z Polski i zagranicy) "
                                  : u"Ilość podmiotów dotyczących kosztów uzyskania przychodu ",
                      u"z tytułu źródeł przychodów wymienionych w art. 13 ",
                      std::u16string_view(point, std::size(point)),
                      u" ustawy\r\n(wybierz właściwe podpole)"});
}

// Works in two stages: a missing choice ends the check, and only a choice that was made is
// compared with the person's PIT/ZG annexes.
void TIloscPodmArt13::CheckErrors() {
    TPFEnum::CheckErrors();
    // The cast is unchecked, so this field may only be created as a child of a TKosztyArt13Grupa.
    // A group without costs needs no answer, and a blank choice there is not reported.
    auto* group = static_cast<TKosztyArt13Grupa*>(Parent());
    if (!group->HoldsCosts())
        return;
    // The message depends on CheckAllErrors, but the return below does not: without a choice there
    // is nothing to compare with the annexes.
    if (Empty()) {
        if (CheckAllErrors()) {
            const int text = Item() == 5   ? komunikat::NieOkreslonoIlosciStosunkowArt13Pkt5
                             : Item() == 7 ? komunikat::NieOkreslonoIlosciStosunkowArt13Pkt7
                                           : komunikat::NieOkreslonoIlosciStosunkowArt13Pkt9;
            AddErr(errLow, Msg(text));
        }
        return;
    }
    // Only the answer "one" can clash with an annex marked "several". If the return itself says
    // "several", an annex may say either.
    if (!Pit36(this) || !ZJednegoStosunkuPrawnego->Value())
        return;
    TPITSkala* form = Form(this);
    TFormulKogoData* column = Column(this);
    if (!form || !column || !form->VimoZG)
        return;
    // The list is taken for the person of this column, so the other spouse's annexes do not count.
    TPIT36_VimoZG* list = form->VimoZG->VimoZGOsoby(column->KogoDane());
    for (int32_t i = 0; i < list->Count(); ++i) {
        TPITZG_IloscPodm* zg = ZGChoice(list->Item(i), Item());
        if (!zg->ZKilkuStosunkowPrawnych->Value())
            continue;
        // One clash is enough. With three annexes marked "several" there is still one message,
        // quoting the position on the first such annex and then this field's own.
        AddErr(errMid, Msg(komunikat::PrzynajmniejNaJednymZalacznikuPITZGWPozZaznaczonoOd),
               {zg->NumerPola(), NumerPola()});
        return;
    }
}

// Goes through the same GroupOf as the calculation, so the question about relationships is asked
// for the very amounts that the calculation sees.
bool TKosztyArt13Grupa::HoldsCosts() {
    return pitskala::art13GroupHasCosts(Pit36(this), GroupOf(this));
}

// Makes InitializeChilds of one capped group. #P gives a plain "5", which joins its u-prefixed
// neighbours into one char16_t literal, "pkt 5 ustawy". The children are created under their typed
// names and then repeated in KwKraj, IloscPodm, KwZagr and Kw of the base class; without those
// four assignments GroupOf and the cost row would find null pointers.
#define VIMO_ART13_GROUP_INIT(P)                                                                   \
    void TPIT36_ppKosztyDzialOsob_Art13Pkt##P::InitializeChilds() {                                \
        TKosztyArt13Grupa::InitializeChilds();                                                     \
        const std::u16string tail = u"z tytułu źródeł przychodów wymienionych w art. 13 "     \
                                    u"pkt " #P u" ustawy\r\n(wybierz właściwe podpole)";           \
        PIT36PIT37_ppKosztyDzialOsob_Art13Pkt##P##KwKraj =                                         \
            CreateChild<TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt##P##KwKraj>(                        \
                true, u"Koszty uzyskania przychodu z Polski " + tail);                             \
        PIT36PIT37_ppKosztyDzialOsob_Art13Pkt##P##IloscPodm =                                      \
            CreateChild<TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt##P##IloscPodm>();                   \
        PIT36_ppKosztyDzialOsob_Art13Pkt##P##KwZagr =                                              \
            CreateChild<TPIT36_ppKosztyDzialOsob_Art13Pkt##P##KwZagr>(                             \
                true, u"Koszty uzyskania przychodu z zagranicy " + tail);                          \
        PIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt##P##Kw =                                           \
            CreateChild<TPIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt##P##Kw>();                        \
        KwKraj = PIT36PIT37_ppKosztyDzialOsob_Art13Pkt##P##KwKraj;                                 \
        IloscPodm = PIT36PIT37_ppKosztyDzialOsob_Art13Pkt##P##IloscPodm;                           \
        KwZagr = PIT36_ppKosztyDzialOsob_Art13Pkt##P##KwZagr;                                      \
        Kw = PIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt##P##Kw;                                       \
    }
// Each number used here needs a matching VIMO_ART13_GROUP in the header, which declares the class
// that these bodies belong to.
VIMO_ART13_GROUP_INIT(5)
VIMO_ART13_GROUP_INIT(7)
VIMO_ART13_GROUP_INIT(9)
#undef VIMO_ART13_GROUP_INIT

void TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8::InitializeChilds() {
    // The macro above does not fit this group, which has no relationship choice and names four
    // items in its captions.
    TKosztyArt13Grupa::InitializeChilds();
    const std::u16string tail = u"z tytułu źródeł przychodów wymienionych w art. 13 pkt 2, 4, 6 i "
                                u"8 ustawy\r\n(wybierz właściwe podpole)";
    PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwKraj =
        CreateChild<TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwKraj>(
            true, u"Koszty uzyskania przychodu z Polski " + tail);
    PIT36_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwZagr =
        CreateChild<TPIT36_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwZagr>(
            true, u"Koszty uzyskania przychodu z zagranicy " + tail);
    PIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt2i4i6i8Kw =
        CreateChild<TPIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt2i4i6i8Kw>();
    // IloscPodm stays null here, which GroupOf reads as "not several".
    KwKraj = PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwKraj;
    KwZagr = PIT36_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwZagr;
    Kw = PIT36PIT37_ppiiKosztyDzialOsob_Art13Pkt2i4i6i8Kw;
}

void TPIT36PIT37_KosztyDzialOsob::InitializeChilds() {
    TKwota2Nieujemna::InitializeChilds();
    SetCaption(kA + u"Koszty uzyskania przychodów");
    // Costs follows all four pointers whichever return is being filled in, so no group may be left
    // out on a PIT-37.
    PIT36_ppKosztyDzialOsob_Art13Pkt5 = CreateChild<TPIT36_ppKosztyDzialOsob_Art13Pkt5>();
    PIT36_ppKosztyDzialOsob_Art13Pkt7 = CreateChild<TPIT36_ppKosztyDzialOsob_Art13Pkt7>();
    PIT36_ppKosztyDzialOsob_Art13Pkt9 = CreateChild<TPIT36_ppKosztyDzialOsob_Art13Pkt9>();
    PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8 =
        CreateChild<TPIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8>();
}

void TPIT36PIT37_KosztyDzialOsob::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    // Everything is worked out before the first write, from the domestic and foreign amounts and
    // the relationship choices. The Kw fields written below are not among these inputs, so the
    // method does not feed on its own output.
    const pitskala::Art13Costs c = Costs(this);
    // The row first: writing the groups makes this node stale, and a stale node may not write
    // itself.
    SetNullableValue(A(c.row));
    PIT36_ppKosztyDzialOsob_Art13Pkt5->Kw->SetNullableValue(A(c.capped[0].costs));
    PIT36_ppKosztyDzialOsob_Art13Pkt7->Kw->SetNullableValue(A(c.capped[1].costs));
    PIT36_ppKosztyDzialOsob_Art13Pkt9->Kw->SetNullableValue(A(c.capped[2].costs));
    PIT36PIT37_ppKosztyDzialOsob_Art13Pkt2i4i6i8->Kw->SetNullableValue(A(c.uncapped));
}

// The information that a group was cut to its limit.
void TPIT36PIT37_KosztyDzialOsob::CheckErrors() {
    TKwota2Nieujemna::CheckErrors();
    // Worked out again from the fields rather than kept from DoCalculate, so there is no stored
    // copy that could fall out of step.
    const pitskala::Art13Costs c = Costs(this);
    TKosztyArt13Grupa* groups[] = {PIT36_ppKosztyDzialOsob_Art13Pkt5,
                                   PIT36_ppKosztyDzialOsob_Art13Pkt7,
                                   PIT36_ppKosztyDzialOsob_Art13Pkt9};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& cap = c.capped[i].cap;
        if (!cap)
            continue;
        // One catalogue message per point and per one or several legal relations.
        static constexpr int kJeden[] = {komunikat::KosztyArt13Pkt5JedenOgraniczone,
                                         komunikat::KosztyArt13Pkt7JedenOgraniczone,
                                         komunikat::KosztyArt13Pkt9JedenOgraniczone};
        static constexpr int kKilka[] = {komunikat::KosztyArt13Pkt5KilkaOgraniczone,
                                         komunikat::KosztyArt13Pkt7KilkaOgraniczone,
                                         komunikat::KosztyArt13Pkt9KilkaOgraniczone};
        // For i = 2 and several relationships the text is kKilka[2], the one for item 9. Both
        // tables must therefore keep the order of the groups array.
        const int text = cap->several ? kKilka[i] : kJeden[i];
        const int kind = cap->several ? pitskala::kLimitKUPDzialOsobistaKilkaPodmiotow
                                      : pitskala::kLimitKUPDzialOsobistaJedenPodmiot;
        // The note is put on the domestic costs field, not on the capped result, and quotes the
        // stated amount followed by the limit.
        groups[i]->KwKraj->AddErr(errInfo, Msg(text),
                                  {Amount::fromRaw(cap->stated), LimitText(this, kind)});
    }
}

void TPIT36PIT37_DochodDzialOsob::DoCalculate() {
    TKwota2Nieujemna::DoCalculate();
    // With calculation switched off the present value is left alone, not cleared.
    if (!GlobalSettings()->Calculation())
        return;
    // The unchecked cast ties this field to a TPIT36PIT37_DzialOsob parent, whose revenue and cost
    // rows it reads.
    auto* s = static_cast<TPIT36PIT37_DzialOsob*>(Parent());
    const auto r = pitskala::sourceIncomeLoss({K(s->PIT36PIT37_PrzychDzialOsob)},
                                              {K(s->PIT36PIT37_KosztyDzialOsob)});
    // The income and the loss field both run this method on the same two amounts and only Loss()
    // differs, so they are two halves of one result.
    SetNullableValue(A(Loss() ? r.loss : r.income));
}

void TPIT36PIT37_DzialOsob::InitializeChilds() {
    TFormulKogoData::InitializeChilds();
    // The revenue and cost rows set their captions in their own InitializeChilds, while income and
    // loss receive theirs as an argument.
    PIT36PIT37_PrzychDzialOsob = CreateChild<TPIT36PIT37_PrzychDzialOsob>();
    PIT36PIT37_KosztyDzialOsob = CreateChild<TPIT36PIT37_KosztyDzialOsob>();
    PIT36PIT37_DochodDzialOsob = CreateChild<TPIT36PIT37_DochodDzialOsob>(true, kA + u"Dochód");
    PIT36PIT37_StrataDzialOsob = CreateChild<TPIT36PIT37_StrataDzialOsob>(true, kA + u"Strata");
    PIT36PIT37_ZalDzialOsob = CreateChild<TPIT36PIT37_ZalDzialOsob>();
}

} // namespace vimo
