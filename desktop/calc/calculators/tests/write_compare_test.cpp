/*
 * Checks how computed values reach form fields: a free field takes the value, a field with NoCalc
 * set is compared with it, and while OnlyTestErrors is on nothing is stored or created. The first
 * three tests share a fixture that binds one layout to a manager and call the calculation's
 * setters directly. The last one registers a scripted module and lets the manager drive it, first
 * with ReCalcAll, which writes results, then with TestAll, which compares them.
 */
#include "ScriptedModule.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::calc;
using namespace vimo::calc::test;
using formdoc::fe_none;
using formdoc::fe_ValueNoComp;

namespace {

class WriteCompare : public CalcTest {
protected:
    void SetUp() override {
        CalcTest::SetUp();
        doc = LoadLayout("module.dig");
        mgr = std::make_unique<TFormulCalcManager>();
        calc = mgr->CreateFormulCalc(doc.get(), false);
    }
    // The manager is told to let go of the document while both still exist. The document itself
    // lives until the fixture is destroyed, so it outlasts the manager.
    void TearDown() override {
        mgr->DocumentRemoved(doc.get());
        mgr.reset();
        CalcTest::TearDown();
    }
    // Gives null for a symbol the document does not have; the tests rely on that to see whether a
    // write made a field.
    TFormulField* field(const char16_t* symbol) { return doc->GetField_(symbol, u""); }

    std::unique_ptr<TFormulData> doc;
    std::unique_ptr<TFormulCalcManager> mgr;
    // Comes from mgr and is not deleted here; it must not be used once mgr is reset.
    TPITFormulCalc* calc = nullptr;
};

// An empty list gives an empty set. Members must not be negative, because each is cast to size_t.
TBits bits(std::initializer_list<int> members) {
    TBits b;
    for (int m : members)
        b.set(size_t(m));
    return b;
}

} // namespace

TEST_F(WriteCompare, LockedFieldsKeepTheirValueAndReportTheDifference) {
    TFormulField* amount = field(u"1");
    amount->SetAsCurrency(Zl(12.34L));
    amount->NoCalc = true;
    calc->SetCurr(u"1", u"", 12.344L); // the same after the field's own rounding
    EXPECT_EQ(amount->Error(), fe_none);
    // 12.344 agreed with the stored 12.34 above, but 50 does not: the field keeps 12.34 and
    // carries the error instead of the new amount.
    calc->SetCurr(u"1", u"", 50);
    EXPECT_EQ(amount->AsCurrency(), Zl(12.34L));
    EXPECT_EQ(amount->Error(), fe_ValueNoComp);
    EXPECT_EQ(amount->ErrorText(), u"Zawartość pola jest niezgodna z obliczoną kwotą!");

    TFormulField* text = field(u"20");
    text->SetValueText(u"Jan");
    text->NoCalc = true;
    // The wording of the message depends on the setter: SetCurr speaks of an amount, SetText of a
    // text and SetNumber of a number, although each one reports a mismatch.
    calc->SetText(u"20", u"", u"Anna");
    EXPECT_EQ(text->ValueText(), u"Jan");
    EXPECT_EQ(text->ErrorText(), u"Zawartość pola jest niezgodna z wygenerowanym tekstem!");

    TFormulField* number = field(u"21");
    number->SetAsNumber(3);
    number->NoCalc = true;
    calc->SetNumber(u"21", u"", 4);
    EXPECT_EQ(number->ErrorText(), u"Zawartość pola jest niezgodna z obliczonym numerem!");

    // Switching the compare off writes nothing and reports nothing.
    number->SetError(fe_none);
    calc->NoErrorCompare = true;
    calc->SetNumber(u"21", u"", 5);
    EXPECT_EQ(number->Error(), fe_none);
    // With NoErrorCompare on, the field reads 5 rather than its earlier 3, even though NoCalc is
    // still set.
    EXPECT_EQ(number->AsNumber(), 5);
}

TEST_F(WriteCompare, SetMessagesInTheirOrder) {
    // NoCalc is set only after this call, so that the cases below compare instead of writing.
    calc->SetYesNo(u"30", u"", bits({}));
    TFormulField* marks = field(u"30");
    ASSERT_NE(marks, nullptr);
    EXPECT_EQ(marks->DataType, formdoc::dt_Bits);
    EXPECT_TRUE(marks->Hidden);
    marks->NoCalc = true;
    struct Case {
        TBits have;
        TBits computed;
        const char16_t* message;
    };
    // The message depends on which side is empty: nothing marked against {1} is a missing mark,
    // {2} against nothing is a needless one, and {2} against {1} is a mismatch. Equal sets give no
    // message.
    const Case cases[] = {
        {bits({}), bits({1}), u"Brak zaznaczenia!"},
        {bits({2}), bits({}), u"Niepotrzebne zaznaczenie!"},
        {bits({2}), bits({1}), u"Zaznaczenie jest niezgodne z obliczonym zaznaczeniem!"},
        {bits({1}), bits({1}), u""},
    };
    for (const Case& c : cases) {
        marks->SetAsBits(c.have);
        // Error and text are cleared for each case; otherwise the message of the third case could
        // still stand when the fourth expects none.
        marks->SetError(fe_none);
        marks->SetErrorText(u"");
        calc->SetYesNo(u"30", u"", c.computed);
        EXPECT_EQ(marks->ErrorText(), c.message);
        EXPECT_EQ(marks->AsBits(), c.have);
    }
}

TEST_F(WriteCompare, CheckWritesNothingAndMissingFieldsAreMadeOnWrite) {
    field(u"1")->SetAsCurrency(Zl(5));
    // Under this flag the computed 9 must not replace the stored 5, and writes to the unknown
    // symbols 77 and 78 must not create fields.
    mgr->OnlyTestErrors = true;
    calc->SetCurr(u"1", u"", 9);
    calc->SetText(u"77", u"", u"x");
    calc->SetVisibleText(u"78", u"", u"y");
    EXPECT_EQ(field(u"1")->AsCurrency(), Zl(5));
    EXPECT_EQ(field(u"77"), nullptr);
    EXPECT_EQ(field(u"78"), nullptr);
    mgr->OnlyTestErrors = false;
    // The SetText on 77 above left no field behind, so the type is decided by this call and must
    // be currency, not text.
    calc->SetCurr(u"77", u"", 1.5L);
    ASSERT_NE(field(u"77"), nullptr);
    EXPECT_EQ(field(u"77")->DataType, formdoc::dt_Currency);
    EXPECT_TRUE(field(u"77")->Hidden);
    EXPECT_TRUE(field(u"77")->NoEdit());
    EXPECT_EQ(calc->Curr(u"77", u""), Zl(1.5L));
    // Reading a missing field is no error: an amount reads as 0, a text as empty, and ExtSymbol
    // answers the symbol it was given.
    EXPECT_EQ(calc->Curr(u"99", u""), 0);
    EXPECT_EQ(calc->Text(u"99", u"", false), u"");
    EXPECT_EQ(calc->ExtSymbol(u"99", u""), u"99");
}

TEST_F(WriteCompare, ResultsWriteOrCompareTheFieldInProgress) {
    ScriptedModule m(u"TMOD_2");
    long double percent = 0;
    m.calc = [&](uint16_t nr, uint16_t, TPITFormulCalc* c) {
        switch (nr) {
        case 1:
            // The NZ setter turns a zero result into an empty field, unlike SetWynikNumer(0)
            // below, which leaves a 0.
            c->SetWynikKwotaNZ(0);
            break;
        case 2:
            // This switch makes the plain SetWynikKwota treat zero as the NZ setter does, so field
            // 2 ends up empty as well.
            c->WszystkieKwotyNZ = true;
            c->SetWynikKwota(0);
            break;
        case 3:
            c->SetWynikKwota(Zl(10.004L));
            break;
        case 4:
            c->SetWynikKwota(Zl(11));
            break;
        case 21:
            c->SetWynikNumer(0);
            break;
        case 23:
            c->SetWynikProcentNZ(percent);
            break;
        // Number 0 stands for the whole document: the same SetBlad0 call lands in the document's
        // Err here, but in the field's ExtErrors for number 5.
        case 0:
            c->SetBlad0(u"Błąd dokumentu");
            break;
        case 5:
            c->SetBlad0(u"Błąd pola");
            break;
        default:
            break;
        }
    };
    m.Register();
    auto d = LoadLayout("module.dig");
    // The layout's symbol is rewritten so the scripted module serves it.
    d->LoadProject({u"[OPIS]", u"symbol=TMOD_2", u"[Pole]", u"nrp=1",  u"typPola=1", u"[Pole]",
                    u"nrp=2",  u"typPola=1",     u"[Pole]", u"nrp=3",  u"typPola=1", u"[Pole]",
                    u"nrp=4",  u"typPola=1",     u"[Pole]", u"nrp=5",  u"typPola=1", u"[Pole]",
                    u"nrp=21", u"typPola=3",     u"[Pole]", u"nrp=23", u"typPola=2"},
                   formdoc::fft_DIG, 1);
    TPITFormulCalc* c = mgr->CreateFormulCalc(d.get(), false);
    // Each field starts with a value, so an empty one after ReCalcAll proves that the calculation
    // cleared it.
    for (const char16_t* s : {u"1", u"2", u"3", u"4", u"21", u"23"})
        d->GetField_(s, u"")->SetValueText(u"1");
    // The module computes 11 for this locked field holding 10: ReCalcAll must leave the 10 alone
    // and TestAll must report the difference.
    d->GetField_(u"4", u"")->NoCalc = true;
    d->GetField_(u"4", u"")->SetAsCurrency(Zl(10));
    mgr->ReCalcAll();
    EXPECT_EQ(d->GetField_(u"1", u"")->ValueText(), u"");
    EXPECT_EQ(d->GetField_(u"2", u"")->ValueText(), u"");
    EXPECT_EQ(d->GetField_(u"3", u"")->AsCurrency(), Zl(10));
    EXPECT_EQ(d->GetField_(u"21", u"")->AsNumber(), 0);
    EXPECT_EQ(d->GetField_(u"23", u"")->ValueText(), u"");
    EXPECT_TRUE(d->GetField_(u"3", u"")->IsResultField());
    EXPECT_EQ(d->GetField_(u"4", u"")->AsCurrency(), Zl(10));
    // Outside a check, field errors are not collected; the whole document's are.
    EXPECT_EQ(d->GetField_(u"5", u"")->ExtErrors.Count(), 0);
    ASSERT_EQ(d->Err.Count(), 1);
    EXPECT_EQ(d->Err.ErrorText(0), u"Błąd dokumentu");

    // A check compares instead: a locked field differing after rounding, a field that agrees.
    mgr->TestAll(d.get(), true);
    EXPECT_EQ(d->GetField_(u"4", u"")->Error(), fe_ValueNoComp);
    // The module's 10.004 counts as equal to the stored 10.
    EXPECT_EQ(d->GetField_(u"3", u"")->Error(), fe_none);
    ASSERT_EQ(d->GetField_(u"5", u"")->ExtErrors.Count(), 1);
    EXPECT_EQ(d->GetField_(u"5", u"")->ExtErrors.ErrorText(0), u"Błąd pola");
    EXPECT_EQ(d->GetField_(u"5", u"")->ExtErrors.Error(0).err, formdoc::fe_UserTextError1);
    EXPECT_EQ(c->LastErrorText(), u"Błąd pola");
    // This document is local to the test and dies before TearDown resets the manager, so it has to
    // be taken out here.
    mgr->DocumentRemoved(d.get());
}
