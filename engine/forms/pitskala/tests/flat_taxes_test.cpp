/*
 * Runs the flat tax and the tax paid abroad of the PIT-36 through a calculated form set. A test
 * builds a set, marks the return as individual, types up to six amounts with Fill, recalculates,
 * and reads totals, differences or messages. Fill does not calculate, so its caller has to run
 * Calculate before reading a result. Empty and zero are distinct outcomes: an individual PIT-36
 * with nothing typed shows differences of 0, while the spouse column and a PIT-37 show no value.
 */
#include "engine/forms/pitskala/FlatTaxes.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

#include <gtest/gtest.h>

#include <array>

namespace vimo {
namespace {

using namespace pitskala_test;

// Z1, N1, M1 (income under art. 30a ust. 1 pkt 1-3), then Z2, N2, M2 (the other income):
// the flat tax, the tax paid abroad under ust. 9 and under ust. 10, in złoty and grosze.
using Kw = std::optional<std::pair<int64_t, int64_t>>;
// These index Inputs::v, so their order must match the order in which the case lists are written.
enum { Z1, N1, M1, Z2, N2, M2 };
struct Inputs {
    std::array<Kw, 6> v{};
    Inputs() = default;
    // Takes at most six values, as the index is not checked; a shorter list leaves the remaining
    // amounts empty.
    Inputs(std::initializer_list<Kw> AValues) {
        size_t i = 0;
        for (const Kw& k : AValues)
            v[i++] = k;
    }
    const Kw& operator[](size_t i) const { return v[i]; }
    Kw& operator[](size_t i) { return v[i]; }
};

TPIT36_KwotaDoZaplatyOsoby* Fill(TPITSkala* AForm, const Inputs& AIn, TKogoDane AKolumna = kdPod) {
    auto* o = AForm->KwotaDoZaplatyMalzonkow->GetKwotaDoZaplaty(AKolumna);
    // An empty amount is skipped, not typed as 0, so the field stays untouched.
    auto put = [](TPFKwotowe* AField, const std::optional<std::pair<int64_t, int64_t>>& AValue) {
        if (AValue)
            Type(AField, AValue->first, AValue->second);
    };
    auto* z = o->PIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5;
    auto* n = o->PIT36_PodZaplaconyZaGranicaArt30aUst9;
    auto* m = o->PIT36_PodZaplaconyZaGranicaArt30aUst10;
    put(z->PIT36_pp1ZryczPodObliczonyOdDochArt30aUst1Pkt1_5, AIn[Z1]);
    put(n->PIT36_pp1PodZaplaconyZaGranicaArt30aUst9, AIn[N1]);
    put(m->PIT36_pp1PodZaplaconyZaGranicaArt30aUst10, AIn[M1]);
    put(z->PIT36_pp2ZryczPodObliczonyOdDochArt30aUst1Pkt1_5, AIn[Z2]);
    put(n->PIT36_pp2PodZaplaconyZaGranicaArt30aUst9, AIn[N2]);
    put(m->PIT36_pp2PodZaplaconyZaGranicaArt30aUst10, AIn[M2]);
    return o;
}

TEST(FlatTaxes, DifferencesOfFlatTaxAndTaxPaidAbroad) {
    struct Case {
        const char* name;
        Inputs in;
        std::optional<Amount> flatMinusAbroad, abroadMinusFlat;
    };
    // 100 against 150 abroad is capped at 100, so both differences are 0. 100 - 30 - 20 gives 50.
    // In the second part 100.40 counts as 100, while 10.55 in the first part keeps its grosze,
    // giving 110.55. In the last case the first part is 10 - 25 = -15 and offsets the 30 of the
    // second, leaving 15.
    const Case cases[] = {
        {"nothing typed", {}, Zl(0), Zl(0)},
        {"abroad above flat", {{{100, 0}}, {{150, 0}}}, Zl(0), Zl(0)},
        {"flat above abroad", {{{100, 0}}, {{30, 0}}, {{20, 0}}}, Zl(50), Zl(0)},
        {"whole zloty part", {{}, {}, {}, {{100, 40}}}, Zl(100), Zl(0)},
        {"grosze and whole", {{{10, 55}}, {}, {}, {{100, 40}}}, Zl(110, 55), Zl(0)},
        {"parts of both signs", {{{10, 0}}, {}, {{25, 0}}, {{30, 0}}}, Zl(15), Zl(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto set = NewSet(Rodzaj::Podatnika);
        TPITSkala* form = set.AddPITSkala(kdPod);
        Calculate(set.get());
        SetIndywidualnie(form);
        Calculate(set.get());
        auto* o = Fill(form, c.in);
        Calculate(set.get());
        EXPECT_EQ(o->PIT36_RoznicaPomZryczPodAPodZaplZaGranica->NullableValue(), c.flatMinusAbroad);
        EXPECT_EQ(o->PIT36_RoznicaPomPodZaplZaGranicaAZryczPod->NullableValue(), c.abroadMinusFlat);
        // The spouse column of an individual return has no differences at all.
        auto* spouse = form->KwotaDoZaplatyMalzonkow->GetKwotaDoZaplaty(kdMal);
        EXPECT_EQ(spouse->PIT36_RoznicaPomZryczPodAPodZaplZaGranica->NullableValue(), std::nullopt);
        EXPECT_EQ(spouse->PIT36_RoznicaPomPodZaplZaGranicaAZryczPod->NullableValue(), std::nullopt);
    }
}

TEST(FlatTaxes, TaxPaidAbroadCappedByTheFlatTaxWithNotice) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    Calculate(set.get());
    SetIndywidualnie(form);
    Calculate(set.get());
    set->SetCheckAllErrors(true);
    auto* o = Fill(form, {{{100, 0}}, {{150, 0}}});
    Calculate(set.get());
    EXPECT_EQ(o->PIT36_PodZaplaconyZaGranicaArt30aUst9->NullableValue(), Zl(100));
    const auto notes = MessagesStartingWith(o, u"Przy obliczaniu wartości w poz.");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].weight, errInfo);
    // The whole column is searched, yet the notice sits on the typed ust. 9 amount and not on the
    // total that was capped; its text quotes the typed 150,00.
    EXPECT_EQ(notes[0].node,
              o->PIT36_PodZaplaconyZaGranicaArt30aUst9->PIT36_pp1PodZaplaconyZaGranicaArt30aUst9);
    EXPECT_NE(Utf8(notes[0].text).find("150,00"), std::string::npos) << Utf8(notes[0].text);
}

TEST(FlatTaxes, FootnoteNoticeWhenGroszeRemain) {
    const std::u16string footnote = u"Kwota została obliczona z uwzględnieniem przypisu 8) - "
                                    u"szczegóły w tekście pomocy dołączonym do pola.";
    for (bool grosze : {true, false}) {
        SCOPED_TRACE(grosze);
        auto set = NewSet(Rodzaj::Podatnika);
        TPITSkala* form = set.AddPITSkala(kdPod);
        Calculate(set.get());
        SetIndywidualnie(form);
        Calculate(set.get());
        set->SetCheckAllErrors(true);
        // 100.40 alone yields a whole 100 and no notice. Adding 10.55 yields 110.55, and the
        // grosze left in that result bring the footnote.
        Inputs in{{}, {}, {}, {{100, 40}}};
        if (grosze)
            in[Z1] = {{10, 55}};
        auto* o = Fill(form, in);
        Calculate(set.get());
        const auto notes =
            MessagesStartingWith(o->PIT36_RoznicaPomZryczPodAPodZaplZaGranica, footnote);
        EXPECT_EQ(notes.size(), grosze ? 1u : 0u);
    }
}

TEST(FlatTaxes, NothingComputedOnPit37) {
    auto set = NewSet(Rodzaj::Podatnika);
    TPITSkala* form = set.AddPITSkala(kdPod);
    Calculate(set.get());
    SetPIT37(form);
    SetIndywidualnie(form);
    Calculate(set.get());
    // On a PIT-36 these amounts would give 100 - 30 = 70; here even the total over the typed flat
    // tax stays empty.
    auto* o = Fill(form, {{{100, 0}}, {{30, 0}}});
    Calculate(set.get());
    EXPECT_EQ(o->PIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5->NullableValue(), std::nullopt);
    EXPECT_EQ(o->PIT36_RoznicaPomZryczPodAPodZaplZaGranica->NullableValue(), std::nullopt);
}

} // namespace
} // namespace vimo
