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

std::string text(BSTR b) {
    return utf16ToUtf8(str(b));
}

// What a host reads of the form without bringing anything up to date (what the form generator
// and the printing read of a return made just now): the form's captions, and each item's
// caption, bit captions, locks, input value and note.
void describeUnread(IDataTransferForm* form, std::vector<std::string>& out) {
    out.push_back("form " + text(form->GetUserCaption()) + " | " + text(form->GetShortCaption()) +
                  " | " + text(form->GetFormSymbol()) + " children " +
                  std::to_string(form->ChildFormCount()));
    for (int32_t i = 0; i < form->ItemCount(); ++i) {
        auto item = own(form->GetItem(i));
        if (!item)
            continue;
        std::string line = text(item->GetAnalytic()) + " c" + text(item->Caption()) + " r" +
                           std::to_string(item->IsResultField()) + " l" +
                           std::to_string(item->GetCalcLock()) +
                           std::to_string(item->GetCalcLockByUser()) + " m" +
                           text(item->GetImputValue()) + " n" + text(item->GetNote());
        IDataTransferBits* bits = nullptr;
        if (item->QueryInterface(IID_IDataTransferBits, reinterpret_cast<void**>(&bits)) == 0) {
            auto held = own(bits);
            for (int32_t b = 0; b < held->BitsCount(); ++b)
                line += " b" + text(held->GetBitsCaption(b));
        }
        out.push_back(std::move(line));
    }
}

// Every item of the form as the host sees it, and the messages of the set. What reads nothing
// is taken first: a read brings the item's part up to date, which words some captions.
std::vector<std::string> picture(IDataTransferSet* set, IDataTransferForm* form) {
    std::vector<std::string> out;
    describeUnread(form, out);
    for (int32_t i = 0; i < form->ItemCount(); ++i) {
        auto item = own(form->GetItem(i));
        if (!item)
            continue;
        std::string line = text(item->GetAnalytic()) + " e" + std::to_string(item->GetIsEmpty()) +
                           " s" + std::to_string(static_cast<int>(item->GetValueState())) + " a" +
                           std::to_string(item->GetEnabled()) + " " + text(item->GetAsText()) +
                           " f" + text(item->GetFormattedValue()) + " d" +
                           std::to_string(item->GetModified());
        for (int32_t e = 0; e < item->ErrorCount(); ++e) {
            auto error = own(item->GetError(e));
            if (error)
                line += " !" + text(error->GetText());
        }
        if (auto sumator = own(item->GetSumator()))
            line += " sum" + std::to_string(sumator->Count());
        out.push_back(std::move(line));
    }
    // The captions once the values were read.
    describeUnread(form, out);
    out.push_back("modified " + std::to_string(form->Modified()));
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

struct MadeAgainCase {
    TDataTransfer_RodzajRozliczenia kind;
    TPITSkalaRodzajPowiazan asked;
    TKogoDanePIT person = kogo_podatnika;
};

// Makes the host's set on this thread: APrevious sets made and let go first.
Pictures makeAndPicture(EngineSetLib& AEngine, const MadeAgainCase& ACase, int APrevious) {
    const TPITSkalaRodzajPowiazan other = ACase.asked == rp_PIT37 ? rp_PIT36 : rp_PIT37;
    for (int i = 0; i < APrevious; ++i) {
        auto earlier = AEngine.newSet(ACase.kind);
        own(earlier->GetPITSkala(ACase.person, 1, ACase.asked));
    }
    Pictures p;
    auto set = AEngine.newSet(ACase.kind);
    auto form = own(set->GetPITSkala(ACase.person, 1, ACase.asked));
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
    own(set->GetPITSkala(ACase.person, 1, other));
    set->Calculate();
    p.steps.push_back(picture(set.get(), form.get()));
    own(set->GetPITSkala(ACase.person, 1, ACase.asked));
    set->Calculate();
    p.steps.push_back(picture(set.get(), form.get()));
    return p;
}

Pictures onNewThread(EngineSetLib& AEngine, const MadeAgainCase& ACase, int APrevious) {
    Pictures p;
    std::thread t([&] { p = makeAndPicture(AEngine, ACase, APrevious); });
    t.join();
    return p;
}

class ScaleReturnMadeAgain : public EngineSetTest,
                             public ::testing::WithParamInterface<MadeAgainCase> {};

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

INSTANTIATE_TEST_SUITE_P(
    Settlements, ScaleReturnMadeAgain,
    ::testing::Values(MadeAgainCase{rrPodatnika, rp_PIT37},
                      MadeAgainCase{rrMalzonkowRazem, rp_PIT37},
                      MadeAgainCase{rrOsobySamotnieWychowujacejDziecko, rp_PIT37},
                      MadeAgainCase{rrPodatnika, rp_PIT36},
                      MadeAgainCase{rrMalzonkowRazem, rp_PIT36},
                      MadeAgainCase{rrMalzonkowOsobno, rp_PIT37, kogo_malzonka},
                      MadeAgainCase{rrMalzonkowOsobno, rp_PIT36, kogo_malzonka}));

} // namespace
