// The print window at the size it opens with: every control of the frame is whole and none
// lies over another ("Dopasowany" and "Zastosuj do wszystkich", "Ile egz." at the bottom).

#include "desktop/printlayout/dialog/window/PrintForm.h"
#include "desktop/printlayout/dialog/window/PrinterFrame.h"
#include "desktop/printlayout/dialog/window/tests/FrameFixture.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace vimo::zerf2 {
namespace {

// Names a control in failure messages: the caption of a button or label, otherwise the object
// name, which is all a spin box or combo box has to tell it apart.
std::string layoutNameOf(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text().toStdString();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text().toStdString();
    return w->objectName().toStdString();
}

TEST(PrintWindowLayout, AtItsOpeningSizeNoControlIsCutOrCovered) {
    test::widgetApp();
    TPrintForm form;
    form.PrinterFrame->OnListPrinters = [](std::vector<std::u16string>& printers,
                                           std::u16string& defaultPrinter) {
        printers = {u"Drukarka biurowa"};
        defaultPrinter = u"Drukarka biurowa";
    };
    form.show();
    // Layout and resize events are delivered here; geometry read before they are handled may not
    // be the final one.
    QApplication::processEvents();
    QWidget* frame = form.PrinterFrame;
    std::vector<QWidget*> controls;
    // Direct children share the frame's coordinates, so their geometry() can be compared with
    // frame->rect() and with each other without mapping.
    for (QWidget* w : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisible() && (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) ||
                               qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w)))
            controls.push_back(w);
    // With few or no controls found, the loops below would pass while checking next to nothing.
    ASSERT_GT(controls.size(), 20u);
    for (QWidget* w : controls) {
        EXPECT_GE(w->height(), w->minimumSizeHint().height()) << layoutNameOf(w);
        EXPECT_TRUE(frame->rect().contains(w->geometry())) << layoutNameOf(w);
    }
    // Starting j at i + 1 takes each pair once and never sets a control against itself. Neighbours
    // that merely touch, such as x 0..9 and 10..19, do not intersect.
    for (size_t i = 0; i < controls.size(); ++i)
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                << layoutNameOf(controls[i]) << " / " << layoutNameOf(controls[j]);
}

} // namespace
} // namespace vimo::zerf2
