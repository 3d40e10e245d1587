/*
 * Drives the paste window directly, filling its lists, selecting rows and pressing its buttons in
 * code, and checks what text and start field it would hand over. Messages are caught by
 * RecordingUiServices, so an error opens no box that waits for a user.
 */
#include "desktop/docwindow/export/PasteDataForm.h"

#include "base/program/UiServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace vimo;
using namespace vimo::docwindow;

namespace {

// Takes over an application that already exists in the process and makes one only when there is
// none, since Qt allows a single one.
QApplication& pasteApp() {
    static int argc = 1;
    static char name[] = "export_tests";
    static char* argv[] = {name, nullptr};
    static auto* a = QApplication::instance() ? static_cast<QApplication*>(QApplication::instance())
                                              : new QApplication(argc, argv);
    return *a;
}

} // namespace

TEST(PasteData, OnlySelectedRowsArePastedInListOrder) {
    pasteApp();
    RecordingUiServices ui;
    TForm_PasteData paste;
    paste.SetText(u"1=a\r\n2=b\r\n3=c");
    paste.show();
    paste.OKBtnClick();
    EXPECT_TRUE(paste.isVisible()) << "nothing selected keeps the window open";
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].caption, u"Wklej dane ...");
    EXPECT_EQ(ui.entries[0].text, u"Nie zaznaczono tekstu do wklejenia");
    EXPECT_EQ(ui.entries[0].icon, UiServices::Icon::Error);
    EXPECT_EQ(paste.Text(), u"");

    // The last row is selected first, yet the text keeps the list's order. Each row gets a line
    // end, even the last, which came without one.
    paste.lb_Text->item(2)->setSelected(true);
    paste.lb_Text->item(0)->setSelected(true);
    EXPECT_EQ(paste.Text(), u"1=a\r\n3=c\r\n");
    paste.b_SelAll->click();
    EXPECT_EQ(paste.Text(), u"1=a\r\n2=b\r\n3=c\r\n");
    paste.OKBtnClick();
    EXPECT_EQ(paste.result(), QDialog::Accepted);
}

TEST(PasteData, TheStartFieldIsChosenOnlyForValuesWithoutSymbols) {
    pasteApp();
    TForm_PasteData paste;
    paste.SetFieldList(u"10\r\n11\r\n12");
    EXPECT_FALSE(paste.lb_Field->isEnabled());
    // Ticking the box is what enables the field list; SetNoNum(false) below must undo both.
    paste.c_NoNumFields->setChecked(true);
    EXPECT_TRUE(paste.lb_Field->isEnabled());
    EXPECT_TRUE(paste.NoNum());
    paste.SetSelField(u"11");
    EXPECT_EQ(paste.SelField(), u"11");
    paste.SetSelField(u"99");
    EXPECT_EQ(paste.SelField(), u"") << "a value not in the list chooses none";
    paste.SetNoNum(false);
    EXPECT_FALSE(paste.c_NoNumFields->isChecked());
    EXPECT_FALSE(paste.lb_Field->isEnabled());
}
