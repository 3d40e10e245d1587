// The print window object's form: caption from the print title, the show modes, the stored
// placement "PrintWindow", the default action, the selected form, a direct print, and the
// new window after a closed one.
#include "base/formats/tests/TempFolder.h"
#include "base/program/UiServices.h"
#include "base/text/HexText.h"
#include "desktop/printlayout/dialog/PrintSettingsTransfer.h"
#include "desktop/printlayout/dialog/window/PrintForm.h"
#include "desktop/printlayout/dialog/window/PrinterFrame.h"
#include "desktop/printlayout/module/FormZOQMainInterface.h"
#include "desktop/printlayout/module/FormZOQModule.h"
#include "desktop/printlayout/module/ModuleCalls.h"
#include "platform/Bstr.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

#include <filesystem>
#include <map>

namespace vimo::formzoq {
namespace {

// Qt allows one application object in a process, and other tests or the module itself may have
// made it, so a running one is looked for first.
QApplication& modesApp() {
    // One toolkit application for every test of the program.
    if (auto* running = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *running;
    static int argc = 1;
    static char name[] = "printlayout_module_tests";
    static char* argv[] = {name, nullptr};
    // Kept to the end of the process: the toolkit's own exit handlers outlive any static.
    static QApplication* a = new QApplication(argc, argv);
    return *a;
}

// The host: keeps what is saved, per ID and type, and counts its events.
class Host final : public IMainEvents_v1_1 {
public:
    HRESULT QueryInterface(const TGUID&, void** obj) override {
        *obj = nullptr;
        return E_NOINTERFACE;
    }
    int32_t _AddRef() override { return ++refs; }
    int32_t _Release() override { return --refs; }
    // An ID and type never saved give an empty text with the same return value, so the window sees
    // no stored data and not a failure.
    int16_t LoadData(const TOleVariant* id, int32_t type, TOleVariant* data) override {
        auto it = texts.find({VariantAsText(id), type});
        SetVariantText(*data, it == texts.end() ? std::u16string() : it->second);
        return 0;
    }
    int16_t SaveData(const TOleVariant* id, int32_t type, const TOleVariant* data) override {
        // Saving again under the same ID and type replaces the earlier text.
        texts[{VariantAsText(id), type}] = VariantAsText(data);
        return 0;
    }
    HRESULT DeleteData(const TOleVariant* id, int32_t type) override {
        texts.erase({VariantAsText(id), type});
        return S_OK;
    }
    HRESULT RegisterFormDefinition(IMain_ver1_1*, const TOleVariant*) override { return S_OK; }
    // The answer is left as the caller preset it; this host counts the question and does not
    // decide.
    HRESULT OnPrintWindowCloseQuery(IPrintWindow_ver1_0*, int16_t*) override {
        ++closeQueries;
        return S_OK;
    }
    HRESULT OnPrintWindowDestroy(IPrintWindow_ver1_0*) override {
        ++destroyed;
        return S_OK;
    }
    std::map<std::pair<std::u16string, int32_t>, std::u16string> texts;
    int32_t refs = 0, closeQueries = 0, destroyed = 0;
};

zerf2::TPrintForm* shownForm() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = dynamic_cast<zerf2::TPrintForm*>(w); p && p->isVisible())
            return p;
    return nullptr;
}

// The variant owns its text, so each caller clears it with OleVariantClear after the call it was
// made for.
TOleVariant text(const std::u16string& value) {
    TOleVariant v;
    SetVariantText(v, value);
    return v;
}

// Two forms on pages of 21000 by 29700, which is A4 in 0.01 mm. PIT37 has one field, f1, tied to
// the element with ID 101; PITO has a bare page, enough to be listed and selected.
const char16_t kDefinitions[] =
    u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><root>"
    u"<FDEF SYMBOL=\"PIT37\" VERSION=\"1\"><GRAPHICS><PAGEDEF ID=\"1\"><R>0,0,21000,29700</R>"
    u"<LL ID=\"101\"><R>1000,1000,9000,2000</R></LL></PAGEDEF><FIELDSDEF><SF ID=\"1\" S=\"f1\">"
    u"<GID>101</GID></SF></FIELDSDEF></GRAPHICS></FDEF>"
    u"<FDEF SYMBOL=\"PITO\" VERSION=\"1\"><GRAPHICS><PAGEDEF ID=\"1\"><R>0,0,21000,29700</R>"
    u"</PAGEDEF></GRAPHICS></FDEF></root>";

class PrintWindowModes : public ::testing::Test {
protected:
    void SetUp() override {
        modesApp();
        ASSERT_EQ(MainInterface_ver1_2(&host, main.put()), S_OK);
        TOleVariant data = text(kDefinitions);
        // The definitions go in before the set is made, so that forms can then be asked for by
        // symbol.
        main->RegisterFormsDefinitionsFromData(&data);
        OleVariantClear(data);
        set = ComPtr<ISetForms_ver1_2>::attach(main->NewSetForms_ver1_2());
        ASSERT_TRUE(set);
        window = ComPtr<IPrintWindow_ver1_3>::attach(set->NewPrintWindow_ver1_3());
        ASSERT_TRUE(window);
    }
    // The order matters. An open form keeps its window object alive, so it is closed first, and
    // processEvents lets the closed form be deleted. The pointers then go from window to set to
    // main, and the host's count must end at 0.
    void TearDown() override {
        if (zerf2::TPrintForm* form = shownForm())
            form->reject();
        QCoreApplication::processEvents();
        window = nullptr;
        set = nullptr;
        main = nullptr;
        EXPECT_EQ(host.refs, 0);
    }
    ComPtr<IForm_ver1_1> addForm(const std::u16string& symbol) {
        TOleVariant s = text(symbol);
        auto form = ComPtr<IForm_ver1_1>::attach(set->NewForm(&s));
        OleVariantClear(s);
        return form;
    }

    RecordingUiServices ui;
    // Declared before the pointers: members are destroyed in reverse order, so the host outlives
    // the objects that call it even when SetUp stops halfway.
    Host host;
    ComPtr<IMain_ver1_2> main;
    ComPtr<ISetForms_ver1_2> set;
    ComPtr<IPrintWindow_ver1_3> window;
};

TEST_F(PrintWindowModes, TheCaptionCarriesThePrintTitle) {
    TOleVariant title = text(u"PIT-37");
    ASSERT_EQ(window->Set_PrintTitle(&title), S_OK);
    OleVariantClear(title);
    // Asking for the handle makes the form before Show, so this also covers a title set before
    // there was a form to carry it.
    ASSERT_NE(window->WindowHandle(), 0u);
    ASSERT_EQ(window->Show(), S_OK);
    zerf2::TPrintForm* form = shownForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(),
              QStringLiteral("Drukowanie, tworzenie PDF, wysyłanie e-mail: PIT-37"));
    title = text(u"PIT-36");
    // A title set while the form is open reaches both the caption and the printer frame.
    window->Set_PrintTitle(&title);
    OleVariantClear(title);
    EXPECT_EQ(form->windowTitle(),
              QStringLiteral("Drukowanie, tworzenie PDF, wysyłanie e-mail: PIT-36"));
    EXPECT_EQ(form->PrinterFrame->PrintTitle, u"PIT-36");
}

TEST_F(PrintWindowModes, EmbeddedModeWithoutAParentShowsAnOrdinaryWindow) {
    // Mode 2 needs a parent window handle. None was set, so the mode reads back as 0 and the
    // window keeps its ordinary frame.
    ASSERT_EQ(window->Set_ShowMode(2), S_OK);
    int32_t mode = -1;
    ASSERT_EQ(window->Get_ShowMode(&mode), S_OK);
    EXPECT_EQ(mode, 0);
    ASSERT_EQ(window->Show(), S_OK);
    zerf2::TPrintForm* form = shownForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isWindow());
    EXPECT_FALSE(form->windowFlags() & Qt::FramelessWindowHint);
    // Its placement is stored on accepting the settings.
    form->PrinterFrame->ApplySettings();
    EXPECT_TRUE(host.texts.count({u"PrintWindow", zerf2::dtt_WindowParam}));
}

TEST_F(PrintWindowModes, AStoredMaximisedPlacementOpensTheWindowMaximised) {
    // The placement is stored as the hex digits of its UTF-8 text. Those digits are ASCII, so
    // widening them one by one to UTF-16 is enough. The record goes in before Show, and its
    // state=2 becomes State 2 and a maximised form.
    const std::string record = StrToUTF8Hex(u"left=5,top=6,width=700,height=600,state=2");
    host.texts[{u"PrintWindow", zerf2::dtt_WindowParam}] =
        std::u16string(record.begin(), record.end());
    ASSERT_EQ(window->Show(), S_OK);
    zerf2::TPrintForm* form = shownForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isMaximized());
    EXPECT_EQ(zerf2::PrintFormSettings().PrintFormPlacement.State, 2);
}

TEST_F(PrintWindowModes, AFormMadeForItsHandleFirstUsesNoStoredPlacementOrSelection) {
    // These settings are shared by the whole program, and the test above leaves State 2 in them;
    // without the reset the form could open maximised for that reason alone.
    zerf2::PrintFormSettings().PrintFormPlacement = {}; // as the program starts
    const std::string record = StrToUTF8Hex(u"left=5,top=6,width=700,height=600,state=2");
    host.texts[{u"PrintWindow", zerf2::dtt_WindowParam}] =
        std::u16string(record.begin(), record.end());
    ComPtr<IForm_ver1_1> pito = addForm(u"PITO");
    addForm(u"PIT37");
    ASSERT_EQ(window->Set_Selectedform(pito.get()), S_OK);
    // This call makes the form. Without it, Show would make the form and use both the stored
    // record and the pending selection, as other tests here show; made this way, the form uses
    // neither.
    ASSERT_NE(window->WindowHandle(), 0u);
    ASSERT_EQ(window->Show(), S_OK);
    zerf2::TPrintForm* form = shownForm();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isMaximized());
    ComPtr<IForm_ver1_1> read;
    ASSERT_EQ(window->Get_Selectedform(read.put()), S_OK);
    EXPECT_FALSE(read); // the pending selection was not applied: all forms shown
}

TEST_F(PrintWindowModes, EmbeddedModeMakesABorderlessWindowAtTheHostsCorner) {
    QWidget parent;
    parent.resize(900, 700);
    parent.show();
    // The parent is a real widget, so its window ID is a handle the form can be placed in.
    ASSERT_EQ(window->Set_ParentWindowHandle(static_cast<uint64_t>(parent.winId())), S_OK);
    ASSERT_EQ(window->Set_ShowMode(2), S_OK);
    ASSERT_EQ(window->Show(), S_OK);
    zerf2::TPrintForm* form = nullptr;
    // Unlike shownForm, this search does not ask whether the form is visible, so the test does not
    // hang on how the platform reports a window inside another.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = dynamic_cast<zerf2::TPrintForm*>(w))
            form = p;
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(form->pos(), QPoint(0, 0));
    form->PrinterFrame->ApplySettings();
    EXPECT_FALSE(host.texts.count({u"PrintWindow", zerf2::dtt_WindowParam}));
    // Closed here and not left to TearDown, because the parent widget ends with this test body,
    // before TearDown runs.
    form->close();
    QCoreApplication::processEvents();
}

TEST_F(PrintWindowModes, AWindowInAnotherWindowNeverStoresItsPlacement) {
    // With a parent handle set, mode 3 is kept as given, where mode 2 without one fell back to 0.
    ASSERT_EQ(window->Set_ParentWindowHandle(77), S_OK);
    ASSERT_EQ(window->Set_ShowMode(3), S_OK);
    int32_t mode = 0;
    ASSERT_EQ(window->Get_ShowMode(&mode), S_OK);
    EXPECT_EQ(mode, 3);
    ASSERT_EQ(window->Show(), S_OK);
    zerf2::TPrintForm* form = shownForm();
    ASSERT_NE(form, nullptr);
    form->PrinterFrame->ApplySettings();
    EXPECT_FALSE(host.texts.count({u"PrintWindow", zerf2::dtt_WindowParam}));
    // The profile list was saved by the same call, so the missing placement is a choice of the
    // window and not a save that never happened.
    EXPECT_TRUE(host.texts.count({u"ProfileList", zerf2::dtt_PrinterProfile}));
}

TEST_F(PrintWindowModes, AnUnknownDefaultActionIsKeptButLeavesTheFrameAlone) {
    // Action 1 reaches the frame as dpa_CreatePDF, although it was set before the form existed.
    ASSERT_EQ(window->Set_DefaultAction(1), S_OK);
    ASSERT_NE(window->WindowHandle(), 0u);
    ASSERT_EQ(window->Show(), S_OK);
    zerf2::TPrintForm* form = shownForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->PrinterFrame->DefaultPrintAction(), zerf2::dpa_CreatePDF);
    // The number 7 matches no action of the frame. The window object stores it and gives it back,
    // while the frame stays on the action it had.
    ASSERT_EQ(window->Set_DefaultAction(7), S_OK);
    int32_t action = 0;
    ASSERT_EQ(window->Get_DefaultAction(&action), S_OK);
    EXPECT_EQ(action, 7);
    EXPECT_EQ(form->PrinterFrame->DefaultPrintAction(), zerf2::dpa_CreatePDF);
}

TEST_F(PrintWindowModes, TheSelectedFormWaitsForTheWindowAndIsReadFromIt) {
    ComPtr<IForm_ver1_1> pit37 = addForm(u"PIT37");
    ComPtr<IForm_ver1_1> pito = addForm(u"PITO");
    ASSERT_TRUE(pit37 && pito);
    ASSERT_EQ(window->Set_Selectedform(pito.get()), S_OK);
    ComPtr<IForm_ver1_1> read;
    ASSERT_EQ(window->Get_Selectedform(read.put()), S_OK);
    EXPECT_FALSE(read); // no window yet
    // Here Show itself makes the form, so the selection set earlier is applied and can be read
    // back.
    ASSERT_EQ(window->Show(), S_OK);
    ASSERT_EQ(window->Get_Selectedform(read.put()), S_OK);
    EXPECT_EQ(read.get(), pito.get());
    // Null takes the selection away; with the form open, this and the next choice take effect at
    // once.
    ASSERT_EQ(window->Set_Selectedform(nullptr), S_OK);
    ASSERT_EQ(window->Get_Selectedform(read.put()), S_OK);
    EXPECT_FALSE(read); // all forms shown
    ASSERT_EQ(window->Set_Selectedform(pit37.get()), S_OK);
    ASSERT_EQ(window->Get_Selectedform(read.put()), S_OK);
    EXPECT_EQ(read.get(), pit37.get());
}

TEST(PrintWindowDirect, DirectPrintMakesThePDFWithoutShowingAndFreesTheForm) {
    modesApp();
    RecordingUiServices ui;
    Host host;
    const TempFolder tmp;
    const std::filesystem::path folder = tmp.path() / "pdf"; // made by the print
    {
        ComPtr<IMain_ver1_2> main;
        ASSERT_EQ(MainInterface_ver1_2(&host, main.put()), S_OK);
        TOleVariant data = text(kDefinitions);
        main->RegisterFormsDefinitionsFromData(&data);
        OleVariantClear(data);
        auto set = ComPtr<ISetForms_ver1_2>::attach(main->NewSetForms_ver1_2());
        TOleVariant symbol = text(u"PIT37");
        auto form = ComPtr<IForm_ver1_1>::attach(set->NewForm(&symbol));
        OleVariantClear(symbol);
        ASSERT_TRUE(form);
        auto window = ComPtr<IPrintWindow_ver1_3>::attach(set->NewPrintWindow_ver1_3());
        ASSERT_TRUE(window);
        window->Set_DefaultAction(1);
        // The caller owns this string and frees it right after the call that sets the folder.
        BSTR dir = allocBstr(folder.u16string());
        window->Set_PDFDir(dir);
        SysFreeString(dir);
        window->Set_ParentWindowHandle(1);
        // In mode 4 Show does the print itself and no form is visible afterwards. With action 1
        // the result is a PDF in the folder set above.
        window->Set_ShowMode(4);
        ASSERT_EQ(window->Show(), S_OK);
        EXPECT_EQ(shownForm(), nullptr);
        // Preset to -1, the value of VARIANT_TRUE, so that VARIANT_FALSE must have been written by
        // the getter.
        int16_t cancelled = -1;
        ASSERT_EQ(window->Get_IsCancel(&cancelled), S_OK);
        EXPECT_EQ(cancelled, VARIANT_FALSE);
        // Nothing was recorded by the UI services, so the print ran without putting anything
        // before the user.
        EXPECT_TRUE(ui.entries.empty());
    }
    int files = 0;
    // The iterator throws when the folder does not exist, so the test also fails if the print did
    // not make it. The extension is compared with its case, so ".pdf" would not count.
    for (const auto& e : std::filesystem::directory_iterator(folder))
        files += e.path().extension() == ".PDF";
    EXPECT_EQ(files, 1);
    // A form left behind by the print would still hold references and keep this above 0.
    EXPECT_EQ(host.refs, 0);
}

TEST(PrintWindowFirstVersion, AClosedWindowTellsNothingAndTheNextShowMakesANewOne) {
    modesApp();
    Host host;
    {
        ComPtr<IMain_ver1_0> main;
        ASSERT_EQ(MainInterface_ver1_0(&host, main.put()), S_OK);
        auto set = ComPtr<ISetForms_ver1_0>::attach(main->NewSetForms());
        auto window = ComPtr<IPrintWindow_ver1_0>::attach(set->NewPrintWindow());
        ASSERT_EQ(window->Show(VARIANT_FALSE), S_OK);
        // QPointer turns null when its object is deleted, so the check after processEvents proves
        // that the form is gone and not merely hidden.
        QPointer<zerf2::TPrintForm> first = shownForm();
        ASSERT_TRUE(first);
        first->reject();
        QCoreApplication::processEvents();
        EXPECT_FALSE(first);
        EXPECT_EQ(host.closeQueries, 0);
        EXPECT_EQ(host.destroyed, 0);
        // The same window object is shown again; as its first form was deleted, this must make
        // another.
        ASSERT_EQ(window->Show(VARIANT_FALSE), S_OK);
        QPointer<zerf2::TPrintForm> second = shownForm();
        ASSERT_TRUE(second);
        second->reject();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(host.refs, 0);
}

} // namespace
} // namespace vimo::formzoq
