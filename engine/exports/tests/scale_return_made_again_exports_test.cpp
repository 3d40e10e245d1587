#include "EngineSetLib.h"

#include "platform/TextCodec.h"

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

// A host's new PIT-37 (or PIT-36) is the same whether it is the first return of its kind made on
// a thread (the host's choice of its kind reads every part of the return) or a later one (the
// choice switches the parts by state and takes what the first one left): every item as the host
// reads it, before anything is typed, after typing, after a calculation, and after the return
// is switched to the other kind and back, with the messages of the set.

using namespace vimo;
using namespace vimo::dti;
using namespace vimo::enginetest;

namespace {

// Every item of the form as the host sees it, and the messages of the set.
std::vector<std::string> picture(IDataTransferSet* set, IDataTransferForm* form) {
    std::vector<std::string> out;
    for (int32_t i = 0; i < form->ItemCount(); ++i) {
        auto item = own(form->GetItem(i));
        if (!item)
            continue;
        out.push_back(utf16ToUtf8(str(item->GetAnalytic())) + " e" +
                      std::to_string(item->GetIsEmpty()) + " s" +
                      std::to_string(static_cast<int>(item->GetValueState())) + " " +
                      utf16ToUtf8(str(item->GetAsText())));
    }
    for (int32_t i = 0; i < set->ErrorCount(); ++i) {
        auto e = own(set->GetError(i));
        if (e)
            out.push_back("! " + std::to_string(static_cast<int>(e->GetWeight())) + " " +
                          utf16ToUtf8(str(e->GetText())));
    }
    return out;
}

struct Pictures {
    std::vector<std::vector<std::string>> steps;
};

struct Case {
    TDataTransfer_RodzajRozliczenia kind;
    TPITSkalaRodzajPowiazan asked;
};

// Makes the host's set on this thread: APrevious sets made and let go first.
Pictures makeAndPicture(EngineSetLib& AEngine, const Case& ACase, int APrevious) {
    const TPITSkalaRodzajPowiazan other = ACase.asked == rp_PIT37 ? rp_PIT36 : rp_PIT37;
    for (int i = 0; i < APrevious; ++i) {
        auto earlier = AEngine.newSet(ACase.kind);
        own(earlier->GetPITSkala(kogo_podatnika, 1, ACase.asked));
    }
    Pictures p;
    auto set = AEngine.newSet(ACase.kind);
    auto form = own(set->GetPITSkala(kogo_podatnika, 1, ACase.asked));
    if (!form)
        return p;
    p.steps.push_back(picture(set.get(), form.get()));
    if (ACase.asked == rp_PIT37) {
        type(form.get(), 37, u"60000,00");
        type(form.get(), 1038, u"1335,00");
        type(form.get(), 41, u"6000,00");
        p.steps.push_back(picture(set.get(), form.get()));
    }
    set->Calculate();
    p.steps.push_back(picture(set.get(), form.get()));
    // Switched to the other kind and back through the host's choice of the existing return.
    own(set->GetPITSkala(kogo_podatnika, 1, other));
    set->Calculate();
    p.steps.push_back(picture(set.get(), form.get()));
    own(set->GetPITSkala(kogo_podatnika, 1, ACase.asked));
    set->Calculate();
    p.steps.push_back(picture(set.get(), form.get()));
    return p;
}

Pictures onNewThread(EngineSetLib& AEngine, const Case& ACase, int APrevious) {
    Pictures p;
    std::thread t([&] { p = makeAndPicture(AEngine, ACase, APrevious); });
    t.join();
    return p;
}

class ScaleReturnMadeAgain : public EngineSetTest, public ::testing::WithParamInterface<Case> {};

TEST_P(ScaleReturnMadeAgain, IsTheReturnTheFirstOfItsKindIs) {
    const Pictures first = onNewThread(engine(), GetParam(), 0);
    ASSERT_GE(first.steps.size(), 4u);
    for (int previous : {1, 2}) {
        const Pictures later = onNewThread(engine(), GetParam(), previous);
        ASSERT_EQ(later.steps.size(), first.steps.size());
        for (size_t s = 0; s < first.steps.size(); ++s) {
            ASSERT_EQ(later.steps[s].size(), first.steps[s].size()) << "step " << s;
            for (size_t i = 0; i < first.steps[s].size(); ++i)
                ASSERT_EQ(later.steps[s][i], first.steps[s][i])
                    << previous << " made before, step " << s;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Settlements, ScaleReturnMadeAgain,
                         ::testing::Values(Case{rrPodatnika, rp_PIT37},
                                           Case{rrMalzonkowRazem, rp_PIT37},
                                           Case{rrOsobySamotnieWychowujacejDziecko, rp_PIT37},
                                           Case{rrPodatnika, rp_PIT36},
                                           Case{rrMalzonkowRazem, rp_PIT36}));

} // namespace
