// The thumbnails beside the pages show the document on screen as soon as it is there, however
// it came there: a click on its tab, or a double click on a message of another document in the
// list under the pages. Only the events of the click are processed before the check: no later
// resize or scroll of the view may be what brings them in step.

#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/app/window/tests/WindowDriving.h"
#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/errpanel/ErrPanel.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/view/FormulErrPanel.h"
#include "desktop/formdoc/view/FormulScrollBox.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTabBar>

#include <gtest/gtest.h>

#include <algorithm>

using namespace vimo;
using namespace vimo::app;

namespace {

class Thumbnails : public app::test::EngineWindowTest {
protected:
    void settle() {
        QApplication::processEvents();
        ticks.Advance(300);
        QApplication::processEvents();
    }
    docwindow::TFrame_FormulWindow& frame() { return *window->FormulWindowFrame; }
    // The thumbnails show the document on screen, one per page of it.
    void expectThumbnailsOf(formdoc::TFormulData* d) {
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(frame().FormulData(), d);
        formdoc::TFormulScrollBox* icons = frame().IconWindow;
        EXPECT_EQ(icons->FormulData(), d)
            << utf16ToUtf8(icons->FormulData() ? icons->FormulData()->AliasSymbol() : u"none");
        EXPECT_EQ(icons->PanelList.Count(), frame().FormulWindow()->PanelList.Count());
    }
    // A click on the tab whose caption holds the text.
    void clickTab(const QString& text) {
        QTabBar* tabs = frame().TabControl;
        int index = -1;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i).contains(text))
                index = i;
        ASSERT_GE(index, 0) << text.toStdString();
        const QPoint at = tabs->tabRect(index).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, tabs->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tabs, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, tabs->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tabs, &release);
        QApplication::processEvents();
    }
    // A double click on the listed message.
    void doubleClickMessage(std::u16string_view text) {
        widgets::TErrListBox* box = frame().ErrPanel->ErrListBox();
        const auto texts = box->DisplayedTexts();
        const auto found = std::find(texts.begin(), texts.end(), text);
        ASSERT_NE(found, texts.end()) << utf16ToUtf8(text);
        const QModelIndex index = box->model()->index(static_cast<int>(found - texts.begin()), 0);
        box->scrollTo(index);
        const QPoint at = box->visualRect(index).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                  QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, box->viewport()->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
            QApplication::sendEvent(box->viewport(), &e);
        }
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(Thumbnails, FollowTheTabAndTheMessageGoneTo) {
    app::test::TWindowDriver drive(*window, ticks);
    ASSERT_TRUE(drive.newSet(
        {{u"PIT36_23", u"PIT36_23"}, {u"PITB_Z1", u"PITB_14A", 0}, {u"PITO_Z1", u"PITO_22", 0}},
        {.Podatnika = true}));
    frame().SetIconsVisible(true);
    settle();
    formdoc::TFormulData* pit36 = drive.document(u"PIT36_23");
    formdoc::TFormulData* pitb = drive.document(u"PITB_Z1");
    formdoc::TFormulData* pito = drive.document(u"PITO_Z1");
    ASSERT_TRUE(pit36 && pitb && pito);
    frame().SelectTab(frame().FormulDataList.IndexOf(pit36));
    settle();
    expectThumbnailsOf(pit36);

    clickTab(QStringLiteral("PIT/B"));
    expectThumbnailsOf(pitb);
    clickTab(QStringLiteral("PIT/O"));
    expectThumbnailsOf(pito);

    // A wrong identifier typed on the return is listed on every document of the set.
    clickTab(QStringLiteral("PIT-36"));
    ASSERT_TRUE(drive.enter(u"PIT36_23", u"1", QStringLiteral("12345678901")));
    frame().StopEdit();
    clickTab(QStringLiteral("PIT/B"));
    expectThumbnailsOf(pitb);
    // The list under the pages fills a moment later.
    settle();
    doubleClickMessage(u"[PIT-36](Poz.1) Wpisano błędny numer PESEL.");
    expectThumbnailsOf(pit36);
    frame().StopEdit();
    settle();
    doubleClickMessage(u"[PIT/O](Poz.1) Wpisano błędny numer PESEL.");
    expectThumbnailsOf(pito);
}
