// Copying the ticked parts of a previous-year tree into a current-year set.

#include "importer/tests/EngineFixture.h"

#include <fstream>

using namespace vimo;
using namespace vimo::importer;
using namespace vimo::importer::test;

namespace {

// The tests share one course: read documents into a 2015 set, build the tree, tick it, copy it
// into a fresh 2016 set, then look into that set. The helpers here cover the last two steps.
class CopierTest : public ImporterTest {
protected:
    ComPtr<dti::IDataTransferSet> newSet(dti::TDataTransfer_RodzajRozliczenia kind) {
        return own(Engines::get().create2016(kind));
    }
    // The copier object is returned so that the caller can hold it, as kept, for as long as the
    // target set is being examined.
    ComPtr<TZestawNew> copy(TCustomFormSection& root, const ComPtr<dti::IDataTransferSet>& target,
                            bool swap) {
        auto z = MakeObject<TZestawNew>(target, swap);
        z->SaveImportDataToZestaw(root);
        return z;
    }
    // Looks up an annex through the form that owns it. The last argument 0 asks for an existing
    // annex only; passing 1, as tests that fill an empty set do, would create it and make the
    // checks for absence meaningless.
    static ComPtr<IDataTransferForm> annex(IDataTransferForm* form, dti::TVimo kind,
                                           dti::TKogoDanePIT who, int32_t index) {
        // A form without the annex interface gives a null pointer here, and the helper then
        // answers null just as for a missing annex.
        auto pf = query<dti::IDataTransferPITForm>(form, dti::IID_IDataTransferPITForm);
        return pf ? own(pf->GetPIT(kind, who, index, 0)) : nullptr;
    }
};

// The two PIT/O annexes are listed with the second before the first, and each holds one amount for
// the same field of the main form.
TEST_F(CopierTest, SetWideSourcesAddUpAndJoinedTextsFollowEachOther) {
    auto set = read({pit37(u"A", false, u"1", {u"11=\"Kowalski\"", u"12=\"Jan\""}),
                     Doc{u"PITO_Z2", u"PITO_21", u"O2", u"A", {u"21=\"50,50\""}},
                     Doc{u"PITO_Z1", u"PITO_21", u"O1", u"A", {u"21=\"100,00\""}}});
    auto root = tree(set);
    tickAll(*root);
    auto target = newSet(dti::rrPodatnika);
    auto kept = copy(*root, target, false);
    auto pit37 = own(target->GetPIT(dti::PIT37, dti::kogo_podatnika, 0, 0));
    ASSERT_TRUE(pit37);
    EXPECT_EQ(text(pit37.get(), kSurname37), u"Kowalski");
    // Two sources feed this one field. They are joined with nothing between them and in an order
    // other than that of the document, where field 11 with the surname comes before field 12.
    EXPECT_EQ(text(pit37.get(), kPostOffice37), u"JanKowalski");
    auto pension = own(pit37->FindItemByAnalytic(
        BstrHolder(std::u16string_view(u"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_PrzychEmer.Kwota"))
            .get()));
    ASSERT_TRUE(pension);
    // Currency values are counted in ten-thousandths: 50,50 + 100,00 = 150,50, which is 1505000.
    EXPECT_EQ(pension->GetAsCurr(), 1505000);
    // Both PIT/O annexes came along.
    EXPECT_TRUE(annex(pit37.get(), dti::PITO, dti::kogo_podatnika, 1));
}

// Each PIT/B holds two numbered parts. Of the four parts read, three are copied, and they fill the
// target annexes without gaps: Handel and Usługi go to the first annex, Transport to the second.
// Usługi therefore changes both its annex and its position.
TEST_F(CopierTest, NumberedSectionsArePackedIntoAnnexesByTheirMaximum) {
    auto set =
        read({Doc{u"PIT36_22", u"PIT36_22", u"M", u"", {u"1005=1", u"11=\"Nowak\""}},
              Doc{u"PITB_Z1", u"PITB_14", u"B1", u"M", {u"7=\"Handel\""}},
              Doc{u"PITB_Z2", u"PITB_14", u"B2", u"M", {u"7=\"Usługi\"", u"13=\"Transport\""}}});
    auto root = tree(set);
    tickAll(*root);
    // The node three levels down gathers the parts of both annexes into one list, two for each
    // annex, hence four sections.
    auto& parts = *root->Children()[0]->Children()[0]->Children()[0];
    ASSERT_EQ(parts.DataSectionCount(), 4);
    // Sections 0 and 1 come from the first annex, 2 and 3 from the second. Unticking number 1
    // leaves the gap that the packing has to close.
    parts.Sections()[1]->SetChecked(0); // the empty second part of the first annex
    auto target = newSet(dti::rrPodatnika);
    auto kept = copy(*root, target, false);
    auto pit36 = own(target->GetPIT(dti::PIT36, dti::kogo_podatnika, 0, 0));
    ASSERT_TRUE(pit36);
    auto first = annex(pit36.get(), dti::PITB, dti::kogo_podatnika, 0);
    auto second = annex(pit36.get(), dti::PITB, dti::kogo_podatnika, 1);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(text(first.get(), kRodzajDG1), u"Handel");
    EXPECT_EQ(text(first.get(), kRodzajDG2), u"Usługi");
    EXPECT_EQ(text(second.get(), kRodzajDG1), u"Transport");
    // Three parts at two to an annex need two annexes; a third would mean that the unticked part
    // had still taken up a place.
    EXPECT_FALSE(annex(pit36.get(), dti::PITB, dti::kogo_podatnika, 2));
}

// Both cases copy with swapping on. They differ in what must change: for separate returns only the
// person who owns the form, for a joint return the column inside the form, and so the paths of its
// fields.
TEST_F(CopierTest, SwappingPersonsMovesFormsAndUnderAJointSetTheirPathsToo) {
    struct Case {
        const char16_t* kind;
        dti::TDataTransfer_RodzajRozliczenia target;
        bool spouseDocument;
        const char16_t* expectedPath;
    } cases[] = {
        // The spouse's own return becomes the taxpayer's; its paths stay.
        {u"4", dti::rrMalzonkowOsobno, true, kSurname37},
        // Jointly: the taxpayer's column goes into the spouse's.
        {u"3", dti::rrMalzonkowRazem, false,
         u"PIT37.PIT36PIT37.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst"},
    };
    for (const auto& c : cases) {
        auto set = read({pit37(u"A", c.spouseDocument, c.kind, {u"11=\"Kowalski\""})});
        auto root = tree(set);
        tickAll(*root);
        auto target = newSet(c.target);
        auto kept = copy(*root, target, true);
        bool found = false;
        // All forms of the target are searched instead of asking for one person's PIT-37, because
        // the first question is only whether the surname arrived under the expected path.
        for (int32_t i = 0; i < target->FormCount(); ++i) {
            auto form = own(target->GetForms(i));
            uint8_t kind = 0;
            // The kind is used only when FormKind returns true, so the initial 0 is never taken
            // for a real form kind.
            if (FormKind(Year2016(), form.get(), kind) && kind == dti::PIT37)
                found = found || text(form.get(), c.expectedPath) == u"Kowalski";
        }
        EXPECT_TRUE(found) << utf16ToUtf8(c.kind);
        if (c.target == dti::rrMalzonkowOsobno) {
            // For separate returns the owner matters too: the document was the spouse's, and after
            // the swap the form must be found under the taxpayer.
            EXPECT_TRUE(own(target->GetPIT(dti::PIT37, dti::kogo_podatnika, 0, 0)));
        }
    }
}

TEST_F(CopierTest, UntickedItemsAndNodesStayBehind) {
    auto set = read({pit37(u"A", false, u"1", {u"11=\"Kowalski\"", u"12=\"Jan\""}),
                     Doc{u"PITO_Z1", u"PITO_21", u"O1", u"A", {u"5=\"Kowalski\""}}});
    auto root = tree(set);
    tickAll(*root);
    auto& pit37node = *root->Children()[0];
    // Everything was ticked before, so this takes out a single item. It is recognised by its path
    // in the new year, which is the side the later check reads.
    for (const auto& s : pit37node.Sections())
        for (const auto& i : s->Items())
            if (i->ClassNameNew() == kPostOffice37)
                i->SetChecked(0);
    // Only the node is unticked and its items keep their ticks; that alone must be enough to keep
    // the annex from being created.
    pit37node.Children()[0]->SetChecked(0); // the PIT/O
    auto target = newSet(dti::rrPodatnika);
    auto kept = copy(*root, target, false);
    auto pit37 = own(target->GetPIT(dti::PIT37, dti::kogo_podatnika, 0, 0));
    ASSERT_TRUE(pit37);
    // The surname is the counterpart of the two checks below: it shows that the form was copied
    // and that just the unticked things are absent.
    EXPECT_EQ(text(pit37.get(), kSurname37), u"Kowalski");
    EXPECT_EQ(text(pit37.get(), kPostOffice37), u"");
    EXPECT_FALSE(annex(pit37.get(), dti::PITO, dti::kogo_podatnika, 0));
}

// Amounts named together in a definition line are added and texts are joined, but neither makes
// sense for dates. The sources are tried in the order of the line: with the first empty and the
// second June 1982 the result is June 1982, with both filled it is the first, May 1980.
TEST_F(CopierTest, SeveralDatesInOneLineKeepTheFirstThatIsFilled) {
    const char16_t* kOwn =
        u"PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data";
    const char16_t* kSpouse =
        u"PIT37.PIT36PIT37.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.DataUr.Data";
    const auto file = dir->path("dates.ini");
    std::ofstream(file, std::ios::binary)
        << "[PIT37]\r\n"
        << utf16ToUtf8(kOwn) << "+" << utf16ToUtf8(kSpouse) << "=" << utf16ToUtf8(kOwn) << "\r\n";
    // The fixture's definitions are replaced before any tree is built, so this one line is all
    // that gets converted.
    defs = std::make_unique<TConvertDefFile>(file);
    constexpr double kMay1980 = 29342, kJune1982 = 30103; // days since 30.12.1899
    struct Case {
        double own, spouse; // 0: empty
        double expected;
    } cases[] = {{0, kJune1982, kJune1982}, {kMay1980, kJune1982, kMay1980}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.own);
        SCOPED_TRACE(c.spouse);
        auto set = read({pit37(u"A", false, u"3", {u"11=\"Kowalski\""})});
        ASSERT_TRUE(set);
        auto source = own(set->GetPIT(dti2015::PIT37, dti2015::kogo_podatnika, 0, 0));
        ASSERT_TRUE(source);
        // The dates are set straight on the items of the 2015 form. A 0 means that the item is
        // left untouched, since setting it would store a date instead of leaving the field empty.
        for (auto [path, date] : {std::pair{kOwn, c.own}, std::pair{kSpouse, c.spouse}}) {
            auto item = own(source->FindItemByAnalytic(BstrHolder(path).get()));
            ASSERT_TRUE(item);
            if (date != 0)
                item->SetAsDate(date);
        }
        auto root = tree(set);
        tickAll(*root);
        auto target = newSet(dti::rrMalzonkowRazem);
        auto kept = copy(*root, target, false);
        auto pit37 = own(target->GetPIT(dti::PIT37, dti::kogo_podatnika, 0, 0));
        ASSERT_TRUE(pit37);
        auto born = own(pit37->FindItemByAnalytic(BstrHolder(kOwn).get()));
        ASSERT_TRUE(born);
        // With no source filled the target must stay empty; a stored zero would read as
        // 30.12.1899.
        if (c.expected == 0)
            EXPECT_TRUE(born->GetIsEmpty());
        else
            EXPECT_EQ(born->GetAsDate(), c.expected);
    }
}

// The annexes of a form go to the form's person; a second PIT/M there is one the engine does
// not give.
TEST_F(CopierTest, AnAnnexTheEngineRefusesIsLeftOutWhileTheFormIsCopied) {
    // The definitions are cut down to one field for the form and one for the annex, so that
    // whatever turns up in the target can come only from these two lines.
    const auto file = dir->path("refused.ini");
    std::ofstream(file, std::ios::binary)
        << "[PIT36]\r\n"
           "PIT36.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst="
           "PIT36.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst\r\n"
           "[PITM]\r\n"
           "PITM.PITM_PrzychRenty.Kwota=PITM.PITM_PrzychRenty.Kwota\r\n";
    defs = std::make_unique<TConvertDefFile>(file);
    std::vector<std::u16string> messages;
    // A joint return with two PIT/M annexes, one of the taxpayer with 100,00 and one of the
    // spouse, marked by _M_ in its alias, with 200,00.
    auto set = read({Doc{u"PIT36_22", u"PIT36_22", u"M", u"", {u"1005=3", u"11=\"Nowak\""}},
                     Doc{u"PITM_Z1", u"PITM_7", u"P1", u"M", {u"6=\"100,00\""}},
                     Doc{u"PITM_M_Z1", u"PITM_7", u"P2", u"M", {u"6=\"200,00\""}}},
                    &messages);
    ASSERT_TRUE(set) << (messages.empty() ? std::string() : utf16ToUtf8(messages.front()));
    auto root = tree(set);
    tickAll(*root);
    // Both annexes must be in the tree first. Otherwise the missing second one below could be
    // explained by the reading and would say nothing about the copying.
    ASSERT_EQ(root->Children()[0]->Children().size(), 2u);
    auto target = newSet(dti::rrMalzonkowRazem);
    auto kept = copy(*root, target, false);
    auto form = own(target->GetPIT(dti::PIT36, dti::kogo_podatnika, 0, 0));
    ASSERT_TRUE(form);
    EXPECT_EQ(text(form.get(),
                   u"PIT36.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst"),
              u"Nowak");
    auto first = annex(form.get(), dti::PITM, dti::kogo_podatnika, 0);
    ASSERT_TRUE(first);
    // 100,00 in ten-thousandths. The amount of the refused annex has neither replaced it nor been
    // added to it, which would give 3000000.
    EXPECT_EQ(own(first->FindItem(uint16_t{6}))->GetAsCurr(), 1000000);
    // The refused annex is looked for in both places where it could have landed: as the taxpayer's
    // second and as the spouse's first.
    EXPECT_FALSE(annex(form.get(), dti::PITM, dti::kogo_podatnika, 1));
    EXPECT_FALSE(annex(form.get(), dti::PITM, dti::kogo_malzonka, 0));
}

} // namespace
