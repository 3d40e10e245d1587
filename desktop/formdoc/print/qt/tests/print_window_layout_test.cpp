// The print window's font from the settings, its tool bars kept by the tool-bar manager (shown,
// floating, stored and restored), and the order of the print buttons: the settings kept, the
// window closed, then the print.

#include "desktop/formdoc/print/qt/FormulPrintForm.h"
#include "desktop/formdoc/print/qt/FormulPrintFrame.h"
#include "desktop/formdoc/print/qt/WindowFont.h"

#include "base/formats/tests/TempFolder.h"
#include "base/program/UiServices.h"
#include "base/settings/ApliParams.h"
#include "desktop/widgets/ControlBarManager.h"
#include "desktop/widgets/QtText.h"
#include "platform/Registry.h"

#include "QtApp.h"
#include "RecordingPrinter.h"

#include <QAction>
#include <QBoxLayout>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace vimo::formdoc {
namespace {

using test::app;
using test::RecordingPrinter;

constexpr char16_t kSection[] = u"PrintParam\\";

// Calls back when its object is hidden.
class HideWatch : public QObject {
public:
    // The callback is stored before the filter is installed, so no Hide event can arrive without
    // one.
    HideWatch(QObject* watched, std::function<void()> onHide) : onHide_(std::move(onHide)) {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide)
            onHide_();
        // False lets the event go on to the watched object, which still handles its own hiding.
        return false;
    }

private:
    std::function<void()> onHide_;
};

class PrintWindowLayout : public ::testing::Test {
protected:
    // The configuration and machine data folders are moved into the temporary folder before the
    // store gets its product name and before a window is made. The old variable is copied first,
    // because the pointer from getenv may not outlive setenv.
    void SetUp() override {
        app();
        home_ = homeFolder_.path().string();
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            oldConfig_ = old;
        ::setenv("XDG_CONFIG_HOME", (home_ + "/config").c_str(), 1);
        setMachineDataFolder(home_ + "/machine");
        store_.SetProductName(u"VIMO2016NG");
        doc_.LoadProject(test::Pit37Layout(), fft_DIG, 1);
        doc_.SetActive(true);
    }
    void TearDown() override {
        // The windows go first, while the folders they were made with are still in force.
        windows_.clear();
        setMachineDataFolder("");
        // An empty optional means the variable did not exist before, so it is removed again, not
        // left as an empty text.
        if (oldConfig_)
            ::setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
    }
    // A print window inside the program; owned by the test unless it goes by itself.
    TForm_FormulPrint& make(bool owned = true) {
        auto* form = new TForm_FormulPrint;
        TFrame_FormulPrint& frame = *form->FormulPrint;
        // Each window's printer reports to the same log_, so the count of printed documents runs
        // on from one window of a test to the next. The lambda holds the fixture, so a window must
        // not print after the fixture is gone.
        frame.CreatePrinter = [this](std::u16string_view) {
            return std::make_unique<RecordingPrinter>(log_);
        };
        frame.SetPrinterNames({u"Rejestrator"});
        frame.LoadInForm(store_);
        form->SetFormulData(&doc_);
        // With owned false nothing here deletes the form; the caller has to arrange for its
        // release.
        if (owned)
            windows_.emplace_back(form);
        return *form;
    }
    // Searches by object name below the control bar only, and gives null if no tool bar there has
    // the name.
    static QToolBar* bar(TFrame_FormulPrint& frame, const char* name) {
        return frame.ControlBar->findChild<QToolBar*>(QString::fromLatin1(name));
    }
    // Compares the whole text of each item in the tool-bar menu. The captions hold Polish letters,
    // so they are read as UTF-8. The result is null when none matches.
    static QAction* toolbarItem(TFrame_FormulPrint& frame, const char* caption) {
        for (QAction* a : frame.m_Toolbars->actions())
            if (a->text() == QString::fromUtf8(caption))
                return a;
        return nullptr;
    }
    // A missing key reads as an empty text, so a check for "0" or "1" also fails when nothing was
    // stored.
    std::u16string stored(std::u16string_view key) const {
        return store_.GetValues(kSection, key).value_or(u"");
    }

    // Made first and removed last, after the settings store and the windows.
    TempFolder homeFolder_;
    std::string home_;
    std::optional<std::string> oldConfig_;
    TApliParams store_;
    widgets::TTickSource ticks_;
    RecordingUiServices ui_;
    RecordingPrinter::Log log_;
    TFormulData doc_;
    // Declared last and so destroyed first, before the document, the log and the store that the
    // windows use.
    std::vector<std::unique_ptr<TForm_FormulPrint>> windows_;
};

TEST(WindowFont, TakesWhatTheSettingsHoldAndKeepsTheRest) {
    // The base is italic so that a style left alone can be told from a style of 0, which clears
    // it.
    QFont base(QStringLiteral("Base Sans"), 9);
    base.setItalic(true);
    struct Case {
        // A null means the key is never set; an empty text means it is set to nothing. Both have
        // to keep the base font's value.
        const char16_t* name;
        const char16_t* size;
        const char16_t* style;
        const char* family;
        int points;
        bool bold, italic, underline, strikeOut;
    };
    // The style is a sum of flags: 1 bold, 2 italic, 4 underline, 8 strike-out. So 14 = 2 + 4 + 8
    // sets three of them without bold. A readable style replaces all four, which is why 8 also
    // clears the base's italic. The sizes "0", "-3" and "12pt" are not taken and leave the base's
    // 9 points.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "Base Sans", 9, false, true, false, false},
        {u"DejaVu Serif", u"12", u"1", "DejaVu Serif", 12, true, false, false, false},
        {u"", u"", u"", "Base Sans", 9, false, true, false, false},
        {u"Mono", u"0", u"14", "Mono", 9, false, true, true, true},
        {nullptr, u"12pt", u"x", "Base Sans", 9, false, true, false, false},
        {nullptr, u"-3", u"8", "Base Sans", 9, false, false, false, true},
        // The default of older settings, a face this system lacks.
        {u"MS Sans Serif", u"8", u"0", "Liberation Sans", 8, false, false, false, false},
    };
    for (const Case& c : cases) {
        // New settings for every case, so that a key skipped by a null cannot keep the value of
        // the case before.
        TApliParams params;
        const auto set = [&](const char16_t* key, const char16_t* value) {
            if (value)
                params.SetParam(key, value);
        };
        set(u"FontName", c.name);
        set(u"FontSize", c.size);
        set(u"FontStyle", c.style);
        const QFont f = WindowFontFromParams(base, params);
        const std::string label = c.family + std::string("/") + std::to_string(c.points);
        EXPECT_EQ(f.family().toStdString(), c.family) << label;
        EXPECT_EQ(f.pointSize(), c.points) << label;
        EXPECT_EQ(f.bold(), c.bold) << label;
        EXPECT_EQ(f.italic(), c.italic) << label;
        EXPECT_EQ(f.underline(), c.underline) << label;
        EXPECT_EQ(f.strikeOut(), c.strikeOut) << label;
    }
}

TEST_F(PrintWindowLayout, TheWindowAndItsFloatingToolBarsTakeTheFontOfTheSettings) {
    store_.SetParam(u"FontName", u"DejaVu Serif");
    store_.SetParam(u"FontSize", u"13");
    // 3 = 1 + 2, bold and italic. The font is stored before the window is made, since make() loads
    // the settings into it.
    store_.SetParam(u"FontStyle", u"3");
    TForm_FormulPrint& form = make();
    TFrame_FormulPrint& frame = *form.FormulPrint;
    // The frame shows its window's font: the window takes it, the frame and its bars inherit.
    EXPECT_EQ(form.font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(form.font().pointSize(), 13);
    EXPECT_TRUE(form.font().bold() && form.font().italic());
    EXPECT_EQ(frame.c_Pages->font().family(), QStringLiteral("DejaVu Serif"));

    QToolBar* layers = bar(frame, "tb_Layers");
    // The floating bar stands in another top-level window. Qt by default passes a font down only
    // inside one window, so the change from 13 to 15 points must reach the bar by way of
    // UpdateFont.
    frame.ControlBarManager->OpenForm(layers);
    ASSERT_NE(layers->window(), &form);
    store_.SetParam(u"FontSize", u"15");
    frame.UpdateFont();
    EXPECT_EQ(form.font().pointSize(), 15);
    EXPECT_EQ(layers->font().pointSize(), 15);
    EXPECT_EQ(frame.c_Layers->font().pointSize(), 15);
}

TEST_F(PrintWindowLayout, EveryControlStandsOnItsToolBarWhichTheMenuNames) {
    TFrame_FormulPrint& f = *make().FormulPrint;
    struct Bar {
        const char* name;
        const char* caption;
        std::vector<QWidget*> controls;
    };
    // Each row ties a bar's object name to its menu caption and to controls that must be its
    // direct children. A control moved to another bar, or wrapped in a container, fails the check.
    const Bar bars[] = {
        {"tb_Print",
         "Drukuj",
         {f.c_PrinterList, f.b_PrinterParam, f.b_IndividualPrinterParam, f.b_Print, f.b_Portrait,
          f.b_Landscape}},
        {"tb_minmax", "Drukuj od .. do", {f.l_Page, f.l_ToPage}},
        {"tb_Page", "Strona widoczna", {f.c_PagesList, f.b_WaitPrint}},
        {"tb_Adjust",
         "Wyrównywanie",
         {f.b_ToWidth, f.b_ToHeight, f.b_SizeToWindow, f.b_WidthToMarg, f.b_HeightToMarg,
          f.b_WHToMarg, f.b_AdjAllPages}},
        {"tb_PagePos", "Pozycja", {f.e_PageLeft, f.e_PageTop}},
        {"tb_Scale", "Skalowanie", {f.e_Scale, f.e_ScaleHeight, f.b_100, f.b_ScaleAllPages}},
        {"tb_Apply", "Profile wydruku", {f.c_ProfileList, f.b_Apply}},
        {"tb_Arrange",
         "Układanie",
         {f.e_ColsRows, f.b_LeftToRight, f.b_UpToDown, f.b_ToLeftTop, f.b_ToRightTop,
          f.b_AllCalcPos}},
        {"tb_Layers", "Warstwy", {f.c_Layers}},
        {"tb_Corrects", "Korekty", {f.c_Corrects}},
        {"tb_Pages", "Strony dokumentu", {f.c_Pages, f.b_PagesApply, f.b_MakePages}},
        {"tb_PageAngle", "Obracanie", {f.b_RotateLeft, f.l_PageAngle, f.b_AllPagesAngle}},
        {"tb_Menu", "Menu", {f.b_Menu}},
        {"tb_Copies", "Ilość kopii", {f.e_Copies}},
        {"tb_EasyPanel", "Widok uproszczony", {f.b_EasyPanel}},
    };
    for (const Bar& b : bars) {
        QToolBar* tb = bar(f, b.name);
        ASSERT_TRUE(tb) << b.name;
        EXPECT_EQ(tb->parentWidget(), f.ControlBar) << b.name;
        for (QWidget* control : b.controls)
            EXPECT_EQ(control->parentWidget(), tb)
                << b.name << " " << control->objectName().toStdString();
        QAction* item = toolbarItem(f, b.caption);
        ASSERT_TRUE(item) << b.caption;
        // With nothing stored beforehand, each bar listed here starts as shown.
        EXPECT_TRUE(item->isChecked()) << b.caption;
    }
    // Two commands share the menu with the bars' own items.
    ASSERT_TRUE(toolbarItem(f, "W osobnym oknie"));
    EXPECT_TRUE(toolbarItem(f, "Przywróć ustawienia standardowe"));
}

TEST_F(PrintWindowLayout, HiddenAndFloatingToolBarsAreKeptForTheNextWindow) {
    {
        TForm_FormulPrint& form = make();
        TFrame_FormulPrint& frame = *form.FormulPrint;
        form.show();
        toolbarItem(frame, "Skalowanie")->trigger();
        // isHidden tells whether the bar itself was hidden, whatever the state of the windows
        // around it.
        EXPECT_TRUE(bar(frame, "tb_Scale")->isHidden());
        frame.ControlBarManager->OpenForm(bar(frame, "tb_Layers"));
        frame.b_ToHeight->click();
        // Closing comes before the stored values are read. The closed form stays alive in
        // windows_, so the second window has to get its layout from the store.
        EXPECT_TRUE(form.close());
    }
    // A bar's shown state is kept under its name with _V, here 0 for the hidden one and 1 for the
    // one left alone. The floating state has the prefix uf_ and the suffix _A.
    EXPECT_EQ(stored(u"tb_Scale_V"), u"0");
    EXPECT_EQ(stored(u"tb_Print_V"), u"1");
    EXPECT_EQ(stored(u"uf_tb_Layers_A"), u"1");
    EXPECT_EQ(stored(u"AdjustViewType"), u"2"); // the fitting goes with the layout

    TForm_FormulPrint& form = make();
    TFrame_FormulPrint& again = *form.FormulPrint;
    form.show();
    // bar() looks only below the control bar, so the floating bar is reached through a control
    // standing on it, wherever the bar is.
    auto* layers = qobject_cast<QToolBar*>(again.c_Layers->parentWidget());
    ASSERT_TRUE(layers);
    EXPECT_EQ(layers->objectName(), QStringLiteral("tb_Layers"));
    EXPECT_TRUE(bar(again, "tb_Scale")->isHidden());
    EXPECT_FALSE(toolbarItem(again, "Skalowanie")->isChecked());
    EXPECT_NE(layers->window(), &form);
    EXPECT_EQ(again.FAdjWindowType, awt_ToHeight);

    // Docked again, the bar goes back into its own row of the control bar.
    again.ControlBarManager->ConnectForForm(layers);
    EXPECT_EQ(layers->parentWidget(), again.ControlBar);
    QLayout* rows = again.ControlBar->layout();
    // A negative index means the bar is not a direct item of the outer layout. It has to be found
    // one level down, in the layout at index 1, the second row.
    EXPECT_LT(rows->indexOf(layers), 0);
    EXPECT_GE(rows->itemAt(1)->layout()->indexOf(layers), 0);
}

TEST_F(PrintWindowLayout, ThePrintButtonKeepsTheSettingsClosesTheWindowThenPrints) {
    TForm_FormulPrint& form = make();
    TFrame_FormulPrint& frame = *form.FormulPrint;
    form.show();
    frame.e_Scale->setValue(80);
    // The tick source is moved on between the edit and the check, so the test needs no real
    // waiting.
    ticks_.Advance(300);
    ASSERT_TRUE(frame.PrintParamModified());
    // Empty until the window is hidden, so the comparison with true below also fails if that
    // moment never comes.
    std::optional<bool> keptWhenClosed;
    HideWatch watch(&form, [&] { keptWhenClosed = !frame.PrintParamModified(); });
    std::optional<bool> hiddenWhenPrinting;
    // Runs as a print begins and notes whether the window has gone by then. It stays set for the
    // second print below and reads form again, so form must live until the end of the test.
    log_.onBegin = [&] { hiddenWhenPrinting = form.isHidden(); };
    // No event loop runs between the click and the checks, so keeping, closing and printing must
    // all be done when click() returns.
    frame.b_Print->click();
    EXPECT_EQ(keptWhenClosed, true);
    EXPECT_EQ(hiddenWhenPrinting, true);
    EXPECT_EQ(log_.docs, 1);
    EXPECT_FALSE(frame.PrintParamModified());

    // The document window's own window stays for the next print.
    QPointer<TForm_FormulPrint> shared = &form;
    // A deferred delete takes effect only when its event is handled, and no event loop runs here,
    // so such events are sent by hand. This one must find nothing to do for the form.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(shared.isNull());

    // One it let go of (deleted on close) is released after its print.
    TForm_FormulPrint& spare = make(false);
    // The form deletes itself, so it was made outside windows_; a unique_ptr there would delete it
    // a second time.
    spare.setAttribute(Qt::WA_DeleteOnClose, true);
    QPointer<TForm_FormulPrint> released = &spare;
    spare.show();
    spare.FormulPrint->b_Print2->click();
    EXPECT_EQ(log_.docs, 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A QPointer turns null when its object is destroyed, so the release can be checked without
    // touching the form. The reference spare is no longer valid here.
    EXPECT_TRUE(released.isNull());
}

} // namespace
} // namespace vimo::formdoc
