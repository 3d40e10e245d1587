// The editor panels of positions with subfields: the layout text the generator writes reads
// back, as the sub-field panel reads it, into one bound control per subfield or choice, with
// the description's captions and the engine's analytic paths.

#include "base/fmx/FMXReader.h"
#include "platform/TextCodec.h"
#include "tools/formgen/EditorLayouts.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::formgen;

namespace {

// A child-relief position: a choice of method, a yes/no, a choice of criterion and an amount.
EngineItem editorReliefItem() {
    // One subfield of each kind that the panel test tells apart: Enum, Bool, Bits and Amount,
    // numbered 1041 to 4041 and shown as 41a to 41d.
    EngineItem e;
    e.number = 41;
    e.symbol = u"41";
    e.analytic = u"PITO.Podatnik.PITO_UlgaNaDzieci.Kwota";
    e.caption = u"Ulga na dzieci";
    // Builds a subfield with one bit per name in boxes, each bit's path being the subfield's path,
    // the name and "Logiczny". An empty list leaves it without bits, as for the yes/no and the
    // amount. The caption is given the "pp1 " marker on purpose: the panel has to drop it.
    auto choice = [](uint16_t nr, std::u16string sym, std::u16string path, ValueKind kind,
                     std::vector<std::u16string> boxes) {
        EngineSubfield f;
        f.number = nr;
        f.userSymbol = sym;
        f.analytic = path;
        f.caption = u"pp1 " + sym;
        f.kind = kind;
        for (size_t i = 0; i < boxes.size(); ++i)
            f.bits.push_back({boxes[i], u"", path + u"." + boxes[i] + u".Logiczny"});
        return f;
    };
    e.subfieldItems = {
        choice(1041, u"41a", u"PITO.A.Wyliczeniowy", ValueKind::Enum, {u"X", u"Y", u"Z"}),
        choice(2041, u"41b", u"PITO.B.Logiczny", ValueKind::Bool, {}),
        choice(3041, u"41c", u"PITO.C", ValueKind::Bits, {u"P", u"Q"}),
        choice(4041, u"41d", u"PITO.D.Kwota", ValueKind::Amount, {}),
    };
    return e;
}

struct EditorControl {
    std::u16string cls, text, analytic;
    int32_t tabOrder;
};

std::vector<EditorControl> editorControls(const std::string& text) {
    // The tree lives only until this function returns, so the values are copied into plain
    // structs. A wrong root class is reported but does not stop the reading.
    std::unique_ptr<fmx::TFMXComponent> root = fmx::ReadFMXLayoutText(utf8ToUtf16(text));
    EXPECT_EQ(root->ClassName(), u"TFMXEditorScheme");
    std::vector<EditorControl> out;
    for (const auto& c : root->AsControl()->FChildControls)
        out.push_back({std::u16string(c->ClassName()), c->Text, c->AnalysisClassName, c->TabOrder});
    return out;
}

TEST(EditorLayout, EverySubfieldAndChoiceGetsABoundControlUnderTheDescriptionsCaptions) {
    // The subfields of a FieldSpec are keyed by their order in the item, starting at 1: key 1 is
    // 41a and key 3 is 41c. The second and fourth have no entry, and 41c names only one of its two
    // boxes, so the fallbacks to the engine's own names are tested as well.
    FieldSpec spec;
    spec.caption = u"Ulga na dzieci - podatnik";
    spec.subfields[1] = {u"Sposób", {u"sam", u"program", u"wszystkie znane"}};
    spec.subfields[3] = {u"Dochód", {u"małżonków"}};
    const EditorLayout layout = EditorLayoutOf(editorReliefItem(), &spec);
    // The key is the item's analytic path in capitals. The compiled panels are stored under a hash
    // of this key, so a change in its spelling would leave them unfound.
    EXPECT_EQ(layout.key, u"PITO.PODATNIK.PITO_ULGANADZIECI.KWOTA");
    ASSERT_TRUE(layout.text.starts_with("object FMXEditorScheme1: TFMXEditorScheme"));
    // Plain ASCII: other letters are written as character codes.
    EXPECT_TRUE(std::all_of(layout.text.begin(), layout.text.end(),
                            [](char c) { return c > 0 && c < 127; }));

    const std::vector<EditorControl> controls = editorControls(layout.text);
    std::vector<std::u16string> bound, classes;
    // The heading and the row captions carry no analytic path, so only the controls that hold a
    // value remain.
    for (const EditorControl& c : controls)
        if (!c.analytic.empty()) {
            bound.push_back(c.analytic);
            classes.push_back(c.cls);
        }
    // A subfield with bits is bound once per bit and not by its own path; one without bits is
    // bound by its own path. Three, one, two and one make the seven bindings, each in braces.
    EXPECT_EQ(bound, (std::vector<std::u16string>{
                         u"{PITO.A.Wyliczeniowy.X.Logiczny}", u"{PITO.A.Wyliczeniowy.Y.Logiczny}",
                         u"{PITO.A.Wyliczeniowy.Z.Logiczny}", u"{PITO.B.Logiczny}",
                         u"{PITO.C.P.Logiczny}", u"{PITO.C.Q.Logiczny}", u"{PITO.D.Kwota}"}));
    // The one exclusive choice as radio buttons, the other choices as check boxes.
    EXPECT_EQ(classes, (std::vector<std::u16string>{
                           u"TFMXEditorRadioButton", u"TFMXEditorRadioButton",
                           u"TFMXEditorRadioButton", u"TFMXEditorCheckBox", u"TFMXEditorCheckBox",
                           u"TFMXEditorCheckBox", u"TFMXEditorEdit"}));
    std::vector<std::u16string> texts;
    for (const EditorControl& c : controls)
        if (!c.text.empty())
            texts.push_back(c.text);
    // The second box of 41c has no caption in the description and shows its engine name "Q". The
    // engine caption "pp1 41b" loses its marker and gains the position, giving "41b (poz. 41b)".
    EXPECT_EQ(texts, (std::vector<std::u16string>{
                         u"Ulga na dzieci - podatnik", u"Sposób (poz. 41a)", u"sam", u"program",
                         u"wszystkie znane", u"41b (poz. 41b)", u"Dochód (poz. 41c)", u"małżonków",
                         u"Q", u"41d (poz. 41d)"}));
    // The tab order follows the rows, after the panel has renumbered it.
    int32_t last = 0;
    // Starting from 0, the first bound control needs a tab order of at least 1, and each next one
    // a strictly greater value, so two equal numbers fail too.
    for (const EditorControl& c : controls)
        if (!c.analytic.empty()) {
            EXPECT_GT(c.tabOrder, last);
            last = c.tabOrder;
        }
}

TEST(EditorLayout, APositionWithoutSubfieldsHasNoPanelAndTagsStayOutOfCaptions) {
    // Without subfields there is nothing to bind, and the empty text stands for no panel at all.
    EngineItem plain = editorReliefItem();
    plain.subfieldItems.clear();
    EXPECT_TRUE(EditorLayoutOf(plain).text.empty());

    // The heading comes first among the controls. Angle brackets become round ones and the "$"
    // becomes a blank, which together with the blanks around it makes three; the apostrophes
    // survive the writing and reading of the layout text.
    EngineItem tagged = editorReliefItem();
    tagged.caption = u"Kwota $ <LIMIT>x</LIMIT> 'a'";
    const std::vector<EditorControl> controls = editorControls(EditorLayoutOf(tagged).text);
    ASSERT_FALSE(controls.empty());
    EXPECT_EQ(controls[0].text, u"Kwota   (LIMIT)x(/LIMIT) 'a'");
}

TEST(EditorLayout, APositionAnEngineCaptionNamesShowsAsItsNumberNearestThePanel) {
    // The taxpayer's and the spouse's position share a class; the panel of each names its own.
    auto position = [](uint16_t nr, std::u16string person) {
        // The two positions differ only in their number and in the person segment of their paths;
        // the class PIT36PIT37_Skladki is the same in both, so the class alone cannot decide which
        // number a placeholder means.
        EngineItem e;
        e.number = nr;
        e.symbol = e.userSymbol = utf8ToUtf16(std::to_string(nr));
        e.analytic = u"PIT36.PIT36PIT37." + person + u".PIT36PIT37_Skladki.Kwota";
        e.caption = u"Składki";
        EngineSubfield f;
        f.number = uint16_t(1000 + nr);
        f.userSymbol = e.userSymbol + u"a";
        f.analytic = u"PIT36.PIT36PIT37." + person + u".PIT36PIT37_Skladki.PIT36_ppSposob.Logiczny";
        // Three placeholders, three outcomes: the first names a class that two positions have, the
        // second a class that one position has, the third a class that no position has.
        f.caption = u"Czy program ma obliczyć poz. <poz_TPIT36PIT37_Skladki_id893> sam? Zob. "
                    u"<poz_TPIT36_Suma_id12>, <poz_TPIT36_Brak_id13>";
        f.kind = ValueKind::Bool;
        e.subfieldItems = {f};
        return e;
    };
    // The path carries an index, "PIT36_Suma[1]", while the placeholder names the bare class; the
    // two still have to match.
    EngineItem sum;
    sum.number = 300;
    sum.userSymbol = u"300";
    sum.analytic = u"PIT36.PIT36_Suma[1].Kwota";
    const std::vector<EngineItem> items = {position(210, u"Podatnik"), position(211, u"Malzonek"),
                                           sum};
    for (const EngineItem& e : {items[0], items[1]}) {
        // The whole list is passed because a placeholder may name a position other than the one
        // being edited. For position 211 the caption reads "poz. 211", although 210 has the same
        // class and comes earlier in the list; PIT36_Suma becomes 300 and the unknown class an
        // ellipsis.
        const std::vector<EditorControl> controls =
            editorControls(EditorLayoutOf(e, nullptr, &items).text);
        // An assertion rather than an expectation, because the next check reads the third control.
        ASSERT_EQ(controls.size(), 3u);
        EXPECT_EQ(controls[2].text, u"Czy program ma obliczyć poz. " + e.userSymbol +
                                        u" sam? Zob. 300, … (poz. " + e.userSymbol + u"a)");
    }
}

} // namespace
