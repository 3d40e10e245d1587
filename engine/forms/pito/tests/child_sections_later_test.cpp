#include "engine/core/NodeXml.h"
#include "engine/forms/pito/tests/scale_return_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

// An annex a host asks for leaves child sections E.2 to E.6 for later. Every case below runs the
// same steps on such an annex and on one made whole: every node the first holds reads as the
// node of the same number of the second, both give the same messages, and both save the same
// XML document, full and reduced, byte for byte. The steps reach a section as a host does, by
// making it when it writes into it (TPITO::Sekcja); the rules read the sections not made yet.

namespace vimo::pito::scale_test {
namespace {

struct Made {
    TestSet set;
    TPITSkala* form = nullptr;
    TPITO* annex = nullptr;
};

Made MakeAnnex(bool ALater, Rodzaj ARodzaj) {
    RejestrujSumyZestawuPITO();
    Made m{NewSet(ARodzaj)};
    m.form = m.set.AddPITSkala(kdPod);
    SetPIT37(m.form);
    if (m.set->_IsRodzajRozliczenia(rroMalzonkowRazem))
        SetWspolnie(m.form);
    else
        SetIndywidualnie(m.form);
    if (ALater) {
        TPITOSekcjeDzieciPozniej asked;
        m.annex = m.form->VimoO->AddPITO();
    } else {
        m.annex = m.form->VimoO->AddPITO();
    }
    return m;
}

// Every node of ALater reads as the node of the same number in AWhole (the places of sections
// not made yet aside, and the nodes numbered outside the tree: the readers of the main return and
// the empty section answering for the sections not made yet).
std::string Differences(TFormNode* ALater, TFormNode* AWhole) {
    std::string out;
    ALater->ForEachInBranch([&](TFormNode* n) {
        if (n->ClassName() == u"TPITO_MiejsceSekcjiDziecka" || n->ID() < 0)
            return;
        TFormNode* w = AWhole->FindNodeById(n->ID());
        if (!w || w->ClassName() != n->ClassName()) {
            out += "node " + std::to_string(n->ID()) + " has no twin\n";
            return;
        }
        if (n->Enabled() != w->Enabled() || n->Empty() != w->Empty() ||
            (NodeCast<TPoleFormularza>(n) && n->GetAsText() != w->GetAsText()))
            out += Utf8(n->ClassPath()) + " reads " + Utf8(n->GetAsText()) + " instead of " +
                   Utf8(w->GetAsText()) + "\n";
        auto* lf = NodeCast<TPoleFormularza>(n);
        auto* wf = NodeCast<TPoleFormularza>(w);
        if (lf && wf &&
            (lf->LastUpdateBy() != wf->LastUpdateBy() ||
             lf->IsResultField() != wf->IsResultField()))
            out += Utf8(n->ClassPath()) + " has other marks\n";
    });
    return out;
}

std::vector<std::string> MessageTexts(TFormNode* AForm) {
    std::vector<std::string> out;
    for (const Message& m : Messages(AForm))
        out.push_back(std::to_string(m.node->ID()) + ": " + Utf8(m.text));
    return out;
}

void Identify(TPITO_DaneIdentyfikacyjneDziecka* ASection, int32_t k) {
    ASection->Imie->SetValue(u"Ola");
    ASection->Nazwisko->SetValue(u"Nowak " + std::u16string(1, char16_t(u'0' + k)));
    ASection->DataUr->SetValue(EncodeDate(2012, 3, k));
}

void ClaimYear(TPITO* AAnnex, size_t k, int32_t AColumn = 1) {
    TPITO_DaneIdentyfikacyjneDziecka* s = AAnnex->Sekcja(k);
    Identify(s, static_cast<int32_t>(k) + 1);
    s->OdliczeniePIT->Kolumna(AColumn)->OdliczenieCalyRok->SetValue(true);
}

void ClaimMonths(TPITO* AAnnex, size_t k, std::initializer_list<int32_t> AMonths,
                 int32_t AColumn = 1) {
    TPITO_DaneIdentyfikacyjneDziecka* s = AAnnex->Sekcja(k);
    s->PESEL->SetValue(u"12271402999");
    for (int32_t m : AMonths)
        s->OdliczeniePIT->Kolumna(AColumn)->OdliczenieMiesiacami->GetMiesiac(m)->SetValue(true);
}

void Income(Made& m) {
    Type(m.form->RazemDochodyMalzonkow->DochodyOsoby(kdPod)->PIT36PIT37_RazemDochod, 40000);
    Type(m.form->ObliczeniePodatku->PIT36PIT37_Podatek, 5200);
}

struct Case {
    const char* name;
    Rodzaj rodzaj;
    std::function<void(Made&)> steps;
};

TEST(ChildSectionsLater, ReadAndSaveAsTheWholeAnnex) {
    const Case cases[] = {
        {"nothing typed, calculated", Rodzaj::Podatnika, [](Made& m) { Calculate(m.set.get()); }},
        {"the first child only, calculated twice", Rodzaj::Podatnika,
         [](Made& m) {
             ClaimYear(m.annex, 0);
             Calculate(m.set.get());
             Income(m);
             Calculate(m.set.get());
         }},
        {"the third child typed before any calculation", Rodzaj::Podatnika,
         [](Made& m) {
             ClaimMonths(m.annex, 2, {3, 4, 5});
             Calculate(m.set.get());
         }},
        {"the fourth child typed after a calculation, not calculated again", Rodzaj::Podatnika,
         [](Made& m) {
             ClaimYear(m.annex, 0);
             Income(m);
             Calculate(m.set.get());
             ClaimMonths(m.annex, 3, {1, 2});
         }},
        {"the fourth child typed after a calculation, calculated", Rodzaj::Podatnika,
         [](Made& m) {
             ClaimYear(m.annex, 0);
             Income(m);
             Calculate(m.set.get());
             ClaimMonths(m.annex, 3, {1, 2});
             Calculate(m.set.get());
         }},
        {"all known, program's method: the empty sections take zero amounts", Rodzaj::Podatnika,
         [](Made& m) {
             m.annex->OdliczeniaOdPodatku->pp1UlgaNaDzieci->Pod->UstawMetode(
                 TMetodaUlgiNaDzieci::WszystkiePITZnane);
             ClaimYear(m.annex, 0);
             Income(m);
             Calculate(m.set.get());
             ClaimYear(m.annex, 5);
             Calculate(m.set.get());
         }},
        {"own amounts, then the sixth child with an amount typed", Rodzaj::Podatnika,
         [](Made& m) {
             m.annex->OdliczeniaOdPodatku->pp1UlgaNaDzieci->Pod->UstawMetode(
                 TMetodaUlgiNaDzieci::Samodzielnie);
             Calculate(m.set.get());
             ClaimYear(m.annex, 5);
             Type(m.annex->Sekcja(5)->OdliczeniePIT->Kolumna1->PrzyslugOdliczenie, 1112, 4);
             Calculate(m.set.get());
         }},
        {"switched to PIT-36 and back, then the second child", Rodzaj::Podatnika,
         [](Made& m) {
             Calculate(m.set.get());
             m.form->PITSkala_CzymJestem->JestemPIT36->SetValue(true);
             Calculate(m.set.get());
             m.form->PITSkala_CzymJestem->JestemPIT37->SetValue(true);
             Calculate(m.set.get());
             ClaimYear(m.annex, 1);
         }},
        {"the kind taken off and calculated, then the fifth child", Rodzaj::Podatnika,
         [](Made& m) {
             Calculate(m.set.get());
             m.form->PITSkala_CzymJestem->JestemPIT37->SetValue(false);
             Calculate(m.set.get());
             ClaimYear(m.annex, 4);
             Calculate(m.set.get());
         }},
        {"joint taxation, both columns, the spouse's months in the fifth child", Rodzaj::Razem,
         [](Made& m) {
             ClaimYear(m.annex, 0, 1);
             Calculate(m.set.get());
             ClaimMonths(m.annex, 4, {6, 7}, 2);
             Calculate(m.set.get());
         }},
        {"a second annex numbers its children after the first's", Rodzaj::Podatnika,
         [](Made& m) {
             ClaimYear(m.annex, 0);
             TPITO* second = m.form->VimoO->AddPITO();
             ClaimMonths(second, 1, {1});
             Calculate(m.set.get());
             ClaimMonths(m.annex, 2, {1});
             Calculate(m.set.get());
         }},
        {"fields cleared", Rodzaj::Podatnika,
         [](Made& m) {
             ClaimYear(m.annex, 0);
             Calculate(m.set.get());
             m.annex->ClearFields();
             Calculate(m.set.get());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Made later = MakeAnnex(true, c.rodzaj);
        Made whole = MakeAnnex(false, c.rodzaj);
        EXPECT_NE(later.annex->PustaSekcja(), nullptr);
        EXPECT_EQ(whole.annex->PustaSekcja(), nullptr);
        c.steps(later);
        c.steps(whole);
        EXPECT_EQ(Differences(later.set.get(), whole.set.get(), "");
        EXPECT_EQ(MessageTexts(later.set.get()), MessageTexts(whole.set.get()));
        EXPECT_EQ(SaveBranchToXmlTextConvert(*later.set.get()),
                  SaveBranchToXmlTextConvert(*whole.set.get()));
        EXPECT_EQ(SaveBranchToXmlText(*later.set.get()), SaveBranchToXmlText(*whole.set.get()));
        // Saved, every section is made: the annexes are the same node for node, and stay so
        // through the next calculation.
        for (TPITO_DaneIdentyfikacyjneDziecka* s : later.annex->Dzieci)
            EXPECT_NE(s, nullptr);
        EXPECT_EQ(Differences(later.set.get(), whole.set.get(), "");
        EXPECT_EQ(Differences(whole.set.get(), later.set.get(), "");
        Calculate(later.set.get());
        Calculate(whole.set.get());
        EXPECT_EQ(Differences(later.set.get(), whole.set.get(), "");
        EXPECT_EQ(MessageTexts(later.set.get()), MessageTexts(whole.set.get()));
        EXPECT_EQ(SaveBranchToXmlTextConvert(*later.set.get()),
                  SaveBranchToXmlTextConvert(*whole.set.get()));
    }
}

// A section left for later is made in its place among the annex's children and in the numbers
// kept for it, with as many nodes as a section made with the annex; the nodes made after the
// annex take the same numbers either way.
TEST(ChildSectionsLater, MadeInTheirPlacesAndNumbers) {
    Made later = MakeAnnex(true, Rodzaj::Podatnika);
    Made whole = MakeAnnex(false, Rodzaj::Podatnika);
    ASSERT_NE(later.annex->Dzieci[0], nullptr);
    for (size_t k = 1; k < 6; ++k)
        EXPECT_EQ(later.annex->Dzieci[k], nullptr);
    EXPECT_EQ(later.annex->ChildCount(), whole.annex->ChildCount() + 1);
    EXPECT_EQ(later.form->VimoO->AddPITO()->ID(), whole.form->VimoO->AddPITO()->ID());
    // Made out of order: by a read of a position, a write of another, all of them at once.
    EXPECT_EQ(later.annex->PITO_PESELDziecka(4)->ID(), whole.annex->PITO_PESELDziecka(4)->ID());
    later.annex->Sekcja(5)->Imie->SetValue(u"Ala");
    later.annex->WszystkieSekcje();
    for (size_t k = 0; k < 6; ++k) {
        TPITO_DaneIdentyfikacyjneDziecka* s = later.annex->Dzieci[k];
        TPITO_DaneIdentyfikacyjneDziecka* w = whole.annex->Dzieci[k];
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->ID(), w->ID());
        EXPECT_EQ(s->Caption(), w->Caption());
        int32_t count = 0, wholeCount = 0;
        s->ForEachInBranch([&](TFormNode*) { ++count; });
        w->ForEachInBranch([&](TFormNode*) { ++wholeCount; });
        EXPECT_EQ(count, wholeCount);
        std::vector<int32_t> ids, wholeIds;
        s->ForEachInBranch([&](TFormNode* n) { ids.push_back(n->ID()); });
        w->ForEachInBranch([&](TFormNode* n) { wholeIds.push_back(n->ID()); });
        EXPECT_EQ(ids, wholeIds);
    }
    for (int32_t i = 0; i < whole.annex->ChildCount(); ++i) {
        EXPECT_EQ(later.annex->GetChilds(i)->ClassName(), whole.annex->GetChilds(i)->ClassName());
        if (whole.annex->GetChilds(i)->ID() > 0)
            EXPECT_EQ(later.annex->GetChilds(i)->ID(), whole.annex->GetChilds(i)->ID()) << i;
    }
    EXPECT_EQ(later.annex->GetChilds(whole.annex->ChildCount()), later.annex->PustaSekcja());
}

// A saved set whose annex holds a third child loads into an annex that left the sections for
// later as into one made whole.
TEST(ChildSectionsLater, LoadsASavedThirdChild) {
    Made source = MakeAnnex(false, Rodzaj::Podatnika);
    ClaimYear(source.annex, 0);
    ClaimMonths(source.annex, 2, {2, 3});
    Calculate(source.set.get());
    const std::string saved = SaveBranchToXmlText(*source.set.get());
    Made later = MakeAnnex(true, Rodzaj::Podatnika);
    Made whole = MakeAnnex(false, Rodzaj::Podatnika);
    Calculate(later.set.get());
    Calculate(whole.set.get());
    LoadBranchFromXmlText(*later.set.get(), saved);
    LoadBranchFromXmlText(*whole.set.get(), saved);
    EXPECT_TRUE(later.annex->Dzieci[2]->OdliczeniePIT->Kolumna1->Zaznaczono(3));
    Calculate(later.set.get());
    Calculate(whole.set.get());
    EXPECT_EQ(Differences(later.set.get(), whole.set.get(), "");
    EXPECT_EQ(MessageTexts(later.set.get()), MessageTexts(whole.set.get()));
    EXPECT_EQ(SaveBranchToXmlText(*later.set.get()), saved);
    EXPECT_EQ(SaveBranchToXmlText(*whole.set.get()), saved);
}

} // namespace
} // namespace vimo::pito::scale_test
