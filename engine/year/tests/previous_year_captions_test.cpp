// The forms of 2015 carry their version in the stored caption and no version text.

#include "engine/core/FormStructure.h"
#include "engine/transfer/FormWrappers.h"
#include "engine/transfer/TransferSet.h"

#include <gtest/gtest.h>

namespace vimo::transfer {
namespace {

// One row of the caption table, which also steers how the test reaches the form. When kind and
// parent are equal the form is fetched from the set itself; otherwise the parent is fetched first
// and the form is taken from it as an annex.
struct CaptionCase {
    FormKind kind;
    FormKind parent; // the form itself when it has no parent form
    int kogo;        // of the form, or of the annex under its return
    const char16_t* caption;
};

const CaptionCase kCases[] = {
    {FormKind::PIT28, FormKind::PIT28, 0, u"PIT-28 (19)"},
    {FormKind::PIT36L, FormKind::PIT36L, 0, u"PIT-36L (11)"},
    {FormKind::PIT38, FormKind::PIT38, 0, u"PIT-38 (11)"},
    {FormKind::PIT39, FormKind::PIT39, 0, u"PIT-39 (7)"},
    {FormKind::PIT16A, FormKind::PIT16A, 0, u"PIT-16A (9)"},
    {FormKind::PIT19A, FormKind::PIT19A, 0, u"PIT-19A (8)"},
    {FormKind::PIT36, FormKind::PIT36, 0, u"PIT-36 (22) i PIT-37 (22)"},
    {FormKind::PIT11, FormKind::PIT11, 0, u"PIT-11 (23)"},
    {FormKind::PITCFC, FormKind::PITCFC, 0, u"PIT-CFC (2)"},
    {FormKind::PIT28A, FormKind::PIT28, -1, u"PIT-28/A (16)"},
    {FormKind::PIT28B, FormKind::PIT28, -1, u"PIT-28/B (13)"},
    {FormKind::PITO, FormKind::PIT36, -1, u"PIT/O (21)"},
    {FormKind::PITD, FormKind::PIT36, -1, u"PIT/D (25)"},
    {FormKind::PIT2K, FormKind::PIT36, -1, u"PIT-2K (8)"},
    {FormKind::PITZ, FormKind::PIT36, 0, u"PIT/Z (6)"},
    {FormKind::PITM, FormKind::PIT36, 0, u"PIT/M (7)"},
};

// All rows share one set that starts without forms, so the getters have to create each form before
// its caption can be read.
TEST(PreviousYearCaptions, CarryTheVersionInBracketsAndNoVersionText) {
    ComPtr<IDataTransferSet> hold(new TDataTransferSet(rrPodatnika));
    // The getters used below belong to the concrete class, hence the cast. The reference owns
    // nothing: hold keeps the set alive and must outlast it.
    auto& set = static_cast<TDataTransferSet&>(*hold.get());
    for (const CaptionCase& c : kCases) {
        const std::u16string symbol = kindSymbol(c.kind);
        SCOPED_TRACE(std::string(symbol.begin(), symbol.end()));
        TDataTransferForm_* form = nullptr;
        if (c.parent == c.kind) {
            // The set offers a different getter for the scale return, for forms kept in numbered
            // lists and for forms held singly. PIT-11 and PIT-CFC are listed, so they also need an
            // index, here 0.
            if (c.kind == FormKind::PIT36)
                form = set.getPITSkala(c.kogo, true, rp_PIT36);
            else if (c.kind == FormKind::PIT11 || c.kind == FormKind::PITCFC)
                form = set.getListed(c.kind, c.kogo, 0, true);
            else
                form = set.getSingle(c.kind, c.kogo, true);
        } else {
            // The casts give both branches of the conditional one pointer type, the one through
            // which annex() is called.
            auto* parent =
                c.parent == FormKind::PIT36
                    ? static_cast<TDataTransferPITForm*>(set.getPITSkala(0, true, rp_PIT36))
                    : static_cast<TDataTransferPITForm*>(set.getSingle(c.parent, 0, true));
            ASSERT_NE(parent, nullptr);
            form = parent->annex(c.kind, c.kogo, 0, true);
        }
        // A null here ends the whole test and not just this row, so the rows after it are not
        // tried.
        ASSERT_NE(form, nullptr);
        ASSERT_NE(form->calc(), nullptr);
        // The stored caption: the scale return's getter names its kind.
        EXPECT_EQ(form->calc()->TFormNode::GetCaption(), c.caption);
        EXPECT_EQ(form->calc()->GetVersion(), u"");
    }
}

TEST(PreviousYearCaptions, TheScaleReturnsCaptionGetterNamesItsKind) {
    ComPtr<IDataTransferSet> hold(new TDataTransferSet(rrPodatnika));
    auto& set = static_cast<TDataTransferSet&>(*hold.get());
    TDataTransferForm_* pit36 = set.getPITSkala(0, true, rp_PIT36);
    ASSERT_NE(pit36, nullptr);
    // The stored caption of this node names PIT-36 and PIT-37 together, while the getter answers
    // with the one kind that was asked for, rp_PIT36.
    EXPECT_EQ(pit36->getShortCaption(), u"PIT-36");
}

} // namespace
} // namespace vimo::transfer
