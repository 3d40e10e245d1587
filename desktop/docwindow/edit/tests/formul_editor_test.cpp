#include "desktop/docwindow/edit/FormulEditManager.h"

#include "desktop/formdoc/model/SourceElement.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace vimo;
using namespace vimo::docwindow;
using namespace vimo::formdoc;

namespace {

QApplication& editorApp() {
    static int argc = 1;
    static char name[] = "docwindow_edit_tests";
    static char* argv[] = {name, nullptr};
    static auto* a = QApplication::instance() ? static_cast<QApplication*>(QApplication::instance())
                                              : new QApplication(argc, argv);
    return *a;
}

// An editor of a manager without a page view: what it shows and what it commits.
class Editor : public ::testing::Test {
protected:
    void SetUp() override {
        editorApp();
        manager.SetFormulData(&doc);
        manager.OnChangeValue = [this](TFormulEditManager* m) {
            changed.push_back(m->ChangeField);
        };
    }
    TFormulField* Field(std::u16string_view symbol, TDataType type, int32_t lines = 1) {
        auto e = std::make_unique<TSourceElement>(TSourceKind::Field);
        e->LineCount = lines;
        e->DecSeparator = u',';
        TFormulField* f = doc.GetField(symbol, u"", true, nullptr);
        f->DataType = type;
        f->Source = e.get();
        f->UpdateFormat();
        elements.push_back(std::move(e));
        return f;
    }
    static void typeKey(QWidget* w, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
    }
    TFormulData doc;
    std::vector<std::unique_ptr<TSourceElement>> elements;
    TFormulEditManager manager;
    std::vector<TFormulField*> changed;
};

} // namespace

TEST_F(Editor, APercentFieldTurnsATypedPointIntoTheLayoutsComma) {
    TFormulField* f = Field(u"P1", dt_Percent);
    TFormulEditor editor(&manager);
    editor.SetField(f);
    TFormulMemo* memo = editor.Memo();
    ASSERT_EQ(editor.Control(), memo);
    memo->show();
    for (QString c : {u"1"_qs, u"2"_qs, u"."_qs, u"5"_qs})
        typeKey(memo, c);
    EXPECT_EQ(memo->toPlainText(), u"12,5"_qs);
    EXPECT_TRUE(editor.Modified());
    memo->setParent(nullptr);
    QWidget panel;
    memo->setParent(&panel);
    EXPECT_TRUE(editor.UpdateData());
    EXPECT_NEAR(static_cast<double>(f->AsFloat()), 12.5, 1e-12);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], f);
    memo->setParent(nullptr);
}

TEST_F(Editor, AnAmountShowsItsFormulaAWholeNumberItsValue) {
    TFormulField* amount = Field(u"P1", dt_Currency);
    TFormulField* whole = Field(u"P2", dt_Number);
    TFormulEditor editor(&manager);
    ASSERT_TRUE(editor.UpdateField(amount, TextVar(u"100*3")));
    ASSERT_TRUE(editor.UpdateField(whole, TextVar(u"100*3")));
    editor.SetField(amount);
    EXPECT_EQ(editor.Memo()->toPlainText(), u"100*3"_qs);
    editor.SetField(whole);
    EXPECT_EQ(editor.Memo()->toPlainText(), u"300"_qs);
    EXPECT_EQ(whole->AsNumber(), 300);
}

TEST_F(Editor, AYesNoFieldGetsTheSmallCheckBox) {
    TFormulField* f = Field(u"P1", dt_Boolean);
    TFormulEditor editor(&manager);
    editor.SetField(f);
    ASSERT_EQ(editor.Control(), editor.CheckBox());
    editor.SetBoundsRect(QRect(10, 10, 30, 20));
    EXPECT_EQ(editor.CheckBox()->geometry(), QRect(19, 14, 13, 13));
}
