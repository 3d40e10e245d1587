/*
 * Checks the engine library's surface on a set that holds no returns yet. It covers which exports
 * resolve, which settlement kind a new set reports, what the getters give back when they may not
 * create, which interfaces the set answers to and how its switches read back. Apart from the
 * export check, each test makes its own set through engine().newSet, so no state passes from one
 * to the next. FormCount staying at 0 is the sign that neither creating a set nor asking it for
 * returns made a form.
 */
#include "EngineSetLib.h"

#include <functional>
#include <vector>

using namespace vimo;
using namespace vimo::dti;
using namespace vimo::enginetest;

namespace {

class SetCreation : public EngineSetTest {};

TEST_F(SetCreation, ExportsResolveByExactName) {
    EXPECT_NE(engine().createSet, nullptr);
    EXPECT_NE(engine().analyticToNumber, nullptr);
    EXPECT_NE(engine().errorText, nullptr);
    EXPECT_NE(engine().dateFormat, nullptr);
    // The lookup must fail for this spelling, while the four pointers above must have resolved.
    EXPECT_EQ(engine().lib.findSymbol("createDataTransferSet"), nullptr);
}

// Values outside the known kinds, here 9 and the largest byte 255, fall back to rrPodatnika, as
// does rrUndefined.
TEST_F(SetCreation, KindOfSettlementIsTheOneAskedForUnknownKindsAreTaxpayerAlone) {
    const struct {
        // A plain byte, so a row can carry a number that is no enumerator.
        uint8_t asked;
        TDataTransfer_RodzajRozliczenia answered;
    } cases[] = {
        {rrUndefined, rrPodatnika},
        {rrPodatnika, rrPodatnika},
        {rrOsobySamotnieWychowujacejDziecko, rrOsobySamotnieWychowujacejDziecko},
        {rrMalzonkowRazem, rrMalzonkowRazem},
        {rrMalzonkowOsobno, rrMalzonkowOsobno},
        {9, rrPodatnika},
        {255, rrPodatnika},
    };
    for (const auto& c : cases) {
        // Cast to int because a uint8_t would be streamed into the trace as a character.
        SCOPED_TRACE(int(c.asked));
        auto set = engine().newSet(c.asked);
        ASSERT_TRUE(set);
        EXPECT_EQ(set->GetRodzajRozliczenia(), c.answered);
        EXPECT_EQ(set->FormCount(), 0);
    }
}

// The last argument of each getter is the create flag, passed as 0. With no returns in the set,
// each call has to give null and leave the set empty.
TEST_F(SetCreation, EveryGetterWithoutCreateNewAnswersNil) {
    auto set = engine().newSet(rrMalzonkowRazem);
    // The lambdas copy this raw pointer; set keeps the object alive until they have run.
    IDataTransferSet* s = set.get();
    std::vector<std::function<IInterface*()>> getters;
    for (TKogoDanePIT k : {kogo_podatnika, kogo_malzonka}) {
        for (TPITSkalaRodzajPowiazan r : {rp_Default, rp_PIT36, rp_PIT37})
            getters.push_back([=] { return s->GetPITSkala(k, 0, r); });
        getters.push_back([=] { return s->GetPIT36L(k, 0); });
        getters.push_back([=] { return s->GetPIT38(k, 0); });
        getters.push_back([=] { return s->GetPIT39(k, 0); });
        getters.push_back([=] { return s->GetPIT28(k, 0); });
        getters.push_back([=] { return s->GetPIT16A(k, 0); });
        getters.push_back([=] { return s->GetPIT19A(k, 0); });
        getters.push_back([=] { return s->GetZAP3(k, 0); });
        // Indexes below, at and past the start must all give null, since even 0 names no existing
        // form.
        for (int32_t i : {-1, 0, 1}) {
            getters.push_back([=] { return s->GetPITCFC(k, i, 0); });
            getters.push_back([=] { return s->GetPIT11(k, i, 0); });
            getters.push_back([=] { return s->GetPITR(k, i, 0); });
            getters.push_back([=] { return s->GetPIT40A11A(k, i, 0); });
            getters.push_back([=] { return s->GetPIT8C(k, i, 0); });
        }
        for (int v = 0; v < kVimoCount; ++v)
            getters.push_back([=] { return s->GetPIT(static_cast<TVimo>(v), k, 0, 0); });
    }
    for (int32_t i : {-1, 0, 1}) {
        getters.push_back([=] { return s->GetUPOA(i, 0); });
        getters.push_back([=] { return s->GetPITOP(i, 0); });
        getters.push_back([=] { return s->GetPITWZ(i, 0); });
    }
    for (size_t i = 0; i < getters.size(); ++i) {
        // The index tells which getter failed: for the first person 0-2 are GetPITSkala, 3-9 the
        // single forms, 10-24 the indexed ones and GetPIT starts at 25. So 12 is GetPITR with
        // index -1.
        SCOPED_TRACE(i);
        IInterface* got = getters[i]();
        EXPECT_EQ(got, nullptr);
        // A form returned against expectation carries a reference the caller owns, so it is
        // released and the loop goes on.
        if (got)
            got->_Release();
    }
    EXPECT_EQ(set->FormCount(), 0);
}

TEST_F(SetCreation, SetAnswersItsOwnIdentifiersOnly) {
    auto set = engine().newSet(rrPodatnika);
    EXPECT_TRUE(answers(set.get(), IID_IDataTransferSet));
    EXPECT_TRUE(answers(set.get(), IID_ICustomDataTransferSet));
    EXPECT_TRUE(answers(set.get(), IID_IInterface));
    EXPECT_FALSE(answers(set.get(), IID_IDataTransferSet2015));
    EXPECT_FALSE(answers(set.get(), IID_IDataTransferForm));
    EXPECT_FALSE(answers(set.get(), IID_IPodatnik));
}

TEST_F(SetCreation, SwitchesOfTheSetReadBackWhatWasWritten) {
    auto set = engine().newSet(rrPodatnika);
    // The leading zeros must survive, so the number is kept as text; the name below does the same
    // for letters outside ASCII.
    set->SetOPP_DefaultKRS(Arg(u"0000012345"));
    set->SetOPP_DefaultName(Arg(u"Fundacja Źródło"));
    EXPECT_EQ(str(set->GetOPP_DefaultKRS()), u"0000012345");
    EXPECT_EQ(str(set->GetOPP_DefaultName()), u"Fundacja Źródło");
    const struct {
        const char* name;
        void (IDataTransferSet::*set)(uint8_t);
        uint8_t (IDataTransferSet::*get)();
    } flags[] = {
        {"Tulmer", &IDataTransferSet::SetTulmerAktywny, &IDataTransferSet::GetTulmerAktywny},
        {"Bufor", &IDataTransferSet::SetBuforDanychIdentyfikacyjnychAktywny,
         &IDataTransferSet::GetBuforDanychIdentyfikacyjnychAktywny},
        {"KomunikatyDI", &IDataTransferSet::SetKomunikatyDanychIdentyfikacyjnychAktywne,
         &IDataTransferSet::GetKomunikatyDanychIdentyfikacyjnychAktywne},
        {"Podsumowanie", &IDataTransferSet::SetKomunikatyNaZakladcePodsumowaniaAktywne,
         &IDataTransferSet::GetKomunikatyNaZakladcePodsumowaniaAktywne},
        {"AutoClear", &IDataTransferSet::SetAutoClearShortLock,
         &IDataTransferSet::GetAutoClearShortLock},
        {"Sync", &IDataTransferSet::SetSynchronizationEnabled,
         &IDataTransferSet::GetSynchronizationEnabled},
    };
    for (const auto& f : flags) {
        SCOPED_TRACE(f.name);
        // Writing 1 and then 0 catches a switch stuck at either value, whatever it held at first.
        for (uint8_t v : {uint8_t{1}, uint8_t{0}}) {
            (set.get()->*f.set)(v);
            EXPECT_EQ((set.get()->*f.get)(), v);
        }
    }
    // The loop left every switch at 0, so this one is turned on again before the loading flag is
    // tried.
    set->SetSynchronizationEnabled(1);
    EXPECT_EQ(set->GetLoadingData(), 0);
    set->SetLoadingData(1);
    EXPECT_EQ(set->GetLoadingData(), 1);
    set->SetLoadingData(0);
    EXPECT_EQ(set->GetLoadingData(), 0);
}

} // namespace
