#include "base/text/DateText.h"
#include "desktop/calc/engine/OPPDesignation.h"
#include "desktop/calc/engine/tests/EngineFixture.h"

using namespace vimo;
using namespace vimo::calc;
using namespace vimo::calc::test;

namespace {

std::u16string str(BSTR b) {
    return BstrHolder(b).str();
}

// A message of the engine as the host reads it.
class Message final : public IDataTransferError {
public:
    Message(std::u16string text, TErrorWeight weight) : FText(std::move(text)), FWeight(weight) {}
    HRESULT QueryInterface(const TGUID&, void**) override { return E_NOINTERFACE; }
    int32_t _AddRef() override { return ++FRefs; }
    int32_t _Release() override {
        int32_t n = --FRefs;
        if (n == 0)
            delete this;
        return n;
    }
    BSTR GetText() override { return allocBstr(FText); }
    TErrorWeight GetWeight() override { return FWeight; }

private:
    std::u16string FText;
    TErrorWeight FWeight;
    int32_t FRefs = 0;
};

ComPtr<IDataTransferError> message(std::u16string text, TErrorWeight w) {
    return ComPtr<IDataTransferError>(new Message(std::move(text), w));
}

class EngineDocument : public EngineCalcTest {
protected:
    void SetUp() override {
        EngineCalcTest::SetUp();
        zestaw->SetZestaw(rrPodatnika);
        calc = NewPit37();
        ASSERT_NE(calc, nullptr);
        ASSERT_TRUE(calc->Init());
        form = calc->MainForm();
        doc = calc->FormulData();
    }
    ComPtr<IDataTransferItem> item(uint16_t nr) {
        return ComPtr<IDataTransferItem>::attach(form->FindItem(nr));
    }
    TFormulField* field(std::u16string_view symbol) { return doc->GetField_(symbol, u""); }

    TestPIT37* calc = nullptr;
    IDataTransferForm* form = nullptr;
    TFormulData* doc = nullptr;
};

} // namespace

TEST(AnnexIndex, FromTheAliasDigitsAfterZ) {
    struct Case {
        const char16_t* alias;
        int32_t index;
    } cases[] = {{u"PIT37_23", 0}, {u"PITB_Z3", 2}, {u"PITB_M_Z1", 0}, {u"PITB_Z12", 11},
                 {u"PITB_Z0", -1}, {u"1234", 0},    {u"PITB_X3", 0},   {u"", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(AnnexIndexOfAlias(c.alias), c.index) << utf16ToUtf8(c.alias);
}

TEST(BitShift, DocumentBitsOneToTwentyOneAreEngineBitsZeroToTwenty) {
    TBits doc;
    doc.set(1).set(3).set(0).set(22);
    TSetOfByte engine = DocumentBitsToEngine(doc);
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(engine.contains(b), b == 0 || b == 2) << b;
    TSetOfByte back;
    back.include(0);
    back.include(20);
    back.include(21);
    TBits read = EngineBitsToDocument(back);
    EXPECT_TRUE(read.test(1));
    EXPECT_TRUE(read.test(21));
    EXPECT_EQ(read.count(), 2u);
}

TEST_F(EngineDocument, TheAliasChoosesTheAnnexIndex) {
    EXPECT_EQ(calc->lastIndex, 0);
    TestPIT37* twelfth = NewPit37(u"PITB_Z12");
    ASSERT_NE(twelfth->MainForm(), nullptr);
    EXPECT_EQ(twelfth->lastIndex, 11);
    TestPIT37* zero = NewPit37(u"PITB_Z0");
    ASSERT_NE(zero->MainForm(), nullptr);
    EXPECT_EQ(zero->lastIndex, -1);
}

TEST_F(EngineDocument, BindingGivesFieldsTheirPrintedNumbers) {
    TFormulField* f = field(u"600");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->ExtSymbol(), u"3. Nr dok");
}

TEST_F(EngineDocument, CheckBoxBitsCrossWithAShift) {
    // Field 147 is a group of three exclusive boxes (two bits together are refused by the
    // engine); the shift of several bits at once is checked above.
    auto group = item(147);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->DataType(), dtt_Bits);
    TFormulField* f = field(u"147");
    ASSERT_NE(f, nullptr);
    TFormulField* bitsField = f->BitsField() ? f->BitsField() : f;
    TBits bits;
    bits.set(3);
    bitsField->SetAsBits(bits);
    EXPECT_TRUE(calc->WriteFieldToItem(group.get(), false, false));
    TSetOfByte written = group->GetAsBits();
    for (int b = 0; b < 8; ++b)
        EXPECT_EQ(written.contains(b), b == 2) << b;

    TSetOfByte engine;
    engine.include(1);
    group->SetAsBits(engine);
    TPolaFormulVimoCalc::ReadItemToField(calc, group.get());
    TBits read = bitsField->AsBits();
    EXPECT_TRUE(read.test(2));
    EXPECT_EQ(read.count(), 1u);
}

TEST_F(EngineDocument, AnIntegerItemGivesADateFieldItsYearOrMonth) {
    auto year = item(5);
    ASSERT_NE(year, nullptr);
    ASSERT_EQ(year->DataType(), dtt_Integer);
    TFormulField* f = field(u"5");
    ASSERT_NE(f, nullptr);
    f->DataType = formdoc::dt_Date;
    f->DateFormat = u"dd-MM-yyyy";
    f->DateFormatVisible = u"dd-MM-yyyy";
    f->SetAsDate(EncodeDate(2016, 3, 15));

    year->SetAsInt(2015);
    TPolaFormulVimoCalc::ReadItemToField(calc, year.get());
    EXPECT_EQ(f->AsDate(), EncodeDate(2015, 3, 15));

    f->DateFormatVisible = u"MM";
    year->SetAsInt(7);
    TPolaFormulVimoCalc::ReadItemToField(calc, year.get());
    int32_t y = 0, m = 0, d = 0;
    DecodeDate(f->AsDate(), y, m, d);
    EXPECT_EQ(m, 7); // a field showing the month alone keeps no year of its own

    year->SetAsInt(0);
    TPolaFormulVimoCalc::ReadItemToField(calc, year.get());
    EXPECT_TRUE(f->ValueText().empty());
    EXPECT_EQ(f->AsDate(), 0);
}

TEST_F(EngineDocument, TheYearCombShowsTheEnginesYearAsFourDigits) {
    // The generated layout keeps the year as text: a grouped whole number ("2 016") would
    // not fit its four cells and would be written so into the data text.
    TFormulField* f = field(u"5");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->DataType, formdoc::dt_Text);
    auto year = item(5);
    year->SetAsInt(2016);
    TPolaFormulVimoCalc::ReadItemToField(calc, year.get());
    EXPECT_EQ(f->ValueText(), u"2016");
}

TEST_F(EngineDocument, ATypedZeroAndAnEmptyAmountDifferForCompare) {
    auto amount = item(130);
    ASSERT_NE(amount, nullptr);
    ASSERT_EQ(amount->DataType(), dtt_Currency);
    TFormulField* f = field(u"130");
    ASSERT_NE(f, nullptr);
    amount->SetIsEmpty(1);
    f->SetValueText(u"0");
    EXPECT_TRUE(calc->WriteFieldToItem(amount.get(), true, false));
    EXPECT_FALSE(str(amount->GetAsText()).empty());
    EXPECT_EQ(amount->GetAsCurr(), 0);
    // Now both hold 0: nothing to write.
    EXPECT_FALSE(calc->WriteFieldToItem(amount.get(), true, false));
    // An emptied field makes the item empty again.
    f->SetValueText(u"");
    EXPECT_TRUE(calc->WriteFieldToItem(amount.get(), true, false));
    EXPECT_TRUE(str(amount->GetAsText()).empty());
}

TEST_F(EngineDocument, TypedValuesReachTheEngineAndResultsComeBack) {
    // The user types an income; the calculation runs the module, which hands it to the engine.
    TFormulField* income = field(u"130");
    ASSERT_NE(income, nullptr);
    income->SetValueText(u"1000,00");
    EXPECT_TRUE(calc->ChangedFields().Exists(u"130"));
    calc->SetOnlyTestErrors(false);
    calc->Obliczenia(0, 0);
    EXPECT_EQ(item(130)->GetAsCurr(), 1000 * 10000);
    EXPECT_EQ(calc->ChangedFields().Count(), 0);
    // A value the engine computes comes back into its field.
    auto due = item(126);
    ASSERT_NE(due, nullptr);
    TFormulField* dueField = field(u"126");
    ASSERT_NE(dueField, nullptr);
    EXPECT_EQ(dueField->AsCurrency(), due->GetAsCurr());
}

TEST_F(EngineDocument, EngineWeightsBecomeFieldErrorKindsFromTheCalculator) {
    TErrorList list;
    list.Add(11, message(u"informacja", err_Info).get());
    list.Add(11, message(u"niski", err_Low).get());
    list.Add(12, message(u"średni", err_Mid).get());
    list.Add(12, message(u"wysoki", err_High).get());
    list.Add(0, message(u"formularz", err_High).get());
    manager->OnlyTestErrors = true;
    calc->SetOnlyTestErrors(true);
    calc->ErrorsToFields(list, false);
    TFormulField* f11 = field(u"11");
    TFormulField* f12 = field(u"12");
    ASSERT_NE(f11, nullptr);
    ASSERT_NE(f12, nullptr);
    ASSERT_EQ(f11->ExtErrors.Count(), 2);
    EXPECT_EQ(f11->ExtErrors.Error(0).err, formdoc::fe_UserTextError0);
    EXPECT_EQ(f11->ExtErrors.Error(1).err, formdoc::fe_UserTextError1);
    // Field messages of the engine carry their own sender: each check replaces them all.
    EXPECT_EQ(f11->ExtErrors.Error(0).SenderID, u"engine");
    ASSERT_EQ(f12->ExtErrors.Count(), 2);
    EXPECT_EQ(f12->ExtErrors.Error(0).err, formdoc::fe_UserTextError2);
    EXPECT_EQ(f12->ExtErrors.Error(1).err, formdoc::fe_UserTextError3);
    ASSERT_EQ(doc->Err.Count(), 1);
    EXPECT_EQ(doc->Err.Error(0).errTx, u"formularz");
    EXPECT_EQ(doc->Err.Error(0).SenderID, u"calc");
}

TEST_F(EngineDocument, ASetLevelMessageReachesOnlyTheMainDocuments) {
    TestPIT37* annex = NewPit37(u"PITB_Z1");
    doc->AddSubData(annex->FormulData());
    annex->FormulData()->AddMainData(doc);
    TErrorList set;
    set.Add(0, message(u"zestaw", err_Mid).get());
    calc->ErrorsToFields(set, true);
    annex->ErrorsToFields(set, true);
    ASSERT_EQ(doc->Err.Count(), 1);
    EXPECT_EQ(doc->Err.Error(0).err, formdoc::fe_UserTextError2);
    EXPECT_EQ(doc->Err.Error(0).SenderID, u"calc");
    EXPECT_EQ(annex->FormulData()->Err.Count(), 0);
}

TEST_F(EngineDocument, TheWindowsCalculationRunsTheEngineAndListsItsMessages) {
    // As the document window does after an edit: the whole run protocol of the manager.
    TFormulField* income = field(u"130");
    ASSERT_NE(income, nullptr);
    income->SetValueText(u"250,00");
    manager->BeginCalc();
    manager->CalcAll(income, false, true, nullptr, true, false);
    manager->EndCalc();
    EXPECT_EQ(item(130)->GetAsCurr(), 250 * 10000);
    // An empty return has messages (no identifier, no office): they reach the document.
    int withErrors = 0;
    for (int32_t i = 0; i < doc->FieldList.Count(); ++i)
        withErrors += doc->FieldList.FormulField(i)->ExtErrors.Count() > 0;
    EXPECT_GT(withErrors + doc->Err.Count(), 0);
}

TEST_F(EngineDocument, CostsTypedAgainIntoTheirPartReachThePositionAndTheIncome) {
    // The walk of the window: 38a typed, calculated, typed again, calculated. 38 follows 38a
    // each time (below the statutory cap of 1 335 zł that unanswered questions choose).
    TFormulField* revenue = field(u"37");
    TFormulField* costs = field(u"1038");
    ASSERT_NE(revenue, nullptr);
    ASSERT_NE(costs, nullptr);
    revenue->SetValueText(u"60000,00");
    struct Step {
        const char16_t* typed;
        int64_t position;
    };
    const Step steps[] = {
        {u"1335,00", 1335}, {u"1000,00", 1000}, {u"2000,00", 1335}, {u"1200,00", 1200}};
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.typed, s.typed + std::char_traits<char16_t>::length(s.typed)));
        costs->SetValueText(s.typed);
        manager->BeginCalc();
        manager->CalcAll(costs, false, true, nullptr, true, false);
        manager->EndCalc();
        EXPECT_EQ(item(38)->GetAsCurr(), s.position * 10000);
        EXPECT_EQ(item(39)->GetAsCurr(), (60000 - s.position) * 10000);
        TFormulField* position = field(u"38");
        ASSERT_NE(position, nullptr);
        EXPECT_EQ(position->AsCurrency(), s.position * 10000);
        EXPECT_EQ(field(u"39")->AsCurrency(), (60000 - s.position) * 10000);
        // The document calculated anew ("Przelicz dokument") shows the same.
        manager->PrzeliczOdNowa = true;
        manager->BeginCalc();
        manager->CalcAll(nullptr, false, true, nullptr, true, false);
        manager->EndCalc();
        manager->PrzeliczOdNowa = false;
        EXPECT_EQ(item(38)->GetAsCurr(), s.position * 10000);
        EXPECT_EQ(position->AsCurrency(), s.position * 10000);
    }
}

TEST_F(EngineDocument, VisibleTextsAndTheCaptionGoToTheEngineBeforeEFiling) {
    TFormulField* name = field(u"11");
    ASSERT_NE(name, nullptr);
    name->SetValueText(u"Kowalski");
    doc->UserCaption = u"PIT-37";
    calc->SaveAnyValues();
    EXPECT_EQ(str(item(11)->GetFormattedValue()), name->ValueVisible());
    EXPECT_EQ(str(form->GetUserCaption()), u"PIT-37");
}

TEST_F(EngineDocument, ACalculationQueueFromAnalyticPaths) {
    calc->TworzKolOblByAnalytic({u"PIT37.PIT36PIT37.KRSOPP.Tekst", u"Nie.Ma.Takiej"});
    ASSERT_EQ(calc->Queue().Count(), 1);
    EXPECT_EQ(calc->Queue().GetField(0), field(u"137"));
    // The same paths again leave the queue as it is.
    calc->Queue().Clear();
    calc->TworzKolOblByAnalytic({u"PIT37.PIT36PIT37.KRSOPP.Tekst", u"Nie.Ma.Takiej"});
    EXPECT_EQ(calc->Queue().Count(), 0);
}

// A document read from a file goes into the engine whole: every filled field into the item of
// its symbol (an item met again as another's sub-field is written once), an empty field leaves
// its item empty, and an amount made of filled amount sub-fields is left to the engine, which
// computes it from them instead of keeping the figure the file held.
TEST_F(EngineDocument, ALoadedDocumentReachesTheEngineItemByItem) {
    struct Typed {
        const char16_t* symbol;
        const char16_t* text;
        int64_t inEngine; // grosze; -1: the item stays empty
    };
    const Typed typed[] = {
        {u"37", u"60000,00", 6000000}, {u"1038", u"1200,00", 120000},
        {u"38", u"5000,00", 120000},   {u"47", u"", -1},
        {u"59", u"12,50", 1250},
    };
    for (const Typed& t : typed) {
        TFormulField* f = field(t.symbol);
        ASSERT_NE(f, nullptr) << utf16ToUtf8(t.symbol);
        f->SetValueText(t.text);
    }
    doc->DataLoadToVimoCalc = true;
    calc->SetOnlyTestErrors(false);
    calc->Obliczenia(0, 0);
    for (const Typed& t : typed) {
        SCOPED_TRACE(utf16ToUtf8(t.symbol));
        int32_t nr = 0;
        ASSERT_TRUE(formdoc::TryTextToInt(t.symbol, nr));
        auto it = item(static_cast<uint16_t>(nr));
        ASSERT_NE(it, nullptr);
        if (t.inEngine < 0) {
            EXPECT_TRUE(it->GetIsEmpty());
            continue;
        }
        EXPECT_FALSE(it->GetIsEmpty());
        EXPECT_EQ(it->GetAsCurr(), t.inEngine * 100);
        // What came back is what the engine holds.
        EXPECT_EQ(field(t.symbol)->AsCurrency(), it->GetAsCurr());
    }
    EXPECT_EQ(calc->ChangedFields().Count(), 0);
}

// The messages of a group of check boxes are listed under the group's position, the group's
// own and each of its boxes' (a box has no position of its own): an empty return's purpose
// (position 10, filing or correcting) is missing for the group and for both boxes.
TEST_F(EngineDocument, ABoxGroupsMessagesAndItsBoxesStandUnderItsPosition) {
    TFormulField* income = field(u"130");
    ASSERT_NE(income, nullptr);
    income->SetValueText(u"250,00");
    manager->BeginCalc();
    manager->CalcAll(income, false, true, nullptr, true, false);
    manager->EndCalc();
    auto group = item(10);
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->DataType(), dtt_Bits);
    auto bits = ComPtr<IDataTransferItem>(group).query<IDataTransferBits>(IID_IDataTransferBits);
    ASSERT_NE(bits, nullptr);
    ASSERT_EQ(bits->BitsCount(), 2);
    const std::u16string missing = u"Nie podano celu złożenia formularza.";
    int boxesWithIt = 0;
    for (int32_t b = 0; b < bits->BitsCount(); ++b) {
        BstrHolder path(bits->GetBitsAnalytic(b));
        auto box = ComPtr<IDataTransferItem>::attach(form->FindItemByAnalytic(path.get()));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetnrPola(), 0);
        ASSERT_EQ(box->ErrorCount(), 1);
        boxesWithIt +=
            str(ComPtr<IDataTransferError>::attach(box->GetError(0))->GetText()) == missing;
    }
    EXPECT_EQ(boxesWithIt, 2);
    std::vector<std::u16string> under10;
    for (int32_t i = 0; i < calc->ErrorList().Count(); ++i)
        if (const TRErrorList& e = calc->ErrorList().GetItem(i); e.nrPola == 10)
            under10.push_back(str(e.err->GetText()));
    EXPECT_EQ(under10, (std::vector<std::u16string>{missing, missing, missing}));
}

// A figure past an amount field's range, read from a file, used to show as 0,00 with only the
// engine's "Przekroczenie zakresu ilości znaków.": the message names the figure and says it was
// not taken. A figure within the range, typed again, takes the message away.
TEST_F(EngineDocument, AnAmountPastTheRangeIsNamedInTheMessageOfItsField) {
    const struct {
        const char16_t* figure;
        const char* named;
    } cases[] = {
        {u"123456789012.00", "Kwoty 123 456 789 012,00 nie przyjęto"},
        {u"-100000000000.5", "Kwoty -100 000 000 000,50 nie przyjęto"},
        {u"99999999999.995", "Kwoty 100 000 000 000,00 nie przyjęto"},
    };
    TFormulField* income = field(u"37");
    ASSERT_NE(income, nullptr);
    const auto messages = [&] {
        std::string all;
        for (int32_t i = 0; i < income->ExtErrors.Count(); ++i)
            all += utf16ToUtf8(income->ExtErrors.ErrorText(i)) + "\n";
        return all;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.figure));
        income->SetValueSys(c.figure);
        doc->DataLoadToVimoCalc = true;
        manager->BeginCalc();
        manager->CalcAll(nullptr, false, true, nullptr, true, false);
        manager->EndCalc();
        EXPECT_EQ(income->AsCurrency(), 0);
        EXPECT_NE(messages().find(utf16ToUtf8(
                      u16("Przekroczenie zakresu ilości znaków. ") + utf8ToUtf16(c.named) +
                      u16(": pole kwoty przyjmuje od -99 999 999 999,99 do 99 999 999 999,99 "
                          "zł."))),
                  std::string::npos)
            << messages();
    }
    income->SetValueText(u"60000,00");
    manager->BeginCalc();
    manager->CalcAll(income, false, true, nullptr, true, false);
    manager->EndCalc();
    EXPECT_EQ(income->AsCurrency(), 600000000);
    EXPECT_EQ(messages().find("Przekroczenie"), std::string::npos) << messages();
}
