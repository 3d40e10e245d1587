/*
 * Checks the frame that lists the subfields of one form position for editing. The fixture builds a
 * document with position 20, its subfields and a tab queue; the frame reads these and creates
 * labels, edits, squares and tool bars, recorded in AddList. A key event sent to an edit carries
 * its text into the subfield, the manager reports the change through OnChangeValue, and the focus
 * moves along the queue. Text that does not fit the subfield stops this path before anything is
 * stored. Document and manager have to outlive the frames built on them.
 */
#include "base/program/UiServices.h"
#include "desktop/docwindow/edit/AutoFieldFrame.h"

#include "desktop/docwindow/edit/tests/EditTestApp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::docwindow;
using formdoc::TRTabPodpol;

namespace {

void frameApp() {
    test::editTestApp();
}

// Position 20 of a form: three amounts, a group of three squares and one more amount.
class AutoField : public ::testing::Test {
protected:
    void SetUp() override {
        // Qt widgets can only be created once an application object exists, so this comes first.
        frameApp();
        main = doc.GetField(u"20", u"", true, nullptr);
        main->SetExtSymbol(u"20");
        main->SetPageNum(1);
        // Static, so the row addresses handed to CreateSubField stay valid after SetUp returns.
        static const TRTabPodpol rows[] = {
            {20, 2001, u"20a", u"Przychód", 1, formdoc::tp_kwota, 0, nullptr, 0, 0},
            {20, 2002, u"20b", u"Koszty", 1, formdoc::tp_kwota, 0, nullptr, 0, 0},
            {20, 2003, u"20c", u"Zaliczki", 1, formdoc::tp_kwota, 0, nullptr, 0, 0},
            {20, 2004, u"20d", u"Rodzaj", 1, formdoc::tp_przelZalezne, 1, u"umowa,zlecenie,dzieło",
             0, 0},
            {20, 2005, u"20e", u"Dochód", 1, formdoc::tp_kwota, 0, nullptr, 0, 0},
        };
        // The symbol is the row text behind a zero: 20a becomes 020a. The queue and the lookups
        // use it, and the controls are named after it, as S_020a. The group row yields one field
        // per listed name, 020d_1 to 020d_3.
        for (const TRTabPodpol& r : rows)
            doc.CreateSubField(std::u16string(1, u'0') + std::u16string(r.nrTx), u"", main, r.nrTx,
                               r.o, &r);
        // The squares stand on the page of their position, as the layout places them.
        for (const char16_t* box : {u"020d_1", u"020d_2", u"020d_3"})
            doc.GetField_(box, u"")->SetPageNum(1);
        // This queue, not the order of the rows, decides how the controls follow each other.
        doc.SetTabsQueue({{u"020a", u""},
                          {u"020b", u""},
                          {u"020c", u""},
                          {u"020d_1", u""},
                          {u"020d_2", u""},
                          {u"020d_3", u""},
                          {u"020e", u""}});
    }
    // The caller owns the frame. When a parent is given, it must be declared before the frame, so
    // that the frame is destroyed first and the parent does not delete it a second time.
    std::unique_ptr<TFrame_AutoField> make(QWidget* parent = nullptr, int fieldWidth = 60) {
        return std::make_unique<TFrame_AutoField>(parent, &manager, QRect(100, 200, fieldWidth, 16),
                                                  main, nullptr);
    }
    // AddList mixes captions and controls in one sequence; the cast picks out the captions.
    std::vector<QString> labels(const TFrame_AutoField& frame) {
        std::vector<QString> out;
        for (int i = 0; i < frame.AddList().Count(); ++i)
            if (auto* l = qobject_cast<QLabel*>(frame.AddList()[i].Control))
                out.push_back(l->text());
        return out;
    }
    // Takes whatever is not a label, so a subfield's tool bar would be listed here too, under its
    // T name.
    std::vector<QString> controls(const TFrame_AutoField& frame) {
        std::vector<QString> out;
        for (int i = 0; i < frame.AddList().Count(); ++i)
            if (!qobject_cast<QLabel*>(frame.AddList()[i].Control))
                out.push_back(frame.AddList()[i].Control->objectName());
        return out;
    }

    formdoc::TFormulData doc;
    formdoc::TFormulField* main = nullptr;
    // Declared after doc and therefore destroyed before it.
    TFormulEditManager manager;
};

} // namespace

TEST_F(AutoField, SubfieldsStandInTabOrderWithTheGroupCaptionOnceAndASeparatorAfter) {
    auto frame = make();
    EXPECT_EQ(frame->l_Caption->text(), u"Podpola do poz.20"_qs);
    // Seven controls give five labels: the three squares share the caption Rodzaj, and behind the
    // group comes only the line of dashes, not Dochód.
    EXPECT_EQ(labels(*frame), (std::vector<QString>{u"Przychód"_qs, u"Koszty"_qs, u"Zaliczki"_qs,
                                                    u"Rodzaj"_qs, u"----------------------"_qs}));
    EXPECT_EQ(controls(*frame),
              (std::vector<QString>{u"S_020a"_qs, u"S_020b"_qs, u"S_020c"_qs, u"S_020d_1"_qs,
                                    u"S_020d_2"_qs, u"S_020d_3"_qs, u"S_020e"_qs}));
    auto* box = frame->findChild<TFormulFieldCheckBox*>(u"S_020d_2"_qs);
    ASSERT_NE(box, nullptr);
    // The text of a square is its part of the row's comma list; the suffix counts from 1, so _2 is
    // zlecenie.
    EXPECT_EQ(box->text(), u"zlecenie"_qs);
    // Top to bottom in that order.
    int y = -1;
    // Starting from -1 lets the first control stand at 0. The strict comparison also rules out two
    // controls at the same height, so the squares stand below one another.
    for (const QString& name : controls(*frame)) {
        QWidget* w = frame->findChild<QWidget*>(name);
        EXPECT_GT(w->y(), y) << name.toStdString();
        y = w->y();
    }
    EXPECT_GT(frame->b_Next->y(), y);
    // A second build reuses every control.
    const int count = frame->AddList().Count();
    frame->UpdateFieldToolbar();
    EXPECT_EQ(frame->AddList().Count(), count);
}

TEST_F(AutoField, ASubfieldOutsideTheTabRunComesLastAndTabPassesIt) {
    // The queue is replaced without 020a, which still exists in the document and has to be shown
    // somewhere.
    doc.SetTabsQueue({{u"020b", u""},
                      {u"020c", u""},
                      {u"020d_1", u""},
                      {u"020d_2", u""},
                      {u"020d_3", u""},
                      {u"020e", u""}});
    auto frame = make();
    const std::vector<QString> names = controls(*frame);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), u"S_020b"_qs);
    EXPECT_EQ(names.back(), u"S_020a"_qs);
    // Click focus leaves the edit reachable with the mouse while Tab skips it; strong focus
    // accepts both.
    EXPECT_EQ(frame->findChild<QLineEdit*>(u"S_020a"_qs)->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(frame->findChild<QLineEdit*>(u"S_020e"_qs)->focusPolicy(), Qt::StrongFocus);
}

TEST_F(AutoField, TypedAmountsAreConvertedAndTabLeavesAfterTheLastSubfield) {
    std::vector<formdoc::TFormulField*> changed;
    // ChangeField is read inside the callback, so the list holds the field that each report was
    // about.
    manager.OnChangeValue = [&](TFormulEditManager* m) { changed.push_back(m->ChangeField); };
    QWidget page;
    page.resize(800, 600);
    auto frame = make(&page);
    // A widget only has the focus when its window is shown and active; without these steps the
    // hasFocus checks below would fail.
    page.show();
    page.activateWindow();
    QApplication::setActiveWindow(&page);
    QApplication::processEvents();
    auto* income = frame->findChild<QLineEdit*>(u"S_020a"_qs);
    auto* result = frame->findChild<QLineEdit*>(u"S_020e"_qs);
    ASSERT_NE(income, nullptr);
    income->setFocus();
    income->setText(u"100*3"_qs);
    // QLineEdit::setText clears the modified flag, so it is set by hand to make the text look
    // typed.
    income->setModified(true);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(income, &tab);
    formdoc::TFormulField* a = doc.GetField_(u"020a", u"");
    // Amounts are held in ten-thousandths: 100*3 = 300 is stored as 3000000, and the expression is
    // kept beside it as the formula.
    EXPECT_EQ(a->AsCurrency(), 3000000);
    EXPECT_EQ(a->Formula(), u"100*3");
    // Leaving the edit once must report exactly one change.
    EXPECT_EQ(changed, (std::vector<formdoc::TFormulField*>{a}));
    EXPECT_EQ(income->text(), u"100*3"_qs) << "the edit shows what was typed";
    EXPECT_TRUE(frame->findChild<QLineEdit*>(u"S_020b"_qs)->hasFocus());

    // Clicking a square writes it at once.
    frame->findChild<TFormulFieldCheckBox*>(u"S_020d_3"_qs)->click();
    EXPECT_TRUE(doc.GetField_(u"020d_3", u"")->GetAsBoolean());

    // Past the last subfield the manager moves on; without a page view it only stops.
    result->setFocus();
    QApplication::sendEvent(result, &tab);
    EXPECT_FALSE(frame->findChild<QLineEdit*>(u"S_020b"_qs)->hasFocus());
}

TEST_F(AutoField, ATextAnAmountCannotHoldIsRefusedWhereItWasTyped) {
    // Collects the messages so that they can be counted and read.
    RecordingUiServices ui;
    QWidget page;
    page.resize(800, 600);
    auto frame = make(&page);
    page.show();
    QApplication::setActiveWindow(&page);
    QApplication::processEvents();
    auto* income = frame->findChild<QLineEdit*>(u"S_020a"_qs);
    ASSERT_NE(income, nullptr);
    formdoc::TFormulField* a = doc.GetField_(u"020a", u"");
    // Tab and Return must refuse alike. The messages are cleared in each round, so each key has to
    // cause its own.
    for (int leaveKey : {int(Qt::Key_Tab), int(Qt::Key_Return)}) {
        SCOPED_TRACE(leaveKey);
        ui.entries.clear();
        income->setFocus();
        income->setText(u"abc"_qs);
        income->setModified(true);
        QKeyEvent key(QEvent::KeyPress, leaveKey, Qt::NoModifier);
        QApplication::sendEvent(income, &key);
        ASSERT_EQ(ui.entries.size(), 1u);
        EXPECT_EQ(ui.entries[0].caption, u"UWAGA !");
        // The box keeps the text and the focus; the subfield is untouched.
        EXPECT_EQ(income->text(), u"abc"_qs);
        EXPECT_TRUE(income->hasFocus());
        // ConvertIntoField by itself would store abc with an error, so an empty value shows that
        // the refusal came before the conversion.
        EXPECT_TRUE(a->ValueText().empty());
        EXPECT_EQ(a->Error(), formdoc::fe_none);
    }
    // Mended, the amount goes in.
    income->setText(u"250"_qs);
    income->setModified(true);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(income, &tab);
    EXPECT_EQ(a->AsCurrency(), 2500000);
}

TEST_F(AutoField, OnASmallViewTheFrameKeepsFortyPixelsFreeAndScrolls) {
    QWidget small;
    // Less the forty pixels kept free, 180 by 160 leaves 140 by 120, both under the least size of
    // 150.
    small.resize(180, 160);
    small.show();
    auto frame = make(&small, 200);
    frame->show();
    // Both sides are cut to the least size, 150, and each gains 30 for the other's scroll bar.
    EXPECT_EQ(frame->width(), 150 + 30 + 2 * TFrame_AutoField::BorderWidth);
    EXPECT_LE(frame->Panel->height(), 150 + 30);
    // Contents larger than the viewport both ways mean that the frame scrolls in both directions.
    EXPECT_GT(frame->Panel2->height(), frame->Panel->viewport()->height());
    EXPECT_GT(frame->Panel2->width(), frame->Panel->viewport()->width());

    QWidget large;
    large.resize(1200, 1000);
    large.show();
    auto roomy = make(&large, 200);
    roomy->show();
    EXPECT_LT(roomy->width(), 1200 - 40);
    // With enough room the contents fit the viewport and no scrolling is needed.
    EXPECT_GE(roomy->Panel->viewport()->height(), roomy->Panel2->height());
    EXPECT_GE(roomy->Panel->viewport()->width(), roomy->Panel2->width());
}

TEST_F(AutoField, SubfieldToolBarsFollowTheirButtons) {
    // The manager is asked for each subfield; an empty set means no tool bar, so only 020b gets
    // one.
    manager.OnGetToolbarbuttons = [](TFormulEditManager*, formdoc::TFormulField* f,
                                     TToolbarButtons& r) {
        r = f->Symbol() == u"020b" ? ToolbarButtonBit(tb_Note) : 0;
    };
    auto frame = make();
    auto* bar = frame->findChild<TFrame_FieldToolbar*>(u"T020b"_qs);
    ASSERT_NE(bar, nullptr);
    QWidget* costs = frame->findChild<QWidget*>(u"S_020b"_qs);
    EXPECT_EQ(bar->EditControl, costs);
    // The bar hangs one pixel under its edit and directly follows it in AddList.
    EXPECT_EQ(bar->pos(), QPoint(costs->x(), costs->y() + costs->height() + 1));
    EXPECT_EQ(frame->AddList().IndexOfControl(bar), frame->AddList().IndexOfControl(costs) + 1);

    manager.OnGetToolbarbuttons = nullptr;
    // Without the callback a rebuild has to drop the bar from the list; -1 means not found.
    frame->UpdateFieldToolbar();
    EXPECT_EQ(frame->AddList().IndexOfControl(bar), -1);
}
