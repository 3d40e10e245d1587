// The thumbnails beside the pages show the document on screen as soon as it is there, however
// it came there: a click on its tab, on its node of the tree of documents above them, or a
// double click on a message of another document in the list under the pages. Only the events
// of the click are processed before the check: no later resize or scroll of the view may be
// what brings them in step.

#include "desktop/app/window/SavedReturnDialog.h"
#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/app/window/tests/MenuClicks.h"
#include "desktop/app/window/tests/SavedSampleSet.h"
#include "desktop/app/window/tests/WindowDriving.h"
#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/errpanel/ErrPanel.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/view/FormulErrPanel.h"
#include "desktop/formdoc/view/FormulScrollBox.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace vimo;
using namespace vimo::app;

namespace {

// The names the window shows for its documents: its tabs' captions, then its tree's nodes.
std::vector<std::u16string> shownNames(docwindow::TFrame_FormulWindow& f) {
    std::vector<std::u16string> names;
    for (int i = 0; i < f.TabControl->count(); ++i)
        names.push_back(u"tab " + f.TabControl->tabText(i).toStdU16String());
    if (QTreeWidget* tree = f.DocumentTree())
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            names.push_back(u"node " + (*it)->text(0).toStdU16String());
    return names;
}

// Each box as it is shown, with what the window shows behind it while the box waits for its
// answer (the window's timers run meanwhile, as under a box on screen): its documents' names and
// the width of the column of the tree and thumbnails.
class TWindowBehindBoxes final : public RecordingUiServices {
public:
    TWindowBehindBoxes(docwindow::TFrame_FormulWindow& f, widgets::TTickSource& ticks)
        : FFrame(f), FTicks(ticks) {}
    using RecordingUiServices::message;
    void message(std::u16string_view caption, std::u16string_view text, Icon icon) override {
        QApplication::processEvents();
        FTicks.Advance(300);
        QApplication::processEvents();
        behind.push_back({std::u16string(text), shownNames(FFrame), FFrame.p_Icon->width(),
                          FFrame.window()->windowTitle()});
        RecordingUiServices::message(caption, text, icon);
    }
    struct TBehind {
        std::u16string text;
        std::vector<std::u16string> names;
        int column = 0;
        QString title;
    };
    std::vector<TBehind> behind;

private:
    docwindow::TFrame_FormulWindow& FFrame;
    widgets::TTickSource& FTicks;
};

class Thumbnails : public app::test::EngineWindowTest {
protected:
    // "&Plik" > "&Otwórz zapisane zeznanie", "Dowolny plik" in the catalogue's window, the file
    // in the file dialog that the services in use answer.
    void openAnyFile(RecordingUiServices& answering, const std::filesystem::path& file) {
        window->Files.DocumentsFolder = utf8ToUtf16(folder.path().string());
        answering.fileAnswers.push_back({utf8ToUtf16(file.string())});
        std::function<void(int)> clickAnyFile = [&clickAnyFile](int attempts) {
            auto* d = dynamic_cast<TForm_WyborFormularza*>(QApplication::activeModalWidget());
            if (!d) {
                if (attempts > 0)
                    QTimer::singleShot(0,
                                       [&clickAnyFile, attempts] { clickAnyFile(attempts - 1); });
                return;
            }
            QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("Button2")),
                              Qt::LeftButton);
        };
        QTimer::singleShot(0, [&clickAnyFile] { clickAnyFile(500); });
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(app::test::ChooseMenuItem(*window->FormulWindowFrame->MainMenu1, "m_File",
                                              "menu_Open"));
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The sample's data text with one of its lines changed, written as a file of the folder.
    std::filesystem::path sampleWith(const char* name, std::u16string_view line,
                                     std::u16string_view instead) {
        formdoc::TStrings lines = app::test::SampleDataText();
        std::replace(lines.begin(), lines.end(), std::u16string(line), std::u16string(instead));
        const std::filesystem::path file = folder.path() / name;
        std::ofstream out(file, std::ios::binary);
        for (const std::u16string& l : lines)
            out << utf16ToCp1250(l) << "\r\n";
        return file;
    }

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
    // A click on the node of the tree of documents with the text.
    void clickNode(const QString& text) {
        QTreeWidget* tree = frame().DocumentTree();
        const QList<QTreeWidgetItem*> found =
            tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        QWidget* viewport = tree->viewport();
        const QPoint at = tree->visualItemRect(found.front()).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
            QApplication::sendEvent(viewport, &e);
        }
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

// The sample set opened shows its tree above the thumbnails: the PIT-37 with its PIT/O under
// it. A click on a node shows its document, with its thumbnails.
TEST_F(Thumbnails, TheTreeAboveThemShowsTheSampleAndItsNodesTheirDocuments) {
    window->LoadFormul(app::test::SampleSetFile());
    settle();
    ASSERT_EQ(frame().FormulDataList.Count(), 2);
    QTreeWidget* tree = frame().DocumentTree();
    EXPECT_TRUE(frame().p_tree->isVisible());
    EXPECT_TRUE(tree->isVisible());
    EXPECT_TRUE(frame().p_Icon->isAncestorOf(tree));
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    const QTreeWidgetItem* pit37 = tree->topLevelItem(0);
    EXPECT_EQ(pit37->text(0), QStringLiteral("PIT-37"));
    ASSERT_EQ(pit37->childCount(), 1);
    EXPECT_EQ(pit37->child(0)->text(0), QStringLiteral("PIT/O"));
    EXPECT_TRUE(pit37->isExpanded());

    formdoc::TFormulData* pito = frame().FormulDataList.DataByAlias(u"PITO_Z1");
    formdoc::TFormulData* main = frame().FormulDataList.DataByAlias(u"PIT37_23");
    ASSERT_TRUE(pito && main);
    clickNode(QStringLiteral("PIT/O"));
    expectThumbnailsOf(pito);
    EXPECT_EQ(frame().TabControl->tabText(frame().TabControl->currentIndex()),
              QStringLiteral("PIT/O"));
    clickNode(QStringLiteral("PIT-37"));
    expectThumbnailsOf(main);
    // A tab clicked marks its node.
    clickTab(QStringLiteral("PIT/O"));
    EXPECT_EQ(tree->currentItem(), pit37->child(0));
}

// Moving the divider between the tree and the thumbnails, either way, leaves their column as wide
// as it was: also when the thumbnails then fit without a scroll bar and could stand narrower. So
// does a window made lower and higher again.
TEST_F(Thumbnails, TheirColumnKeepsItsWidthWhenTheDividerAboveThemMoves) {
    window->LoadFormul(app::test::SampleSetFile());
    window->resize(900, 1000);
    settle();
    settle();
    docwindow::TFrame_FormulWindow& f = frame();
    ASSERT_TRUE(f.p_tree->isVisible());
    const int width = f.p_Icon->width();
    QWidget* handle = f.Splitter2->handle(1);
    for (const int dy : {-60, 400, -300, 250, -250}) {
        const QPoint from = handle->rect().center();
        const QPoint to = from + QPoint(0, dy);
        const struct {
            QEvent::Type type;
            QPoint at;
            Qt::MouseButtons buttons;
        } steps[] = {{QEvent::MouseButtonPress, from, Qt::LeftButton},
                     {QEvent::MouseMove, to, Qt::LeftButton},
                     {QEvent::MouseButtonRelease, to, Qt::NoButton}};
        for (const auto& step : steps) {
            QMouseEvent e(step.type, step.at, handle->mapToGlobal(step.at), Qt::LeftButton,
                          step.buttons, Qt::NoModifier);
            QApplication::sendEvent(handle, &e);
        }
        // The pause after the move may end before the thumbnails are laid out anew.
        ticks.Advance(300);
        settle();
        EXPECT_EQ(f.p_Icon->width(), width) << "moved by " << dy << ", tree " << f.p_tree->height();
    }
    for (const int height : {600, 1000, 500, 1000}) {
        window->resize(900, height);
        ticks.Advance(300);
        settle();
        EXPECT_EQ(f.p_Icon->width(), width) << "window " << height;
    }
}

// A box a load tells (an amount rounded on reading) shows over the set as it stays: the
// window's caption names the file, the documents' tabs and tree already bear the captions they
// keep, not the names they had half-way
// through the load, and the column of the tree and thumbnails, which widens to new names, was
// widened by no such name: a column the person narrowed ends as wide as the same set opened
// without a box makes it.
TEST_F(Thumbnails, ALoadsBoxShowsOverTheCaptionsTheSetKeeps) {
    frame().SetIconsVisible(true);
    settle();
    const auto narrowColumn = [this] {
        QList<int> sizes = frame().sp_Icon->sizes();
        ASSERT_EQ(sizes.size(), 2);
        const int total = sizes[0] + sizes[1];
        frame().sp_Icon->setSizes({30, total - 30});
        settle();
        ASSERT_LE(frame().p_Icon->width(), 80);
    };
    TWindowBehindBoxes boxes(frame(), ticks);
    narrowColumn();
    openAnyFile(boxes, sampleWith("przyklad.dtx", u"", u""));
    settle();
    ASSERT_TRUE(boxes.behind.empty());
    ASSERT_EQ(frame().FormulDataList.Count(), 2);
    const std::vector<std::u16string> kept = shownNames(frame());
    const std::vector<std::u16string> expected = {u"tab PIT-37", u"tab PIT/O", u"node PIT-37",
                                                  u"node PIT/O"};
    ASSERT_EQ(kept, expected);
    const int column = frame().p_Icon->width();

    narrowColumn();
    openAnyFile(boxes, sampleWith("zaokraglona.dtx", u"37=60000.00", u"37=600.001"));
    settle();
    ASSERT_EQ(frame().FormulDataList.Count(), 2);
    ASSERT_EQ(boxes.behind.size(), 1u);
    EXPECT_NE(boxes.behind[0].text.find(u"600,001"), std::u16string::npos)
        << utf16ToUtf8(boxes.behind[0].text);
    EXPECT_EQ(shownNames(frame()), kept);
    EXPECT_EQ(boxes.behind[0].names, kept);
    EXPECT_EQ(boxes.behind[0].column, column);
    EXPECT_EQ(frame().p_Icon->width(), column);
    EXPECT_EQ(boxes.behind[0].title.toStdString(), window->windowTitle().toStdString());
    EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("zaokraglona.dtx")))
        << window->windowTitle().toStdString();
}

// Whenever their column changes width, or they are made anew for another document, the
// thumbnail of the page the pages show stands in view: wholly when the view has room for it,
// else from its top. A rescale to the new width keeps no scrolled place that would leave only
// its bottom in view.
TEST_F(Thumbnails, TheCurrentPagesThumbnailStaysInViewAsTheirColumnChanges) {
    window->resize(900, 700);
    window->LoadFormul(app::test::SampleSetFile());
    frame().SetIconsVisible(true);
    settle();
    settle();
    docwindow::TFrame_FormulWindow& f = frame();
    formdoc::TFormulScrollBox* pages = f.FormulWindow();
    formdoc::TFormulScrollBox* icons = f.IconWindow;
    ASSERT_TRUE(pages && icons);
    ASSERT_GE(icons->PanelList.Count(), 3);
    const auto expectCurrentInView = [&](const std::string& after) {
        const int32_t page = f.FormulWindow()->ActivePage();
        formdoc::TFormulPanel* thumb = icons->PanelByPage(page);
        ASSERT_NE(thumb, nullptr) << after;
        const QRect r = thumb->geometry();
        const int height = icons->viewport()->height();
        EXPECT_GE(r.top(), 0) << after << ": page " << page << " at " << r.top() << ".."
                              << r.bottom() << " of " << height;
        if (r.height() <= height) {
            EXPECT_LE(r.bottom(), height) << after << ": page " << page << " at " << r.top() << ".."
                                          << r.bottom() << " of " << height;
        }
    };
    const auto columnTo = [&](int width) {
        QList<int> sizes = f.sp_Icon->sizes();
        ASSERT_EQ(sizes.size(), 2);
        const int total = sizes[0] + sizes[1];
        f.sp_Icon->setSizes({width, total - width});
        ticks.Advance(300);
        settle();
    };
    expectCurrentInView("opened");
    // Page by page: a wider and a narrower column each time.
    for (int32_t page = 1; page <= icons->PanelList.Count(); ++page) {
        pages->SetActivePage(page);
        settle();
        ASSERT_EQ(pages->ActivePage(), page);
        for (const int width : {200, 90, 160, 105}) {
            columnTo(width);
            expectCurrentInView("page " + std::to_string(page) + ", column " +
                                std::to_string(width));
        }
    }
    // Made anew for the annex and back for the return, while the return shows its last page.
    clickTab(QStringLiteral("PIT/O"));
    settle();
    expectCurrentInView("the annex shown");
    clickTab(QStringLiteral("PIT-37"));
    settle();
    expectCurrentInView("the return shown again");
}
