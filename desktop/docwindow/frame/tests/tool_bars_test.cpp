#include "base/settings/ApliParams.h"
#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/docwindow/frame/tests/FrameTestSupport.h"
#include "desktop/widgets/ControlBarManager.h"
#include "desktop/widgets/UniversalForm.h"
#include "desktop/widgets/ZOQToolBar.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

using namespace vimo;
using namespace vimo::docwindow;

namespace {

constexpr char16_t kSection[] = u"WindowParam\\";

// A frame in a window, made after the test has stored what it wants in the layout section.
class ToolBarsTest : public ::testing::Test, public test::AppInit {
protected:
    ToolBarsTest() { GetApliParams().DeleteSection(kSection); }
    ~ToolBarsTest() override {
        windows.clear();
        GetApliParams().DeleteSection(kSection);
    }
    // A window given a font before its frame is made, when one is given.
    TFrame_FormulWindow* open(const std::optional<QFont>& font = std::nullopt) {
        auto window = std::make_unique<QWidget>();
        if (font)
            window->setFont(*font);
        window->resize(1000, 600);
        auto* layout = new QVBoxLayout(window.get());
        auto* frame = new TFrame_FormulWindow(window.get());
        layout->addWidget(frame);
        window->show();
        QApplication::processEvents();
        windows.push_back(std::move(window));
        return frame;
    }
    void close(TFrame_FormulWindow* frame) {
        for (auto it = windows.begin(); it != windows.end(); ++it)
            if (it->get() == frame->parentWidget()) {
                windows.erase(it);
                return;
            }
    }
    static void store(std::u16string_view key, std::u16string_view value) {
        GetApliParams().SetValues(kSection, key, value);
    }
    static std::map<QString, QRect> places(const TFrame_FormulWindow& f) {
        std::map<QString, QRect> out;
        for (const QWidget* w :
             {static_cast<QWidget*>(f.tb_Buttons), static_cast<QWidget*>(f.tb_GoToPage),
              static_cast<QWidget*>(f.tb_GoToField), static_cast<QWidget*>(f.tb_Scale)})
            out[w->objectName()] = w->geometry();
        return out;
    }
    std::vector<std::unique_ptr<QWidget>> windows;
};

// Drags a tool bar's right edge by dx pixels, as the user widens or narrows it.
void dragRightEdge(QToolBar* bar, int dx) {
    const auto send = [bar](QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, bar->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(bar, &e);
    };
    const QPoint edge(bar->width() - 1, bar->height() / 2);
    send(QEvent::MouseButtonPress, edge, Qt::LeftButton);
    send(QEvent::MouseMove, edge + QPoint(dx, 0), Qt::LeftButton);
    send(QEvent::MouseButtonRelease, edge + QPoint(dx, 0), Qt::NoButton);
    QApplication::processEvents();
}

} // namespace

TEST_F(ToolBarsTest, TheBoxesStandInABarEachInOneRowUnderTheButtons) {
    TFrame_FormulWindow* f = open();
    const std::vector<widgets::TZOQToolBar*> bars{f->tb_GoToPage, f->tb_GoToField, f->tb_Scale};
    const std::vector<QComboBox*> boxes{f->l_Pages, f->l_Fields, f->l_Scale};
    for (size_t i = 0; i < bars.size(); ++i) {
        SCOPED_TRACE(bars[i]->objectName().toStdString());
        EXPECT_EQ(bars[i]->parentWidget(), f->ControlBar);
        EXPECT_FALSE(bars[i]->isHidden());
        EXPECT_EQ(boxes[i]->parentWidget(), bars[i]);
        EXPECT_EQ(bars[i]->y(), bars[0]->y());
        EXPECT_GT(bars[i]->y(), f->tb_Buttons->geometry().bottom());
        // The whole box is inside its bar, nothing pushed into the bar's overflow.
        EXPECT_LE(boxes[i]->geometry().right(), bars[i]->contentsRect().right());
        EXPECT_TRUE(boxes[i]->isVisible());
        if (i > 0) {
            EXPECT_GT(bars[i]->x(), bars[i - 1]->geometry().right());
        }
    }
    for (const char* button : {"b_PrevPage", "b_NextPage"})
        EXPECT_TRUE(f->tb_GoToPage->actions().contains(f->Action(u16(button)))) << button;
    for (const char* button : {"b_ZoomOut", "b_ZoomIn", "b_AdjustW"})
        EXPECT_TRUE(f->tb_Scale->actions().contains(f->Action(u16(button)))) << button;
    // The area is as tall as its rows, and the menu bar reaches across it.
    EXPECT_EQ(f->ControlBar->height(), f->tb_GoToPage->geometry().bottom() + 1);
    EXPECT_EQ(f->MainMenu1->width(), f->ControlBar->width());
    f->parentWidget()->resize(1200, 600);
    QApplication::processEvents();
    EXPECT_EQ(f->MainMenu1->width(), f->ControlBar->width());

    // Hiding the bottom row's bars gives its height back to the pages.
    const int tall = f->ControlBar->height();
    for (widgets::TZOQToolBar* bar : bars)
        bar->hide();
    QApplication::processEvents();
    EXPECT_LT(f->ControlBar->height(), tall);
    for (widgets::TZOQToolBar* bar : bars)
        bar->show();
    QApplication::processEvents();
    EXPECT_EQ(f->ControlBar->height(), tall);
}

// The buttons are pictures with their captions as tips, so at a usual window width every button
// stands on the bar and none waits behind the overflow button.
TEST_F(ToolBarsTest, TheButtonsArePicturesWithTheirCaptionsAsTips) {
    TFrame_FormulWindow* f = open();
    EXPECT_EQ(f->tb_Buttons->toolButtonStyle(), Qt::ToolButtonIconOnly);
    for (QAction* a : f->tb_Buttons->actions()) {
        SCOPED_TRACE(a->objectName().toStdString());
        EXPECT_FALSE(a->icon().isNull());
        QString caption = a->text();
        EXPECT_EQ(a->toolTip(), caption.remove(QLatin1Char('&')));
        const QWidget* button = f->tb_Buttons->widgetForAction(a);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isVisible(), a->isVisible());
    }
    const auto* more = f->tb_Buttons->findChild<QToolButton*>("qt_toolbar_ext_button");
    EXPECT_TRUE(!more || more->isHidden());
}

TEST_F(ToolBarsTest, ABoxTakesWhatItsBarLeaves) {
    TFrame_FormulWindow* f = open();
    const std::pair<widgets::TZOQToolBar*, QComboBox*> cases[] = {
        {f->tb_GoToPage, f->l_Pages}, {f->tb_GoToField, f->l_Fields}, {f->tb_Scale, f->l_Scale}};
    for (const auto& [bar, box] : cases) {
        SCOPED_TRACE(bar->objectName().toStdString());
        const int width = box->width();
        bar->resize(bar->width() + 40, bar->height());
        QApplication::processEvents();
        EXPECT_EQ(box->width(), width + 40);
        // Dragged narrower by its right edge, the bar narrows its box.
        dragRightEdge(bar, -25);
        EXPECT_EQ(box->width(), width + 15);
        EXPECT_LE(box->geometry().right(), bar->contentsRect().right());
    }
}

TEST_F(ToolBarsTest, AnOldLayoutWithoutTheBoxesBarsOpensThemAtTheirPlaces) {
    std::map<QString, QRect> designed;
    {
        TFrame_FormulWindow* f = open();
        designed = places(*f);
        windows.clear();
    }
    GetApliParams().DeleteSection(kSection);
    // What the window wrote when the three boxes shared one bar below the buttons.
    const std::pair<const char16_t*, const char16_t*> old[] = {
        {u"ControlBar_W", u"1000"}, {u"ControlBar_H", u"84"},  {u"tb_Menu_L", u"0"},
        {u"tb_Menu_T", u"0"},       {u"tb_Menu_W", u"1000"},   {u"tb_Menu_H", u"21"},
        {u"tb_Menu_V", u"1"},       {u"tb_Buttons_L", u"0"},   {u"tb_Buttons_T", u"21"},
        {u"tb_Buttons_W", u"400"},  {u"tb_Buttons_H", u"31"},  {u"tb_Buttons_V", u"0"},
        {u"tb_View_L", u"0"},       {u"tb_View_T", u"52"},     {u"tb_View_W", u"1000"},
        {u"tb_View_H", u"32"},      {u"tb_View_V", u"0"},      {u"uf_tb_View_A", u"1"},
        {u"uf_tb_View_FW", u"300"}, {u"uf_tb_View_FH", u"40"}, {u"uf_ControlBar_A", u"0"},
    };
    for (const auto& [key, value] : old)
        store(key, value);
    TFrame_FormulWindow* f = open();
    EXPECT_TRUE(f->ControlBarManager->ParamLoaded);
    for (QToolBar* bar :
         {static_cast<QToolBar*>(f->tb_GoToPage), static_cast<QToolBar*>(f->tb_GoToField),
          static_cast<QToolBar*>(f->tb_Scale)}) {
        SCOPED_TRACE(bar->objectName().toStdString());
        EXPECT_FALSE(bar->isHidden());
        EXPECT_EQ(f->ControlBarManager->GetForm(bar), nullptr);
        EXPECT_EQ(bar->geometry(), designed[bar->objectName()]);
        EXPECT_FALSE(bar->geometry().intersects(f->tb_Buttons->geometry()));
    }
    // The old places do not fit today's rows: the buttons take their designed place and keep
    // whether they were shown; the old bar's keys are gone.
    EXPECT_TRUE(f->tb_Buttons->isHidden());
    EXPECT_EQ(f->tb_Buttons->pos(), designed[QStringLiteral("tb_Buttons")].topLeft());
    for (const char16_t* key : {u"tb_View_L", u"uf_tb_View_A", u"tb_Menu_T"})
        EXPECT_FALSE(GetApliParams().GetValues(kSection, key).has_value()) << utf16ToUtf8(key);
}

TEST_F(ToolBarsTest, TheBarsLayoutIsKeptFromOneWindowToTheNext) {
    int fieldBox = 0;
    QPoint floated;
    {
        TFrame_FormulWindow* f = open();
        dragRightEdge(f->tb_GoToField, 60);
        fieldBox = f->l_Fields->width();
        f->tb_Scale->hide();
        f->Action(u"m_GotoPage")->trigger();
        QWidget* own = f->tb_GoToPage->window();
        ASSERT_NE(own, f->window());
        own->move(150, 170);
        floated = own->pos();
        close(f);
    }
    EXPECT_EQ(GetApliParams().GetValues(kSection, u"uf_tb_GoToPage_A"), std::u16string(u"1"));
    TFrame_FormulWindow* f = open();
    EXPECT_EQ(f->l_Fields->width(), fieldBox);
    EXPECT_TRUE(f->tb_Scale->isHidden());
    const QList<QAction*> entries =
        f->MainMenu1->findChild<QMenu*>(QStringLiteral("m_Toolbars"))->actions();
    EXPECT_FALSE(entries[3]->isChecked());
    // The page bar floated when the window closed: it floats again where it was.
    QWidget* own = f->ControlBarManager->GetForm(f->tb_GoToPage);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->pos(), floated);
    EXPECT_TRUE(entries[1]->isChecked());
    own->close();
    EXPECT_EQ(f->tb_GoToPage->parentWidget(), f->ControlBar);
    EXPECT_FALSE(f->tb_GoToPage->isHidden());
}

TEST_F(ToolBarsTest, RestoringTheStandardLayoutSkipsTheStoredOneOnce) {
    std::map<QString, QRect> designed;
    {
        TFrame_FormulWindow* f = open();
        designed = places(*f);
        windows.clear();
    }
    GetApliParams().DeleteSection(kSection);
    store(u"tb_GoToField_V", u"0");
    store(u"tb_Scale_L", u"600");
    store(u"RestoreSTD", u"1");
    TFrame_FormulWindow* f = open();
    EXPECT_FALSE(f->ControlBarManager->ParamLoaded);
    EXPECT_EQ(places(*f), designed);
    EXPECT_FALSE(f->tb_GoToField->isHidden());
    EXPECT_EQ(GetApliParams().GetValues(kSection, u"RestoreSTD"), std::u16string(u"0"));
}

TEST_F(ToolBarsTest, ALargerFontMakesTheRowsTallerWithoutOverlap) {
    TFrame_FormulWindow* f = open();
    const int height = f->tb_GoToPage->height();
    const std::u16string old = GetApliParams().GetParam(u"FontSize").value_or(u"");
    GetApliParams().SetParam(u"FontSize", u"20");
    f->UpdateFont();
    QApplication::processEvents();
    GetApliParams().SetParam(u"FontSize", old);
    EXPECT_GT(f->tb_GoToPage->height(), height);
    EXPECT_GT(f->tb_Buttons->y(), f->MainMenu1->geometry().bottom());
    EXPECT_GT(f->tb_GoToPage->y(), f->tb_Buttons->geometry().bottom());
    EXPECT_EQ(f->ControlBar->height(), f->tb_GoToPage->geometry().bottom() + 1);
    EXPECT_LE(f->l_Fields->geometry().right(), f->tb_GoToField->contentsRect().right());
}

TEST_F(ToolBarsTest, BarsPastTheAreasEdgeAreCutThereAndKeepTheirWidth) {
    TFrame_FormulWindow* f = open();
    QWidget* window = f->parentWidget();
    window->resize(3000, 600);
    QApplication::processEvents();
    const std::map<QString, QRect> wide = places(*f);
    window->resize(200, 600);
    QApplication::processEvents();
    for (const auto& [name, place] : places(*f)) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_LE(place.right(), std::max(f->ControlBar->width() - 1, place.left() + 39));
        EXPECT_EQ(place.left(), wide.at(name).left());
    }
    // What the bar does not show is reached through its overflow button.
    EXPECT_LT(f->tb_Buttons->width(), wide.at("tb_Buttons").width());
    const QString buttons = QStringLiteral("tb_Buttons");
    // Closed while narrow, the layout keeps the widths the bars were given.
    close(f);
    EXPECT_EQ(GetApliParams().GetValues(kSection, u"tb_Buttons_W"),
              u16(std::to_string(wide.at(buttons).width())));
    TFrame_FormulWindow* next = open();
    next->parentWidget()->resize(3000, 600);
    QApplication::processEvents();
    EXPECT_EQ(places(*next), wide);
}

// The page, field and zoom bars, their captions and their boxes take the widths of the font
// they are drawn in: the one their window gives after the frame is made (as the document
// window does) and the one the settings give later. Each is compared with a frame made in a
// window that had that font from the start.
TEST_F(ToolBarsTest, TheBoxBarsAreMeasuredInTheFontTheyAreDrawnIn) {
    const auto boxRow = [](const TFrame_FormulWindow& f) {
        std::vector<QRect> out;
        for (const QToolBar* bar : {static_cast<const QToolBar*>(f.tb_GoToPage),
                                    static_cast<const QToolBar*>(f.tb_GoToField),
                                    static_cast<const QToolBar*>(f.tb_Scale)})
            for (const QObject* o : bar->children())
                if (const auto* w = qobject_cast<const QWidget*>(o); w && !w->isHidden())
                    out.push_back(w->geometry());
        for (const QWidget* bar :
             {static_cast<const QWidget*>(f.tb_GoToPage),
              static_cast<const QWidget*>(f.tb_GoToField), static_cast<const QWidget*>(f.tb_Scale)})
            out.push_back(bar->geometry());
        return out;
    };
    const std::u16string oldSize = GetApliParams().GetParam(u"FontSize").value_or(u"");
    const struct {
        const char* name;
        int points;
        bool bySettings;
    } cases[] = {{"the window's font", 8, false},
                 {"a smaller window font", 6, false},
                 {"the settings' font", 20, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFont font = QApplication::font();
        font.setPointSize(c.points);
        const std::vector<QRect> wanted = boxRow(*open(font));
        windows.clear();
        GetApliParams().DeleteSection(kSection);
        TFrame_FormulWindow* f = open();
        ASSERT_NE(QApplication::font().pointSize(), c.points);
        if (c.bySettings) {
            GetApliParams().SetParam(u"FontSize", u16(std::to_string(c.points)));
            f->UpdateFont();
            GetApliParams().SetParam(u"FontSize", oldSize);
        } else
            f->parentWidget()->setFont(font);
        QApplication::processEvents();
        EXPECT_EQ(f->l_Fields->font().pointSize(), c.points);
        EXPECT_EQ(boxRow(*f), wanted);
        windows.clear();
        GetApliParams().DeleteSection(kSection);
    }
}

// Every window stores its layout when it closes: the next one still measures the box bars in
// its own font, unless the person gave a bar its width by dragging.
TEST_F(ToolBarsTest, TheNextWindowMeasuresTheBoxBarsInItsFontAfterAWindowStoredItsLayout) {
    QFont small = QApplication::font();
    small.setPointSize(6);
    TFrame_FormulWindow* made = open(small);
    const QRect wanted = made->tb_GoToField->geometry();
    windows.clear();
    GetApliParams().DeleteSection(kSection);

    close(open());
    ASSERT_TRUE(GetApliParams().GetValues(kSection, u"tb_GoToField_W").has_value());
    TFrame_FormulWindow* next = open();
    next->parentWidget()->setFont(small);
    QApplication::processEvents();
    EXPECT_EQ(next->tb_GoToField->geometry(), wanted);

    // A bar the person widened keeps that width in the next window, whatever its font.
    dragRightEdge(next->tb_GoToField, 40);
    const int dragged = next->tb_GoToField->width();
    close(next);
    TFrame_FormulWindow* third = open();
    third->parentWidget()->setFont(small);
    QApplication::processEvents();
    EXPECT_EQ(third->tb_GoToField->width(), dragged);
}
