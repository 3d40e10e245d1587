// The previous-year engine as the importer drives it: its own interface header and the
// platform, the library loaded by file name and bound by export name.

#include "engine/tests/InterfaceHelpers.h"
#include "engine/transfer/include/DataTransferIntf2015.h"
#include "platform/Bstr.h"
#include "platform/DynamicLibrary.h"

#include <gtest/gtest.h>

#include <string>

using namespace vimo;
using namespace vimo::dti2015;
using namespace vimo::years_test;

namespace {

std::u16string str(BSTR b) {
    return BstrHolder(b).str();
}

// QueryInterface hands out a counted reference, which attach takes over without counting again.
// The cast from void* checks nothing, so T must be the very interface that iid names. A null
// object or a refusal gives an empty pointer, which callers test before use.
template <class T> ComPtr<T> query(IInterface* obj, const TGUID& iid) {
    void* p = nullptr;
    if (!obj || obj->QueryInterface(iid, &p) != S_OK)
        return {};
    return ComPtr<T>::attach(static_cast<T*>(p));
}

// The first item of the form of that type that the user may type into.
ComPtr<IDataTransferItem> firstTypedItem(IDataTransferForm* form, dti::TDataTransferType type) {
    // Positions are tried in list order. Result fields are passed over because the tests type a
    // value and expect to read it back, and items without a positive number because the item is
    // looked up by its number later.
    for (int32_t i = 0; i < form->ItemCount(); ++i) {
        auto item = own(form->GetItem(i));
        if (item && item->DataType() == type && !item->IsResultField() && item->GetnrPola() > 0)
            return item;
    }
    return {};
}

// Loaded once for the test program: objects of the engine never outlive its code.
DynamicLibrary& engine2015() {
    // The library object is allocated and never deleted, so no destructor of it runs at exit. A
    // failed load is not reported here: SetUp asks isLoaded and prints lastError.
    static auto* lib = [] {
        auto* l = new DynamicLibrary;
        l->tryLoad(std::string(VIMO_LIB_DIR) + "/libVimoCalc2015ZOQ.so");
        return l;
    }();
    return *lib;
}

class PreviousYearEngine : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test reaches newSet
        // with create_ still null.
        ASSERT_TRUE(engine2015().isLoaded()) << engine2015().lastError();
        // Binding by name checks no types: the pointer type has to come from the 2015 header,
        // since the current year's engine exports a function of the same name.
        create_ = engine2015().get<CreateDataTransferSetFn>("CreateDataTransferSet");
    }
    ComPtr<IDataTransferSet> newSet(TDataTransfer_RodzajRozliczenia kind) {
        return own(create_(kind));
    }
    CreateDataTransferSetFn create_ = nullptr;
};

TEST_F(PreviousYearEngine, MakesAJointSetWithAReturnAndItsAnnexes) {
    auto set = newSet(rrMalzonkowRazem);
    ASSERT_TRUE(set);
    EXPECT_EQ(set->GetRodzajRozliczenia(), rrMalzonkowRazem);
    // Both years declare an interface of this name in their own namespaces. The set must answer to
    // the 2015 identifier and refuse the current one, or a host could call it through the wrong
    // year's interface.
    EXPECT_TRUE(answers(set.get(), IID_IDataTransferSet));
    EXPECT_FALSE(answers(set.get(), dti::IID_IDataTransferSet));

    auto pit36 = own(set->GetPIT(PIT36, kogo_podatnika, 0, 1));
    ASSERT_TRUE(pit36);
    auto asForm_ = query<IDataTransferForm_>(pit36.get(), IID_IDataTransferForm_);
    ASSERT_TRUE(asForm_);
    // Starts as a kind other than the expected one, so an IPIT that returns 1 without writing its
    // result fails the next check.
    TVimo kind = PIT16A;
    EXPECT_EQ(asForm_->IPIT(&kind), 1);
    EXPECT_EQ(kind, PIT36);
    EXPECT_EQ(str(pit36->GetShortCaption()), u"PIT-36");

    auto asPITForm = query<IDataTransferPITForm>(pit36.get(), IID_IDataTransferPITForm);
    ASSERT_TRUE(asPITForm);
    // The annex is asked for the spouse under the taxpayer's return, so the person it reports must
    // come from the request and not from the form that holds it.
    auto zg = own(asPITForm->GetPIT(PITZG, kogo_malzonka, 0, 1));
    ASSERT_TRUE(zg);
    EXPECT_EQ(zg->KogoForm(), dti::kdtMal);
    auto zgForm_ = query<IDataTransferForm_>(zg.get(), IID_IDataTransferForm_);
    ASSERT_TRUE(zgForm_);
    // The variable still holds PIT36 from the check above, so PITZG can only appear here if this
    // call wrote it. The PIT/O check below relies on the same effect.
    EXPECT_EQ(zgForm_->IPIT(&kind), 1);
    EXPECT_EQ(kind, PITZG);
    EXPECT_EQ(str(zg->GetShortCaption()), u"PIT/ZG");

    auto skala = query<IDataTransferPITSkala>(pit36.get(), IID_IDataTransferPITSkala);
    ASSERT_TRUE(skala);
    auto pito = own(skala->GetDataTransferPITO(0, 1));
    ASSERT_TRUE(pito);
    auto pitoForm_ = query<IDataTransferForm_>(pito.get(), IID_IDataTransferForm_);
    ASSERT_TRUE(pitoForm_);
    EXPECT_EQ(pitoForm_->IPIT(&kind), 1);
    EXPECT_EQ(kind, PITO);

    // The set lists the return; the return lists both annexes, each first of its kind.
    bool found = false;
    // Forms are matched by pointer and not by caption, so a second object for the same return
    // would not count. The cast brings both sides to one interface type before they are compared.
    for (int32_t i = 0; i < set->FormCount(); ++i)
        found =
            found || own(set->GetForms(i)).get() == static_cast<IDataTransferForm*>(pit36.get());
    EXPECT_TRUE(found);
    int annexes = 0;
    // Other children are passed over without failing, so the return may list more forms than the
    // two made here.
    for (int32_t i = 0; i < pit36->ChildFormCount(); ++i) {
        auto child = own(pit36->GetChildFormIntf(i));
        if (child.get() == zg.get() || child.get() == static_cast<IDataTransferForm*>(pito.get()))
            ++annexes;
    }
    EXPECT_EQ(annexes, 2);
    EXPECT_EQ(zg->GetFormIndex(), 0);
    EXPECT_EQ(pito->GetFormIndex(), 0);
    // No value is checked afterwards: this step covers a calculation running to its end with both
    // annexes in place.
    set->Calculate();
}

// Only the scale return looks annexes up: by person for the kinds it keeps per person, through
// its plain list for the others; no form answers for its own kind.
TEST_F(PreviousYearEngine, OnlyTheScaleReturnLooksUpAnnexesByPersonWhereItKeepsThemSo) {
    auto set = newSet(rrMalzonkowRazem);
    auto pit36 = own(set->GetPIT(PIT36, kogo_podatnika, 0, 1));
    ASSERT_TRUE(pit36);
    auto lookup = query<IDataTransferPITForm>(pit36.get(), IID_IDataTransferPITForm);
    ASSERT_TRUE(lookup);
    // One row per annex kind: what is asked for, and the person the annex made must report. PITZ
    // is asked for the taxpayer and the others for the spouse, so both persons are covered.
    struct Case {
        TVimo kind;
        TKogoDanePIT who;
        dti::TKogoDane_transfer person; // of the annex made
    } cases[] = {{PITB, kogo_malzonka, dti::kdtMal},
                 {PITM, kogo_malzonka, dti::kdtMal},
                 {PITZ, kogo_podatnika, dti::kdtPod},
                 {PITZG, kogo_malzonka, dti::kdtMal}};
    for (const Case& c : cases) {
        // Adds the kind's number to a failure message, as the checks in the loop read the same for
        // each row.
        SCOPED_TRACE(static_cast<int>(c.kind));
        auto annex = own(lookup->GetPIT(c.kind, c.who, 0, 1));
        ASSERT_TRUE(annex);
        EXPECT_EQ(annex->KogoForm(), c.person);
    }
    // A PIT/O is the return's, whichever person is asked for.
    auto pito = own(lookup->GetPIT(PITO, kogo_malzonka, 0, 1));
    ASSERT_TRUE(pito);
    // Asked for the other person and with a last argument of 0, the lookup must still give the
    // object made just above, which shows that the person plays no part for this kind.
    EXPECT_EQ(own(lookup->GetPIT(PITO, kogo_podatnika, 0, 0)).get(), pito.get());
    // The last argument is 1 as in the calls that made annexes, yet the return must not make or
    // find a form of its own kind beneath itself.
    EXPECT_FALSE(own(lookup->GetPIT(PIT36, kogo_podatnika, 0, 1)));

    auto pit28 = own(set->GetPIT(PIT28, kogo_podatnika, 0, 1));
    ASSERT_TRUE(pit28);
    // Both outcomes are accepted: the form may refuse the lookup interface altogether, but if it
    // offers it, the lookup must come back empty.
    if (auto other = query<IDataTransferPITForm>(pit28.get(), IID_IDataTransferPITForm)) {
        EXPECT_FALSE(own(other->GetPIT(PIT28A, kogo_podatnika, 0, 1)));
    }
}

TEST_F(PreviousYearEngine, ValuesWrittenWhileInitializingReadBack) {
    auto set = newSet(rrPodatnika);
    auto pit36 = own(set->GetPIT(PIT36, kogo_podatnika, 0, 1));
    ASSERT_TRUE(pit36);
    auto amount = firstTypedItem(pit36.get(), dti::dtt_Currency);
    auto text = firstTypedItem(pit36.get(), dti::dtt_Text);
    ASSERT_TRUE(amount);
    ASSERT_TRUE(text);
    // The numbers are kept because the checks below find the same fields again through FindItem
    // instead of reusing these pointers.
    const uint16_t amountNr = amount->GetnrPola();
    const uint16_t textNr = text->GetnrPola();

    // Both values are written between this call and the one that sets the flag back to 0. The
    // reading below happens after the flag is cleared, so the values have to outlast the
    // initializing phase.
    set->SetinitializingValues(1);
    EXPECT_EQ(set->GetinitializingValues(), 1);
    auto byNumber = own(pit36->FindItem(amountNr));
    ASSERT_TRUE(byNumber);
    // Pointer equality is meant: a lookup by number must lead to the object the list by index
    // gave, not to a second item for the same field.
    EXPECT_EQ(byNumber.get(), amount.get()) << "one field, one item reference";
    auto curr = query<IDataTransferCurr>(byNumber.get(), IID_IDataTransferCurr);
    ASSERT_TRUE(curr);
    // Currency values are integers with four decimal places, so 12345600 is 1234.56.
    curr->SetAsCurr(12345600);
    // The item returned by FindItem is a temporary that lasts until the end of this statement. The
    // query result holds a reference of its own, so textItem stays usable afterwards.
    auto textItem =
        query<IDataTransferString>(own(pit36->FindItem(textNr)).get(), IID_IDataTransferString);
    ASSERT_TRUE(textItem);
    BstrHolder typed(std::u16string_view(u"KOWALSKI"));
    textItem->SetAsString(typed.get());
    set->SetinitializingValues(0);

    // The items are looked up afresh and read through the general item interface, while the
    // writing went through the typed ones, so both must reach the same value.
    EXPECT_EQ(own(pit36->FindItem(amountNr))->GetAsCurr(), 12345600);
    EXPECT_EQ(str(own(pit36->FindItem(textNr))->GetAsString()), u"KOWALSKI");

    const std::u16string path = str(amount->GetAnalytic());
    ASSERT_FALSE(path.empty());
    BstrHolder pathArg(path);
    TDataTransferItems found{};
    // The path comes from the item itself, so the search must succeed. More than one item may be
    // returned, hence the loop that looks for the known one among them.
    ASSERT_EQ(set->FindAllItemsByAnalytic(pathArg.get(), &found), 1);
    bool same = false;
    for (const auto& item : takeItems(found))
        same = same || item.get() == amount.get();
    EXPECT_TRUE(same);
    set->Calculate();
}

// The refusal is checked on a form as well as on the set, since each object answers QueryInterface
// for itself. The two accepted identifiers show that the refusals concern the year and not the
// interface.
TEST_F(PreviousYearEngine, AFormOfOneYearRefusesTheOtherYearsIdentifiers) {
    auto set = newSet(rrPodatnika);
    auto pit36 = own(set->GetPIT(PIT36, kogo_podatnika, 0, 1));
    ASSERT_TRUE(pit36);
    EXPECT_TRUE(answers(pit36.get(), IID_IDataTransferForm_));
    EXPECT_TRUE(answers(pit36.get(), IID_IDataTransferPITForm));
    EXPECT_FALSE(answers(pit36.get(), dti::IID_IDataTransferForm_));
    EXPECT_FALSE(answers(pit36.get(), dti::IID_IDataTransferPITForm));
}

TEST_F(PreviousYearEngine, AFormOfTheCurrentYearRefusesThePreviousYearsIdentifiers) {
    // Kept in a static pointer that is never deleted, so the engine's code stays loaded until the
    // process ends. The isLoaded check skips a second load when the test is repeated in one
    // process.
    static auto* current = new DynamicLibrary;
    if (!current->isLoaded()) {
        ASSERT_TRUE(current->tryLoad(VIMO_ENGINE_LIB)) << current->lastError();
    }
    auto create = current->get<dti::CreateDataTransferSetFn>("CreateDataTransferSet");
    auto set = own(create(rrPodatnika));
    ASSERT_TRUE(set);
    // The reverse of the test above: here the current engine made the objects, and the 2015
    // identifiers are the ones to be refused.
    EXPECT_FALSE(answers(set.get(), IID_IDataTransferSet));
    auto pit36 = own(set->GetPIT(dti::PIT36, kogo_podatnika, 0, 1));
    ASSERT_TRUE(pit36);
    EXPECT_TRUE(answers(pit36.get(), dti::IID_IDataTransferForm_));
    EXPECT_TRUE(answers(pit36.get(), dti::IID_IDataTransferPITForm));
    EXPECT_FALSE(answers(pit36.get(), IID_IDataTransferForm_));
    EXPECT_FALSE(answers(pit36.get(), IID_IDataTransferPITForm));
}

} // namespace

namespace {

// The position numbers a host gets for analytic paths are those of the 2015 forms.
TEST_F(PreviousYearEngine, ConvertsAnalyticPathsToThe2015Numbers) {
    using ConvertFn = BSTR (*)(const char16_t*);
    auto convert = engine2015().get<ConvertFn>("ConvertAnalyticToFieldNumber");
    ASSERT_NE(convert, nullptr);
    // The numbers are compared as text, so the leading zero of "06" counts. The last row expects
    // an empty text, which is how a path without a number is answered.
    const std::pair<std::u16string_view, std::u16string_view> cases[] = {
        {u"PIT36L.PIT36L_PodatekNalezny.Kwota", u"44"},
        {u"PIT36L.KRSOPP.Tekst", u"94"},
        {u"PIT28.PIT28_CzyZwolnienie.TakKorzystZwolnienieOdCalosciPrzychPrzyRyczal.Logiczny",
         u"117"},
        {u"USPW.USPW_NrRachunkuLubKwotaSlownie.Tekst", u"06"},
        {u"PITDS.PITDS_LacznyPrzych.Kwota", u""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        // The holder is a named variable so that the string stays alive while convert reads it.
        const BstrHolder arg(cases[i].first);
        EXPECT_EQ(str(convert(arg.get())), cases[i].second);
    }
}

} // namespace
