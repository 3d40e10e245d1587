#include "desktop/calc/engine/tests/EngineFixture.h"
#include "desktop/calc/engine/tests/RecordingSet.h"

#include <functional>
#include <string_view>
#include <utility>

using namespace vimo;
using namespace vimo::calc;
using namespace vimo::calc::test;

namespace {

struct Counter {
    int calls = 0;
    static void Count(void* self, TZestawVimoCalc*) { ++static_cast<Counter*>(self)->calls; }
    TNotifyEvent Handler() { return {this, &Count}; }
};

} // namespace

using SetCalculator = EngineCalcTest;

TEST_F(SetCalculator, ChangesOfTheSetNotifyOnlyWhenTheSetChanges) {
    Counter changes;
    zestaw->AddOnZestawChange(changes.Handler());
    zestaw->AddOnZestawChange(changes.Handler()); // the same handler is listed once
    zestaw->SetZestaw(rrUndefined);
    EXPECT_EQ(changes.calls, 0);

    EXPECT_FALSE(zestaw->SetZestaw(rrPodatnika));
    ASSERT_NE(zestaw->zestaw, nullptr);
    EXPECT_EQ(changes.calls, 1);
    EXPECT_EQ(zestaw->RR(), rrPodatnika);
    IDataTransferSet* first = zestaw->zestaw.get();

    zestaw->SetZestaw(rrPodatnika);
    EXPECT_EQ(zestaw->zestaw.get(), first);
    EXPECT_EQ(changes.calls, 1);

    zestaw->SetZestaw(rrMalzonkowRazem);
    EXPECT_EQ(zestaw->RR(), rrMalzonkowRazem);
    EXPECT_EQ(changes.calls, 2);

    zestaw->SetZestaw(rrUndefined);
    EXPECT_EQ(zestaw->zestaw, nullptr);
    EXPECT_EQ(zestaw->RR(), rrUndefined);
    EXPECT_EQ(changes.calls, 3);
    zestaw->RemoveOnZestawChange(changes.Handler());
}

TEST_F(SetCalculator, ADestroyHandlerMayUnregisterItselfWhileCalled) {
    struct SelfRemover {
        TZestawVimoCalc* set = nullptr;
        int calls = 0;
        static void Call(void* self, TZestawVimoCalc* sender) {
            auto* me = static_cast<SelfRemover*>(self);
            ++me->calls;
            sender->RemoveOnDestroy({self, &Call});
        }
    } remover;
    Counter after;
    auto set = std::make_unique<TZestawVimoCalc>();
    set->AddOnDestroy({&remover, &SelfRemover::Call});
    set->AddOnDestroy(after.Handler());
    set.reset();
    EXPECT_EQ(remover.calls, 1);
    EXPECT_EQ(after.calls, 1);
}

TEST_F(SetCalculator, CalcAllFlipsTheCheckFlagSoTheEngineNoticesIt) {
    auto real = EngineCreateDataTransferSet(rrPodatnika);
    auto* recording = new RecordingSet(real);
    zestaw->zestaw = ComPtr<IDataTransferSet>(recording);
    recording->inner->SetCheckAllErrors(1);
    zestaw->CalcAll(true);
    EXPECT_EQ(recording->checkAllErrorsWrites, (std::vector<uint8_t>{0, 1}));
    EXPECT_EQ(recording->inner->GetCheckAllErrors(), 1);
}

TEST_F(SetCalculator, LockingKeepsTheFormsOfItsCalculators) {
    zestaw->SetZestaw(rrPodatnika);
    TestPIT37* calc = NewPit37();
    ASSERT_NE(calc, nullptr);
    ASSERT_NE(calc->MainForm(), nullptr);
    EXPECT_EQ(zestaw->PolaFormul(), (std::vector<TPolaFormulVimoCalc*>{calc}));
    zestaw->LockMainForms();
    calc->ClearMainForm();
    EXPECT_FALSE(calc->FirstFillDone());
    zestaw->UnlockMainForms();
    // A new set drops the form; the next use binds to the new set.
    ASSERT_NE(calc->MainForm(), nullptr);
    const int binds = calc->binds;
    zestaw->SetZestaw(rrMalzonkowRazem);
    EXPECT_EQ(calc->BoundForm(), nullptr);
    ASSERT_NE(calc->MainForm(), nullptr);
    EXPECT_EQ(calc->binds, binds + 1);
}

TEST_F(SetCalculator, WithoutATaxReturnWindowThereIsNoSetAndNoForm) {
    zestaw->SetZestaw(rrPodatnika);
    manager->OwnerFrame = nullptr;
    TestPIT37* calc = NewPit37();
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(calc->ZestawVimoCalc(), nullptr);
    EXPECT_EQ(calc->MainForm(), nullptr);
    EXPECT_FALSE(calc->Init());
    calc->Obliczenia(0, 0); // nothing to do, nothing raised
}

TEST_F(SetCalculator, WithoutTheConversionExportsTransferChangesNothing) {
    zestaw->SetZestaw(rrPodatnika);
    IDataTransferSet* before = zestaw->zestaw.get();
    // The engine offers the two exports now; the program must still cope with one that does not.
    auto& rec = VimoUtilsGlobalRec();
    const auto check = std::exchange(rec.CheckConvertRodzajRozliczenia, nullptr);
    const auto transform = std::exchange(rec.TransformZestawToRodzajRozliczenia, nullptr);
    ASSERT_EQ(VimoUtilsGlobalRec().TransformZestawToRodzajRozliczenia, nullptr);
    EXPECT_FALSE(zestaw->TransferZestaw(rrMalzonkowRazem));
    rec.CheckConvertRodzajRozliczenia = check;
    rec.TransformZestawToRodzajRozliczenia = transform;
    EXPECT_EQ(zestaw->zestaw.get(), before);
    EXPECT_EQ(zestaw->RR(), rrPodatnika);
}

// The lock a document's reading of its messages puts on the set: let go after each reading
// outside a round; inside one kept for the next document's reading, and let go before the
// engine calculates or is written, and when the round ends.
TEST_F(SetCalculator, TheReadingLockIsKeptOnlyWithinARoundWhereNothingCalculates) {
    zestaw->SetZestaw(rrPodatnika);
    TestPIT37* calc = NewPit37();
    ASSERT_NE(calc, nullptr);
    IDataTransferForm* form = calc->MainForm();
    ASSERT_NE(form, nullptr);
    auto item = ComPtr<IDataTransferItem>::attach(form->FindItem(37));
    ASSERT_NE(item, nullptr);
    // A document's reading, as the engine calculator makes it: it locks unless the lock is held.
    const auto hold = [&] {
        if (!zestaw->ReadingLockHeld()) {
            item->SetCalcLock(1);
            zestaw->HoldReadingLock({item});
        }
        zestaw->ReadingDone();
    };
    hold();
    EXPECT_FALSE(zestaw->ReadingLockHeld());
    EXPECT_EQ(item->GetCalcLock(), 0);

    const std::pair<const char*, std::function<void()>> enders[] = {
        {"the set calculated", [&] { zestaw->Calculate(); }},
        {"the set calculated with its check flag", [&] { zestaw->CalcAll(true); }},
        {"a whole-set recalculation", [&] { calc->RecalculateAll(); }},
        {"a field written into the engine",
         [&] { calc->WriteFieldToItem(item.get(), false, false); }},
        {"a module's own write", [&] { calc->LetReadingLockGo(); }},
        {"the round's end", [&] { zestaw->EndReadingRound(); }},
    };
    for (const auto& [what, end] : enders) {
        SCOPED_TRACE(what);
        zestaw->BeginReadingRound();
        hold();
        EXPECT_TRUE(zestaw->ReadingLockHeld());
        EXPECT_EQ(item->GetCalcLock(), 1);
        hold(); // the next document's reading finds it held
        EXPECT_EQ(item->GetCalcLock(), 1);
        end();
        EXPECT_FALSE(zestaw->ReadingLockHeld());
        EXPECT_EQ(item->GetCalcLock(), 0);
        if (std::string_view(what) != "the round's end")
            zestaw->EndReadingRound();
    }
    // A round that ends with the lock held lets it go; rounds may nest.
    zestaw->BeginReadingRound();
    zestaw->BeginReadingRound();
    hold();
    zestaw->EndReadingRound();
    EXPECT_EQ(item->GetCalcLock(), 1);
    zestaw->EndReadingRound();
    EXPECT_EQ(item->GetCalcLock(), 0);
    zestaw->EndReadingRound(); // one end too many changes nothing
    hold();
    EXPECT_EQ(item->GetCalcLock(), 0);
}

// A set is as made until anything writes into it, reads from it or calculates it; a set made
// anew, of another kind or the same, is as made again.
TEST_F(SetCalculator, ASetIsAsMadeUntilItIsWrittenReadOrCalculated) {
    TestPIT37* calc = nullptr;
    ComPtr<IDataTransferItem> item;
    const std::pair<const char*, std::function<void()>> enders[] = {
        {"the set calculated", [&] { zestaw->Calculate(); }},
        {"the set calculated with its check flag", [&] { zestaw->CalcAll(true); }},
        {"the loading's end", [&] { zestaw->FinishLoading(false); }},
        {"a whole-set recalculation", [&] { calc->RecalculateAll(); }},
        {"a field written into the engine",
         [&] { calc->WriteFieldToItem(item.get(), false, false); }},
        {"a document's reading", [&] { zestaw->ReadingDone(); }},
        {"the set converted", [&] { zestaw->TransferZestaw(rrMalzonkowRazem); }},
    };
    EXPECT_FALSE(zestaw->AsMade());
    for (const auto& [what, end] : enders) {
        SCOPED_TRACE(what);
        zestaw->SetZestaw(rrPodatnika);
        zestaw->StartAnew();
        EXPECT_TRUE(zestaw->AsMade());
        if (!calc)
            calc = NewPit37();
        ASSERT_NE(calc, nullptr);
        IDataTransferForm* form = calc->MainForm();
        ASSERT_NE(form, nullptr);
        item = ComPtr<IDataTransferItem>::attach(form->FindItem(37));
        ASSERT_NE(item, nullptr);
        // Binding a form to its document leaves the set as made.
        EXPECT_TRUE(zestaw->AsMade());
        end();
        EXPECT_FALSE(zestaw->AsMade());
    }
    zestaw->SetZestaw(rrMalzonkowOsobno);
    EXPECT_TRUE(zestaw->AsMade());
    zestaw->SetZestaw(rrUndefined);
    EXPECT_FALSE(zestaw->AsMade());
}
