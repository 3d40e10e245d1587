/*
 * Checks three text services of the engine through its exports: turning an analytic path into a
 * field number, expanding position placeholders in error texts, and formatting dates. For known
 * positions the path and number are taken from items of freshly made sets, so the lookup is
 * compared with what the forms themselves report. The date format belongs to the engine and not to
 * a set, so the last test puts yyyy-mm-dd back for whatever runs after it.
 */
#include "EngineSetLib.h"

using namespace vimo;
using namespace vimo::dti;
using namespace vimo::enginetest;

namespace {

class TextExports : public EngineSetTest {
protected:
    std::u16string number(std::u16string_view path) {
        return str(engine().analyticToNumber(Arg(path)));
    }
    std::u16string errorText(IDataTransferSet* set, std::u16string_view text) {
        return str(engine().errorText(set, Arg(text), 0));
    }
};

TEST_F(TextExports, AnalyticPathToFieldNumber) {
    // Nothing at all, an unknown form, and a path that starts with a real form but leads to no
    // position: each must give an empty text.
    const struct {
        const char16_t* path;
        const char16_t* number;
    } unknown[] = {
        {u"", u""},
        {u"PIT99.Nieznana.Sciezka", u""},
        {u"PIT37.PIT36PIT37.PIT36PIT37_Brak.Kwota", u""},
    };
    for (const auto& c : unknown) {
        SCOPED_TRACE(std::string(c.path, c.path + std::char_traits<char16_t>::length(c.path)));
        EXPECT_EQ(number(c.path), c.number);
    }
    // A null path counts as an empty one.
    EXPECT_EQ(str(engine().analyticToNumber(nullptr)), u"");

    // Every map was listed: a position of the taxpayer's PIT-36, of the spouse's PIT-37, of an
    // annex and of an information return resolves to the number its item carries.
    auto set = engine().newSet(rrMalzonkowOsobno);
    auto pit36 = own(set->GetPITSkala(kogo_podatnika, 1, rp_PIT36));
    auto pit37 = own(set->GetPITSkala(kogo_malzonka, 1, rp_PIT37));
    auto pitb = own(pit36->GetDataTransferPITB(kogo_podatnika, 0, 1));
    auto pit8c = own(set->GetPIT8C(kogo_podatnika, 0, 1));
    // The part is only a fragment used to pick an item; the full path and the expected number are
    // then read from that item.
    const struct {
        const char* name;
        IDataTransferForm* form;
        const char16_t* part;
    } known[] = {
        {"PIT-36", pit36.get(), u"PIT36PIT37_DochodSP."},
        {"PIT-37", pit37.get(), u"ppPrzychSPKraj"},
        {"PIT/B", pitb.get(), u".Kwota"},
        {"PIT-8C", pit8c.get(), u".Kwota"},
    };
    for (const auto& c : known) {
        SCOPED_TRACE(c.name);
        auto item = itemWith(c.form, c.part);
        ASSERT_TRUE(item);
        const std::u16string path = str(item->GetAnalytic());
        const std::string n = std::to_string(item->GetnrPola());
        EXPECT_EQ(number(path.c_str()), std::u16string(n.begin(), n.end()));
        // The lookup must ignore letter case. Only A to Z are folded here; other characters stay
        // as they are.
        std::u16string lower = path;
        for (auto& ch : lower)
            if (ch >= u'A' && ch <= u'Z')
                ch = static_cast<char16_t>(ch - u'A' + u'a');
        EXPECT_EQ(number(lower.c_str()), std::u16string(n.begin(), n.end()));
    }
}

TEST_F(TextExports, ErrorTextExpandsPlaceholdersAgainstTheSet) {
    auto set = engine().newSet(rrPodatnika);
    // Each closed placeholder, also when there are two in one text, has its "poz_" turned into
    // "poz: " and keeps its identifier. One without the closing bracket stays untouched.
    const struct {
        const char16_t* text;
        const char16_t* expanded;
    } cases[] = {
        {u"a <poz_X_id999999> b", u"a <poz: X_id999999> b"},
        {u"bez pozycji", u"bez pozycji"},
        {u"", u""},
        {u"otwarte <poz_X_id1", u"otwarte <poz_X_id1"},
        {u"<poz_A_id1> i <poz_B_id2>", u"<poz: A_id1> i <poz: B_id2>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text)));
        EXPECT_EQ(errorText(set.get(), c.text), c.expanded);
    }
    // Without a set, or with an object that is no set of this engine, the text comes back
    // as it was.
    EXPECT_EQ(errorText(nullptr, u"a <poz_X_id1> b"), u"a <poz_X_id1> b");
    auto form = own(set->GetPIT38(kogo_podatnika, 1));
    // The pointer leads to a live form, so the object exists but is of another kind than the
    // parameter promises.
    auto* notASet = reinterpret_cast<IDataTransferSet*>(static_cast<IInterface*>(form.get()));
    EXPECT_EQ(errorText(notASet, u"a <poz_X_id1> b"), u"a <poz_X_id1> b");
}

TEST_F(TextExports, DateFormatSettingsGovernDateTexts) {
    auto set = engine().newSet(rrPodatnika);
    auto person = own(set->GetPodatnik(kogo_podatnika));
    auto born = own(person->GetDataUrodzenia());
    born->SetAsDate(42521.0); // 2016-05-31
    // The separator replaces each slash of the format, so '.' with dd/mm/yyyy gives 31.05.2016.
    // Single d and m print no leading zero. The last case repeats the first to show that an
    // earlier format can be restored.
    const struct {
        char16_t separator;
        const char16_t* format;
        const char16_t* text;
    } cases[] = {
        {u'-', u"yyyy-mm-dd", u"2016-05-31"},
        {u'.', u"dd/mm/yyyy", u"31.05.2016"},
        {u'/', u"d/m/yy", u"31/5/16"},
        {u'-', u"yyyy-mm-dd", u"2016-05-31"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            std::string(c.format, c.format + std::char_traits<char16_t>::length(c.format)));
        // The date was stored before the format changes, so the text has to be built when it is
        // read, not when the value is set.
        engine().dateFormat(c.separator, Arg(c.format));
        EXPECT_EQ(str(born->GetAsText()), c.text);
    }
    // The text is read back in the same format.
    engine().dateFormat(u'.', Arg(u"dd/mm/yyyy"));
    // Day first, this is 1 February 2015, day 42036; read month first it would be 2 January, day
    // 42006.
    born->SetAsText(Arg(u"01.02.2015"));
    EXPECT_EQ(born->GetAsDate(), 42036.0);
    engine().dateFormat(u'-', Arg(u"yyyy-mm-dd"));
}

} // namespace
