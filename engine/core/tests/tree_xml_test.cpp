/*
 * Checks that a tree of form nodes keeps its data when saved to XML text or a file and read back.
 * The fixture builds a form with varied field types, fills it and drains it; the tests save that
 * source, sometimes edit or inspect the text through pugixml, and load it into a second tree.
 * Saving is done on a drained tree, and values are compared only after the target has been drained
 * as well. The last two tests use no XML: they switch the loading flag by hand to check which
 * value wins.
 */
#include "test_tree.h"

#include "engine/core/NodeXml.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstdio>
#include <functional>
#include <sstream>

using namespace vimo;
using namespace vimo::test;

namespace {

// Gives the form a second level, so that a value nested below a child node is saved, loaded and
// damaged too.
class TSekcja : public TFormNode {
    VIMO_CLASS_NAME(TSekcja)
    using TFormNode::TFormNode;
    TKwota2* Kwota = nullptr;
    void InitializeChilds() override { Kwota = CreateChild<TKwota2>(); }
};

class TFormularzXml : public TFormularz {
    VIMO_CLASS_NAME(TFormularzXml)
    using TFormularz::TFormularz;
    TKwota2* Kwota = nullptr;
    TKwota2* ZSumatorem = nullptr;
    TKwotaC* KwotaC = nullptr;
    TPFNumeryczne* Liczba = nullptr;
    TPFTekst* Tekst = nullptr;
    TPFLogiczne* Tak = nullptr;
    TPFLogiczne* Nie = nullptr;
    TPFData* Data = nullptr;
    TPFDouble* Ulamek = nullptr;
    TPFEnum* Wybor = nullptr;
    TKwota2* Pusta = nullptr;
    TKwota2* Wylaczona = nullptr;
    TStala<TKwota2, 200>* Obliczana = nullptr;
    TStala<TKwota2, 300>* Zablokowana = nullptr;
    TSekcja* Sekcja = nullptr;
    void InitializeChilds() override {
        Kwota = CreateChild<TKwota2>();
        ZSumatorem = CreateChild<TKwota2>();
        KwotaC = CreateChild<TKwotaC>();
        Liczba = CreateChild<TPFNumeryczne>();
        Tekst = CreateChild<TPFTekst>();
        Tak = CreateChild<TPFLogiczne>();
        Nie = CreateChild<TPFLogiczne>();
        Data = CreateChild<TPFData>();
        Ulamek = CreateChild<TPFDouble>();
        Wybor = CreateChild<TPFEnum>();
        // The entries have to exist before Fill selects the value 2.
        for (int i = 0; i < 3; ++i)
            Wybor->AddEnum();
        Pusta = CreateChild<TKwota2>();
        Wylaczona = CreateChild<TKwota2>();
        Obliczana = CreateChild<TStala<TKwota2, 200>>();
        Zablokowana = CreateChild<TStala<TKwota2, 300>>();
        Sekcja = CreateChild<TSekcja>();
    }

    void Fill() {
        Kwota->SetValue(Amount::fromRaw(123456));
        // The first entry has a comma inside its text and a decimal comma in its amount, so
        // separators must survive inside an entry; the second has no text. After loading, the list
        // must still count two.
        ZSumatorem->Sumator().SetValue(
            TSumator::EncodeText({{u"a, b", u"10,5", false}, {u"", u"2", false}}));
        KwotaC->SetValue(zl(77));
        Liczba->SetValue(-12);
        // Mixes Polish letters, markup characters, a line break and a tab. An XML parser turns a
        // raw line break or tab in an attribute into spaces, so these survive there only if
        // written as character references.
        Tekst->SetValue(u"Zażółć <gęślą> & \"jaźń\"\r\n\tdruga linia");
        Tak->SetValue(true);
        Nie->SetValue(false);
        Data->SetValue(EncodeDate(2016, 12, 31));
        Ulamek->SetValue(0.125L);
        Wybor->SetValue(2);
        Wylaczona->SetValue(zl(5));
        // Disabled after receiving 5: the first test expects the loaded field to be empty, so this
        // amount must not reach the target.
        Wylaczona->SetEnabled(false);
        Zablokowana->SetValue(zl(310));
        // The lock goes on once 310 is in and before SetUp drains again, so calculation meets a
        // field that is already locked. 310 differs from the 300 in the field's type, which shows
        // whether the typed value was kept.
        Zablokowana->SetCalcLockByUser(true);
        Sekcja->Kwota->SetValue(zl(9));
    }
};

class TreeXmlTest : public testing::Test {
protected:
    void SetUp() override {
        // The settings are shared by the whole process; this copy lets TearDown put them back for
        // other tests.
        saved = EngineFormatSettings();
        // Must be set before Fill, whose sum list writes an amount as "10,5".
        EngineFormatSettings().DecimalSeparator = u',';
        source = NewRoot<TFormularzXml>(true, u"Źródło");
        // Settles the new form before any value is typed; the drain after Fill then settles what
        // the typing changed.
        Drain(*source);
        source->Fill();
        Drain(*source);
    }
    void TearDown() override { EngineFormatSettings() = saved; }

    // Compares the fields that should match after a load. Nie, Pusta and Wylaczona are left out,
    // and the first test checks those on the target directly. Obliczana is compared only by who
    // updated it last.
    static void ExpectSameData(TFormularzXml& a, TFormularzXml& b) {
        EXPECT_EQ(a.Kwota->Value(), b.Kwota->Value());
        EXPECT_EQ(a.ZSumatorem->Value(), b.ZSumatorem->Value());
        EXPECT_EQ(a.ZSumatorem->Sumator().Value(), b.ZSumatorem->Sumator().Value());
        EXPECT_EQ(a.KwotaC->Value(), b.KwotaC->Value());
        EXPECT_EQ(a.Liczba->Value(), b.Liczba->Value());
        EXPECT_EQ(a.Tekst->Value(), b.Tekst->Value());
        EXPECT_EQ(a.Tak->Value(), b.Tak->Value());
        EXPECT_EQ(a.Data->Value(), b.Data->Value());
        EXPECT_EQ(a.Ulamek->Value(), b.Ulamek->Value());
        EXPECT_EQ(a.Wybor->Value(), b.Wybor->Value());
        EXPECT_EQ(a.Zablokowana->Value(), b.Zablokowana->Value());
        EXPECT_EQ(a.Zablokowana->CalcLockByUser(), b.Zablokowana->CalcLockByUser());
        EXPECT_EQ(a.Sekcja->Kwota->Value(), b.Sekcja->Kwota->Value());
        // The pairs are typed as base pointers so that fields of different classes fit in one
        // list. A load that restored the right value but recorded the wrong writer would fail
        // here.
        for (auto [fa, fb] : {std::pair<TPoleFormularza*, TPoleFormularza*>{a.Kwota, b.Kwota},
                              {a.Obliczana, b.Obliczana},
                              {a.Zablokowana, b.Zablokowana},
                              {a.Liczba, b.Liczba}})
            EXPECT_EQ(fa->LastUpdateBy(), fb->LastUpdateBy()) << utf16ToUtf8(fa->NumerPola());
    }

    TFormatSettings saved;
    NodePtr<TFormularzXml> source;
};

TEST_F(TreeXmlTest, SavedTreeLoadsIntoAFreshTreeWithValuesLocksAndSumLists) {
    const std::string xml = SaveBranchToXmlText(*source);
    auto target = NewRoot<TFormularzXml>(true, u"Cel");
    Drain(*target);
    LoadBranchFromXmlText(*target, xml);
    Drain(*target);
    ExpectSameData(*source, *target);
    EXPECT_TRUE(target->Zablokowana->CalcLockByUser());
    EXPECT_EQ(target->Zablokowana->Value(), zl(310));
    EXPECT_FALSE(target->Nie->Value());
    // A saved false comes back as an empty field that still reads as false.
    EXPECT_TRUE(target->Nie->Empty());
    EXPECT_TRUE(target->Pusta->Empty());
    EXPECT_TRUE(target->Wylaczona->Empty());
    EXPECT_EQ(target->ZSumatorem->Sumator().Count(), 2);
}

TEST_F(TreeXmlTest, AmountWithSumListIsSavedWithoutValue) {
    pugi::xml_document doc;
    doc.load_string(SaveBranchToXmlText(*source).c_str());
    // Saved elements are named after node IDs, so a field is found by its ID among the children of
    // the document element.
    const std::string name = "node" + std::to_string(source->ZSumatorem->ID());
    pugi::xml_node el = doc.document_element().child(name.c_str());
    ASSERT_TRUE(el);
    // A missing pugixml attribute converts to false, so this proves the absence of the attribute,
    // not just an empty text.
    EXPECT_FALSE(el.attribute("value"));
    EXPECT_STRNE(el.attribute("sumator").value(), "");
    const std::string tak = "node" + std::to_string(source->Tak->ID());
    EXPECT_STREQ(doc.document_element().child(tak.c_str()).attribute("value").value(), "true");
}

TEST_F(TreeXmlTest, LoadingWithANumberOffset) {
    // The same form one level lower: every number is one higher.
    auto wrapper = NewRoot<TFormularz>(true, u"Opakowanie");
    // The third argument of the load bridges the two numberings: if a field is 5 in the source, it
    // is 6 here, and 6 - 1 finds its element. Loading the nested form's text into a root form
    // needs +1 instead.
    auto* nested = NewNode<TFormularzXml>(wrapper.get(), true, u"Zagnieżdżony");
    Drain(*wrapper);
    // The order matters: the -1 round fills the nested form, and the +1 round saves it and loads
    // that into a new root.
    for (int32_t shift : {-1, 1}) {
        SCOPED_TRACE(shift);
        if (shift == -1) {
            LoadBranchFromXmlText(*nested, SaveBranchToXmlText(*source), -1);
            Drain(*wrapper);
            ExpectSameData(*source, *nested);
        } else {
            auto back = NewRoot<TFormularzXml>(true, u"Z powrotem");
            Drain(*back);
            LoadBranchFromXmlText(*back, SaveBranchToXmlText(*nested), 1);
            Drain(*back);
            ExpectSameData(*nested, *back);
        }
    }
}

// A failed load must be all or nothing: each damaged text has to raise an error and leave the
// target saving to exactly the same text as before.
TEST_F(TreeXmlTest, DamagedInputLeavesTheTreeAsItWas) {
    const std::string good = SaveBranchToXmlText(*source);
    // Parses the good text afresh for each case, so every edited text carries a single fault and a
    // failure points to one check.
    auto damage = [&](const std::function<void(pugi::xml_node)>& edit) {
        pugi::xml_document doc;
        doc.load_string(good.c_str());
        edit(doc.document_element());
        std::ostringstream os;
        doc.save(os);
        return os.str();
    };
    auto elementOf = [](pugi::xml_node root, const TFormNode* n) {
        return root.child(("node" + std::to_string(n->ID())).c_str());
    };
    const TFormularzXml& s = *source;
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"malformed", good.substr(0, good.size() / 2)},
        {"empty", ""},
        {"bad amount", damage([&](pugi::xml_node r) {
             // The first child of the section's element is its only field, so the fault sits one
             // level down. The section is created last in the form, so fields written before the
             // fault was noticed would show in the comparison.
             elementOf(r, s.Sekcja).first_child().attribute("value") = "12,3x";
         })},
        {"bad number",
         damage([&](pugi::xml_node r) { elementOf(r, s.Liczba).attribute("value") = "1.5e"; })},
        {"bad sum list", damage([&](pugi::xml_node r) {
             elementOf(r, s.ZSumatorem).attribute("sumator") = "\"a,1\"";
         })},
        {"bad last update",
         damage([&](pugi::xml_node r) { elementOf(r, s.Kwota).attribute("lastupdateby") = "7"; })},
        {"bad lock", damage([&](pugi::xml_node r) {
             elementOf(r, s.Zablokowana).attribute("locked") = "maybe";
         })},
        {"bad yes/no",
         damage([&](pugi::xml_node r) { elementOf(r, s.Tak).attribute("value") = "tak"; })},
    };
    auto target = NewRoot<TFormularzXml>(true, u"Cel");
    Drain(*target);
    // These amounts differ from the source's, so even a partly applied load changes the saved
    // text.
    target->Kwota->SetValue(zl(1));
    target->Sekcja->Kwota->SetValue(zl(2));
    Drain(*target);
    const std::string before = SaveBranchToXmlText(*target);
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        try {
            LoadBranchFromXmlText(*target, text);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const PolishError& e) {
            EXPECT_FALSE(e.text().empty());
        }
        // Drained before comparing, so that a change the failed load left waiting for calculation
        // would also come out.
        Drain(*target);
        EXPECT_EQ(SaveBranchToXmlText(*target), before);
    }
}

TEST_F(TreeXmlTest, ConvertedFormMarksComputedValues) {
    pugi::xml_document doc;
    doc.load_string(SaveBranchToXmlTextConvert(*source).c_str());
    // Looks in whatever the document holds at the time of the call, so after the reload below it
    // reads the second text.
    auto el = [&](const TFormNode* n) {
        return doc.document_element().child(("node" + std::to_string(n->ID())).c_str());
    };
    EXPECT_STREQ(el(source->Obliczana).attribute("calculated").value(), "true");
    EXPECT_FALSE(el(source->Obliczana).attribute("value"));
    // The user lock keeps a computed field's own value in the converted form.
    source->Obliczana->SetCalcLockByUser(true);
    Drain(*source);
    doc.load_string(SaveBranchToXmlTextConvert(*source).c_str());
    EXPECT_STREQ(el(source->Obliczana).attribute("calculated").value(), "true");
    EXPECT_TRUE(el(source->Obliczana).attribute("value"));
    EXPECT_STREQ(el(source->Pusta).attribute("value").value(), "");
}

TEST_F(TreeXmlTest, FileRoundTripAndMissingFile) {
    const std::string path = testing::TempDir() + "vimo_tree_xml_test.xml";
    source->SaveToFile(path);
    auto target = NewRoot<TFormularzXml>(true, u"Cel");
    // Loaded without the drain that other tests run first, so the load must also cope with a newly
    // built tree.
    LoadBranchFromFile(*target, path);
    Drain(*target);
    ExpectSameData(*source, *target);
    std::remove(path.c_str());
    EXPECT_THROW(LoadBranchFromFile(*target, path), PolishError);
}

TEST(LoadingDataTest, LoadedValuesWinOverValuesComputedWhileLoading) {
    auto form = NewRoot<TFormularzTestowy>(true, u"F");
    Drain(*form);
    TGlobalSettings& ctx = *form->GlobalSettings();
    form->ClearLoadedValueBranch();
    // Values set while this flag is on are the ones SetLoadedValueBranch brings back later.
    ctx.LoadingData = true;
    form->Stala->SetValue(zl(150));
    form->A->SetValue(zl(1));
    ctx.LoadingData = false;
    // Forces the constant to be calculated again, so 200 replaces the loaded 150 and the restore
    // has something to undo.
    form->InvalidateBranch();
    Drain(*form);
    EXPECT_EQ(form->Stala->Value(), zl(200));
    // Puts the loaded 150 back over the computed 200, and the drain that follows must not
    // calculate it away.
    form->SetLoadedValueBranch();
    Drain(*form);
    EXPECT_EQ(form->Stala->Value(), zl(150));
    EXPECT_EQ(form->A->Value(), zl(1));
}

TEST(LoadingDataTest, ValueLoadedAndThenEmptiedStaysEmpty) {
    auto form = NewRoot<TFormularzTestowy>(true, u"F");
    Drain(*form);
    TGlobalSettings& ctx = *form->GlobalSettings();
    ctx.LoadingData = true;
    form->Stala->SetValue(zl(150));
    // Emptying during loading counts as loaded data too: the later restore must bring back the
    // empty state, not the 150 set just before.
    form->Stala->SetEmpty(true);
    form->Stala->SetCalcLockByUser(true);
    ctx.LoadingData = false;
    Drain(*form);
    form->SetLoadedValueBranch();
    Drain(*form);
    EXPECT_TRUE(form->Stala->Empty());
}

} // namespace
