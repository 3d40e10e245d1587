/*
 * Checks how a field collects messages and how their texts are built. TRaportujacy hands messages
 * queued by a test to AddErr during its own check, and Fixture queues them, marks the field for
 * checking and drains the form, after which the error list can be read. Other tests build the
 * ready-made message objects or call FormatText directly, with no tree. The last test ties the
 * engine's texts to the recogniser in dti, so a changed wording on one side shows up there.
 */
#include "test_tree.h"

#include "engine/core/MessageCatalog.h"
#include "engine/transfer/include/ValueNotEqualMessages.h"
#include "platform/PolishError.h"

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::test;

namespace {

TEST(NodeMessagesTest, AddingNormalisesTheWeight) {
    // Each pair is the weight given and the weight kept. The variants for null and not-null
    // children fold to their plain weight, errUndef becomes errHigh, and the plain weights and
    // errSys stay as they are.
    const std::pair<TErrorWeight, TErrorWeight> table[] = {
        {errUndef, errHigh},
        {errInfo, errInfo},
        {errLow, errLow},
        {errMid, errMid},
        {errHigh, errHigh},
        {errHigh2, errHigh2},
        {errInfoForNullChild, errInfo},
        {errLowForNullChild, errLow},
        {errMidForNullChild, errMid},
        {errHighForNullChild, errHigh},
        {errInfoForNotNullChild, errInfo},
        {errLowForNotNullChild, errLow},
        {errMidForNotNullChild, errMid},
        {errHighForNotNullChild, errHigh},
        {errSys, errSys},
    };
    for (auto [given, stored] : table)
        EXPECT_EQ(NormalizeWeight(given), stored) << static_cast<int>(given);
}

// A field that reports the messages a test gives it.
class TRaportujacy : public TKwota2 {
    VIMO_CLASS_NAME(TRaportujacy)
    using TKwota2::TKwota2;
    // Not emptied after a check, so the same messages are reported again each time the field is
    // checked, until Run replaces them.
    std::vector<std::pair<TErrorWeight, TUserMsg>> Do;
    TFormatArgs Args;
    // The base check runs first, so the field's ordinary messages may stand beside the queued
    // ones. Empty Args picks the overload of AddErr that takes no arguments.
    void CheckErrors() override {
        TKwota2::CheckErrors();
        for (const auto& [w, m] : Do)
            Args.empty() ? AddErr(w, m) : AddErr(w, m, Args);
    }
};

// The form must be declared before the field: members are initialised in that order, and the
// field's initialiser reads form.
struct Fixture {
    NodePtr<TFormularz> form = NewRoot<TFormularz>(true, u"F");
    TRaportujacy* field = NewNode<TRaportujacy>(form.get());
    void Run(std::vector<std::pair<TErrorWeight, TUserMsg>> d, TFormatArgs args = {}) {
        field->Do = std::move(d);
        field->Args = std::move(args);
        // Do and Args are plain members, so the tree does not notice that they changed; the field
        // has to be marked by hand before the drain. The default empty args also clear those of an
        // earlier Run.
        field->SetToCheckErrors(true);
        Drain(*form);
    }
};

TEST(NodeMessagesTest, DuplicatesOfTextAndWeightAreDropped) {
    const TUserMsg ujemna{u"Kwota nie może być ujemna.", {}};
    Fixture f;
    f.Run({{errMid, ujemna}, {errMid, ujemna}});
    EXPECT_EQ(f.field->ErrorCount(), 1);
    // The weight is part of what makes a duplicate: the same text at errMid and errHigh gives two
    // messages, where two at errMid gave one.
    f.Run({{errMid, ujemna}, {errHigh, ujemna}});
    EXPECT_EQ(f.field->ErrorCount(), 2);
    // Weights are normalised on this path too, so the messages are looked up under errLow and
    // errHigh, not under the weights given.
    f.Run({{errLowForNullChild, ujemna}, {errUndef, TUserMsg{u"b", {}}}});
    EXPECT_TRUE(HasMessage(*f.field, u"Kwota nie może być ujemna.", errLow));
    EXPECT_TRUE(HasMessage(*f.field, u"b", errHigh));
}

TEST(NodeMessagesTest, EmptyTextAddsNothingAndArgumentsFormatOnlyTheDefaultText) {
    Fixture f;
    // An empty first text drops the message even though the wizard's text is filled in.
    f.Run({{errMid, TUserMsg{u"", u"wizard"}}}, TFormatArgs{std::u16string(u"x")});
    EXPECT_EQ(f.field->ErrorCount(), 0);
    // The arguments go into the first text alone: "Pole %s: %d" with A and 5 becomes "Pole A: 5",
    // while the wizard's text keeps its %s unfilled.
    f.Run({{errMid, TUserMsg{u"Pole %s: %d", u"Pole %s"}}},
          TFormatArgs{std::u16string(u"A"), int64_t{5}});
    ASSERT_EQ(f.field->ErrorCount(), 1);
    EXPECT_EQ(f.field->Errors().GetError(0)->Text(), u"Pole A: 5");
    EXPECT_EQ(f.field->Errors().GetError(0)->TextTulmer(), u"Pole %s");
    // With no wizard's text, TextTulmer falls back to the first text.
    TError bare(errInfo, TUserMsg{u"tekst", {}});
    EXPECT_EQ(bare.TextTulmer(), u"tekst");
}

TEST(NodeMessagesTest, RequiredNodeWithoutCaptionWhenAllErrorsAreChecked) {
    auto form = NewRoot<TFormularz>(true, u"F");
    auto* bez = NewNode<TKwota2>(form.get());
    auto* z = NewNode<TKwota2>(form.get(), true, u"Kwota");
    bez->SetRequired(true);
    z->SetRequired(true);
    Drain(*form);
    EXPECT_EQ(bez->ErrorCount(), 0);
    // A missing required value without a caption is silent until this switch is on; then it gets
    // the general sentence, and the captioned field gets one that names it.
    form->SetCheckAllErrors(true);
    Drain(*form);
    EXPECT_TRUE(HasMessage(*bez, u"Wymagane wypełnienie.", errLow));
    EXPECT_TRUE(HasMessage(*z, u"Wymagane wypełnienie poz.\"Kwota\".", errLow));
}

TEST(NodeMessagesTest, ReadyMadeMessages) {
    EXPECT_EQ(TErrValueNotEqual(u"<poz_X_id3>").Text(),
              u"W poz. <poz_X_id3> wartość jest niezgodna z obliczoną.");
    // An empty position changes the sentence, not just the gap in it: the "W poz." opening goes
    // and the first word takes a capital.
    EXPECT_EQ(TErrValueNotEqual(u"").Text(), u"Wartość jest niezgodna z obliczoną.");
    EXPECT_EQ(TErrValueNotEqual(u"p").Weight(), errHigh);
    EXPECT_EQ(TErrSelectionNotEqual(u"p").Text(),
              u"W poz. p wartość jest niezgodna z proponowaną przez program.");
    EXPECT_EQ(TErrDataRequired(u"").Weight(), errLow);
    EXPECT_EQ(TErrValueNotEqual2(nullptr, u"p").Text(),
              u"Chcesz obliczeń w polu p? Usuń wartości sumatora!");
    EXPECT_EQ(TErrValueNotEqual2(nullptr, u"").TextTulmer(),
              u"Chcesz obliczeń? Usuń wartości sumatora!");
}

TEST(NodeMessagesTest, FormatPlaceholders) {
    // The settings are shared by the whole program and the expected texts depend on both
    // separators, so they are saved here and put back at the end. A failed EXPECT does not leave
    // the test, so it does not skip that.
    TFormatSettings saved = EngineFormatSettings();
    EngineFormatSettings().DecimalSeparator = u',';
    EngineFormatSettings().ThousandSeparator = u' ';
    // An Amount holds ten-thousandths: raw -12345 is -1.2345 and prints as -1,23. A width pads on
    // the left, so 42 in %5d gets three spaces, and a minus pads on the right.
    struct Case {
        const char16_t* format;
        TFormatArgs args;
        const char16_t* expected;
    } cases[] = {
        {u"%s i %s", {std::u16string(u"a"), std::u16string(u"b")}, u"a i b"},
        {u"%d%%", {int64_t{15}}, u"15%"},
        {u"%.2f", {Extended{2.675L}}, u"2,68"},
        {u"%f", {Amount::fromRaw(-12345)}, u"-1,23"},
        {u"%m", {Amount::fromUnits(1234567)}, u"1 234 567,00 zł"},
        {u"%5d|%-3s|", {int64_t{42}, std::u16string(u"x")}, u"   42|x  |"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.format));
        EXPECT_EQ(FormatText(c.format, c.args), c.expected);
    }
    // Two placeholders with one argument must throw rather than leave a gap in the text.
    EXPECT_THROW(FormatText(u"%s %s", TFormatArgs{std::u16string(u"a")}), PolishError);
    EngineFormatSettings() = saved;
}

} // namespace

// A host knows the messages on a value that differs from the computed one by their texts
// alone: the engine's messages of that kind keep the texts the host looks for, and no other
// message reads like them.
TEST(NodeMessagesTest, ValueNotEqualMessagesKeepTheTextsAHostKnowsThemBy) {
    EXPECT_TRUE(dti::IsValueNotEqualMessage(TErrValueNotEqual(u"38").Text()));
    EXPECT_TRUE(dti::IsValueNotEqualMessage(TErrValueNotEqual(u"<poz: X>").Text()));
    EXPECT_TRUE(dti::IsValueNotEqualMessage(TErrValueNotEqual(u"").Text()));
    EXPECT_TRUE(dti::IsValueNotEqualMessage(TErrValueNotEqual(u"38").TextTulmer()));
    // The catalogue's default text and the constant the host compares with are kept separately, so
    // they are held equal here.
    EXPECT_EQ(std::u16string_view(KomunikatObliczen(dti::kAnnexNumberNotEqualMessage).Def),
              dti::kAnnexNumberNotEqualText);
    EXPECT_TRUE(
        dti::IsValueNotEqualMessage(KomunikatObliczen(dti::kAnnexNumberNotEqualMessage).Def));
    // Near misses. A sentence added after the known text, a different ending and an empty position
    // between two spaces must each be refused, so matching a prefix or a fragment would not do.
    for (const std::u16string& other :
         {TErrSelectionNotEqual(u"38").Text(), TErrValueNotEqual2(nullptr, u"38").Text(),
          std::u16string(u"W poz. 38 wartość jest niezgodna z obliczoną. Popraw ją."),
          std::u16string(u"Zawartość pola jest niezgodna z obliczoną kwotą!"),
          std::u16string(u"W poz.  wartość jest niezgodna z obliczoną.")})
        EXPECT_FALSE(dti::IsValueNotEqualMessage(other)) << std::string(other.begin(), other.end());
}
