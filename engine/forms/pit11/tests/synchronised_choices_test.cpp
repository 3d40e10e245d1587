#include "engine/core/GlobalSettings.h"
#include "pit11_test_set.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

// A PIT-11 switches its cost kinds (35c, 61c) and its rows of actual costs on once its defaults
// are in, and takes each of them from a partner: a form field of the same person that shares the
// field's synchronisation type (the two cost kinds share one; each row has its own), the one
// inside the nearest ancestor first, an unlocked one before a locked one, the first registered
// among equals. The tests give the partners different values with the synchronisation off, so
// that the value a new form takes tells which partner it was taken from.

namespace vimo::test {
namespace {

using namespace pit11;

// The four synchronised choices of a PIT-11, in the order the form switches them on.
std::array<TPFEnum*, 4> Choices(TPIT11* AForm) {
    return {AForm->SP->RodzajStosKosztSP, AForm->SP->WierszPrzychodKosztyZKosztamiFaktSP,
            AForm->PrAutor->RodzajStosKosztPrAutor,
            AForm->PrAutor->WierszPrzychodKosztyZKosztamiFaktPrAutor};
}

// The group of partners a choice belongs to (index into Choices): the two kinds are one group.
int Group(size_t AChoice) {
    return AChoice == 2 ? 0 : static_cast<int>(AChoice);
}

// The item chosen, as its index; -1 when none.
int Chosen(TPFEnum* AChoice) {
    for (int32_t i = 0; i < AChoice->EnumCount(); ++i)
        if (AChoice->GetItems(i)->Value())
            return i;
    return -1;
}

struct Made {
    TPIT11* form;
    TKogoDane kogo;
    std::array<int, 4> values;
};

// What a plain search says the new form's choices take, in the order the form switches them
// on: a choice of the form itself switched on before (inside the form, the nearer ancestor),
// else the first choice of the group on the person's earlier forms (in the set, in the order
// they were made), else what the choice holds (ADefaults).
std::array<int, 4> ExpectedOfNew(const std::vector<Made>& AEarlier, TKogoDane AKogo,
                                 const std::array<int, 4>& ADefaults) {
    std::array<int, 4> values = ADefaults;
    for (size_t c = 0; c < values.size(); ++c) {
        bool found = false;
        for (size_t o = 0; o < c && !found; ++o)
            if (Group(o) == Group(c)) {
                values[c] = values[o];
                found = true;
            }
        for (const Made& m : AEarlier) {
            if (found)
                break;
            if (m.kogo != AKogo)
                continue;
            for (size_t o = 0; o < m.values.size() && !found; ++o)
                if (Group(o) == Group(c)) {
                    values[c] = m.values[o];
                    found = true;
                }
        }
    }
    return values;
}

// Each step adds a PIT-11 for a person or removes the form made at a given place of the list.
struct Step {
    bool add;
    TKogoDane kogo;
    size_t removeAt; // index into the forms still in the set
};

void RunSteps(const std::vector<Step>& ASteps, const char* AName) {
    SCOPED_TRACE(AName);
    auto set = NewRoot<TZestawFormularzy>(rroMalzonkowRazem);
    Drain(*set);
    TGlobalSettings* ctx = set->GlobalSettings();
    std::vector<Made> made;
    std::array<int, 4> defaults{};
    int serial = 0;
    for (const Step& step : ASteps) {
        if (!step.add) {
            ASSERT_LT(step.removeAt, made.size());
            TPIT11* form = made[step.removeAt].form;
            ASSERT_TRUE(set->RemoveItem(set->ItemIndex(form)));
            made.erase(made.begin() + static_cast<std::ptrdiff_t>(step.removeAt));
            continue;
        }
        auto* form = set->AddForm<TPIT11>(step.kogo);
        ASSERT_NE(form, nullptr);
        std::array<int, 4> values{};
        for (size_t c = 0; c < values.size(); ++c)
            values[c] = Chosen(Choices(form)[c]);
        if (made.empty() && serial == 0) {
            // The first form has no partner outside itself: what it holds are the defaults,
            // its second kind taken from its first.
            defaults = values;
        } else {
            EXPECT_EQ(values, ExpectedOfNew(made, step.kogo, defaults)) << "form " << serial;
        }
        // Every form gets values of its own, typed while the synchronisation is off, so that
        // the next form shows which partner it took.
        ctx->SetSynchronizationEnabled(false);
        const std::array<TPFEnum*, 4> choices = Choices(form);
        for (size_t c = 0; c < choices.size(); ++c) {
            const int32_t item = (serial + static_cast<int>(c) + 1) % choices[c]->EnumCount();
            choices[c]->GetItems(item)->SetValue(true);
            values[c] = Chosen(choices[c]);
            ASSERT_EQ(values[c], item);
        }
        ctx->SetSynchronizationEnabled(true);
        made.push_back({form, step.kogo, values});
        ++serial;
    }
    Drain(*set);
}

TEST(PIT11SynchronisedChoices, NewFormTakesThePersonsFirstPartner) {
    const Step pod{true, kdPod, 0};
    const Step mal{true, kdMal, 0};
    const auto remove = [](size_t at) { return Step{false, kdUndef, at}; };
    RunSteps({pod, pod, pod}, "three of the taxpayer");
    RunSteps({mal, pod, mal, pod, pod, mal}, "both persons in turn");
    RunSteps({pod, mal, pod, remove(0), pod, mal}, "the first partner removed");
    RunSteps({pod, pod, remove(1), pod, remove(0), pod}, "the partners removed one by one");
    RunSteps({mal, mal, remove(0), remove(0), mal, pod}, "every form of the person removed");
    RunSteps({pod, mal, mal, pod, remove(2), remove(0), mal, pod, pod}, "mixed");
}

} // namespace
} // namespace vimo::test
