// What is typed into an annex reaches the return it feeds at once, on the screen: the window
// is driven by clicks and keys, and the return's positions are compared with the engine set
// the window holds.

#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/app/window/tests/WindowDriving.h"
#include "desktop/calc/engine/PolaFormulVimoCalc.h"
#include "desktop/calc/engine/ZestawVimoCalc.h"
#include "desktop/docwindow/edit/AutoFieldFrame.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QLineEdit>

using namespace vimo;
using namespace vimo::app;

namespace {

class AnnexRecalculation : public vimo::app::test::EngineWindowTest {
protected:
    test::TWindowDriver& driver() {
        if (!FDriver)
            FDriver = std::make_unique<test::TWindowDriver>(*window, ticks);
        return *FDriver;
    }
    // The engine item of a position of a document the window shows.
    ComPtr<dti::IDataTransferItem> engineItem(std::u16string_view alias, uint16_t nr) {
        auto* c = dynamic_cast<calc::TPolaFormulVimoCalc*>(
            driver().frame().CalcManager().FormulCalcByData(driver().document(alias)));
        if (!c || !c->MainForm())
            return {};
        return ComPtr<dti::IDataTransferItem>::attach(c->MainForm()->FindItem(nr));
    }
    // The amounts of the positions as the screen shows them and as the engine holds them; an
    // empty position is "-".
    std::vector<std::string> screenAmounts(std::u16string_view alias, uint16_t from, uint16_t to) {
        std::vector<std::string> out;
        for (uint16_t nr = from; nr <= to; ++nr) {
            formdoc::TFormulField* f =
                driver().document(alias)->GetField_(formdoc::IntToText(nr), u"");
            if (!f || f->DataType != formdoc::dt_Currency)
                continue;
            out.push_back(std::to_string(nr) + "=" +
                          (f->ValueText().empty() ? "-" : std::to_string(f->AsCurrency())));
        }
        return out;
    }
    std::vector<std::string> engineAmounts(std::u16string_view alias, uint16_t from, uint16_t to) {
        std::vector<std::string> out;
        for (uint16_t nr = from; nr <= to; ++nr) {
            formdoc::TFormulField* f =
                driver().document(alias)->GetField_(formdoc::IntToText(nr), u"");
            if (!f || f->DataType != formdoc::dt_Currency)
                continue;
            auto item = engineItem(alias, nr);
            out.push_back(std::to_string(nr) + "=" +
                          (!item || item->GetIsEmpty() ? "-" : std::to_string(item->GetAsCurr())));
        }
        return out;
    }
    std::unique_ptr<test::TWindowDriver> FDriver;
};

} // namespace

TEST_F(AnnexRecalculation, AClickOnAFieldWithSubFieldsPutsTheKeyboardInItsFirstBox) {
    ASSERT_TRUE(driver().newSet({{u"PIT36_23", u"PIT36_23"}, {u"PITB_Z1", u"PITB_14A", 0}},
                                {.Podatnika = true}));
    for (const char16_t* position : {u"10", u"11"}) {
        ASSERT_TRUE(driver().click(u"PITB_Z1", position)) << utf16ToUtf8(position);
        auto* frame = dynamic_cast<docwindow::TFrame_AutoField*>(
            driver().frame().FormulEditManager()->Editor()->Control());
        ASSERT_NE(frame, nullptr) << utf16ToUtf8(position);
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(box, nullptr) << utf16ToUtf8(position);
        EXPECT_TRUE(frame->isAncestorOf(box));
        EXPECT_EQ(box->objectName(), u"S_10"_qs + QString::fromStdU16String(position));
        test::TWindowDriver::type(u"1234"_qs);
        EXPECT_EQ(box->text(), u"1234"_qs) << utf16ToUtf8(position);
        driver().frame().StopEdit();
    }
}
