// A child's PESEL typed as a person does, into the box of PIT/O's child row captioned "Numer
// PESEL dziecka": the number reaches the engine's PESEL position unchanged, and every century
// the number can encode is taken with a right check digit and reported with a wrong one. The
// row is reached from the field box by its position's number too.

#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/app/window/tests/WindowDriving.h"
#include "desktop/calc/engine/PolaFormulVimoCalc.h"
#include "desktop/docwindow/edit/FormulEditManager.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/formdoc/view/FormulElements.h"
#include "desktop/widgets/QtText.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolTip>

using namespace vimo;
using namespace vimo::app;

namespace {

class ChildPesel : public vimo::app::test::EngineWindowTest {};

// The child row's box of the given kind ("pesel", "nazwisko"): the form description gives each
// box its caption on the page and the person's data it takes together.
std::u16string boxOf(formdoc::TFormulData& d, std::u16string_view kind, int from, int to) {
    for (int nr = from; nr <= to; ++nr) {
        formdoc::TFormulField* f = d.GetField_(formdoc::IntToText(nr), u"");
        if (f && f->Source && f->Source->LinkSymbol == kind)
            return f->Symbol();
    }
    return {};
}

} // namespace

TEST_F(ChildPesel, TheNumberTypedIsTheNumberCheckedInEveryCentury) {
    test::TWindowDriver drive(*window, ticks);
    ASSERT_TRUE(drive.newSet({{u"PIT37_23", u"PIT37_23"}, {u"PITO_Z1", u"PITO_22", 0}},
                             {.Podatnika = true}));
    window->FormulWindowFrame->Action(u"menu_CalcAllErrors")->trigger();
    ASSERT_TRUE(drive.enter(u"PIT37_23", u"37", QStringLiteral("60000")));
    formdoc::TFormulData* pito = drive.document(u"PITO_Z1");
    ASSERT_NE(pito, nullptr);
    auto* calc = dynamic_cast<calc::TPolaFormulVimoCalc*>(
        drive.frame().CalcManager().FormulCalcByData(pito));
    ASSERT_TRUE(calc && calc->MainForm());

    // The first child's row: the PESEL, the first name and the surname, each in its box.
    const std::u16string peselBox = boxOf(*pito, u"pesel", 151, 154);
    const std::u16string surnameBox = boxOf(*pito, u"nazwisko", 151, 154);
    ASSERT_EQ(peselBox, u"151");
    ASSERT_EQ(surnameBox, u"153");
    ASSERT_TRUE(drive.enter(u"PITO_Z1", u"152", QStringLiteral("Anna")));
    ASSERT_TRUE(drive.enter(u"PITO_Z1", surnameBox, QStringLiteral("Nowak")));
    const struct {
        QString pesel;
        bool valid;
    } cases[] = {
        {QStringLiteral("85811501236"), true}, {QStringLiteral("85811501237"), false},
        {QStringLiteral("99051501233"), true}, {QStringLiteral("99051501234"), false},
        {QStringLiteral("10231501232"), true}, {QStringLiteral("10231501233"), false},
        {QStringLiteral("12270402464"), true}, {QStringLiteral("12270402465"), false},
        {QStringLiteral("05420101236"), true}, {QStringLiteral("05420101237"), false},
        {QStringLiteral("01620101234"), true}, {QStringLiteral("01620101235"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pesel.toStdString());
        ASSERT_TRUE(drive.enter(u"PITO_Z1", peselBox, c.pesel));
        auto pesel = ComPtr<dti::IDataTransferItem>::attach(calc->MainForm()->FindItem(151));
        ASSERT_TRUE(pesel);
        EXPECT_EQ(BstrHolder(pesel->GetAsString()).str(), FromQString(c.pesel));
        const std::u16string messages = test::FieldMessagesOf(*pito->GetField_(peselBox, u""));
        EXPECT_EQ(messages.find(u"Wpisano błędny numer PESEL dziecka.") != std::u16string::npos,
                  !c.valid)
            << utf16ToUtf8(messages);
        auto surname = ComPtr<dti::IDataTransferItem>::attach(calc->MainForm()->FindItem(153));
        EXPECT_EQ(BstrHolder(surname->GetAsString()).str(), u"Nowak");
    }
}

// The field box of a PIT/O opens a child's row by the number of its position as well as by the
// name its page shows; a text that names no position says so beside the box.
TEST_F(ChildPesel, TheFieldBoxOpensAChildsRowByItsNumber) {
    test::TWindowDriver drive(*window, ticks);
    ASSERT_TRUE(drive.newSet({{u"PIT37_23", u"PIT37_23"}, {u"PITO_Z1", u"PITO_22", 0}},
                             {.Podatnika = true}));
    formdoc::TFormulData* pito = drive.document(u"PITO_Z1");
    ASSERT_NE(pito, nullptr);
    docwindow::TFrame_FormulWindow& frame = drive.frame();
    ASSERT_TRUE(frame.GoFormulWindow(pito));
    QApplication::processEvents();
    docwindow::TFormulEditManager* manager = frame.FormulEditManager();
    ASSERT_NE(manager, nullptr);
    const auto typeIntoBox = [&](const QString& text) {
        QToolTip::hideText();
        frame.l_Fields->setFocus();
        frame.l_Fields->setEditText(text);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(frame.l_Fields->lineEdit(), &press);
        QApplication::processEvents();
    };
    const struct {
        QString typed;
        std::u16string opens;
    } cases[] = {{QStringLiteral("151"), u"151"},
                 {QStringLiteral("E.1.1"), u"151"},
                 {QStringLiteral("153"), u"153"},
                 {QStringLiteral("155"), u"155"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        typeIntoBox(c.typed);
        ASSERT_TRUE(manager->IsEdit());
        EXPECT_EQ(manager->EditField()->Symbol(), c.opens);
    }
    manager->StopEdit();
    typeIntoBox(QStringLiteral("999"));
    EXPECT_FALSE(manager->IsEdit());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Nie ma pola 999 w tym formularzu."));
}
