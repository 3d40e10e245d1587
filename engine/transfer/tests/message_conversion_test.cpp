/*
 * Checks how calculation-engine messages reach the host: engine weights are folded into four host
 * levels and back, and <poz_...> placeholders in texts become the position symbols a user sees.
 * The fixture builds a fake tree, a set and one form, so a placeholder's node number is resolved
 * through the items registered on that form. The last test joins both parts: errors pushed onto
 * fake nodes and forms are read back through the host interfaces with weight and text converted.
 */
#include "TestObjects.h"

#include "engine/transfer/Messages.h"

#include <gtest/gtest.h>

namespace vimo::transfer {
using namespace test;

TEST(MessageWeights, EngineWeightsMapToFourLevels) {
    using W = EngineWeight;
    struct Case {
        W engine;
        TErrorWeight host;
    } cases[] = {
        {W::errInfo, err_Info},
        {W::errInfoForNullChild, err_Info},
        {W::errInfoForNotNullChild, err_Info},
        {W::errLow, err_Low},
        {W::errLowForNullChild, err_Low},
        {W::errLowForNotNullChild, err_Low},
        {W::errMid, err_Mid},
        {W::errMidForNullChild, err_Mid},
        {W::errMidForNotNullChild, err_Mid},
        {W::errHigh, err_High},
        {W::errHigh2, err_High},
        {W::errHighForNullChild, err_High},
        {W::errHighForNotNullChild, err_High},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.engine));
        EXPECT_EQ(hostWeight(c.engine), c.host);
    }
    // Neither weight has a host level, so the result is empty and a caller has to test it before
    // use.
    EXPECT_FALSE(hostWeight(W::errUndef));
    EXPECT_FALSE(hostWeight(W::errSys));
    // The way back is no exact inverse: errHigh2 becomes err_High, which returns as plain errHigh.
    EXPECT_EQ(engineWeight(err_Info), W::errInfo);
    EXPECT_EQ(engineWeight(err_Low), W::errLow);
    EXPECT_EQ(engineWeight(err_Mid), W::errMid);
    EXPECT_EQ(engineWeight(err_High), W::errHigh);
}

namespace {

// A set with one "PIT-36" form whose item 105a is the field TKwota_id42 of the engine.
struct Placeholders : ::testing::Test {
    fake::Tree tree;
    TestSet* set = new TestSet(&tree);
    ComPtr<ICustomDataTransferSet> setRef{set};
    TestForm* form = new TestForm(set, std::make_unique<fake::Form>());
    ComPtr<IDataTransferForm> formRef = holdForm(form);
    fake::Node* field105a = nullptr;

    void SetUp() override {
        form->setFormSymbol(u"PIT-36");
        TDataTransferItem* p =
            form->add(105, fake::field(tree, tree.add(tree.root(), CalcFieldKind::Amount)), u"P");
        // Node numbers run in sequence, and the node for item 105 has already taken one. Using
        // them up to 41 gives the next node 42, the number the texts below spell out.
        while (tree.lastId() < 41)
            tree.nextId();
        field105a = tree.add(tree.root(), CalcFieldKind::Amount, u"TKwota");
        ASSERT_EQ(field105a->id, 42);
        p->addSubfield(u"105a", fake::field(tree, field105a), u"Pa");
    }
    // Expands with the set alone as context; withForm adds the form's symbol, as in "105a w
    // PIT-36".
    std::u16string expand(std::u16string text, bool withForm = false) {
        return ExpandPozPlaceholders(set, nullptr, nullptr, withForm, std::move(text));
    }
};

} // namespace

TEST_F(Placeholders, ExpandToUserSymbols) {
    EXPECT_EQ(expand(u"Pole <poz_TKwota_id42> jest puste."), u"Pole 105a jest puste.");
    EXPECT_EQ(expand(u"<poz_TKwota_id42>", true), u"105a w PIT-36");
    EXPECT_EQ(expand(u"<poz_42>/<poz_tkwota_ID42>"), u"105a/105a") << "bare ID, letter case";
    // A name that matches no node stays visible in the text, only rewritten from "poz_X9" to "poz:
    // X9".
    EXPECT_EQ(expand(u"Pole <poz_X9>."), u"Pole <poz: X9>.");
    // Without a closing bracket the placeholder is left exactly as written, while the complete one
    // before it is still handled.
    EXPECT_EQ(expand(u"<poz_X9> i <poz_TKwota_id42"), u"<poz: X9> i <poz_TKwota_id42");
    EXPECT_EQ(expand(u"<poz_>"), u"<poz: >");
    // With no set there is nothing to resolve against, so the text comes back unchanged.
    EXPECT_EQ(ExpandPozPlaceholders(nullptr, nullptr, nullptr, false, u"<poz_TKwota_id42>"),
              u"<poz_TKwota_id42>");
}

// Both nodes share one parent and are registered as 7_1 and 7_2, yet each expands to "7", the
// symbol without its bit suffix.
TEST_F(Placeholders, BitsOfOneSetReadAsTheBitSet) {
    fake::Node* section = tree.add(tree.root(), CalcFieldKind::Other, u"TSekcja");
    fake::Node* b1 = tree.add(section, CalcFieldKind::YesNo);
    fake::Node* b2 = tree.add(section, CalcFieldKind::YesNo);
    form->add(u"7_1", fake::field(tree, b1), u"S.B1");
    form->add(u"7_2", fake::field(tree, b2), u"S.B2");
    const std::u16string text = u"<poz_" + utf8ToUtf16(std::to_string(b1->id)) + u"> albo <poz_" +
                                utf8ToUtf16(std::to_string(b2->id)) + u">";
    EXPECT_EQ(expand(text), u"7 albo 7");
}

TEST_F(Placeholders, MessagesOfItemsAndFormsComeConverted) {
    field105a->errors.push_back(
        {u"Błąd w <poz_TKwota_id42>.", u"Asystent: <poz_42>", EngineWeight::errHigh2});
    field105a->errors.push_back({u"Systemowy", {}, EngineWeight::errSys});
    auto item = ComPtr<IDataTransferItem>::attach(formRef->FindItem(1105));
    ASSERT_EQ(item->ErrorCount(), 2);
    auto first = ComPtr<IDataTransferError>::attach(item->GetError(0));
    EXPECT_EQ(str(first->GetText()), u"Błąd w 105a.");
    EXPECT_EQ(first->GetWeight(), err_High);
    auto second = ComPtr<IDataTransferError>::attach(item->GetError(1));
    // errSys has no host level of its own, yet the item still reports the message, at the lowest
    // level, err_Info.
    EXPECT_EQ(second->GetWeight(), err_Info);
    EXPECT_EQ(item->GetError(2), nullptr);
    EXPECT_EQ(item->GetError(-1), nullptr);

    // The taxpayer object's items read the assistant's wording.
    form->findItem(1105)->SetZestawInternal(set);
    // Error 0 was already read with its ordinary wording, so the choice of text follows the item's
    // state at the time of the call.
    auto assistant = ComPtr<IDataTransferError>::attach(item->GetError(0));
    EXPECT_EQ(str(assistant->GetText()), u"Asystent: 105a");

    auto* calc = static_cast<fake::Form*>(form->Form());
    calc->errors.push_back({u"Formularz: <poz_TKwota_id42>", {}, EngineWeight::errLowForNullChild});
    ASSERT_EQ(formRef->ErrorCount(), 1);
    auto formError = ComPtr<IDataTransferError>::attach(formRef->GetError(0));
    EXPECT_EQ(str(formError->GetText()), u"Formularz: 105a");
    EXPECT_EQ(formError->GetWeight(), err_Low);
}

} // namespace vimo::transfer
