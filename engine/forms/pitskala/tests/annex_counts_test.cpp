/*
 * Builds whole sets and checks two things: the refusals of the PIT/BR, PIT/DS and SPR/MT lists,
 * and the fields that count annexes. Calculate fills a count from the annexes of both columns,
 * unless a typed value is locked in; then the typed value stays and a message on the field tells
 * what is wrong with it. The tests that read messages switch on SetCheckAllErrors before
 * calculating. The settlement and the annexes must be in place before the Calculate whose result
 * is read.
 */
#include "engine/forms/pitskala/AnnexCounts.h"
#include "engine/forms/pitskala/AnnexLists.h"
#include "engine/forms/pitskala/PITSkalaParts.h"
#include "engine/forms/pitskala/tests/PITSkalaTestSet.h"

#include <gtest/gtest.h>

namespace vimo {
namespace {

using namespace pitskala_test;
using pitskala_nodes::FormPart;

// Tries the PIT36_IloscPITB member first; the cast succeeds only if that object is a T. For
// another count, such as the one of PIT/BR, it gives null and FormPart looks the part up by its
// type.
template <class T> T* Count(TPITSkala* AForm) {
    if (auto* own = dynamic_cast<T*>(AForm->PIT36_IloscPITB))
        return own;
    return FormPart<T>(AForm);
}

// As a host types a count: the user's value, kept over the computed one.
void TypeCount(TABSLiczba* AField, int32_t AValue) {
    AField->SetValue(AValue);
    AField->SetCalcLockByUser(true);
}

TEST(AnnexLists, Pit36OnlyAnnexesAndTheirRefusals) {
    {
        SCOPED_TRACE("PIT/BR needs a PIT/B of the person");
        auto set = NewSet(Rodzaj::Podatnika);
        TPITSkala* form = set.AddPITSkala(kdPod);
        TPIT36_VimoBR* br = form->VimoBR->GetVimoBR(kdPod);
        EXPECT_EQ(br->AddPITBR(), nullptr);
        EXPECT_EQ(br->LastError(), 2);
        EXPECT_EQ(br->LastErrorMessage(),
                  u"Przed dodaniem załącznika PIT/BR należy dodać załącznik PIT/B.");
        ASSERT_NE(form->VimoB->GetVimoB(kdPod)->AddPITB(), nullptr);
        // The same list object now accepts, because the PIT/B is looked for at the time of the
        // call, with no Calculate between. Success also sets the earlier error code 2 back to 0.
        EXPECT_NE(br->AddPITBR(), nullptr);
        EXPECT_EQ(br->LastError(), 0);
    }
    {
        SCOPED_TRACE("PIT-37");
        auto set = NewSet(Rodzaj::Podatnika);
        TPITSkala* form = set.AddPITSkala(kdPod);
        SetPIT37(form);
        TPIT36_VimoDS* ds = form->VimoDS->GetVimoDS(kdPod);
        EXPECT_EQ(ds->AddPITDS(), nullptr);
        EXPECT_EQ(ds->LastError(), 2);
        EXPECT_EQ(ds->LastErrorMessage(),
                  u"Do formularza PIT37 nie można załączać formularza PIT/DS");
        TPIT36_VimoBR* br = form->VimoBR->GetVimoBR(kdPod);
        // This return has no PIT/B either, yet the message is the one about PIT37: the kind of
        // form is checked before the missing PIT/B.
        EXPECT_EQ(br->AddPITBR(), nullptr);
        EXPECT_EQ(br->LastError(), 2);
        EXPECT_EQ(br->LastErrorMessage(),
                  u"Do formularza PIT37 nie można załączać formularza PIT/BR.");
    }
    {
        SCOPED_TRACE("SPR/MT of the spouse, no kind of settlement");
        auto set = NewSet(Rodzaj::None);
        TPITSkala* form = set.AddPITSkala(kdPod);
        TPIT36_SPRMTy* list = form->SPRMTy->GetSPRMTy(kdMal);
        EXPECT_EQ(list->AddSPRMT(), nullptr);
        EXPECT_EQ(list->LastError(), 1);
        EXPECT_EQ(list->LastErrorMessage(), u"Nie określono rodzaju rozliczenia.");
        // In the same set the taxpayer's list accepts, so the missing settlement blocks only the
        // spouse's column.
        EXPECT_NE(form->SPRMTy->GetSPRMTy(kdPod)->AddSPRMT(), nullptr);
    }
}

TEST(AnnexCounts, PitbCountOfBothColumns) {
    auto set = NewSet(Rodzaj::Razem);
    TPITSkala* form = set.AddPITSkala(kdPod);
    SetWspolnie(form);
    form->VimoB->GetVimoB(kdPod)->AddPITB();
    form->VimoB->GetVimoB(kdPod)->AddPITB();
    form->VimoB->GetVimoB(kdMal)->AddPITB();
    set->SetCheckAllErrors(true);
    Calculate(set.get());
    auto* count = Count<TPIT36_IloscPITB>(form);
    EXPECT_EQ(count->Value(), 3);
    // The annexes give 2 + 1 = 3, so a locked 2 disagrees with them and the next Calculate must
    // report it, once.
    TypeCount(count, 2);
    Calculate(set.get());
    const auto m = MessagesStartingWith(count, u"Podano liczbę");
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].weight, errHigh);
    EXPECT_EQ(Utf8(m[0].text), "Podano liczbę załączników niezgodną z ilością faktycznie "
                               "załączonych PIT/B do tego PIT-36.");
}

// Both rounds hold two PIT/B and two PIT/Z and a typed count of 2; only the settlement differs, so
// it alone decides whether the message appears.
TEST(AnnexCounts, OnePitzPerPersonUnlessJoint) {
    for (bool joint : {false, true}) {
        SCOPED_TRACE(joint ? "joint" : "individual");
        auto set = NewSet(Rodzaj::Razem);
        TPITSkala* form = set.AddPITSkala(kdPod);
        if (joint)
            SetWspolnie(form);
        // The annexes go in while the set is still joint, because the spouse's lists refuse new
        // ones under a separate settlement. Each person's PIT/B comes before the PIT/Z that needs
        // it.
        for (TKogoDane kogo : {kdPod, kdMal}) {
            form->VimoB->GetVimoB(kogo)->AddPITB();
            ASSERT_NE(form->VimoZ->GetVimoZ(kogo)->AddPITZ(), nullptr);
        }
        // The change to an individual settlement has to wait until the spouse's annexes are in.
        if (!joint) {
            set->RodzajRozliczenia->RozliczeniePodatnika->SetValue(true);
            SetIndywidualnie(form);
        }
        set->SetCheckAllErrors(true);
        auto* count = Count<TPIT36_IloscPITZ>(form);
        TypeCount(count, 2);
        Calculate(set.get());
        const auto m = MessagesStartingWith(count, u"Można załączyć");
        if (joint) {
            EXPECT_TRUE(m.empty());
            continue;
        }
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].weight, errLow);
        EXPECT_EQ(Utf8(m[0].text), "Można załączyć tylko jeden PIT/Z, jeśli podatnik nie "
                                   "rozlicza się razem z małżonkiem.");
    }
}

TEST(AnnexCounts, PitbrCountAndItsMessages) {
    auto set = NewSet(Rodzaj::Razem);
    TPITSkala* form = set.AddPITSkala(kdPod);
    SetWspolnie(form);
    set->SetCheckAllErrors(true);
    auto* count = Count<TPIT36_IloscPITBR>(form);
    Calculate(set.get());
    // With no PIT/BR attached the computed count is left empty rather than set to 0.
    EXPECT_TRUE(count->Empty());
    // Any typed number is wrong here, and the message for no PIT/BR at all has its own wording,
    // unlike the plain mismatch of the PIT/B count.
    TypeCount(count, 2);
    Calculate(set.get());
    auto m = MessagesStartingWith(count, u"Podano liczbę");
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].weight, errHigh);
    EXPECT_EQ(Utf8(m[0].text), "Podano liczbę załączników PIT/BR a faktycznie nie załączono do "
                               "zestawu żadnego załącznika PIT/BR.");

    auto set2 = NewSet(Rodzaj::Razem);
    TPITSkala* form2 = set2.AddPITSkala(kdPod);
    SetWspolnie(form2);
    // The taxpayer comes twice: the first pass adds a PIT/B and a PIT/BR, the second finds the
    // PIT/B and adds only a PIT/BR. One PIT/B thus carries two PIT/BR, and with the spouse's one
    // the count is 3.
    for (TKogoDane kogo : {kdPod, kdPod, kdMal}) {
        if (form2->VimoB->GetVimoB(kogo)->Count() == 0)
            form2->VimoB->GetVimoB(kogo)->AddPITB();
        ASSERT_NE(form2->VimoBR->GetVimoBR(kogo)->AddPITBR(), nullptr);
    }
    Calculate(set2.get());
    EXPECT_EQ(Count<TPIT36_IloscPITBR>(form2)->Value(), 3);
}

} // namespace
} // namespace vimo
