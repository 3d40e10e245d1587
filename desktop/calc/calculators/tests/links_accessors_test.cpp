/*
 * Checks how values travel between linked documents and how the calculator's accessors read,
 * convert and verify fields. The Links fixture joins two documents, the annex under the main one
 * as ZAL, and its tests pull, push, save and load values by link key and look calculators up by
 * alias. The Accessors fixture needs a single document for sums, texts, dates, tax and choice
 * checks. Both register their modules before creating calculators and detach documents before the
 * manager goes.
 */
#include "ScriptedModule.h"
#include "base/text/DateText.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::calc;
using namespace vimo::calc::test;

namespace {

class Links : public CalcTest {
protected:
    void SetUp() override {
        // The base set-up empties the registry, so it has to run before the modules register.
        CalcTest::SetUp();
        mainModule.Register();
        annexModule.Register();
        main = LoadLayout("main.dig");
        annex = LoadLayout("annex.dig");
        mgr = std::make_unique<TFormulCalcManager>();
        cm = mgr->CreateFormulCalc(main.get(), false);
        ca = mgr->CreateFormulCalc(annex.get(), false);
        mgr->ConnectSubDataToMainData(annex.get(), u"ZAL", main.get(), false);
    }
    // Undone in reverse: the connection first, then the documents while the manager still exists,
    // and the registry last, before the modules its handlers point to are destroyed.
    void TearDown() override {
        mgr->UnconnectMainData(main.get());
        mgr->DocumentRemoved(annex.get());
        mgr->DocumentRemoved(main.get());
        mgr.reset();
        CalcTest::TearDown();
    }

    ScriptedModule mainModule{u"TMAIN_1"}, annexModule{u"TANNEX_1"};
    std::unique_ptr<TFormulData> main, annex;
    std::unique_ptr<TFormulCalcManager> mgr;
    TPITFormulCalc* cm = nullptr;
    TPITFormulCalc* ca = nullptr;
};

class Accessors : public CalcTest {
protected:
    void SetUp() override {
        CalcTest::SetUp();
        module.Register();
        doc = LoadLayout("module.dig");
        mgr = std::make_unique<TFormulCalcManager>();
        c = mgr->CreateFormulCalc(doc.get(), false);
    }
    void TearDown() override {
        mgr->DocumentRemoved(doc.get());
        mgr.reset();
        CalcTest::TearDown();
    }
    ScriptedModule module{u"TMOD_1"};
    std::unique_ptr<TFormulData> doc;
    std::unique_ptr<TFormulCalcManager> mgr;
    TPITFormulCalc* c = nullptr;
};

} // namespace

TEST_F(Links, LayoutLinksPullPartnersAndIgnoreKeysInAnotherOrder) {
    cm->CreateLinks();
    EXPECT_EQ(cm->Links().LinkSymbolByLongSymbol(u"10"), u"1@imie");
    // Field 12 carries two keys, kept as one comma-separated text; its X does not reach the annex
    // below, while Jan from field 10 does.
    EXPECT_EQ(cm->Links().LinkSymbolByLongSymbol(u"12"), u"1@a,1@b");
    EXPECT_EQ(cm->Links().LongSymbolByLinkSymbol(u"1@IMIE"), u"10");
    main->GetField_(u"10", u"")->SetValueText(u"Jan");
    main->GetField_(u"12", u"")->SetValueText(u"X");
    mgr->CalcAll(nullptr, false, false, nullptr, true, false);
    EXPECT_EQ(annex->GetField_(u"10", u"")->ValueText(), u"Jan");
    EXPECT_EQ(annex->GetField_(u"12", u"")->ValueText(), u"");

    // The field under edit keeps its value.
    TFormulField* edited = annex->GetField_(u"10", u"");
    // The main document still holds Jan, so a pull into this field would show as Jan replacing
    // Adam.
    edited->SetValueText(u"Adam");
    mgr->BeginCalc();
    ca->CalcAll(edited, false, false, true, false);
    mgr->EndCalc();
    EXPECT_EQ(edited->ValueText(), u"Adam");

    // While the annex is being detached, reads through its alias give nothing.
    EXPECT_EQ(cm->TextExt(u"ZAL", u"10", u""), u"Adam");
    ca->BeforeUnconnect = true;
    EXPECT_EQ(cm->TextExt(u"ZAL", u"10", u""), u"");
    EXPECT_EQ(cm->CurrExt(u"ZAL", u"1", u""), 0);
    ca->BeforeUnconnect = false;

    // Pushing carries a value to its partners.
    ca->SynchronizeData(u"10", u"");
    EXPECT_EQ(main->GetField_(u"10", u"")->ValueText(), u"Adam");
    cm->SynchronizeData(u"ZAL", u"13", u"");
    // Set after the call by alias, so that call cannot have carried Nowak to the annex.
    main->GetField_(u"13", u"")->SetValueText(u"Nowak");
    cm->SynchornizujDane(13);
    EXPECT_EQ(annex->GetField_(u"13", u"")->ValueText(), u"Nowak");
}

TEST_F(Links, LinkedValuesTextSavesAndLoads) {
    // A line with an unknown key does no harm, and 1_imie is taken as 1@imie. The date is a day
    // count from 30 December 1899, so 42736 is 1 January 2017; it is written back as the same
    // number.
    TStrings in{u"inne=1", u"1_imie=Anna", u"1@data=42736", u"1@nazwisko=Kowalska"};
    EXPECT_TRUE(cm->LinkSymbolsDataLoadFromStrings(in));
    EXPECT_EQ(main->GetField_(u"10", u"")->ValueText(), u"Anna");
    EXPECT_EQ(main->GetField_(u"13", u"")->ValueText(), u"Kowalska");
    int32_t y = 0, m = 0, d = 0;
    DecodeDate(main->GetField_(u"11", u"")->AsDate(), y, m, d);
    EXPECT_EQ(y * 10000 + m * 100 + d, 20170101);
    EXPECT_TRUE(main->DataLoadToVimoCalc);
    EXPECT_TRUE(main->NoShortLockVimoCalc);

    TStrings out;
    cm->LinkSymbolsDataSaveToStrings(out, false);
    EXPECT_EQ(out, (TStrings{u"1@imie=Anna", u"1@data=42736", u"1@nazwisko=Kowalska"}));
    TStrings withNull;
    cm->LinkSymbolsDataSaveToStrings(withNull, true);
    // Three filled keys plus the two keys of the empty field 12 make 5.
    EXPECT_EQ(withNull.size(), 5u); // the pair "a", "b" gives one line per key

    // The set writer collects every calculator of the window.
    TStrings all;
    // Equal lines from different documents are not merged, so 3 shows that the annex, which
    // received nothing, adds none.
    SaveLinkedValues(*mgr, all, false);
    EXPECT_EQ(all.size(), 3u);

    // Empty names between commas are dropped.
    main->GetField_(u"13", u"")->LinkSymbols = u"nazwisko,,x";
    // Links are built from the LinkSymbols texts, so the old ones are cleared before the changed
    // text is read.
    cm->ClearLinks();
    cm->CreateLinks();
    EXPECT_EQ(cm->Links().LinkSymbolByLongSymbol(u"13"), u"1@nazwisko,1@x");
}

TEST_F(Accessors, DocumentWithoutLinksLoadsNothing) {
    c->CreateLinks();
    EXPECT_EQ(c->Links().Count(), 0);
    EXPECT_FALSE(c->LinkSymbolsDataLoadFromStrings({u"1@imie=Jan"}));
    EXPECT_FALSE(doc->DataLoadToVimoCalc);
    // A module declares links by number, with a prefix in place of the section.
    c->AddLinksEx({20}, u"2", {u"imie1"}, true);
    // Neither number adds a link, so the count below stays at the one made for field 20.
    c->AddLinks({21, 999}, u"2");
    EXPECT_EQ(c->Links().LinkSymbolByLongSymbol(u"20"), u"2@imie1");
    EXPECT_EQ(doc->GetField_(u"20", u"")->LinkSymbols, u"imie1");
    EXPECT_EQ(c->Links().Count(), 1);
}

TEST_F(Accessors, NumbersTextsAndGroups) {
    c->SetKwota(1, Zl(0.10L));
    c->SetKwota(2, Zl(0.20L));
    c->SetKwota(3, Zl(0.30L));
    // Exact, because amounts are integers: 1000 + 2000 + 3000 = 6000.
    EXPECT_EQ(c->Suma({1, 2, 3}), Zl(0.60L));
    EXPECT_EQ(c->SumaTx({20, 1}), u"0,10");
    c->SetTekst(20, u"   ");
    // Text made of blanks alone counts as empty.
    EXPECT_TRUE(c->GetPuste(20));
    EXPECT_TRUE(c->GetPuste(99));
    char16_t buf[4];
    c->SetTekst(20, u"abcdef");
    // The size includes the terminating zero, so 4 leaves room for three characters of abcdef.
    c->GetTekstBuf(20, buf, 4);
    EXPECT_EQ(std::u16string(buf), u"abc");

    int32_t code = 0;
    EXPECT_EQ(c->TekstNaKwote(u"1 234,-", code), Zl(1234));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(c->TekstNaKwote(u"12,5%", code), Zl(12.5L));
    EXPECT_EQ(c->TekstNaKwote(u"", code), 0);
    // The part read before the bad character is kept, and code gives that character's place
    // counted from 1: the x in 12x is at 3.
    EXPECT_EQ(c->TekstNaKwote(u"12x", code), Zl(12));
    EXPECT_EQ(code, 3);
    EXPECT_EQ(c->KwotaNaTekst(Zl(1234567.89L)), u"1 234 567,89");
    EXPECT_EQ(c->KwotaNaTekst(Zl(-5.5L)), u"-5,50");

    c->SetDataCzas(22, EncodeDate(2016, 3, 9));
    // The second argument picks the part: 1 the year, 2 the month, 3 the day; 4 gives 0.
    EXPECT_EQ(c->GetDataCzas_(22, 1), 2016);
    EXPECT_EQ(c->GetDataCzas_(22, 2), 3);
    EXPECT_EQ(c->GetDataCzas_(22, 3), 9);
    EXPECT_EQ(c->GetDataCzas_(22, 4), 0);
    EXPECT_EQ(c->GetDataCzas_(99, 1), 0);
    EXPECT_EQ(c->DataNaTekst(EncodeDate(2016, 3, 9)), u"09-03-2016");

    EXPECT_EQ(TPITFormulCalc::Zaokraglij(12.5L, 1, 0, false), 13);
    // The last flag decides where a half goes: 13 without it, 12 with it. This value alone does
    // not tell rounding down from rounding to even.
    EXPECT_EQ(TPITFormulCalc::Zaokraglij(12.5L, 1, 0, true), 12);
    // The income goes in as ten-thousandths, but the tax comes back in whole units: 18% of 50000
    // is 9000, less 556.02 gives 8443.98.
    EXPECT_NEAR(static_cast<double>(c->OblPodDoch(Zl(50000), 2016)), 8443.98, 1e-6);
    EXPECT_EQ(c->ResultOblPodDoch, 0);
    c->OblPodDoch(Zl(50000), 2009);
    // The outcome is kept in a member that the next call overwrites, so it is read right after
    // each one.
    EXPECT_EQ(c->ResultOblPodDoch, 1);
    EXPECT_NE(c->HStrukPodDoch().find(u"proc_2_2016=32.00"), std::u16string::npos);
    EXPECT_EQ(c->OblSkladkeZUS(Zl(1000), 2016, 1, 0, 0, 0), Zl(1000));
    EXPECT_TRUE(c->CzyWlasnyAlias(u"tmod_1"));
    EXPECT_FALSE(c->CzyWlasnyAlias(u""));
    EXPECT_TRUE(c->CzyJestAlias(u"TMOD_1"));
    EXPECT_FALSE(c->CzyJestAlias(u"BRAK"));
    EXPECT_EQ(c->NrPolaTx(99), u"99");
}

// Each case fills fields 20 to 22 in turn; a null message means that nothing may be reported.
TEST_F(Accessors, ChoiceChecksReportThroughTheDocument) {
    struct Case {
        std::vector<const char16_t*> values;
        int32_t max;
        const char16_t* message;
    };
    // With a limit of 1, two marks are too many and none is too few. Three marks of three are
    // reported even though the limit of 3 is not exceeded.
    const Case cases[] = {
        {{u"1", u"1", u""}, 1, u"Wybrano za dużo możliwości: pole 5 ."},
        {{u"", u"", u""}, 1, u"Nie wybrano żadnej możliwości: pole 5 ."},
        {{u"1", u"1", u"1"}, 3, u"Wybrano wszystkie możliwości: pole 5 ."},
        {{u"1", u"", u""}, 1, nullptr},
    };
    for (const Case& k : cases) {
        // Errors pile up in the document, so the list is emptied to let each case count its own.
        doc->Err.List.clear();
        for (int i = 0; i < 3; ++i)
            c->SetTekst(20 + i, k.values[size_t(i)]);
        const bool reported = c->SprWybory({20, 21, 22}, u"pole 5", k.max);
        EXPECT_EQ(reported, k.message != nullptr);
        if (k.message) {
            ASSERT_EQ(doc->Err.Count(), 1);
            EXPECT_EQ(doc->Err.ErrorText(0), k.message);
            EXPECT_EQ(doc->Err.Error(0).err, formdoc::fe_UserTextError1);
        } else {
            EXPECT_EQ(doc->Err.Count(), 0);
        }
    }
    doc->Err.List.clear();
    for (int i = 0; i < 3; ++i)
        c->SetTekst(20 + i, u"");
    EXPECT_TRUE(c->SprMozliwosciSkr({20, 21, 22}, u"poz. 7", 1));
    EXPECT_EQ(doc->Err.ErrorText(0), u"Nie skreślono: poz. 7 .");

    TBits set;
    c->SetTekst(21, u"x");
    // Bits are numbered from the base 20. Only 21 is filled, so bit 1 stays clear while bits 0 and
    // 2, for 20 and 22, are set.
    c->WylaczPolaSkreslen({20, 21, 22}, 20, set, 1);
    EXPECT_TRUE(set.test(0));
    EXPECT_FALSE(set.test(1));
    EXPECT_TRUE(set.test(2));
    // Starts with three nines to show that old contents are replaced, not added to.
    std::vector<int32_t> out(3, 9);
    c->WypelnijTabPol({20, 21, 22}, 0, TBits{}, out);
    EXPECT_EQ(out, (std::vector<int32_t>{20, 21, 22}));
    TBits skip;
    // Bit 1 from base 20 means field 21, which is then missing from the result.
    skip.set(1);
    std::vector<int32_t> rest;
    c->WypelnijTabPol({20, 21, 22}, 20, skip, rest);
    EXPECT_EQ(rest, (std::vector<int32_t>{20, 22}));
}

TEST_F(Links, AliasLookupsAreCachedForOneRun) {
    mgr->BeginCalc();
    // Found in another case, the answer is not kept; found as spelt, it is.
    EXPECT_EQ(cm->GetCalcByAlias(u"zal"), ca);
    TCustomFormulCalc* cached = nullptr;
    EXPECT_FALSE(mgr->CacheFind(u"ZAL", cached));
    EXPECT_EQ(cm->GetCalcByAlias(u"ZAL"), ca);
    EXPECT_EQ(ca->GetCalcByAlias(u"TMAIN_1"), cm);
    EXPECT_EQ(cm->GetCalcByAliasSubData(u"ZAL"), ca);
    EXPECT_EQ(ca->GetCalcByAliasMainData(u"tmain_1"), cm);
    // The search for sub-documents goes downwards only: the annex has none under it, not even
    // itself.
    EXPECT_EQ(ca->GetCalcByAliasSubData(u"ZAL"), nullptr);
    EXPECT_TRUE(mgr->CacheFind(u"ZAL", cached));
    EXPECT_EQ(cached, ca);
    // An alias no related document carries is not remembered.
    EXPECT_EQ(cm->GetCalcByAlias(u"BRAK"), nullptr);
    EXPECT_FALSE(mgr->CacheFind(u"BRAK", cached));
    mgr->EndCalc();
    // Ending the run empties the cache, so an alias kept in it does not outlast the run.
    EXPECT_TRUE(mgr->CacheEmpty());
    EXPECT_TRUE(cm->TakEx(u"ZAL", 0, TBits{}));
    EXPECT_FALSE(cm->TakEx(u"BRAK", 0, TBits{}));
}

TEST_F(Links, StoredLinkedValuesReachEveryDocumentOfTheWindow) {
    EXPECT_TRUE(LoadLinkedValues(*mgr, {u"1@imie=Ewa", u"1@nazwisko=Lis"}));
    EXPECT_EQ(main->GetField_(u"10", u"")->ValueText(), u"Ewa");
    EXPECT_EQ(annex->GetField_(u"13", u"")->ValueText(), u"Lis");
    TStrings out;
    SaveLinkedValues(*mgr, out, false);
    // Two, since the main document and the annex each write their own line for the shared key.
    EXPECT_EQ(std::count(out.begin(), out.end(), u"1@imie=Ewa"), 2);
}
