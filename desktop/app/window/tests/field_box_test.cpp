// The "Pole:" box of the document window opens what a click on the page opens: a position the
// page hides, or one that cannot be edited and has no sub-fields, gets no editor but a word
// under the box; a check box is reached and ticked, a position with sub-fields opens its panel.

#include "desktop/app/window/tests/PanelWindowFixture.h"
#include "desktop/app/window/tests/WindowDriving.h"
#include "desktop/docwindow/edit/FormulEditManager.h"
#include "desktop/docwindow/fmxpanel/FormulFieldFromFMXFrame.h"
#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "platform/TextCodec.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>

using namespace vimo;
using namespace vimo::app;

namespace {

class FieldBox : public vimo::app::test::PanelWindowTest {
protected:
    docwindow::TFormulEditManager& manager() { return *driver().frame().FormulEditManager(); }
    // A PIT-37 of one taxpayer with two PIT/O; the first annex's child row has its first
    // name's box hidden by the form's settings, as a form module hides one.
    void openSet() {
        driver().frame().SetNoSave(true);
        ASSERT_TRUE(driver().newSet(
            {{u"PIT37_23", u"PIT37_23"}, {u"PITO_Z1", u"PITO_22", 0}, {u"PITO_Z2", u"PITO_22", 0}},
            {.Podatnika = true}));
        formdoc::TFormulField* firstName = driver().document(u"PITO_Z1")->GetField_(u"152", u"");
        ASSERT_NE(firstName, nullptr);
        formdoc::TParamsRec hide;
        hide.SetParams({{u"HIDE", true}});
        formdoc::ApplyFieldParams(firstName, &hide);
        ASSERT_TRUE(firstName->Hidden);
    }
    // The text typed into the box of the document's window, then Enter.
    void typeIntoBox(std::u16string_view alias, const QString& text) {
        QToolTip::hideText();
        docwindow::TFrame_FormulWindow& frame = driver().frame();
        ASSERT_TRUE(frame.GoFormulWindow(driver().document(alias)));
        QApplication::processEvents();
        frame.l_Fields->setFocus();
        frame.l_Fields->setEditText(text);
        test::TWindowDriver::key(Qt::Key_Return);
        QApplication::processEvents();
    }
    // The position being edited as "symbol/box", "-" when no editor is open.
    std::string edited() {
        formdoc::TFormulField* f = manager().EditField();
        if (!f || !manager().IsEdit())
            return "-";
        return utf16ToUtf8(f->Symbol() + (f->SubSymbol().empty() ? u"" : u"/" + f->SubSymbol()));
    }
};

} // namespace

// Each position typed into the box opens an editor exactly when a click on its box on the page
// does, and the box says why it opened none.
TEST_F(FieldBox, OpensAnEditorWhereAClickOnThePageDoes) {
    openSet();
    const struct {
        std::u16string alias;
        QString typed;
        std::u16string clicked, box; // the box on the page the same position is clicked at
        std::string opens;
        QString tip;
    } cases[] = {
        {u"PITO_Z1", QStringLiteral("152"), u"152", u"", "-",
         QStringLiteral("Pole 152 jest ukryte w tym formularzu.")},
        {u"PITO_Z1", QStringLiteral("151"), u"151", u"", "151", {}},
        {u"PITO_Z1", QStringLiteral("155"), u"155", u"1", "155/1", {}},
        {u"PIT37_23", QStringLiteral("38"), u"38", u"", "38", {}},
        // One taxpayer: the boxes of the way of taxation are set by the kind of settlement.
        {u"PIT37_23", QStringLiteral("6"), u"6", u"1", "-",
         QStringLiteral("Pole 6 jest tylko do odczytu.")},
        // A later annex leaves the names to the first one and offers no editor for them; its
        // donations are typed there.
        {u"PITO_Z2", QStringLiteral("5"), u"5", u"", "-",
         QStringLiteral("Pole 5 jest tylko do odczytu.")},
        {u"PITO_Z2", QStringLiteral("D.1.01"), u"51", u"", "51", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        typeIntoBox(c.alias, c.typed);
        EXPECT_EQ(edited(), c.opens);
        EXPECT_EQ(QToolTip::text(), c.tip);
        ASSERT_TRUE(manager().StopEdit());
        EXPECT_EQ(driver().click(c.alias, c.clicked, c.box), c.opens != "-") << "by a click";
        ASSERT_TRUE(manager().StopEdit());
    }
}

// A text that names no position of the form ends the editing of the one open, and the box says
// there is no such position.
TEST_F(FieldBox, ATextNamingNoPositionClosesTheOpenEditor) {
    openSet();
    for (const QString& typed : {QStringLiteral("999"), QStringLiteral("poz. X")}) {
        SCOPED_TRACE(typed.toStdString());
        typeIntoBox(u"PIT37_23", QStringLiteral("38"));
        ASSERT_EQ(edited(), "38");
        typeIntoBox(u"PIT37_23", typed);
        EXPECT_EQ(edited(), "-");
        EXPECT_EQ(QToolTip::text(), QStringLiteral("Nie ma pola %1 w tym formularzu.").arg(typed));
    }
}

// The check box reached through the box takes its tick from the keyboard; the position with
// sub-fields opens its panel.
TEST_F(FieldBox, TicksACheckBoxAndOpensAPanel) {
    openSet();
    formdoc::TFormulField* wholeYear = driver().document(u"PITO_Z1")->GetField_(u"155", u"1");
    ASSERT_NE(wholeYear, nullptr);
    ASSERT_FALSE(wholeYear->GetAsBoolean());
    typeIntoBox(u"PITO_Z1", QStringLiteral("155"));
    ASSERT_EQ(edited(), "155/1");
    test::TWindowDriver::key(Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_TRUE(wholeYear->GetAsBoolean());
    ASSERT_TRUE(manager().StopEdit());

    typeIntoBox(u"PIT37_23", QStringLiteral("38"));
    ASSERT_EQ(edited(), "38");
    docwindow::TFormulEditor* editor = manager().Editor();
    EXPECT_NE(dynamic_cast<widgets::TFrame_FormulFieldFormFMX*>(editor->Control()), nullptr);
}

// Typing into the box completes to an entry of its list, the completed part selected: typing on
// replaces it, Delete and Backspace take it off, and Enter opens what was typed when it names a
// position itself. The list open or closed, the keys do the same.
TEST_F(FieldBox, TypedTextWinsOverItsCompletion) {
    openSet();
    const struct {
        const char* keys; // typed into the box; D: Delete, B: Backspace
        QString shown, selected;
        std::string opens;
        QString tip;
    } cases[] = {
        {"6", QStringLiteral("60"), QStringLiteral("0"), "-",
         QStringLiteral("Pole 6 jest tylko do odczytu.")},
        {"6D", QStringLiteral("6"), {}, "-", QStringLiteral("Pole 6 jest tylko do odczytu.")},
        {"6B", QStringLiteral("6"), {}, "-", QStringLiteral("Pole 6 jest tylko do odczytu.")},
        // Taken off, the completion does not come back until the next key typed.
        {"6DD", QStringLiteral("6"), {}, "-", QStringLiteral("Pole 6 jest tylko do odczytu.")},
        {"6D1", QStringLiteral("61"), {}, "61", {}},
        {"60", QStringLiteral("60"), {}, "60", {}},
        {"38", QStringLiteral("38"), {}, "38", {}},
        {"3", QStringLiteral("3. Nr dok"), QStringLiteral(". Nr dok"), "600", {}},
        // What names no position opens the entry it was completed to.
        {"skr.1", QStringLiteral("skr.1/1"), QStringLiteral("/1"), "201/1", {}},
    };
    docwindow::TFrame_FormulWindow& frame = driver().frame();
    QLineEdit* line = frame.l_Fields->lineEdit();
    ASSERT_NE(line, nullptr);
    for (const bool listOpen : {false, true})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.keys) + (listOpen ? " (list open)" : ""));
            QToolTip::hideText();
            ASSERT_TRUE(frame.GoFormulWindow(driver().document(u"PIT37_23")));
            QApplication::processEvents();
            frame.l_Fields->setFocus();
            frame.l_Fields->setEditText({});
            if (listOpen) {
                QTest::keyClick(line, Qt::Key_F4);
                ASSERT_TRUE(frame.l_Fields->view()->isVisible());
            }
            // Keys go where a keyboard sends them: to the open list, else to the box.
            QWidget* target = listOpen ? frame.l_Fields->view() : QApplication::focusWidget();
            ASSERT_NE(target, nullptr);
            for (const char* k = c.keys; *k; ++k) {
                if (*k == 'D')
                    QTest::keyClick(target, Qt::Key_Delete);
                else if (*k == 'B')
                    QTest::keyClick(target, Qt::Key_Backspace);
                else
                    QTest::keyClicks(target, QString(QChar::fromLatin1(*k)));
            }
            EXPECT_EQ(line->text(), c.shown);
            EXPECT_EQ(line->selectedText(), c.selected);
            QTest::keyClick(target, Qt::Key_Return);
            QApplication::processEvents();
            EXPECT_FALSE(frame.l_Fields->view()->isVisible());
            EXPECT_EQ(edited(), c.opens);
            // A word left under the box from the case before may still be fading out.
            if (!c.tip.isEmpty()) {
                EXPECT_EQ(QToolTip::text(), c.tip);
            }
            ASSERT_TRUE(manager().StopEdit());
        }
}
