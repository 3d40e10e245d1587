// The import tree of a previous-year set.

#include "importer/tests/EngineFixture.h"

using namespace vimo;
using namespace vimo::importer;
using namespace vimo::importer::test;

namespace {

using TreeTest = ImporterTest;

// Keeps the order of the sections, so a comparison with the result checks their sequence as well
// as their names.
std::vector<std::u16string> sectionCaptions(TCustomFormSection& node) {
    std::vector<std::u16string> r;
    for (const auto& s : node.Sections())
        r.push_back(str(s->GetCaption()));
    return r;
}

// Looks at direct children only and returns the first match, or null when none has the caption.
// The pointer is borrowed from the node, so the tree must outlive it.
TCustomFormSection* childCaptioned(TCustomFormSection& node, std::u16string_view caption) {
    for (const auto& c : node.Children())
        if (c->Caption() == caption)
            return c.get();
    return nullptr;
}

TEST(TreeItems, AHidePrefixInAnyCaseIsRemovedAndTicksTheItem) {
    struct Case {
        const char16_t* source;
        const char16_t* stored;
        bool hidden;
    } cases[] = {
        {u"hide:A.B", u"A.B", true},
        {u"HiDe:A.Podatnik.B", u"A.Podatnik.B", true},
        {u"A.B", u"A.B", false},
    };
    for (const auto& c : cases) {
        // A fresh item for each row, so the flags set by a hidden name cannot carry over to the
        // plain one.
        auto item = MakeObject<TFormDataSectionItem>();
        item->SetClassNameOld(BstrHolder(c.source).get());
        // Unticking comes after the name on purpose: an item stored from "hide:A.B" must still
        // read as ticked afterwards, while the plain "A.B" ends unticked.
        item->SetChecked(0);
        EXPECT_EQ(str(item->GetClassNameOld()), c.stored);
        EXPECT_EQ(item->GetHide(), c.hidden);
        EXPECT_EQ(item->GetChecked(), c.hidden);
    }
}

TEST(TreeNodes, DataSectionsAreNumberedInCreationOrder) {
    auto node = MakeObject<TCustomFormSection>(Year2015(), nullptr, u"n", false);
    // The second arguments 7, 0 and -1 have no influence on the numbering, which stays 1, 2, 3.
    // The third is the section maximum: 3 is read back as 3, but 0 is read back as 1.
    node->NewDataSection(u"a", 7, 0);
    node->NewDataSection(u"b", 0, 3);
    node->NewDataSection(u"c", -1, 0);
    std::vector<int32_t> lps;
    for (const auto& s : node->Sections())
        lps.push_back(s->GetLP());
    EXPECT_EQ(lps, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(node->Sections()[0]->GetMaxDataSectionInForm(), 1);
    EXPECT_EQ(node->Sections()[1]->GetMaxDataSectionInForm(), 3);
}

TEST_F(TreeTest, JointAndSpouseFormsGetTheirCaptionsAndSections) {
    // The "3" makes this a joint settlement, so the PIT-37 is one shared form with a section for
    // each person, while the PIT-28 under the alias P28_19_M belongs to the spouse alone.
    auto set =
        read({pit37(u"A", false, u"3", {u"1=\"12345678903\"", u"11=\"Kowalski\"", u"12=\"Jan\""}),
              Doc{u"P28_19_M", u"P28_19", u"B", u"", {u"7=\"Kowalska\""}}});
    auto root = tree(set);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetRodzajRozliczeniaPIT(), rrp_malzonkowRazem);
    EXPECT_EQ(root->Caption(), u"Import Formularzy");
    auto* joint = childCaptioned(*root, u"PIT-37 wspólny");
    auto* spouse28 = childCaptioned(*root, u"PIT-28 małżonka");
    // ASSERT, not EXPECT, because both pointers are dereferenced below and a null one has to end
    // the test here.
    ASSERT_TRUE(joint);
    ASSERT_TRUE(spouse28);
    EXPECT_EQ(joint->KogoFormularz(), ikf_wspolny);
    EXPECT_EQ(joint->GetID(), 1);
    EXPECT_EQ(joint->GetPIT(), dti2015::PIT37);
    EXPECT_EQ(sectionCaptions(*joint),
              (std::vector<std::u16string>{u"Dane", u"Dane podatnika", u"Dane małżonka"}));
    EXPECT_EQ(sectionCaptions(*spouse28), (std::vector<std::u16string>{u""}));
    EXPECT_EQ(spouse28->KogoFormularz(), ikf_malzonka);
    // Reached by position, since this section's caption is empty. The person is kept on the
    // section as well as on the form node, and both have to agree.
    EXPECT_EQ(spouse28->Sections()[0]->KogoDane(), ikd_malzonka);

    // The taxpayer's lines, the hidden one too, in the taxpayer's section; the spouse's empty
    // surname stays in the form's own section.
    const auto& own = joint->Sections();
    // Here `own` is the joint form's section list and hides the function own() used by the other
    // tests, so that function cannot be called by its plain name below. Index 1 is the taxpayer's
    // section and 2 the spouse's, as in the captions checked above.
    EXPECT_EQ(own[1]->ItemCount(), 4);
    EXPECT_TRUE(own[1]->IsHide());
    EXPECT_EQ(own[1]->KogoDane(), ikd_podatnika);
    ASSERT_EQ(own[2]->ItemCount(), 1);
    EXPECT_EQ(own[2]->KogoDane(), ikd_malzonka);

    // A repeating part without numbered sections.
    auto* empty = childCaptioned(*joint, u"Pusta");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->GetID(), 3);
    // A part with nothing in it still stands in the tree, so code that walks the children must
    // allow for a node whose section list is empty.
    EXPECT_EQ(empty->DataSectionCount(), 0);
    EXPECT_TRUE(empty->IsEmpty());
}

TEST_F(TreeTest, RepeatingPartsNumberTheirSectionsAndLeaveEmptyLinesOut) {
    auto set =
        read({Doc{u"PIT36_22", u"PIT36_22", u"M", u"", {u"1005=1", u"11=\"Nowak\""}},
              Doc{u"PITB_Z1", u"PITB_14", u"B1", u"M", {u"7=\"Handel\""}},
              Doc{u"PITB_Z2", u"PITB_14", u"B2", u"M", {u"7=\"Usługi\"", u"13=\"Transport\""}}});
    auto root = tree(set);
    auto* pit36 = childCaptioned(*root, u"PIT-36 podatnika");
    ASSERT_TRUE(pit36);
    // Both PIT/B annexes lack a definition of their own: they share one node.
    ASSERT_EQ(pit36->Children().size(), 1u);
    auto& pitb = *pit36->Children()[0];
    EXPECT_EQ(pitb.Caption(), u"PIT/B podatnika");
    EXPECT_EQ(pitb.GetID(), 2);
    auto* parts = childCaptioned(pitb, u"Działalności");
    ASSERT_TRUE(parts);
    EXPECT_EQ(sectionCaptions(*parts), (std::vector<std::u16string>{u"?1", u"?2", u"?3", u"?4"}));
    std::vector<int32_t> counts;
    for (const auto& s : parts->Sections())
        counts.push_back(s->ItemCount());
    // Two annexes with room for two sections each give four, numbered on across the annexes: ?1
    // and ?2 for B1, ?3 and ?4 for B2. B1 fills only field 7, so ?2 keeps its place with no lines;
    // B2 fills 7 and 13, which gives 1, 0, 1, 1.
    EXPECT_EQ(counts, (std::vector<int32_t>{1, 0, 1, 1}));
    EXPECT_EQ(parts->Sections()[0]->GetMaxDataSectionInForm(), 2);
    // Lines keep the "[n]" of their definition.
    EXPECT_EQ(parts->Sections()[0]->Items()[0]->ClassNameNew(),
              u"PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[n].PITB_RodzajDG.Tekst");
}

TEST_F(TreeTest, FindAllImportItemGivesOneLinePerDataSection) {
    auto set = read({pit37(u"A", false, u"1", {u"11=\"Kowalski\"", u"12=\"Jan\""})});
    auto root = tree(set);
    auto form = own(set->GetPIT(dti2015::PIT37, dti::kogo_podatnika, 0, 0));
    // The item searched for comes from the engine's form, not from the tree; the search leads from
    // it to the import lines that carry it.
    auto surname = own(form->FindItemByAnalytic(BstrHolder(kSurname37).get()));
    ASSERT_TRUE(surname);
    TImportDataSectionItems found;
    ASSERT_TRUE(root->FindAllImportItem(surname.get(), &found));
    auto lines = takeImportItems(found);
    // Two lines of the one section carry the surname: the first is found.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(str(lines[0]->GetClassNameNew()), kSurname37);
    // A node never looks into its own sections.
    auto* node = root->Children()[0].get();
    // The search from the root succeeded because the section belongs to a child of the root. Asked
    // of that child itself, the same item is not found. `found` is passed in again without a reset
    // here, so the zero count is checked on a struct already used once.
    EXPECT_FALSE(node->FindAllImportItem(surname.get(), &found));
    EXPECT_EQ(found.count, 0);
}

} // namespace
