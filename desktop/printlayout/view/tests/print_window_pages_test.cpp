// The pages to print of the print window: the "Strony do druku" box, the order boxes and the
// list handed to the print document.
#include "desktop/lib/UiServices.h"
#include "desktop/lib/widgets/QtText.h"
#include "desktop/printlayout/dialog/PagesToPrint.h"
#include "desktop/printlayout/view/FormulsPrintWindow.h"
#include "desktop/printlayout/view/tests/PrintFixture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace vimo::zerf2 {
namespace {

using namespace test;

std::vector<int32_t> numbers(const std::vector<TRPagesToPrint>& pages) {
    std::vector<int32_t> out;
    for (const TRPagesToPrint& p : pages)
        out.push_back(p.PageNo);
    return out;
}

// Opens the print window on two documents of 3 and 2 pages, so the tests work on sheets numbered 1
// to 5.
class PrintWindowPages : public ::testing::Test {
protected:
    void SetUp() override {
        widgetApp();
        ASSERT_TRUE(
            formuls.LoadFromStrings({Root(PagesDefinition(u"A", 3) + PagesDefinition(u"B", 2))}));
        AddDocument(formuls, u"D1", u"A");
        AddDocument(formuls, u"D2", u"B");
        // Built after the documents are added, since the list of sheets it starts with comes from
        // them.
        window = std::make_unique<TFormulsPrintWindow>(formuls, u"PIT-37", 0);
        edit = window->findChild<QLineEdit*>(QStringLiteral("e_Pages"));
        ASSERT_NE(edit, nullptr);
    }
    QCheckBox* box(const char* caption) {
        // Finds a box by its exact caption. The tests use the result directly, so a caption
        // changed in the window has to be changed here too.
        for (QCheckBox* b : window->findChildren<QCheckBox*>())
            if (b->text() == QString::fromUtf8(caption))
                return b;
        return nullptr;
    }

    RecordingUiServices ui;
    TZerf2VCLFormuls formuls;
    // Declared after formuls, so the window is destroyed before the documents it was built on.
    std::unique_ptr<TFormulsPrintWindow> window;
    QLineEdit* edit = nullptr;
};

TEST_F(PrintWindowPages, TypedListGoesToThePrintDocument) {
    ASSERT_EQ(window->SheetCount(), 5);
    EXPECT_EQ(edit->text(), QStringLiteral("1..5"));
    EXPECT_EQ(numbers(window->PagesForPrinting()), (std::vector<int32_t>{1, 2, 3, 4, 5}));

    edit->setText(QStringLiteral("5,s,2,9"));
    // QLineEdit clears its modified flag on setText, so the flag is set by hand to make the text
    // count as typed.
    edit->setModified(true);
    emit edit->editingFinished();
    // Sheet 9 does not exist and is dropped; the s stays as a stop before the next sheet, 2.
    EXPECT_EQ(edit->text(), QStringLiteral("5,s,2"));
    const std::vector<TRPagesToPrint> pages = window->PagesForPrinting();
    ASSERT_EQ(numbers(pages), (std::vector<int32_t>{5, 2}));
    // Page numbers count from 1 and setup indexes from 0, so sheet 5 has index 4.
    EXPECT_EQ(pages[0].PageSetupIndex, 4);
    EXPECT_EQ(pages[1].PageSetupIndex, 1);
    EXPECT_TRUE(pages[1].StopBeforePrint);
    // After this typed list the order box shows its third state, neither on nor off.
    EXPECT_EQ(box("Najpierw nieparzyste")->checkState(), Qt::PartiallyChecked);
}

TEST_F(PrintWindowPages, EnterAppliesTheListWithoutPrinting) {
    window->show();
    edit->setText(QStringLiteral("4,3"));
    edit->setModified(true);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the new list can be checked at once. Enter
    // must neither close the window nor count as a decision to print.
    QCoreApplication::sendEvent(edit, &enter);
    EXPECT_EQ(numbers(window->PagesForPrinting()), (std::vector<int32_t>{4, 3}));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->IsCancel());
}

TEST_F(PrintWindowPages, UnreadableTextIsReportedAndChangesNothing) {
    EXPECT_TRUE(window->ApplyPagesText(u"2,1"));
    // A single bad item refuses the whole text. The list stays at the 2,1 applied just before, not
    // at the initial 1..5.
    EXPECT_FALSE(window->ApplyPagesText(u"1,+,2"));
    ASSERT_EQ(ui.entries.size(), 1u);
    EXPECT_EQ(ui.entries[0].caption, u"Strony do druku");
    EXPECT_EQ(numbers(window->PagesForPrinting()), (std::vector<int32_t>{2, 1}));
}

TEST_F(PrintWindowPages, OrderBoxesRearrangeTheList) {
    // Reversing the even sheets also switches on odd first: the odd ones go up, one stop follows,
    // then the even ones come down.
    box("Parzyste w odwrotnej kolejności")->click();
    EXPECT_EQ(edit->text(), QStringLiteral("1,3,5,s,4,2"));
    EXPECT_EQ(box("Najpierw nieparzyste")->checkState(), Qt::Checked);
    EXPECT_EQ(box("Parzyste w odwrotnej kolejności")->checkState(), Qt::Checked);

    box("Stop po stronie")->click();
    // A stop is put between all neighbouring sheets but not after the last, so five sheets have
    // four stops. The order is left as it was.
    EXPECT_EQ(edit->text(), QStringLiteral("1,s,3,s,5,s,4,s,2"));
    EXPECT_EQ(box("Stop po stronie")->checkState(), Qt::Checked);

    box("Najpierw nieparzyste")->click();
    // Without odd first the sheets return to their natural order, while the stops between them
    // remain.
    EXPECT_EQ(edit->text(), QStringLiteral("1,s,2,s,3,s,4,s,5"));
    EXPECT_EQ(box("Najpierw nieparzyste")->checkState(), Qt::Unchecked);
}

} // namespace
} // namespace vimo::zerf2
