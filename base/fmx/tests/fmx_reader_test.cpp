/*
 * Exercises the layout reader from a fixture file, from short inline texts and through the
 * resource cache. The fixture tests check parsed values and the order RepareTabOrder gives the
 * children; the inline ones check which faults raise PolishError and which odd values are merely
 * skipped. The cache test uses a resource module built in memory and clears the process-wide cache
 * before and after, so its read count does not depend on other tests.
 */
#include "base/fmx/FMXReader.h"

#include "platform/PolishError.h"
#include "platform/TextCodec.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace vimo;
using namespace vimo::fmx;

namespace {

// Binary mode keeps line ends as stored. A file that cannot be opened gives an empty text, which
// the reader then refuses.
std::u16string readFixture(const char* name) {
    std::ifstream in(std::string(VIMO_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return utf8ToUtf16(ss.str());
}

TFMXControl* child(TFMXComponent* root, size_t i) {
    return root->AsControl()->FChildControls.at(i).get();
}

} // namespace

TEST(FmxReader, ReadsObjectsDottedPropertiesCharacterCodesAndJoinedStrings) {
    auto root = ReadFMXLayoutText(readFixture("OPP_LAYOUT.fmx"));
    ASSERT_EQ(root->ClassName(), u"TFMXEditorScheme");
    EXPECT_EQ(root->Name, u"FMXEditorScheme1");
    EXPECT_EQ(root->AnalysisClassName, u"{PIT37.OPP}");
    auto* scheme = root->AsControl();
    EXPECT_FLOAT_EQ(scheme->Size.Width, 560.0f);
    ASSERT_EQ(scheme->FChildControls.size(), 6u);

    auto* label = dynamic_cast<TFMXEditorLabel*>(child(root.get(), 0));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->FParent, scheme);
    // The \n here can only come from a character code, because a quoted piece may not reach a line
    // end.
    EXPECT_EQ(label->Text, u"Numer KRS (poz. $) \u2013 wpisz\r\nnumer");
    EXPECT_TRUE(label->IsLink);
    EXPECT_EQ(label->TextSettings.Font.Family, u"Arial");
    EXPECT_EQ(label->TextSettings.Font.Style, u"[fsBold]");
    EXPECT_EQ(label->TextSettings.FontColor, 0xFF0000FFu);
    EXPECT_TRUE(label->TextSettings.WordWrap);
    EXPECT_FLOAT_EQ(label->Position.X, 6.0f);

    auto* combo = dynamic_cast<TFMXEditorComboBox*>(child(root.get(), 3));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->Items, (std::vector<std::u16string>{u"tak", u"nie wiem"}));
    EXPECT_EQ(combo->ItemIndex, 1);

    auto* line = dynamic_cast<TFMXEditorLine*>(child(root.get(), 4));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->LineType, Bottom);
    EXPECT_EQ(AlphaColorToRgb(line->Stroke.Color), 0x808080u);

    // An object without a name, with properties the classes do not have.
    auto* box = child(root.get(), 5);
    EXPECT_EQ(box->ClassName(), u"TFMXEditorCheckBox");
    EXPECT_TRUE(box->Name.empty());
    EXPECT_EQ(box->Text, u"Zgoda");
}

TEST(FmxReader, EqualTabOrdersComeOutReversedAndUnnumberedOnesLast) {
    auto root = ReadFMXLayoutText(readFixture("OPP_LAYOUT.fmx"));
    root->RepareTabOrder();
    // RepareTabOrder has reordered this list itself, so an index no longer follows the reading
    // order of the fixture.
    auto& kids = root->AsControl()->FChildControls;
    std::vector<std::u16string> names;
    std::vector<int32_t> orders;
    for (auto& c : kids) {
        names.push_back(c->Name);
        orders.push_back(c->TabOrder);
    }
    // ComboBox1 (2), then Edit2 and Edit1 (both 5, reverse of reading order), then the
    // unnumbered ones in reverse of reading order.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"ComboBox1", u"Edit2", u"Edit1", u"", u"Line1",
                                                  u"Label1"}));
    EXPECT_EQ(orders, (std::vector<int32_t>{1, 2, 3, 0, 0, 0}));
}

TEST(FmxReader, FaultyTextsRaiseAPolishErrorWithTheLine) {
    // The third text fails late: the value reader skips the line break and takes end as the value,
    // so the closing word is then missing. In the fifth, the code passes 65535 at its last digit.
    const char16_t* bad[] = {
        u"object A: TFMXEditorScheme\n  Text = 'open\nend",
        u"object A: TUnknownThing\nend",
        u"object A: TFMXEditorScheme\n  TabOrder = \nend",
        u"object A: TFMXEditorScheme\n",
        u"object A: TFMXEditorScheme\n Text = #99999\nend",
        u"object A: TFMXEditorScheme\nend\nextra",
        u"",
    };
    for (const char16_t* text : bad) {
        SCOPED_TRACE(utf16ToUtf8(text));
        EXPECT_THROW(ReadFMXLayoutText(text), PolishError);
    }
    try {
        ReadFMXLayoutText(u"object A: TFMXEditorScheme\n\n  object B: TNope\n  end\nend");
        FAIL();
    } catch (const PolishError& e) {
        EXPECT_NE(e.text().find(u"wiersz 3"), std::u16string::npos) << utf16ToUtf8(e.text());
    }
}

TEST(FmxReader, ValuesOfTheWrongKindAreSkipped) {
    // The binary and collection values span several lines, so the final TabOrder = 7 shows that
    // the reader was still in step after them.
    auto root = ReadFMXLayoutText(u"object A: TFMXEditorEdit\n"
                                  u"  TabOrder = 'x'\n  Position.X = True\n  Text = 12\n"
                                  u"  Binary = {00 01\n 02}\n"
                                  u"  Coll = <\n    item\n      A = 1\n    end>\n"
                                  u"  TabOrder = 7\nend");
    auto* c = root->AsControl();
    EXPECT_EQ(c->TabOrder, 7);
    EXPECT_FLOAT_EQ(c->Position.X, 0.0f);
    EXPECT_TRUE(c->Text.empty());
}

TEST(FmxReader, DeepNestingIsRefused) {
    // Opening and closing words balance, so the depth limit of 64 is what has to reject these 200
    // levels.
    std::u16string text;
    for (int i = 0; i < 200; ++i)
        text += u"object TFMXEditorScheme\n";
    for (int i = 0; i < 200; ++i)
        text += u"end\n";
    EXPECT_THROW(ReadFMXLayoutText(text), PolishError);
}

namespace {
// kEntries points into this string, so it must be defined first and live as long: objects in one
// file are initialised in order.
const std::string kLayoutBytes = "object S: TFMXEditorScheme\n"
                                 "  object E: TFMXEditorEdit\n    TabOrder = 3\n  end\nend\n";
const RcDataEntry kEntries[] = {
    {"MD5LAYOUT", reinterpret_cast<const unsigned char*>(kLayoutBytes.data()), kLayoutBytes.size()},
    {nullptr, nullptr, 0}};
const ResourceModule kModule{kEntries};
} // namespace

TEST(FmxReader, ALayoutUsedByTwoPanelsIsReadOnce) {
    TComponentsCreatorFromFMX::FreeLayoutCache();
    TFMXComponent* first =
        TComponentsCreatorFromFMX::CreateComponentsFromResource(&kModule, u"MD5LAYOUT");
    TFMXComponent* second =
        TComponentsCreatorFromFMX::CreateComponentsFromResource(&kModule, u"md5layout");
    EXPECT_EQ(first, second);
    EXPECT_EQ(TComponentsCreatorFromFMX::ResourceReadCount(), 1);
    // The cached root has its tab order repaired.
    EXPECT_EQ(first->AsControl()->FChildControls.at(0)->TabOrder, 1);
    // A missing resource throws before anything is counted or cached.
    EXPECT_THROW(TComponentsCreatorFromFMX::CreateComponentsFromResource(&kModule, u"MISSING"),
                 PolishError);
    TComponentsCreatorFromFMX::FreeLayoutCache();
}
