// A writer of several fields put back its messages from the first run of a check pass instead
// of running again for every field checked: the fields' messages, their order and the changed
// nodes a host drains must be those of a writer that runs every time.
#include "test_tree.h"

#include "engine/core/CheckRunRecord.h"

#include <gtest/gtest.h>

#include <utility>

using namespace vimo;
using namespace vimo::test;

namespace {

// Writes In + i into each output; in the check pass it puts messages that depend on In on each
// output and on the form.
class TPisarz : public TFormNode {
    VIMO_CLASS_NAME(TPisarz)
    TPisarz(TFormNode* AParent, bool AReplays, bool AOwnClass, TKwota2* AIn,
            std::vector<TKwota2*> AOut)
        : TFormNode(AParent), FReplays(AReplays), FOwnClass(AOwnClass), FIn(AIn),
          FOut(std::move(AOut)) {}

    int CheckRuns = 0;

    void DoCalculate() override {
        if (!FReplays || !InCheckCalculation()) {
            Run();
            return;
        }
        if (FRecord.CanReplay()) {
            FRecord.Replay();
            return;
        }
        TCheckRunRecord::TRecording recording(FRecord, this);
        Run();
        recording.Complete();
    }

private:
    void Run() {
        const Amount v = FIn->Value();
        for (size_t i = 0; i < FOut.size(); ++i)
            FOut[i]->SetValue(v + zl(static_cast<int64_t>(i)));
        if (!InCheckCalculation())
            return;
        ++CheckRuns;
        const std::u16string kwota = FIn->AsText();
        for (size_t i = 0; i < FOut.size(); ++i) {
            if (v > Amount())
                FOut[i]->AddErr(errMid, TUserMsg{u"Kwota " + kwota + u" przeniesiona.", {}});
            FOut[i]->AddErr(errInfo, TUserMsg{u"Pole wypełnia program.", {}});
        }
        if (v > zl(5))
            FIn->AddErr(errLow, TUserMsg{u"Kwota powyżej 5 zł: " + kwota, {}});
        if (FOwnClass && v > Amount())
            FOut.front()->AddErr(std::make_unique<TErrDataRequired>(u"Wyjście"));
    }

    bool FReplays;
    bool FOwnClass;
    TKwota2* FIn;
    std::vector<TKwota2*> FOut;
    TCheckRunRecord FRecord;
};

// A field that checks itself with a message of its own besides the writer's.
class TPoleZUwaga : public TKwota2 {
    VIMO_CLASS_NAME(TPoleZUwaga)
    using TKwota2::TKwota2;
    void CheckErrors() override {
        TKwota2::CheckErrors();
        if (Value() > zl(6))
            AddErr(errHigh, TUserMsg{u"Za dużo.", {}});
    }
};

class TFormularzPisarza : public TFormularz {
    VIMO_CLASS_NAME(TFormularzPisarza)
    TFormularzPisarza(TFormNode* AParent, bool AReplays, bool AOwnClass)
        : TFormularz(AParent, true, u"Pisarz"), FReplays(AReplays), FOwnClass(AOwnClass) {}

    TKwota2* In = nullptr;
    std::vector<TKwota2*> Out;
    TPisarz* Writer = nullptr;

    void InitializeChilds() override {
        In = CreateChild<TKwota2>(true, u"Wejście");
        Out = {CreateChild<TKwota2>(true, u"Wyjście 1"),
               CreateChild<TPoleZUwaga>(true, u"Wyjście 2"),
               CreateChild<TKwota2>(true, u"Wyjście 3")};
        Writer = CreateChild<TPisarz>(FReplays, FOwnClass, In, Out);
    }

private:
    bool FReplays;
    bool FOwnClass;
};

// Everything a host sees of one drain: the changed nodes in order, then each field's messages.
std::vector<std::u16string> Seen(TFormularzPisarza& AForm) {
    std::vector<std::u16string> out;
    for (TFormNode* n : Drain(AForm))
        out.push_back(u"zmiana " + std::u16string(n->ClassName()) + u" " + n->Caption());
    for (TFormNode* n :
         {static_cast<TFormNode*>(&AForm), static_cast<TFormNode*>(AForm.In),
          static_cast<TFormNode*>(AForm.Out[0]), static_cast<TFormNode*>(AForm.Out[1]),
          static_cast<TFormNode*>(AForm.Out[2])})
        for (int32_t i = 0; i < n->ErrorCount(); ++i) {
            TError* e = n->Errors().GetError(i);
            out.push_back(n->Caption() + u": " + std::u16string(e->ClassName()) + u" " +
                          IntToText(static_cast<int>(e->Weight())) + u" " + e->Text());
        }
    return out;
}

TEST(CheckRunRecordTest, ReplayedMessagesAndChangesAreThoseOfRunningAgain) {
    // A message of a class of its own cannot be copied whole: that writer runs every time.
    for (bool ownClass : {false, true}) {
        SCOPED_TRACE(ownClass);
        auto plain = NewRoot<TFormularzPisarza>(false, ownClass);
        auto replaying = NewRoot<TFormularzPisarza>(true, ownClass);
        EXPECT_EQ(Seen(*plain), Seen(*replaying));
        // Each value changes what the messages say (a record never outlives its pass); the
        // same value typed again runs nothing.
        for (auto [units, changes] : {std::pair{3, true}, std::pair{9, true}, std::pair{0, true},
                                      std::pair{7, true}, std::pair{7, false}}) {
            SCOPED_TRACE(units);
            plain->In->SetValue(zl(units));
            replaying->In->SetValue(zl(units));
            const int plainRunsBefore = plain->Writer->CheckRuns;
            const int runsBefore = replaying->Writer->CheckRuns;
            EXPECT_EQ(Seen(*replaying), Seen(*plain));
            const int plainRuns = plain->Writer->CheckRuns - plainRunsBefore;
            const int runs = replaying->Writer->CheckRuns - runsBefore;
            if (!changes) {
                EXPECT_EQ(plainRuns, 0);
                EXPECT_EQ(runs, 0);
                continue;
            }
            ASSERT_GT(plainRuns, 1);
            EXPECT_EQ(runs, ownClass && units > 0 ? plainRuns : 1);
        }
    }
}

TEST(CheckRunRecordTest, ARecordHoldsOnlyForItsCheckPass) {
    TCheckRunRecord record;
    EXPECT_FALSE(record.CanReplay());
    auto form = NewRoot<TFormularzPisarza>(false, false);
    Drain(*form);
    {
        TCheckRunRecord::TRecording recording(record, form->Writer);
        recording.Complete();
    }
    EXPECT_TRUE(record.CanReplay());
    BeginOrEndCheckPass();
    EXPECT_FALSE(record.CanReplay());
    {
        TCheckRunRecord::TRecording recording(record, form->Writer);
        // Not completed: the run threw.
    }
    EXPECT_FALSE(record.CanReplay());
}

} // namespace
