// "Drukuj" of the document window without a print module: the screen-layout print window
// "Wydruk" shows the current document, is reused by the next print, and gives way to a new
// window while it is busy printing.

#include "base/formats/tests/TempFolder.h"
#include "base/program/UiServices.h"
#include "base/settings/ApliParams.h"
#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/docwindow/frame/tests/FrameTestSupport.h"
#include "desktop/docwindow/print/PrintModule.h"
#include "desktop/formdoc/print/qt/FormulPrintForm.h"
#include "desktop/formdoc/print/qt/FormulPrintFrame.h"
#include "desktop/printers/PDFPrinter.h"
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/TickTimer.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <sstream>

const char* frameTestFormsDir();
const char* fakePrintModuleDir();

namespace vimo::docwindow {
namespace {

using formdoc::TForm_FormulPrint;
using formdoc::TFormulData;

// Answers like the recording services, running a hook at the first question.
class HookedUi : public RecordingUiServices {
public:
    Answer ask(const Question& q) override {
        if (auto hook = std::exchange(onQuestion, nullptr))
            hook();
        return RecordingUiServices::ask(q);
    }
    std::function<void()> onQuestion;
};

class FramePrint : public ::testing::Test, public test::AppInit {
protected:
    void SetUp() override {
        SetPrintModuleFolder("/nonexistent-print-module/");
        frame.PrintProfileStore = [] { return nullptr; };
        folder_ = tempFolder_.path().string();
        std::ifstream in(std::string(frameTestFormsDir()) + "/text/PIT37_23.dig", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        doc_ = frame.CreateNewFormul(true);
        doc_->SetAliasSymbol(u"PIT37_23");
        doc_->LoadProject(splitLines(cp1250ToUtf16(ss.str())), formdoc::fft_DIG, 1);
        doc_->SetActive(true);
        doc_->UserCaption = u"PIT-37 Jana";
        frame.RefreshControls();
        ticks.Advance(200);
        ASSERT_EQ(frame.FormulData(), doc_);
        // Every window prints into PDF files of the test's folder. A job's printer takes the
        // settings of the window's own printer, made before this hook: that one is set up for
        // the test's folder as well.
        frame.OnBeforeFormulPrintShow = [this](TFrame_FormulWindow*, TForm_FormulPrint* f) {
            windows_.push_back(f);
            f->FormulPrint->CreatePrinter = [this](std::u16string_view) {
                auto p = std::make_unique<print::TKUVOLIBPDFPrinter>();
                p->OnLaunch = nullptr;
                p->OnOpenFolder = nullptr;
                p->OnSendMail = nullptr;
                p->Config().TempFolderPDF = false;
                p->Config().FolderPDF = utf8ToUtf16(folder_);
                return p;
            };
            f->FormulPrint->PrinterSetup = [this](print::TKUVOLIBCustomPrinter& printer) {
                auto* pdf = dynamic_cast<print::TKUVOLIBPDFPrinter*>(&printer);
                if (pdf) {
                    pdf->Config().TempFolderPDF = false;
                    pdf->Config().FolderPDF = utf8ToUtf16(folder_);
                }
                return pdf != nullptr;
            };
            f->FormulPrint->PrinterParamClick();
        };
    }
    void TearDown() override {
        for (TForm_FormulPrint* w : windows_)
            w->SetFormulData(nullptr);
        // A window takes its status window with it: check each pointer is still alive.
        std::vector<QPointer<QWidget>> all;
        for (QWidget* w : QApplication::topLevelWidgets())
            all.emplace_back(w);
        for (const QPointer<QWidget>& w : all)
            if (w && dynamic_cast<TForm_FormulPrint*>(w.data()))
                delete w.data();
        SetPrintModuleFolder({});
    }
    TForm_FormulPrint* shown() const {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = dynamic_cast<TForm_FormulPrint*>(w); f && f->isVisible())
                return f;
        return nullptr;
    }

    // Made first and removed last, after everything that may still write into it.
    TempFolder tempFolder_;
    widgets::TTickSource ticks;
    TFrame_FormulWindow frame;
    TFormulData* doc_ = nullptr;
    std::string folder_;
    std::vector<TForm_FormulPrint*> windows_;
};

TEST_F(FramePrint, WithoutAModuleDrukujOpensTheScreenLayoutWindowAndReusesIt) {
    frame.Action(u"menu_Print")->trigger();
    TForm_FormulPrint* first = shown();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->FormulData(), doc_);
    EXPECT_TRUE(FromQString(first->windowTitle()).starts_with(u"Wydruk"));
    frame.Action(u"btn_Print")->trigger();
    EXPECT_EQ(windows_.size(), 2u);
    EXPECT_EQ(windows_[1], first);
}

TEST_F(FramePrint, ChangedFontSettingsReachTheOpenPrintWindow) {
    frame.Action(u"menu_Print")->trigger();
    TForm_FormulPrint* window = shown();
    ASSERT_TRUE(window);
    TApliParams& params = GetApliParams();
    const std::u16string keys[] = {u"FontName", u"FontSize", u"FontStyle"};
    std::vector<std::u16string> old;
    for (const std::u16string& key : keys)
        old.push_back(params.GetParam(key).value_or(u""));
    params.SetParam(u"FontName", u"DejaVu Serif");
    params.SetParam(u"FontSize", u"14");
    params.SetParam(u"FontStyle", u"2");
    frame.ApliParamsUseAll();
    for (const QWidget* w : {static_cast<QWidget*>(&frame), static_cast<QWidget*>(window)}) {
        EXPECT_EQ(w->font().family(), QStringLiteral("DejaVu Serif"))
            << w->objectName().toStdString();
        EXPECT_EQ(w->font().pointSize(), 14);
        EXPECT_TRUE(w->font().italic());
        EXPECT_FALSE(w->font().bold());
    }
    for (size_t i = 0; i < old.size(); ++i)
        params.SetParam(keys[i], old[i]);
}

TEST_F(FramePrint, AWindowBusyPrintingGivesWayToANewOne) {
    frame.Action(u"menu_Print")->trigger();
    TForm_FormulPrint* first = shown();
    ASSERT_TRUE(first);
    // The first sheet waits: the question comes while the window prints.
    first->FormulPrint->c_Pages->setText(QStringLiteral("1,S 2"));
    first->FormulPrint->ApplyPagesText();
    HookedUi ui;
    ui.answers = {true};
    ui.onQuestion = [&] {
        ASSERT_TRUE(first->FormulPrint->StayPrint());
        frame.menu_PrintClick();
    };
    first->PrintClick();
    ASSERT_EQ(windows_.size(), 2u);
    EXPECT_NE(windows_[1], first);
    EXPECT_EQ(windows_[1]->FormulData(), doc_);
    EXPECT_TRUE(doc_->Printed());
}

// Without a settings store the window still shows the settings font when it opens, and a
// later change reaches every open print window, the one that gave way while printing too.
TEST_F(FramePrint, WithoutASettingsStoreEveryPrintWindowFollowsTheFontSettings) {
    TApliParams& params = GetApliParams();
    const std::u16string keys[] = {u"FontName", u"FontSize", u"FontStyle"};
    std::vector<std::u16string> old;
    for (const std::u16string& key : keys)
        old.push_back(params.GetParam(key).value_or(u""));
    params.SetParam(u"FontName", u"DejaVu Serif");
    params.SetParam(u"FontSize", u"13");
    params.SetParam(u"FontStyle", u"1");
    frame.Action(u"menu_Print")->trigger();
    TForm_FormulPrint* first = shown();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(first->font().pointSize(), 13);
    EXPECT_TRUE(first->font().bold());

    first->FormulPrint->c_Pages->setText(QStringLiteral("1,S 2"));
    first->FormulPrint->ApplyPagesText();
    HookedUi ui;
    ui.answers = {true};
    ui.onQuestion = [&] {
        ASSERT_TRUE(first->FormulPrint->StayPrint());
        frame.menu_PrintClick();
    };
    first->PrintClick();
    ASSERT_EQ(windows_.size(), 2u);
    ASSERT_NE(windows_[1], first);

    params.SetParam(u"FontSize", u"15");
    params.SetParam(u"FontStyle", u"2");
    frame.ApliParamsUseAll();
    for (const TForm_FormulPrint* w : windows_) {
        EXPECT_EQ(w->font().pointSize(), 15);
        EXPECT_TRUE(w->font().italic());
        EXPECT_FALSE(w->font().bold());
    }
    for (size_t i = 0; i < old.size(); ++i)
        params.SetParam(keys[i], old[i]);
}

TEST_F(FramePrint, OnPrintAnsweringFalseOpensNothing) {
    frame.OnPrint = [](TFrame_FormulWindow*, bool& printed) { printed = false; };
    frame.menu_PrintClick();
    EXPECT_TRUE(windows_.empty());
    EXPECT_FALSE(shown());
    frame.UseNewPrint = false;
    frame.OnPrint = nullptr;
    frame.menu_PrintClick();
    EXPECT_EQ(windows_.size(), 1u);
}

// The lines of the fake module's log that start with prefix.
std::vector<std::u16string> fakeModuleLog(std::u16string_view prefix) {
    void* lib = dlopen((std::string(fakePrintModuleDir()) + "libPrintZOQModule.so").c_str(),
                       RTLD_NOW | RTLD_NOLOAD);
    if (!lib)
        return {};
    auto get = reinterpret_cast<const char16_t* (*)()>(dlsym(lib, "FakePrintModuleLog"));
    std::vector<std::u16string> lines;
    for (const std::u16string& line : splitLines(get()))
        if (line.starts_with(prefix))
            lines.push_back(line);
    dlclose(lib);
    return lines;
}

// With the print module, "Do PDF" and "e-mail z PDF" only open its window with the PDF and the
// mail action: no export dialog, no file, no mail.
TEST_F(FramePrint, WithTheModuleThePdfCommandsOpenItsWindowWithTheirActions) {
    SetPrintModuleFolder(fakePrintModuleDir());
    RecordingUiServices ui;
    int dialogs = 0;
    frame.ExecDialog = [&](QDialog* d) {
        ++dialogs;
        return d->result();
    };
    frame.Action(u"menu_exportPDF")->trigger();
    frame.Action(u"m_mailPDF")->trigger();
    EXPECT_EQ(fakeModuleLog(u"DefaultAction"),
              (std::vector<std::u16string>{u"DefaultAction 1", u"DefaultAction 2"}));
    EXPECT_EQ(dialogs, 0);
    EXPECT_TRUE(ui.fileRequests.empty());
}

// The question before a print names every error once: an annex's errors under its return, and
// no second notice of the annex that would repeat them.
TEST_F(FramePrint, ThePrintQuestionNamesTheErrorsOfAnAnnexOnce) {
    SetPrintModuleFolder(fakePrintModuleDir());
    std::ifstream in(std::string(frameTestFormsDir()) + "/text/PITO_22.dig", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    TFormulData* annex = frame.CreateNewFormul(false);
    annex->SetAliasSymbol(u"PITO_Z1");
    annex->LoadProject(splitLines(cp1250ToUtf16(ss.str())), formdoc::fft_DIG, 1);
    annex->AddMainData(doc_);
    frame.UpdateStatus(true);
    ASSERT_EQ(frame.FormulData(), doc_);
    doc_->GetField_(u"11", u"")->SetError(formdoc::fe_TextNotValid);
    annex->GetField_(u"12", u"")->SetError(formdoc::fe_TextNotValid);
    RecordingUiServices ui;
    ui.answers = {true}; // back to the errors
    EXPECT_EQ(frame.OpenFormZOQPrint(false, true, 0), 0);
    ASSERT_EQ(ui.entries.size(), 1u);
    const std::u16string& text = ui.entries[0].text;
    const auto count = [&](std::u16string_view what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::u16string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count(u"poz. 11:"), 1u) << utf16ToUtf8(text);
    // Under the return, named by the annex's caption.
    EXPECT_EQ(count(u"pierwszy, poz. 12:"), 1u) << utf16ToUtf8(text);
    EXPECT_EQ(count(u"poz. 12:"), 1u) << utf16ToUtf8(text);
    EXPECT_EQ(count(u"wykryto błędy"), 1u) << utf16ToUtf8(text);
}

} // namespace
} // namespace vimo::docwindow
