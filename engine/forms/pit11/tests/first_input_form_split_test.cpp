#include "engine/core/Persons.h"
#include "engine/forms/pit40a11a/PIT40A11A.h"
#include "pit11_test_set.h"

#include <functional>

namespace vimo::test {
namespace {

std::vector<TPFLogiczne*> Switches(TZestawFormularzy& ASet, TKogoDane AKogo) {
    TPodatnik* p = ASet.Podatnicy->GetPodatnik(AKogo);
    return {p->PodzialOdliczOdDochPrzychRazemPITWejsc->ObliczAuto,
            p->PodzialSkladekZUSRazemPITWejsc->ObliczAuto,
            p->PodzialSkladekZdrowotnychRazemPITWejsc->ObliczAuto};
}

void TurnOff(TZestawFormularzy& ASet, TKogoDane AKogo) {
    for (TPFLogiczne* s : Switches(ASet, AKogo))
        s->SetValue(false);
    Drain(ASet);
}

// The user turned the splits off before adding any input form: the person's first PIT-11 or
// PIT-40A/11A turns them on again, a later one leaves the user's answer alone.
TEST(FirstInputForm, TurnsThePersonsAutomaticSplitsOn) {
    using Add = std::function<TFormularzKogoData*(TZestawFormularzy&, TKogoDane)>;
    const std::pair<const char*, Add> kinds[] = {
        {"PIT-11", [](TZestawFormularzy& s, TKogoDane k) { return s.AddForm<TPIT11>(k); }},
        {"PIT-40A/11A", [](TZestawFormularzy& s, TKogoDane k) { return s.AddForm<TPIT40A11A>(k); }},
    };
    for (const auto& [name, add] : kinds) {
        SCOPED_TRACE(name);
        auto set = NewRoot<TZestawFormularzy>(rroMalzonkowRazem);
        Drain(*set);
        TurnOff(*set, kdPod);
        TurnOff(*set, kdMal);

        ASSERT_NE(add(*set, kdPod), nullptr);
        Drain(*set);
        for (TPFLogiczne* s : Switches(*set, kdPod)) {
            EXPECT_TRUE(s->Value());
            EXPECT_FALSE(s->IsResultField());
        }
        for (TPFLogiczne* s : Switches(*set, kdMal))
            EXPECT_FALSE(s->Value());

        TurnOff(*set, kdPod);
        ASSERT_NE(set->AddForm<TPIT11>(kdPod), nullptr);
        Drain(*set);
        for (TPFLogiczne* s : Switches(*set, kdPod))
            EXPECT_FALSE(s->Value());
    }
}

// Forms read from a saved set never count as a first input form: the saved answers stay.
TEST(FirstInputForm, ALoadedFormLeavesTheSwitchesAlone) {
    auto set = NewRoot<TZestawFormularzy>(rroPodatnika);
    Drain(*set);
    TurnOff(*set, kdPod);
    set->GlobalSettings()->Loading = true;
    auto* pit11 = set->AddForm<TPIT11>(kdPod);
    set->GlobalSettings()->Loading = false;
    ASSERT_NE(pit11, nullptr);
    Drain(*set);
    EXPECT_FALSE(pit11->PierwszyFormularzWejsciowyOsoby());
    for (TPFLogiczne* s : Switches(*set, kdPod))
        EXPECT_FALSE(s->Value());
}

} // namespace
} // namespace vimo::test
