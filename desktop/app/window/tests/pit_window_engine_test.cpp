// The tax-return window with the engine bound and the form modules registered, as at start-up:
// a set built by the new-set command binds its documents to the window's set calculator, an
// amount typed into the PIT-37 recalculates the set, and fields with subfields open their
// panels.

#include "base/formats/W7QFile.h"
#include "base/formats/tests/TempFolder.h"
#include "base/program/CommandLine.h"
#include "base/program/UiServices.h"
#include "base/resources/ResourceMan.h"
#include "base/setdocs/DataTextReader.h"
#include "base/settings/ApliParams.h"
#include "desktop/app/FormWindow.h"
#include "desktop/app/SetFiles.h"
#include "desktop/app/StartUp.h"
#include "desktop/app/window/PITWindow.h"
#include "desktop/app/window/PITWindowSets.h"
#include "desktop/app/window/SavedReturnDialog.h"
#include "desktop/app/window/tests/EngineWindowFixture.h"
#include "desktop/app/window/tests/MenuClicks.h"
#include "desktop/app/window/tests/SavedSampleSet.h"
#include "desktop/app/window/tests/WindowDriving.h"
#include "desktop/calc/calculators/FormulCalc.h"
#include "desktop/calc/calculators/PITUnitManager.h"
#include "desktop/calc/engine/EngineBinding.h"
#include "desktop/calc/engine/PolaFormulVimoCalc.h"
#include "desktop/calc/modules/FormModules.h"
#include "desktop/calc/modules/pito_22.h"
#include "desktop/docwindow/data/FormulWindowData.h"
#include "desktop/docwindow/data/PlainDocuments.h"
#include "desktop/docwindow/edit/FormulEditManager.h"
#include "desktop/docwindow/export/ClipboardText.h"
#include "desktop/docwindow/fmxpanel/FormulFieldFromFMXFrame.h"
#include "desktop/docwindow/fmxpanel/childrelief/ChildReliefFrame.h"
#include "desktop/docwindow/frame/tests/FrameTestSupport.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/formdoc/model/FormulField.h"
#include "desktop/widgets/TickTimer.h"
#include "platform/Bstr.h"
#include "platform/TextCodec.h"
#include "platform/TextLines.h"
#include "resources/compiled/FormResources.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

using namespace vimo;
using namespace vimo::app;

namespace {

class PITWindowEngine : public vimo::app::test::EngineWindowTest {
protected:
    static void key(QWidget* w, int k, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
        QApplication::sendEvent(w, &release);
    }

    // The sample with its costs typed straight into position 38 and no sub-field behind it,
    // saved as a data file and opened as a person opens one.
    void openSampleWithDirectCosts() {
        formdoc::TStrings text = vimo::app::test::SampleDataText();
        for (std::u16string& line : text)
            if (line == u"1038=1335.00")
                line = u"38=1335.00";
        TempFolder files;
        const std::u16string file = utf8ToUtf16((files.path() / "direct.VIMO2016NG").string());
        ASSERT_GT(vimo::app::test::SaveDataTextAs(text, file), 0);
        window->LoadFormul(file);
    }

    // A new amount typed over the one shown in a field, then Enter, and its undo step
    // recorded.
    void typeAmountInto(const char16_t* symbol, const QString& typed) {
        typeWithoutStep(symbol, typed);
        ticks.Advance(300);
    }

    // The same while the undo step of the change still waits for its timer.
    void typeWithoutStep(const char16_t* symbol, const QString& typed) {
        docwindow::TFormulEditManager* editor = window->FormulWindowFrame->FormulEditManager();
        editor->EditToField(symbol, u"", false);
        QWidget* memo = editor->Editor()->Control();
        ASSERT_NE(memo, nullptr);
        QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
        QApplication::sendEvent(memo, &selectAll);
        for (QChar c : typed)
            key(memo, 0, QString(c));
        key(memo, Qt::Key_Return);
        QApplication::processEvents();
    }

    // The saved set of five documents opened and settled, with nothing to save.
    void openSavedSet(const TempFolder& files);

    // "&Plik" > "&Otwórz zapisane zeznanie", "Dowolny plik" in the catalogue's window, the file
    // in the file dialog, as a person chooses them.
    void openAnyFile(const std::filesystem::path& file) {
        window->Files.DocumentsFolder = utf8ToUtf16(folder.path().string());
        ui.fileAnswers.push_back({utf8ToUtf16(file.string())});
        // The catalogue's window may first rebuild its list: the click waits for its own loop.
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
        ASSERT_TRUE(vimo::app::test::ChooseMenuItem(*window->FormulWindowFrame->MainMenu1, "m_File",
                                                    "menu_Open"));
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::vector<std::u16string> messages() const {
        std::vector<std::u16string> out;
        for (const auto& e : ui.entries)
            if (e.kind == RecordingUiServices::Kind::Message)
                out.push_back(e.text);
        return out;
    }
};

} // namespace

TEST_F(PITWindowEngine, ATypedAmountRecalculatesTheSetTheWindowHolds) {
    NewSetWizardRunner() = [](TForm_PITWindow*, TDocumentList& documents, bool,
                              TSettlementFlags& flags, formdoc::TStrings&) {
        documents.Add(u"PIT37_23", u"PIT37_23", TIntegers{});
        flags.Podatnika = true;
        return true;
    };
    ASSERT_TRUE(window->NewFunction());
    QApplication::processEvents();
    // The frame's refresh shows the new document.
    ticks.Advance(10);
    docwindow::TFrame_FormulWindow& frame = *window->FormulWindowFrame;
    formdoc::TFormulData* pit37 = frame.FormulDataList.DataByAlias(u"PIT37_23");
    ASSERT_NE(pit37, nullptr);
    calc::TCustomFormulCalc* fc = frame.CalcManager().FormulCalcByData(pit37);
    ASSERT_NE(fc, nullptr);
    EXPECT_TRUE(fc->IsEngineBacked());
    // The module built the document's sub-field tables.
    EXPECT_TRUE(pit37->PodpolaUtworzone);
    ASSERT_NE(window->ZestawVimoCalc(), nullptr);
    EXPECT_NE(window->ZestawVimoCalc()->zestaw, nullptr);
    EXPECT_EQ(window->ZestawVimoCalc()->RR(), dti::rrPodatnika);

    docwindow::TFormulEditManager* editor = frame.FormulEditManager();
    ASSERT_NE(editor, nullptr);
    editor->EditToField(u"37", u"", false);
    ASSERT_TRUE(editor->IsEdit());
    QWidget* memo = editor->Editor()->Control();
    ASSERT_NE(memo, nullptr);
    int calculations = 0;
    window->SetOnAfterCalc([&](TForm_PITWindow* sender) {
        EXPECT_EQ(sender, window.data());
        ++calculations;
    });
    for (QChar c : QStringLiteral("60000"))
        key(memo, 0, QString(c));
    key(memo, Qt::Key_Tab);
    EXPECT_GT(calculations, 0);
    window->SetOnAfterCalc(nullptr);
    EXPECT_FALSE(frame.OnAfterCalc);
    EXPECT_EQ(pit37->GetField_(u"37", u"")->AsCurrency(), 600000000);
    // The income is the engine's: revenue less costs.
    EXPECT_EQ(pit37->GetField_(u"39", u"")->AsCurrency(), 600000000);
    EXPECT_TRUE(ui.entries.empty());

    // A new set is proposed the name of its return and its taxpayer.
    pit37->SetFieldValue(u"12", u"", formdoc::TextVar(u"Jan"));
    pit37->SetFieldValue(u"11", u"", formdoc::TextVar(u"Kowalski"));
    const std::u16string proposal = window->MakeFileNameFromSet();
    EXPECT_EQ(proposal, pit37->GetShortCaption(true) + u", Jan Kowalski");
}

// The sample set opened with all checks on shows no false alarm, and confirming an amount on
// screen keeps the costs and contributions the person sees: the refund stays a refund.
TEST_F(PITWindowEngine, TheSampleKeepsItsCostsAndContributionsWhenAnAmountIsConfirmed) {
    docwindow::TFrame_FormulWindow& frame = *window->FormulWindowFrame;
    frame.SetCalcAllErrors(true);
    window->LoadFormul(vimo::app::test::SampleSetFile());
    QApplication::processEvents();
    ticks.Advance(10);
    formdoc::TFormulData* pit37 = frame.FormulDataList.DataByAlias(u"PIT37_23");
    ASSERT_NE(pit37, nullptr);
    auto amount = [&](const char16_t* symbol) {
        return pit37->GetField_(symbol, u"")->AsCurrency();
    };
    // The costs and contributions the person sees, whatever the revenue or the advance.
    const struct {
        const char16_t* symbol;
        int64_t value;
    } kept[] = {{u"38", 13350000}, {u"99", 82260000}, {u"116", 40000000}};
    EXPECT_EQ(vimo::app::test::AllMessagesOf(*pit37).find(u16("niezgodna z obliczoną")),
              std::u16string::npos)
        << utf16ToUtf8(vimo::app::test::AllMessagesOf(*pit37));

    docwindow::TFormulEditManager* editor = frame.FormulEditManager();
    ASSERT_NE(editor, nullptr);
    const struct {
        const char16_t* symbol;
        const char* typed;
    } confirmed[] = {{u"37", "70000"}, {u"37", "60000"}, {u"41", "5000"}, {u"41", "6000"}};
    for (const auto& [symbol, typed] : confirmed) {
        editor->EditToField(symbol, u"", false);
        ASSERT_TRUE(editor->IsEdit());
        QWidget* memo = editor->Editor()->Control();
        ASSERT_NE(memo, nullptr);
        // A new amount typed over the shown one, then Enter.
        QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
        QApplication::sendEvent(memo, &selectAll);
        for (QChar c : QString::fromLatin1(typed))
            key(memo, 0, QString(c));
        key(memo, Qt::Key_Return);
        QApplication::processEvents();
        ticks.Advance(10);
        for (const auto& k : kept)
            EXPECT_EQ(amount(k.symbol), k.value)
                << utf16ToUtf8(k.symbol) << " after " << utf16ToUtf8(symbol);
    }
    // Back at the sample's own amounts: its refund.
    EXPECT_EQ(amount(u"39"), 586650000);
    EXPECT_EQ(amount(u"129"), 14770000);
    EXPECT_EQ(vimo::app::test::AllMessagesOf(*pit37).find(u16("niezgodna z obliczoną")),
              std::u16string::npos)
        << utf16ToUtf8(vimo::app::test::AllMessagesOf(*pit37));
}

// The editor panels installed as at start-up: PIT/O field 41 opens the child-relief frame
// filled from its shipped layout, and a child's relief amount its own sub-field panel.
TEST_F(PITWindowEngine, ThePITOChildReliefFieldsOpenTheirPanelsInTheDocumentWindow) {
    widgets::InstallFMXEditFrames();
    calc::modules::InstallChildReliefFrame();
    struct Uninstall {
        ~Uninstall() {
            calc::SetEditFrameFactory({});
            calc::modules::SetChildReliefFrameFactory({});
        }
    } uninstall;
    NewSetWizardRunner() = [](TForm_PITWindow*, TDocumentList& documents, bool,
                              TSettlementFlags& flags, formdoc::TStrings&) {
        documents.Add(u"PIT37_23", u"PIT37_23", TIntegers{});
        documents.Add(u"PITO_Z1", u"PITO_22", {0});
        flags.Podatnika = true;
        return true;
    };
    ASSERT_TRUE(window->NewFunction());
    QApplication::processEvents();
    ticks.Advance(10);
    docwindow::TFrame_FormulWindow& frame = *window->FormulWindowFrame;
    formdoc::TFormulData* pito = frame.FormulDataList.DataByAlias(u"PITO_Z1");
    ASSERT_NE(pito, nullptr);
    for (int32_t tab = 0; tab < frame.TabCount() && frame.FormulData() != pito; ++tab)
        frame.SelectTab(tab);
    ASSERT_EQ(frame.FormulData(), pito);
    docwindow::TFormulEditManager* editor = frame.FormulEditManager();
    ASSERT_NE(editor, nullptr);

    const auto labels = [](QWidget* panel) {
        QStringList texts;
        for (QLabel* l : panel->findChildren<QLabel*>())
            texts << l->text();
        return texts;
    };
    editor->EditToField(u"41", u"", false);
    ASSERT_TRUE(editor->IsEdit());
    auto* relief = dynamic_cast<calc::modules::TFrame_UlgaNaDzieci*>(editor->Editor()->Control());
    ASSERT_NE(relief, nullptr);
    EXPECT_EQ(relief->l_Caption->text(), QStringLiteral("Podpola do poz. 41"));
    EXPECT_TRUE(labels(relief).contains(QStringLiteral("Ulga na dzieci - podatnik")));
    EXPECT_TRUE(labels(relief).contains(
        QString::fromUtf8("Dochód, od którego zależy ulga na jedno dziecko (poz. 41c)")));
    // Every control of the layout is bound to a subfield of the document.
    int bound = 0;
    for (QWidget* w : relief->Panel3->findChildren<QWidget*>())
        if (w->objectName().startsWith(QStringLiteral("S_"))) {
            ++bound;
            EXPECT_NE(relief->GetSubField(w), nullptr) << w->objectName().toStdString();
        }
    EXPECT_EQ(bound, 8);
    EXPECT_TRUE(ui.entries.empty());
    ASSERT_TRUE(editor->StopEdit());

    editor->EditToField(u"159", u"", false);
    ASSERT_TRUE(editor->IsEdit());
    auto* amount = dynamic_cast<widgets::TFrame_FormulFieldFormFMX*>(editor->Editor()->Control());
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(dynamic_cast<calc::modules::TFrame_UlgaNaDzieci*>(amount), nullptr);
    EXPECT_TRUE(labels(amount).contains(QStringLiteral("Kwota odliczenia - podatnik")));
    ASSERT_TRUE(editor->StopEdit());
    EXPECT_TRUE(ui.entries.empty());
}

// The costs of the sample's position 38 and the child-relief refund of 132 open the sub-field
// panel: every row and choice reads as the form puts it, none as the name of the engine's class
// behind it.
TEST_F(PITWindowEngine, TheSubFieldPanelsOfTheSampleShowReadableCaptions) {
    widgets::InstallFMXEditFrames();
    struct Uninstall {
        ~Uninstall() { calc::SetEditFrameFactory({}); }
    } uninstall;
    docwindow::TFrame_FormulWindow& frame = *window->FormulWindowFrame;
    window->LoadFormul(vimo::app::test::SampleSetFile());
    QApplication::processEvents();
    ticks.Advance(10);
    formdoc::TFormulData* pit37 = frame.FormulDataList.DataByAlias(u"PIT37_23");
    ASSERT_NE(pit37, nullptr);
    for (int32_t tab = 0; tab < frame.TabCount() && frame.FormulData() != pit37; ++tab)
        frame.SelectTab(tab);
    ASSERT_EQ(frame.FormulData(), pit37);
    docwindow::TFormulEditManager* editor = frame.FormulEditManager();
    ASSERT_NE(editor, nullptr);

    const struct {
        const char16_t* symbol;
        std::vector<const char*> wanted;
    } panels[] = {
        {u"38",
         {"Liczba stosunków pracy, z których uzyskano przychody (poz. 38b)",
          "Dojazd do zakładu pracy z innej miejscowości (poz. 38c)",
          "Dodatek za rozłąkę wypłacany przez zakład pracy (poz. 38d)", "Z jednego stosunku pracy",
          "Dojazd z innej miejscowości"}},
        {u"132",
         {"Sposób ustalenia kwoty zwrotu z tytułu ulgi na dzieci (poz. 132a)", "oblicza program",
          "wpisuję samodzielnie"}},
        // The engine's question names its own position, shown by the number.
        {u"130",
         {"Czy program ma obliczyć wartości w podpolach poz. 130 (na podstawie utworzonych "
          "formularzy w tym rozliczeniu)? (poz. 130a)"}},
    };
    // A caption made from a class name (the subfield marker, or words run together) or holding
    // an engine placeholder of a position.
    const QRegularExpression className(
        QStringLiteral("^pp |\\bpp |SP[A-Z][a-z]|[a-z]SP[A-Z]|\\bkw dodatk\\b|poz_"));
    for (const auto& [symbol, wanted] : panels) {
        SCOPED_TRACE(utf16ToUtf8(symbol));
        editor->EditToField(symbol, u"", false);
        ASSERT_TRUE(editor->IsEdit());
        auto* panel =
            dynamic_cast<widgets::TFrame_FormulFieldFormFMX*>(editor->Editor()->Control());
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->l_Caption->text(),
                  QStringLiteral("Podpola do poz. ") + QString::fromUtf16(symbol));
        QStringList texts;
        for (QLabel* l : panel->findChildren<QLabel*>())
            texts << l->text();
        for (QAbstractButton* b : panel->findChildren<QAbstractButton*>())
            texts << b->text();
        for (const char* text : wanted) {
            EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
        }
        for (const QString& t : texts) {
            EXPECT_FALSE(t.contains(className)) << t.toStdString();
        }
        ASSERT_TRUE(editor->StopEdit());
    }
    EXPECT_TRUE(ui.entries.empty());
}

// A computed value that replaces one a person typed or loaded keeps the message of a value not
// equal to the computed one on its field, and undo brings the value back.
TEST_F(PITWindowEngine, AReplacedLoadedValueKeepsItsMessageAndUndoBringsItBack) {
    docwindow::TFrame_FormulWindow& frame = *window->FormulWindowFrame;
    frame.SetCalcAllErrors(true);
    openSampleWithDirectCosts();
    if (HasFatalFailure())
        return;
    QApplication::processEvents();
    ticks.Advance(10);
    formdoc::TFormulData* pit37 = frame.FormulDataList.DataByAlias(u"PIT37_23");
    ASSERT_NE(pit37, nullptr);
    formdoc::TFormulField* costs = pit37->GetField_(u"38", u"");
    ASSERT_EQ(costs->AsCurrency(), 13350000);
    frame.ClearUndo();

    docwindow::TFormulEditManager* editor = frame.FormulEditManager();
    editor->EditToField(u"37", u"", false);
    QWidget* memo = editor->Editor()->Control();
    ASSERT_NE(memo, nullptr);
    QKeyEvent selectAll(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier);
    QApplication::sendEvent(memo, &selectAll);
    for (QChar c : QStringLiteral("70000"))
        key(memo, 0, QString(c));
    key(memo, Qt::Key_Return);
    QApplication::processEvents();
    ticks.Advance(300);
    pit37 = frame.FormulDataList.DataByAlias(u"PIT37_23");
    costs = pit37->GetField_(u"38", u"");
    if (costs->AsCurrency() != 13350000) {
        const std::u16string said = vimo::app::test::FieldMessagesOf(*costs);
        EXPECT_NE(said.find(u16("W poz. 38 wartość jest niezgodna z obliczoną.")),
                  std::u16string::npos)
            << utf16ToUtf8(said);
    }
    for (int i = 0; i < 3 && pit37->GetField_(u"37", u"")->AsCurrency() != 600000000; ++i) {
        frame.Undo();
        QApplication::processEvents();
        ticks.Advance(300);
        pit37 = frame.FormulDataList.DataByAlias(u"PIT37_23");
    }
    EXPECT_EQ(pit37->GetField_(u"38", u"")->AsCurrency(), 13350000);
}

// The message on a replaced value tells the person once: it stays through the check that
// follows the replacement and leaves with the next calculation, where nothing is replaced.
TEST_F(PITWindowEngine, TheMessageOfAReplacedValueLeavesWithTheNextCalculation) {
    docwindow::TFrame_FormulWindow& frame = *window->FormulWindowFrame;
    frame.SetCalcAllErrors(true);
    openSampleWithDirectCosts();
    if (HasFatalFailure())
        return;
    QApplication::processEvents();
    ticks.Advance(10);
    const std::u16string notice = u16("W poz. 38 wartość jest niezgodna z obliczoną.");
    auto costsMessages = [&] {
        formdoc::TFormulData* pit37 = frame.FormulDataList.DataByAlias(u"PIT37_23");
        return vimo::app::test::FieldMessagesOf(*pit37->GetField_(u"38", u""));
    };
    auto costs = [&] {
        return frame.FormulDataList.DataByAlias(u"PIT37_23")->GetField_(u"38", u"")->AsCurrency();
    };
    ASSERT_EQ(costs(), 13350000);
    EXPECT_NE(costsMessages().find(notice), std::u16string::npos) << utf16ToUtf8(costsMessages());

    typeAmountInto(u"37", QStringLiteral("70000"));
    if (HasFatalFailure())
        return;
    const int64_t afterFirst = costs();
    if (afterFirst != 13350000) {
        EXPECT_NE(costsMessages().find(notice), std::u16string::npos)
            << utf16ToUtf8(costsMessages());
    }

    typeAmountInto(u"37", QStringLiteral("80000"));
    if (HasFatalFailure())
        return;
    if (afterFirst != 13350000 && costs() == afterFirst) {
        EXPECT_EQ(costsMessages().find(notice), std::u16string::npos)
            << utf16ToUtf8(costsMessages());
    }
}

// The sample's data text, opened in the window as the command line opens it, gives the return
// its costs and contributions from their sub-field lines written without a kind, as the batch
// road does: the refund of 1 477 and not an amount to pay.
TEST_F(PITWindowEngine, TheSampleDataTextOpenedInTheWindowKeepsItsSubFieldAmounts) {
    const formdoc::TStrings text = vimo::app::test::SampleDataText();
    ASSERT_TRUE(window->Data().LoadData(u"", false, &text, false, true, true, false));
    QApplication::processEvents();
    ticks.Advance(10);
    formdoc::TFormulData* pit37 =
        window->FormulWindowFrame->FormulDataList.DataByAlias(u"PIT37_23");
    ASSERT_NE(pit37, nullptr);
    const struct {
        const char16_t* symbol;
        int64_t value;
    } expected[] = {
        {u"38", 13350000}, {u"99", 82260000}, {u"116", 40000000}, {u"128", 0}, {u"129", 14770000}};
    for (const auto& e : expected)
        EXPECT_EQ(pit37->GetField_(e.symbol, u"")->AsCurrency(), e.value) << utf16ToUtf8(e.symbol);
}

// The sample opened in the window: the status line names the return by its form, the tax year
// from its "Rok" box and the taxpayer, and the document's caption says the same.
TEST_F(PITWindowEngine, TheSampleIsNamedByItsYearAndTaxpayer) {
    docwindow::TFrame_FormulWindow& frame = *window->FormulWindowFrame;
    window->LoadFormul(vimo::app::test::SampleSetFile());
    QApplication::processEvents();
    ticks.Advance(10);
    formdoc::TFormulData* pit37 = frame.FormulDataList.DataByAlias(u"PIT37_23");
    ASSERT_NE(pit37, nullptr);
    frame.GoFormulWindow(pit37);
    QApplication::processEvents();
    ticks.Advance(10);
    EXPECT_EQ(pit37->GetField_(u"5", u"")->ValueText(), u"2016");
    EXPECT_EQ(pit37->UserCaption.substr(0, 27), u"PIT-37 - 2016, KOWALSKI JAN")
        << utf16ToUtf8(pit37->UserCaption);
    EXPECT_TRUE(frame.StatusBar->currentMessage().startsWith("PIT-37 - 2016, KOWALSKI JAN"))
        << frame.StatusBar->currentMessage().toStdString();
}

namespace {

// Every value and message of the window's documents, to compare two states of one set.
std::u16string pitWindowEngineSnapshot(docwindow::TFrame_FormulWindow& frame) {
    std::u16string out;
    for (int32_t k = 0; k < frame.FormulDataList.Count(); ++k) {
        formdoc::TFormulData& d = *frame.FormulDataList.FormulData(k);
        out += u"[" + d.AliasSymbol() + u"]\n";
        for (int32_t i = 0; i < d.Err.Count(); ++i)
            out += d.Err.ErrorText(i) + u"\n";
        for (int32_t i = 0; i < d.FieldList.Count(); ++i) {
            formdoc::TFormulField& f = *d.FieldList.FormulField(i);
            out += f.Symbol() + u"=" + f.ValueText() + u"\n" + vimo::app::test::FieldMessagesOf(f);
        }
    }
    return out;
}

// The saved set of five documents in the folder; the file's name, empty when it could not be
// made.
std::u16string pitWindowEngineSavedSet(const TempFolder& files) {
    const std::u16string saved = utf8ToUtf16((files.path() / "Kowalski.VIMO2016NG").string());
    return vimo::app::test::SaveSampleWithThreeMorePITO(saved) > 0 ? saved : std::u16string();
}

void PITWindowEngine::openSavedSet(const TempFolder& files) {
    const std::u16string saved = pitWindowEngineSavedSet(files);
    ASSERT_FALSE(saved.empty());
    window->LoadFormul(saved);
    QApplication::processEvents();
    ticks.Advance(10);
    ASSERT_FALSE(window->FormulWindowFrame->Modified());
}

} // namespace

// Opening a saved set calculates it once: the engine's loading of the data ends with the set's
// one calculation, and the values and messages shown are those a check of its own would show.
TEST_F(PITWindowEngine, ASavedSetOpensWithOneCalculationAndTheFullCheckMessages) {
    TempFolder files;
    const std::u16string saved = pitWindowEngineSavedSet(files);
    ASSERT_FALSE(saved.empty());
    const std::u16string sample = vimo::app::test::SampleSetFile();

    docwindow::TFrame_FormulWindow& frame = *window->FormulWindowFrame;
    const struct {
        const std::u16string& file;
        int documents;
        bool allErrors;
    } cases[] = {{sample, 2, false}, {saved, 5, false}, {sample, 2, true}, {saved, 5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(utf16ToUtf8(c.file) + (c.allErrors ? " all errors" : " first errors"));
        frame.SetCalcAllErrors(c.allErrors);
        window->LoadFormul(c.file);
        QApplication::processEvents();
        ticks.Advance(10);
        ASSERT_EQ(frame.FormulDataList.Count(), c.documents);
        ASSERT_NE(window->ZestawVimoCalc(), nullptr);
        EXPECT_EQ(window->ZestawVimoCalc()->Calculations(), 1);
        const std::u16string opened = pitWindowEngineSnapshot(frame);
        // The check of its own, as the window made it before the first paint.
        frame.CalcManager().TestAll(frame.FormulData(), c.allErrors);
        EXPECT_EQ(utf16ToUtf8(pitWindowEngineSnapshot(frame)), utf16ToUtf8(opened));
    }
}

namespace {

// The engine items of a document's form (each item, then its sub-fields) still locked against
// calculation, by field symbol.
std::vector<std::string> pitWindowEngineLockedItems(docwindow::TFrame_FormulWindow& frame) {
    std::vector<std::string> locked;
    for (int32_t k = 0; k < frame.FormulDataList.Count(); ++k) {
        formdoc::TFormulData* d = frame.FormulDataList.FormulData(k);
        auto* calc =
            dynamic_cast<calc::TPolaFormulVimoCalc*>(frame.CalcManager().FormulCalcByData(d));
        ComPtr<dti::IDataTransferForm> form = calc ? calc->BoundForm() : nullptr;
        if (!form) {
            locked.push_back(utf16ToUtf8(d->AliasSymbol()) + " has no engine form");
            continue;
        }
        auto note = [&](dti::IDataTransferItem* item) {
            if (item->GetCalcLock())
                locked.push_back(utf16ToUtf8(d->AliasSymbol()) + " " +
                                 utf16ToUtf8(BstrHolder(item->GetSymbol()).str()));
        };
        for (int32_t i = 0; i < form->ItemCount(); ++i) {
            auto item = ComPtr<dti::IDataTransferItem>::attach(form->GetItem(i));
            if (!item)
                continue;
            note(item.get());
            for (int32_t j = 0; j < item->SubfieldCount(); ++j)
                if (auto sub = ComPtr<dti::IDataTransferItem>::attach(item->GetSubField(j)))
                    note(sub.get());
        }
    }
    return locked;
}

// The values of the window's documents alone, without their messages.
std::u16string pitWindowEngineValues(docwindow::TFrame_FormulWindow& frame) {
    std::u16string out;
    for (int32_t k = 0; k < frame.FormulDataList.Count(); ++k) {
        formdoc::TFormulData& d = *frame.FormulDataList.FormulData(k);
        for (int32_t i = 0; i < d.FieldList.Count(); ++i) {
            formdoc::TFormulField& f = *d.FieldList.FormulField(i);
            out += d.AliasSymbol() + u" " + f.LongSymbol() + u"=" + f.ValueText() + u"\n";
        }
    }
    return out;
}

} // namespace

// Reading a check's messages locks every engine item of the window against calculation: a check
// with the other error setting recalculates the set's messages but no value, and afterwards no
// item or sub-field is left locked, so the next amount typed is calculated through.
TEST_F(PITWindowEngine, ACheckWithTheOtherErrorSettingKeepsTheValuesAndLeavesNothingLocked) {
    TempFolder files;
    const std::u16string saved = pitWindowEngineSavedSet(files);
    ASSERT_FALSE(saved.empty());
    const std::u16string sample = vimo::app::test::SampleSetFile();
    docwindow::TFrame_FormulWindow& frame = *window->FormulWindowFrame;
    vimo::app::test::TWindowDriver driver(*window, ticks);
    for (const std::u16string& file : {sample, saved}) {
        SCOPED_TRACE(utf16ToUtf8(file));
        frame.SetNoSave(true);
        frame.SetCalcAllErrors(false);
        window->LoadFormul(file);
        QApplication::processEvents();
        ticks.Advance(10);
        ASSERT_GE(frame.FormulDataList.Count(), 2);
        EXPECT_EQ(pitWindowEngineLockedItems(frame), std::vector<std::string>{});
        const std::u16string values = pitWindowEngineValues(frame);
        for (bool allErrors : {true, false}) {
            SCOPED_TRACE(allErrors ? "all errors" : "first errors");
            frame.SetCalcAllErrors(allErrors);
            frame.CalcManager().TestAll(frame.FormulData(), allErrors);
            EXPECT_EQ(utf16ToUtf8(pitWindowEngineValues(frame)), utf16ToUtf8(values));
            EXPECT_EQ(pitWindowEngineLockedItems(frame), std::vector<std::string>{});
        }
        // Income (39) is revenue (37) less costs (38): a locked 39 would keep the old figure.
        ASSERT_TRUE(driver.enter(u"PIT37_23", u"37", QStringLiteral("90000")));
        driver.frame().StopEdit();
        QApplication::processEvents();
        ticks.Advance(10);
        formdoc::TFormulData* pit37 = frame.FormulDataList.DataByAlias(u"PIT37_23");
        ASSERT_NE(pit37, nullptr);
        EXPECT_EQ(pit37->GetField_(u"37", u"")->AsCurrency(), 900000000);
        EXPECT_EQ(pit37->GetField_(u"39", u"")->AsCurrency(),
                  900000000 - pit37->GetField_(u"38", u"")->AsCurrency());
    }
}

// Every change taken back to the state opened or last saved leaves nothing to save: a new set
// asks no question then. A step away from that state, the state opened once another is saved
// among them, and a change saved before its step was recorded each still do.
TEST_F(PITWindowEngine, UndoingBackToTheSavedStateLeavesNothingToSave) {
    TempFolder files;
    openSavedSet(files);
    if (HasFatalFailure())
        return;
    docwindow::TFrame_FormulWindow& frame = *window->FormulWindowFrame;
    const auto step = [&](void (docwindow::TFrame_FormulWindow::*move)()) {
        (frame.*move)();
        QApplication::processEvents();
        ticks.Advance(10);
    };
    const auto save = [&] {
        ASSERT_TRUE(window->Data().SaveData(nullptr, false, false, false, false));
        EXPECT_FALSE(frame.Modified()) << "just saved";
    };
    using Frame = docwindow::TFrame_FormulWindow;

    typeAmountInto(u"37", QStringLiteral("70000"));
    EXPECT_TRUE(frame.Modified());
    step(&Frame::Undo);
    EXPECT_FALSE(frame.Modified()) << "back at the state opened";
    step(&Frame::Redo);
    EXPECT_TRUE(frame.Modified()) << "one step past the state opened";

    save();
    step(&Frame::Undo);
    EXPECT_TRUE(frame.Modified()) << "the state opened is no longer the one saved";
    step(&Frame::Redo);
    EXPECT_FALSE(frame.Modified()) << "back at the state saved";

    // Saved while the change still waits for its step: the step belongs to the saved state.
    typeWithoutStep(u"37", QStringLiteral("80000"));
    save();
    step(&Frame::Undo);
    EXPECT_TRUE(frame.Modified()) << "70 000 was saved once, 80 000 last";
    EXPECT_EQ(frame.FormulDataList.DataByAlias(u"PIT37_23")->GetField_(u"37", u"")->AsCurrency(),
              700000000);
    step(&Frame::Redo);
    EXPECT_FALSE(frame.Modified());

    ui.entries.clear();
    window->NewFunction();
    EXPECT_TRUE(ui.entries.empty()) << "nothing to save, nothing asked";
}

// A new set made after a saved one was opened is saved nowhere: its first step, however it was
// recorded, is not the saved step of the set before.
TEST_F(PITWindowEngine, ANewSetsFirstStepIsNotTheSavedStepOfTheSetBefore) {
    TempFolder files;
    openSavedSet(files);
    if (HasFatalFailure())
        return;
    docwindow::TFrame_FormulWindow& frame = *window->FormulWindowFrame;

    ASSERT_TRUE(driver().newSet({{u"PIT37_23", u"PIT37_23"}}, {.Podatnika = true}));
    // A command that records its step before anything is edited (as a paste does).
    frame.AddUndo(u"Wklej", 0);
    typeAmountInto(u"37", QStringLiteral("50000"));
    ASSERT_EQ(frame.UndoPos, 1);
    frame.Undo();
    QApplication::processEvents();
    ticks.Advance(10);
    EXPECT_TRUE(frame.Modified()) << "the new set was never saved";
    driver().frame().SetNoSave(true);
}

// The tabs and the status bar name the set by the taxpayer's name: undo and redo of a change to
// it give the name they show back with the page's value.
TEST_F(PITWindowEngine, UndoGivesTheStatusBarTheNameOnThePageBack) {
    docwindow::TFrame_FormulWindow& frame = *window->FormulWindowFrame;
    frame.SetNoSave(true);
    window->LoadFormul(vimo::app::test::SampleSetFile());
    QApplication::processEvents();
    ticks.Advance(10);
    const auto status = [&] { return frame.StatusBar->currentMessage().toStdString(); };
    ASSERT_NE(status().find("KOWALSKI JAN"), std::string::npos) << status();

    typeAmountInto(u"12", QStringLiteral("NOWAK"));
    frame.StopEdit();
    QApplication::processEvents();
    ticks.Advance(300);
    ASSERT_NE(status().find("KOWALSKI NOWAK"), std::string::npos) << status();
    frame.Undo();
    EXPECT_NE(status().find("KOWALSKI JAN"), std::string::npos) << status();
    frame.Redo();
    EXPECT_NE(status().find("KOWALSKI NOWAK"), std::string::npos) << status();
}

// "Dowolny plik" of the open command given a data text (what the command line's "dtx=" names)
// loads it in this window as the command line loads it: a new set, editable and tied to no data
// file, so that saving asks for a name and never writes a data file over the text. A damaged
// text, or a file of no kind the program reads, is told about; no other window is left.
TEST_F(PITWindowEngine, ADataTextChosenAsAnyFileLoadsAsTheCommandLineLoadsIt) {
    const std::filesystem::path dir = folder.path();
    const formdoc::TStrings sample = vimo::app::test::SampleDataText();
    const auto write = [&](const char* name, const formdoc::TStrings& lines) {
        std::ofstream out(dir / name, std::ios::binary);
        for (const std::u16string& l : lines)
            out << utf16ToCp1250(l) << "\r\n";
        return dir / name;
    };
    const auto withLine = [](formdoc::TStrings lines, std::u16string_view line,
                             const std::u16string& instead) {
        std::replace(lines.begin(), lines.end(), std::u16string(line), instead);
        return lines;
    };
    const auto pastTheHead = [](formdoc::TStrings lines) {
        const auto end = std::find(lines.begin(), lines.end(), u"[ENDDATA]");
        lines.insert(end + 1, 2000, std::u16string());
        return lines;
    };
    const struct {
        const char* file;
        formdoc::TStrings lines;
        const char16_t* told;
    } refused[] = {
        {"notatki.txt", {u"Lista zakupów", u"[BEGINDATA] nie na początku"}, u"ma nieznany format"},
        {"urwany.dtx", formdoc::TStrings(sample.begin(), sample.begin() + 20),
         u"Dane kończą się wewnątrz dokumentu"},
        // The NUL past the head the file is recognised by, after empty lines between the
        // documents.
        {"binarny.dtx",
         pastTheHead(withLine(sample, u"7=25600", u"7=25" + std::u16string(1, u'\0'))),
         u"zawiera znaki binarne (wiersz 2045)"},
        {"kwota.dtx", withLine(sample, u"37=60000.00", u"37=ABC"), u"pole 37, wiersz 26"},
        // An 8-bit text with a NUL among its first lines used to be taken for a file of no kind
        // the program reads, opened in a window of its own.
        {"binarny_na_poczatku.dtx",
         withLine(sample, u"7=25600", u"7=25" + std::u16string(1, u'\0')),
         u"nie jest tekstem danych: zawiera znaki binarne (wiersz 45)"},
        {"uwagi.dtx", withLine(sample, u"37=60000.00", u"[Uwagi]\r\n37=60000.00"),
         u"pole 37, wiersz 27: wiersz stoi w sekcji [Uwagi], której program nie zna"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.file);
        ui.entries.clear();
        openAnyFile(write(c.file, c.lines));
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_NE(messages()[0].find(c.told), std::u16string::npos) << utf16ToUtf8(messages()[0]);
        // Refused as every refusal of the window is: "UWAGA!" with the error icon.
        EXPECT_EQ(ui.entries.back().caption, u"UWAGA!");
        EXPECT_EQ(ui.entries.back().icon, UiServices::Icon::Error);
        EXPECT_EQ(FormWindows().size(), 1u);
        EXPECT_EQ(window->FormulDataList().Count(), 0);
    }

    ui.entries.clear();
    const std::filesystem::path text = write("PIT37_przyklad.dtx", sample);
    openAnyFile(text);
    EXPECT_TRUE(messages().empty());
    ASSERT_EQ(FormWindows().size(), 1u);
    ASSERT_EQ(window->FormulDataList().Count(), 2);
    EXPECT_FALSE(window->ReadOnly());
    EXPECT_TRUE(window->Data().DataFileName().empty());
    EXPECT_FALSE(window->FormulWindowFrame->Modified());
    EXPECT_NE(window->windowTitle().toStdString().find("PIT37_przyklad.dtx"), std::string::npos);
    EXPECT_EQ(GetApliParams().GetHistoryItem(0), utf8ToUtf16(text.string()));
    // The same documents and values as the command line's load of the text in the window it
    // starts with.
    formdoc::TStrings opened;
    ASSERT_TRUE(window->Data().SaveData(&opened, true, true, false, true));
    QPointer<TForm_PITWindow> first = new TForm_PITWindow;
    ASSERT_TRUE(first->Data().LoadData(u"", false, &sample, false, true, false, true));
    first->show();
    QApplication::processEvents();
    formdoc::TStrings loaded;
    ASSERT_TRUE(first->Data().SaveData(&loaded, true, true, false, true));
    EXPECT_EQ(opened, loaded);
    delete first.data();
}

// A file named alone on the command line, as "Open with" or a script names it, opens the way its
// content says, through the window's own open road: a data text as "dtx=" loads it (an 8-bit one
// with a NUL among its first lines refused with its line), a saved set as a set, a file of no
// kind the program reads refused. A data text used to be read as a set's data file and refused
// as "of an unknown format". A data text or a set named after the first file is no form project:
// it waits for a window of its own, as "-D=" does.
TEST_F(PITWindowEngine, AFileNamedAloneOnTheCommandLineOpensTheWayItsContentSays) {
    namespace fs = std::filesystem;
    const fs::path dir = folder.path();
    const formdoc::TStrings sample = vimo::app::test::SampleDataText();
    const auto write = [&](const char* name, const formdoc::TStrings& lines) {
        std::ofstream out(dir / name, std::ios::binary);
        for (const std::u16string& l : lines)
            out << utf16ToCp1250(l) << "\r\n";
        return utf8ToUtf16((dir / name).string());
    };
    formdoc::TStrings withNul = sample;
    std::replace(withNul.begin(), withNul.end(), std::u16string(u"7=25600"),
                 u"7=25" + std::u16string(1, u'\0'));
    const std::u16string text = write("t5d.dtx", sample);
    const std::u16string nul = write("binarny.dtx", withNul);
    const std::u16string notes = write("notatki.txt", {u"Lista zakupów"});
    const std::u16string set = utf8ToUtf16((dir / "zestaw.VIMO2016NG").string());
    ASSERT_EQ(vimo::app::test::SaveDataTextAs(sample, set), 2);

    QPointer<TForm_PITWindow> made;
    const TFormWindowClass previous = SetFormWindowClass([&made]() -> IFormWindow* {
        made = new TForm_PITWindow;
        return made.data();
    });
    const auto closeMade = [&made] {
        if (!made)
            return;
        made->FormulWindowFrame->SetNoSave(true);
        made->close();
        delete made.data();
    };
    const struct {
        const char* name;
        std::vector<std::u16string> args;
        int32_t documents;
        std::u16string dataFile;
        const char16_t* told;
    } cases[] = {
        {"a data text", {text}, 2, u"", nullptr},
        {"a data text given with -D=", {u"-D=" + text}, 2, u"", nullptr},
        {"a saved set", {set}, 2, set, nullptr},
        {"an 8-bit text with a NUL",
         {nul},
         0,
         u"",
         u"nie jest tekstem danych: zawiera znaki binarne (wiersz 45)"},
        {"a file of no kind the program reads", {notes}, 0, u"", u"ma nieznany format"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.entries.clear();
        SetCmdLineParams(c.args);
        EXPECT_EQ(InitFormuls(dir.string() + "/"), -1) << "the window shows";
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->FormulDataList().Count(), c.documents);
        EXPECT_EQ(made->Data().DataFileName(), c.dataFile);
        if (c.told) {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_NE(messages()[0].find(c.told), std::u16string::npos)
                << utf16ToUtf8(messages()[0]);
        } else {
            EXPECT_TRUE(messages().empty()) << utf16ToUtf8(messages()[0]);
        }
        EXPECT_TRUE(TakePostedNames().empty());
        closeMade();
    }

    ui.entries.clear();
    SetCmdLineParams({set, text});
    EXPECT_EQ(InitFormuls(dir.string() + "/"), -1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->FormulDataList().Count(), 2);
    EXPECT_TRUE(messages().empty()) << utf16ToUtf8(messages()[0]);
    EXPECT_EQ(TakePostedNames(), std::deque<std::u16string>{text});
    closeMade();
    // So does a set: read as a form project it was refused as a damaged one.
    ui.entries.clear();
    SetCmdLineParams({text, set});
    EXPECT_EQ(InitFormuls(dir.string() + "/"), -1);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->FormulDataList().Count(), 2);
    EXPECT_TRUE(messages().empty()) << utf16ToUtf8(messages()[0]);
    EXPECT_EQ(TakePostedNames(), std::deque<std::u16string>{set});
    closeMade();
    SetCmdLineParams({});
    SetFormWindowClass(previous);
}

// A field placed after another writer's section used to be dropped on every road that loads a
// set into the window, the set opening without it and without a word. Plik > Otwórz of a data
// text or a saved set, a set opened by name (recent files, the catalogue), "Ze schowka" and a
// transfer's text each refuse it naming the field, its line and the section; no window holds
// the return without its revenue.
TEST_F(PITWindowEngine, AFieldOutsideItsSectionIsRefusedOnEveryRoadOfTheWindow) {
    namespace fs = std::filesystem;
    const fs::path dir = folder.path();
    formdoc::TStrings text = vimo::app::test::SampleDataText();
    const auto at = std::find(text.begin(), text.end(), u"37=60000.00");
    ASSERT_NE(at, text.end());
    text.insert(at, u"[Uwagi]");
    const fs::path textFile = dir / "uwagi.dtx";
    {
        std::ofstream out(textFile, std::ios::binary);
        for (const std::u16string& l : text)
            out << utf16ToCp1250(l) << "\r\n";
    }
    // The saved sample with the same line in its return's block.
    const fs::path setFile = dir / "uwagi.VIMO2016NG";
    ASSERT_EQ(vimo::app::test::SaveDataTextAs(vimo::app::test::SampleDataText(),
                                              utf8ToUtf16(setFile.string())),
              2);
    {
        std::vector<formdoc::TStrings> blocks;
        {
            TW7QFile in(utf8ToUtf16(setFile.string()), false);
            in.First();
            while (!in.Eof()) {
                formdoc::TStrings lines;
                in.LoadBlock(lines);
                blocks.push_back(lines);
            }
        }
        const auto field =
            std::find_if(blocks[0].begin(), blocks[0].end(),
                         [](const std::u16string& l) { return l.starts_with(u"37="); });
        ASSERT_NE(field, blocks[0].end());
        blocks[0].insert(field, u"[Uwagi]");
        TW7QFile out(utf8ToUtf16(setFile.string()), true);
        out.Clear();
        for (const formdoc::TStrings& b : blocks)
            out.AddBlock(b, true, u"", false);
        out.Save();
    }
    const std::u16string clipboard =
        std::u16string(docwindow::kClipboardDedication) + u"\r\n" + joinLinesCrLf(text);
    const struct {
        const char* road;
        std::function<void()> load;
    } roads[] = {
        {"Plik > Otwórz, a data text", [&] { openAnyFile(textFile); }},
        {"Plik > Otwórz, a saved set", [&] { openAnyFile(setFile); }},
        {"a set opened by name (recent files, the catalogue)",
         [&] { window->LoadFormul(utf8ToUtf16(setFile.string())); }},
        {"Ze schowka",
         [&] {
             QGuiApplication::clipboard()->setText(QString::fromStdU16String(clipboard));
             window->FormulWindowFrame->Action(u"menu_ImportClipboard")->trigger();
         }},
        {"a transfer's text", [&] { OpenDataTextInPITWindow(&text, nullptr, false, true, true); }},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        window->LoadFormul(vimo::app::test::SampleSetFile());
        QApplication::processEvents();
        ASSERT_GT(window->FormulDataList().Count(), 0);
        window->FormulWindowFrame->SetModified(false);
        ui.entries.clear();
        r.load();
        QApplication::processEvents();
        ticks.Advance(10);
        ASSERT_FALSE(messages().empty());
        EXPECT_NE(messages().back().find(u"pole 37, wiersz "), std::u16string::npos)
            << utf16ToUtf8(messages().back());
        EXPECT_NE(messages().back().find(u16("w sekcji [Uwagi], której program nie zna")),
                  std::u16string::npos)
            << utf16ToUtf8(messages().back());
        EXPECT_EQ(ui.entries.back().icon, UiServices::Icon::Error);
        for (TForm_FormWindow* w : FormWindows())
            for (int32_t i = 0; i < w->FormulDataList().Count(); ++i) {
                formdoc::TFormulData* d = w->FormulDataList().FormulData(i);
                if (d->ProjectSymbol() == u"PIT37_23") {
                    EXPECT_FALSE(d->GetField_(u"37", u"")->ValueText().empty());
                }
            }
        // A window the transfer made for itself goes again.
        for (TForm_FormWindow* w : std::vector<TForm_FormWindow*>(FormWindows()))
            if (w != window.data()) {
                w->FormulWindowFrame->SetNoSave(true);
                w->close();
                delete w;
            }
    }
}

// A load refused once the open set had gone left the window empty under the refused file's
// name: "&Zapisz" then wrote an empty set, or whatever the person added, over the file without
// asking. On every road that loads a set into the window, a refused load leaves the window
// with the set it held, named after that set's own file: the caption does not name the refused
// file, and Ctrl+S and "&Zapisz" write the set into its own file, the refused one untouched.
TEST_F(PITWindowEngine, ARefusedLoadLeavesNoFileForTheNextSaveToOverwrite) {
    namespace fs = std::filesystem;
    const fs::path dir = folder.path();
    const auto bytes = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // The sample's set, dedicated to this program, with its PIT/O twice: two documents of one
    // ID, refused whole.
    formdoc::TStrings twice;
    for (const std::u16string& line : vimo::app::test::SampleDataText()) {
        twice.push_back(line);
        if (line == u"[Files]")
            twice.push_back(u"DedicationId=VIMO2016NG_2_0");
    }
    std::vector<app::TDataTextBlock> blocks = app::SplitDataTextBlocks(twice, 1);
    ASSERT_EQ(blocks.size(), 2u);
    blocks.push_back(blocks.back());
    const fs::path refusedSet = dir / "Odrzucony.VIMO2016NG";
    std::u16string clipboard = std::u16string(docwindow::kClipboardDedication) + u"\r\n";
    {
        TW7QFile out(utf8ToUtf16(refusedSet.string()), true);
        out.Clear();
        for (const app::TDataTextBlock& b : blocks) {
            clipboard += joinLinesCrLf(b.Lines);
            formdoc::TStrings lines = b.Lines;
            std::erase(lines, u"[BEGINDATA]");
            std::erase(lines, u"[ENDDATA]");
            out.AddBlock(lines, true, u"", false);
        }
        out.Save();
    }
    // A data text whose revenue is "ABC", which its amount field cannot hold.
    formdoc::TStrings wrongAmount = vimo::app::test::SampleDataText();
    std::replace(wrongAmount.begin(), wrongAmount.end(), std::u16string(u"37=60000.00"),
                 std::u16string(u"37=ABC"));
    const fs::path refusedText = dir / "Odrzucony.dtx";
    {
        std::ofstream out(refusedText, std::ios::binary);
        for (const std::u16string& l : wrongAmount)
            out << utf16ToCp1250(l) << "\r\n";
    }
    const fs::path open = dir / "Otwarty.VIMO2016NG";

    const struct {
        const char* road;
        fs::path refused; // the file the road reads; empty for the clipboard
        std::function<void(const fs::path&)> load;
    } roads[] = {
        {"Plik > Otwórz, a set chosen as any file", refusedSet,
         [this](const fs::path& f) { openAnyFile(f); }},
        {"Plik > Otwórz, a data text chosen as any file", refusedText,
         [this](const fs::path& f) { openAnyFile(f); }},
        {"a set opened by name (recent files, a further file of the command line)", refusedSet,
         [this](const fs::path& f) { window->LoadFormul(utf8ToUtf16(f.string())); }},
        {"the command line's first set", refusedSet,
         [this](const fs::path& f) {
             window->Data().LoadData(utf8ToUtf16(f.string()), false, nullptr, true, true, false,
                                     false);
             window->UpdateCaption();
         }},
        {"Ze schowka",
         {},
         [this, &clipboard](const fs::path&) {
             QGuiApplication::clipboard()->setText(QString::fromStdU16String(clipboard));
             window->FormulWindowFrame->Action(u"menu_ImportClipboard")->trigger();
         }},
    };
    // A save that asks for a name is answered Cancel, in this test only.
    SaveSetDialog() = [](std::u16string_view, bool) { return std::optional<TSaveSetAnswer>(); };
    struct DialogBack {
        ~DialogBack() { SaveSetDialog() = {}; }
    } dialogBack;
    const auto names = [](const QString& title, const fs::path& file) {
        return !file.empty() && title.contains(QString::fromStdString(file.stem().string()));
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        fs::remove(open);
        fs::copy_file(utf16ToUtf8(vimo::app::test::SampleSetFile()), open);
        window->LoadFormul(utf8ToUtf16(open.string()));
        QApplication::processEvents();
        ASSERT_EQ(window->Data().DataFileName(), utf8ToUtf16(open.string()));
        const std::string refusedBefore = bytes(r.refused);
        ui.entries.clear();
        r.load(r.refused);
        QApplication::processEvents();
        ticks.Advance(10);
        ASSERT_FALSE(ui.entries.empty());
        EXPECT_EQ(ui.entries.back().icon, UiServices::Icon::Error);
        ASSERT_EQ(window->FormulDataList().Count(), 2);
        EXPECT_EQ(window->Data().DataFileName(), utf8ToUtf16(open.string()));
        EXPECT_FALSE(names(window->windowTitle(), r.refused))
            << window->windowTitle().toStdString();
        EXPECT_TRUE(names(window->windowTitle(), open)) << window->windowTitle().toStdString();
        // Ctrl+S and "&Zapisz", then the save they make: the set goes into its own file.
        QApplication::setActiveWindow(window);
        QTest::keyClick(window->windowHandle(), Qt::Key_S, Qt::ControlModifier);
        window->FormulWindowFrame->Action(u"menu_Save")->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(window->Data().SaveData(nullptr, false, false, false, false));
        docwindow::TPlainDocuments reopened;
        docwindow::TFormulWindowData reader(reopened);
        ASSERT_TRUE(
            reader.LoadData(utf8ToUtf16(open.string()), false, nullptr, true, false, false, false));
        EXPECT_EQ(reopened.DocumentsInSaveOrder().size(), 2u);
        if (!r.refused.empty()) {
            EXPECT_EQ(bytes(r.refused), refusedBefore);
        }
    }
}
