#include "desktop/app/window/PITWindow.h"

#include "base/formats/W7QFile.h"
#include "base/program/UiServices.h"
#include "base/resources/AppConstants.h"
#include "base/settings/ApliParams.h"
#include "base/settings/Folders.h"
#include "base/settings/PathNames.h"
#include "desktop/app/BatchWindow.h"
#include "desktop/app/DataTextFile.h"
#include "desktop/app/EditionSettings.h"
#include "desktop/app/StartUp.h"
#include "desktop/app/catalogue/ReturnCatalogue.h"
#include "desktop/app/help/InfoWindows.h"
#include "desktop/app/imports/WindowImports.h"
#include "desktop/app/window/PITWindowEFiling.h"
#include "desktop/app/window/PITWindowLinks.h"
#include "desktop/app/window/PITWindowOPP.h"
#include "desktop/app/window/PITWindowSets.h"
#include "desktop/app/window/SaveSetDialog.h"
#include "desktop/app/window/SavedReturnDialog.h"
#include "desktop/calc/calculators/FormulCalc.h"
#include "desktop/calc/calculators/FormulCalcManager.h"
#include "desktop/calc/calculators/SubFieldTables.h"
#include "desktop/calc/engine/EngineBinding.h"
#include "desktop/docwindow/export/ExportDialogs.h"
#include "desktop/formdoc/model/FormulData.h"
#include "desktop/htmlview/HtmlForm.h"
#include "desktop/htmlview/HtmlFrame.h"
#include "desktop/imports/office/GravetFolders.h"
#include "desktop/imports/previous/Import2015Window.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QCloseEvent>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTabBar>
#include <QTextDocument>

#include <algorithm>
#include <filesystem>

namespace vimo::app {
namespace {

namespace fs = std::filesystem;

const char16_t kDataFilter[] = u"Zeznania PIT za 2016 r.|*.VIMO2016NG";

// A name shortened to the first four letters of the data extension ("x.VIMO") gets it whole.
std::u16string WithFullDataExtension(std::u16string_view fileName) {
    const fs::path path(utf16ToUtf8(fileName));
    const std::u16string ext = utf8ToUtf16(path.extension().string());
    const std::u16string_view full = kDataFileExt;
    if (ext.size() > 1 && ext.size() < full.size() &&
        toUpperPl(ext) == toUpperPl(full.substr(0, std::min<size_t>(5, full.size()))))
        return utf8ToUtf16(fs::path(path).replace_extension().string()) + std::u16string(full);
    return std::u16string(fileName);
}

bool hasDataExtension(std::u16string_view fileName) {
    const std::string ext = fs::path(utf16ToUtf8(fileName)).extension().string();
    return toUpperPl(utf8ToUtf16(ext)) == toUpperPl(kDataFileExt);
}

} // namespace

bool PITWindowHideOnClose = false;

TNewSetWizardRunner& NewSetWizardRunner() {
    static TNewSetWizardRunner runner;
    return runner;
}

TForm_PITWindow::TForm_PITWindow() : FData(*FormulWindowFrame), Files(FData, *FormulWindowFrame) {
    docwindow::TFrame_FormulWindow& frame = *FormulWindowFrame;
    frame.FileCommands = this;
    frame.OwnerPITWindow = this;
    frame.DataDialogFilter = kDataFilter;
    // Loaded values go into the engine set whole.
    frame.DataLoadToVimoCalc = true;
    frame.DataLoadOnlyNoEmpty = true;
    DefFormCaption = u"Vimo2016 ZOQ";
    frame.OnAfterRemoveFormuls = [this](docwindow::TFrame_FormulWindow*) { RemoveVimoCalc(); };
    // The set calculator goes aside and back with the documents it is bound to.
    frame.OnDocumentsPutAside = [this](docwindow::TFrame_FormulWindow*) {
        FZestawVimoCalcAside = std::move(FZestawVimoCalc);
    };
    frame.OnDocumentsGivenBack = [this](docwindow::TFrame_FormulWindow*) {
        FZestawVimoCalc = std::move(FZestawVimoCalcAside);
    };
    frame.OnDocumentsAsideDropped = [this](docwindow::TFrame_FormulWindow*) {
        FZestawVimoCalcAside.reset();
    };
    // The engine answers with nothing where memory ran out: a set it loaded so is not whole,
    // and is told as memory running out (the set open before stays).
    FData.OnBeforeLoadData = [this](bool&) {
        FEngineMemoryMark = calc::EngineOutOfMemoryCount();
        FBoxesRead.clear();
    };
    // What the batch road refuses of a set (a negative income, an amount past its field's
    // range, grosze in a position of whole złoty among display values, a settlement box against
    // the set's way) the window refuses in its words, and keeps the set it had.
    frame.OnCheckLoaded = [this](docwindow::TFrame_FormulWindow*) -> std::u16string {
        if (calc::EngineOutOfMemoryCount() != FEngineMemoryMark)
            throw std::bad_alloc();
        std::vector<formdoc::TFormulData*> docs;
        for (int32_t i = 0; i < FormulDataList().Count(); ++i)
            docs.push_back(FormulDataList().FormulData(i));
        const std::vector<TSettlementBoxRead> boxes = std::exchange(FBoxesRead, {});
        return RefusedOpenedSet(docs, FData.LoadingFileName(), FData.LoadingSource(), boxes);
    };
    frame.OnUndoDataLoaded = [this](docwindow::TFrame_FormulWindow*) { StartVimoCalcAnew(); };
    frame.OnStructureChanged = [this](docwindow::TFrame_FormulWindow*) { SetStructureChanged(); };
    frame.OnUpdateControls = [this](docwindow::TFrame_FormulWindow*, bool&) { UpdateControls(); };
    frame.UpdateProductId = kProductName;
    frame.OnGetInfoactURL = [this](docwindow::TFrame_FormulWindow*, std::u16string& url) {
        DoGetInfoactURL(url);
    };
    frame.OnOpenDocumentHelp = [this](QWidget* parent, const std::u16string& helpFile,
                                      const std::u16string& helpIndex, std::u16string_view bookmark,
                                      bool noHelpDoc) {
        return DoOpenDocumentHelp(parent, helpFile, helpIndex, bookmark, noHelpDoc);
    };
    frame.SetOnCreateTabPodpol([this](formdoc::TFormulData* d) { DoCreateTabPodpol(d); });
    FData.OnDocumentsLoaded = [this](const std::vector<formdoc::TFormulData*>& docs) {
        for (formdoc::TFormulData* d : docs) {
            if (!FZestawVimoCalc)
                SetZestawFromDocument(d);
            if (TSettlementBoxRead read = ReadSettlementBox(*d); read.Document)
                FBoxesRead.push_back(std::move(read));
        }
        // Before the first calculation, as on the batch road: the sub-fields the data did not
        // name are made, and those a data text gave without their kind are read by it.
        for (formdoc::TFormulData* d : docs)
            DoCreateTabPodpol(d);
    };
    FData.OnAfterLoadData = [this] { DoCreateTabPodpol(FormulWindowFrame->FormulData()); };
    // The reading's warnings in the error list are the batch road's: not of a field the
    // program keeps itself.
    FData.IsStrangerFieldWarned = [](formdoc::TFormulData& d, std::u16string_view symbol) {
        return StrangerFieldWarned(d, symbol);
    };
    Files.MakeFileNameFromSet = [this] { return MakeFileNameFromSet(); };
    // The frame's own proposals (the mail of a new set among them) name the set the same way.
    frame.OnMakeFileName = [this](docwindow::TFrame_FormulWindow*, std::u16string& name) {
        name = MakeFileNameFromSet();
    };
    // The frame's "Aktualizuj program przez internet" checks at once and, asked for, also tells
    // when there is no newer version. Nothing is downloaded or started, so the program need
    // not close for it.
    if (QAction* update = frame.Action(u"m_ActualApp")) {
        QObject::disconnect(update, &QAction::triggered, &frame, nullptr);
        connect(update, &QAction::triggered, this,
                [this] { FormulWindowFrame->PostCheckForUpdates(true); });
    }
    buildMenus();
    buildImports();
    FOPPPanel = std::make_unique<TPITWindowOPPPanel>(*this);
    if (MainFormCreated) {
        LoadLogo(GetProgramDir());
    }
    // The accounting-office program is looked for once a run (the wizard offers its persons).
    try {
        imports::FindGravetFolders(GetApliParams(), utf8ToUtf16(GetProgramDir()));
    } catch (...) {
    }
    ReadEditionFiles((fs::path(GetProgramDir()) / "vimo2016ng").string());
    RecoverCaptions();
    UpdateControls();
}

TForm_PITWindow::~TForm_PITWindow() {
    docwindow::TFrame_FormulWindow& frame = *FormulWindowFrame;
    // The frame outlives this part of the window: nothing of it may call back here.
    frame.FileCommands = nullptr;
    frame.OwnerPITWindow = nullptr;
    frame.OnAfterRemoveFormuls = nullptr;
    frame.OnCheckLoaded = nullptr;
    FData.OnBeforeLoadData = nullptr;
    frame.OnDocumentsPutAside = nullptr;
    frame.OnDocumentsGivenBack = nullptr;
    frame.OnDocumentsAsideDropped = nullptr;
    frame.OnUndoDataLoaded = nullptr;
    frame.OnStructureChanged = nullptr;
    frame.OnUpdateControls = nullptr;
    frame.OnGetInfoactURL = nullptr;
    frame.OnOpenDocumentHelp = nullptr;
    frame.OnAfterCalc = nullptr;
    frame.OnMakeFileName = nullptr;
    frame.SetOnCreateTabPodpol(nullptr);
    FData.OnDocumentsLoaded = nullptr;
    FData.OnAfterLoadData = nullptr;
    FImports.reset();
    // Documents and their calculators go before the set they are bound to.
    FormulWindowFrame->DropDocumentsAside();
    FormulWindowFrame->RemoveFormuls();
    FZestawVimoCalc.reset();
    FZestawVimoCalcAside.reset();
}

void TForm_PITWindow::buildImports() {
    FImports = std::make_unique<TWindowImports>(*FormulWindowFrame, FData, this);
    // The previous year's file is first chosen from the catalogue of saved returns.
    imports::SavedReturnChooser() =
        [](QWidget* owner, const std::u16string& folder) -> std::optional<std::u16string> {
        std::u16string file = ChooseSavedReturn(owner, folder, 2015);
        if (AnyFileChosen())
            return std::nullopt;
        return file;
    };
    // An import into a window with documents opens its set in a new tax-return window.
    FImports->Target.OnOpenInNewWindow = [](const TImportLines& text) -> IImportTarget* {
        auto* window = dynamic_cast<TForm_PITWindow*>(CreateFormWindow());
        if (!window)
            return nullptr;
        window->Show();
        if (!window->FData.LoadData(u"", false, &text, false, true, true, false))
            return nullptr;
        return &window->FImports->Target;
    };
}

void TForm_PITWindow::UpdateControls() {
    docwindow::TFrame_FormulWindow& frame = *FormulWindowFrame;
    const bool noDocuments = frame.FormulDataList.Count() == 0;
    const bool noTabs = frame.TabCount() == 0;
    if (noTabs && FStartPanelMayShow)
        StartPanel();
    if (Panel1)
        Panel1->setVisible(noDocuments && !FLogo.isNull());
    if (Panel2) {
        Panel2->setVisible(noTabs && FStartPanelMayShow);
        if (noTabs && FStartPanelMayShow) {
            LayoutStartPanel();
            Panel2->raise();
        }
    }
    if (noTabs && FOnlyViewer)
        SetOnlyViewer(false);
}

bool TForm_PITWindow::LoadLogo(const std::string& programFolder) {
    const fs::path file = fs::path(programFolder) / "logo.w7q";
    std::error_code ec;
    QImage image;
    if (fs::exists(file, ec)) {
        // A damaged logo leaves the window without one.
        try {
            TW7QFile container(utf8ToUtf16(file.string()), false);
            std::string bytes;
            if (!container.Eof())
                container.LoadBlock(bytes);
            image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), int(bytes.size()));
        } catch (...) {
            image = QImage();
        }
    }
    FLogo = image;
    if (image.isNull()) {
        showLogo();
        return false;
    }
    const QColor corner = image.pixelColor(0, 0);
    if (corner.rgb() != QColor(Qt::white).rgb()) {
        QPalette p = palette();
        p.setColor(QPalette::Window, corner);
        setPalette(p);
        setAutoFillBackground(true);
        if (QWidget* pages = FormulWindowFrame->p_Pages) {
            QPalette pp = pages->palette();
            pp.setColor(QPalette::Window, corner);
            pages->setPalette(pp);
            pages->setAutoFillBackground(true);
        }
    }
    showLogo();
    UpdateControls();
    return true;
}

void TForm_PITWindow::showLogo() {
    if (!Image1)
        return;
    if (FLogo.isNull()) {
        Image1->setPixmap(QPixmap());
        Panel1->hide();
        return;
    }
    Image1->setPixmap(QPixmap::fromImage(FLogo));
    Panel1->setFixedSize(FLogo.size());
}

QColor TForm_PITWindow::WindowColour() const {
    return palette().color(QPalette::Window);
}

QColor TForm_PITWindow::PageAreaColour() const {
    const QWidget* pages = FormulWindowFrame->p_Pages;
    return pages ? pages->palette().color(QPalette::Window) : QColor();
}

void TForm_PITWindow::ReadEditionFiles(const std::string& programFile) {
    TEditionSettings& settings = EditionSettings();
    if (m_wiecejOPodatkach)
        m_wiecejOPodatkach->setVisible(ReadPortalArchive(settings));
    // The edition's own organisations, hidden in the register otherwise.
    OPPEnabledList() = settings.OPPAddedKRSList;
    const TEditionFile edition = ReadEditionFile(programFile, settings);
    if (m_OdAutora)
        m_OdAutora->setVisible(edition.OdAutora);
    if (edition.InfoTop)
        ShowInfoTop();
    LayoutStartPanel();
    ApplyEditionToDesignation(settings);
}

void TForm_PITWindow::SetOnlyViewer(bool value) {
    FOnlyViewer = value;
    SetReadOnly(value);
}

TForm_FormWindow* TForm_PITWindow::NewWindowOfClass() {
    return CreatePITWindow(nullptr, true);
}

void TForm_PITWindow::HandleCommand(int32_t code) {
    switch (code) {
    case pwLayoutStartPanel:
        TForm_FormWindow::HandleCommand(code);
        LayoutStartPanel();
        break;
    case pwActivate:
        FormulWindowFrame->RefreshControls();
        break;
    case pwShowModal:
        setWindowModality(Qt::ApplicationModal);
        show();
        break;
    case pwNewSet:
        if (QAction* a = FormulWindowFrame->Action(u"menu_New"))
            a->trigger();
        break;
    default:
        TForm_FormWindow::HandleCommand(code);
        break;
    }
}

void TForm_PITWindow::closeEvent(QCloseEvent* event) {
    if (!PITWindowHideOnClose) {
        TForm_FormWindow::closeEvent(event);
        return;
    }
    event->ignore();
    if (FormCloseQuery())
        hide();
}

void TForm_PITWindow::resizeEvent(QResizeEvent* event) {
    TForm_FormWindow::resizeEvent(event);
    PostCommand(pwLayoutStartPanel);
}

void TForm_PITWindow::showEvent(QShowEvent* event) {
    if (!FStartPanelMayShow) {
        FStartPanelMayShow = true;
        UpdateControls();
    }
    TForm_FormWindow::showEvent(event);
}

formdoc::TFormulData* TForm_PITWindow::LoadProject(std::u16string_view alias,
                                                   std::u16string_view fileName, bool add) {
    return FData.LoadProject(alias, fileName, nullptr, add, false, true);
}

formdoc::TFormulData* TForm_PITWindow::LoadProject(std::u16string_view alias,
                                                   std::u16string_view fileName,
                                                   formdoc::TFormulData* formulData, bool add,
                                                   bool calculate, bool userInterface) {
    return FData.LoadProject(alias, fileName, formulData, add, calculate, userInterface);
}

bool TForm_PITWindow::LoadData(std::u16string_view fileName, bool add,
                               const formdoc::TStrings* source, bool commaStrings,
                               bool userInterface, bool calculate, bool formatMode) {
    return FData.LoadData(fileName, add, source, commaStrings, userInterface, calculate,
                          formatMode);
}

bool TForm_PITWindow::SaveData(formdoc::TStrings* dest, bool withNull, bool sysValues,
                               bool extSymbols, bool noClearModify) {
    return FData.SaveData(dest, withNull, sysValues, extSymbols, noClearModify);
}

calc::TZestawVimoCalc& TForm_PITWindow::EnsureVimoCalc() {
    if (!FZestawVimoCalc)
        FZestawVimoCalc = std::make_unique<calc::TZestawVimoCalc>();
    return *FZestawVimoCalc;
}

void TForm_PITWindow::DocumentsBuilt() {
    docwindow::TFrame_FormulWindow& frame = *FormulWindowFrame;
    frame.DoChangeFormuls();
    frame.UpdateCaptions();
    frame.UpdateTree();
    UpdateCaption();
    UpdateControls();
    PostCommand(pwActivate);
}

void TForm_PITWindow::RemoveVimoCalc() {
    if (FZestawVimoCalc && FZestawVimoCalc->TrwaTransfer())
        return;
    FZestawVimoCalc.reset();
}

void TForm_PITWindow::StartVimoCalcAnew() {
    if (!FZestawVimoCalc || FZestawVimoCalc->TrwaTransfer())
        return;
    FZestawVimoCalc->StartAnew();
    // Documents opened after the snapshot kept their data: it goes into the new set as well.
    docwindow::TFrame_FormulWindow& frame = *FormulWindowFrame;
    for (int32_t i = 0; i < frame.FormulDataList.Count(); ++i)
        frame.FormulDataList.FormulData(i)->DataLoadToVimoCalc = true;
}

void TForm_PITWindow::SetZestawFromDocument(formdoc::TFormulData* document) {
    if (!document)
        return;
    const int32_t way = SettlementWayOf(*document);
    if (way == 0)
        return;
    const dti::TDataTransfer_RodzajRozliczenia kind = EngineKindOfWay(way);
    if (kind != dti::rrUndefined)
        EnsureVimoCalc().SetZestaw(kind);
}

void TForm_PITWindow::DoCreateTabPodpol(formdoc::TFormulData* document) {
    if (!FZestawVimoCalc)
        SetZestawFromDocument(document);
    if (document)
        calc::BuildSubFieldTables(FormulWindowFrame->CalcManager(), *document);
}

void TForm_PITWindow::RecoverCaptions() {
    app::RecoverCaptions(*FormulWindowFrame);
}

bool TForm_PITWindow::NewFunction() {
    docwindow::TFrame_FormulWindow& frame = *FormulWindowFrame;
    if (!frame.StopEdit() || !frame.SaveQuery())
        return false;
    TDocumentList documents;
    TSettlementFlags flags;
    formdoc::TStrings linkedData;
    if (!NewSetWizardRunner() || !NewSetWizardRunner()(this, documents, false, flags, linkedData))
        return false;
    frame.SetCalcAllErrors(false);
    if (documents.Count() > 0)
        OtworzFormularze(*this, documents, false, flags, &linkedData);
    // A new set starts without undo steps, and none of them is a state saved.
    frame.UndoList.clear();
    frame.UndoPos = 0;
    frame.UndoSavedPos = -1;
    frame.MenuUpdate(false);
    if (OnGetDaneStale)
        OnGetDaneStale(this);
    return true;
}

void TForm_PITWindow::FormulWindowmenu_AddClick() {
    docwindow::TFrame_FormulWindow& frame = *FormulWindowFrame;
    if (!frame.StopEdit() || !frame.SaveQuery())
        return;
    TDocumentList documents;
    TSettlementFlags flags = DescribeSet(frame, documents);
    const TSettlementFlags described = flags;
    formdoc::TStrings linkedData;
    if (!NewSetWizardRunner() || !NewSetWizardRunner()(this, documents, true, flags, linkedData))
        return;
    // The wizard closed on the set as it was (its documents and way kept, nobody's data
    // brought in): there is nothing to rebuild, and rebuilding it would recalculate it and mark
    // it changed, so that it asked to be saved and held a step to take back with no value of
    // it changed.
    if (flags == described && linkedData.empty() && AnswerKeepsTheSet(frame, documents))
        return;
    if (!MayChangeTheSet(described, flags, documents))
        return;
    // The set before and after the change is one step of "Cofnij", even when the documents
    // stay the same in number (an annex of one kind traded for another).
    const QAction* add = frame.Action(u"menu_Add");
    const std::u16string caption = add ? add->text().toStdU16String() : std::u16string();
    frame.AddUndo(caption, 1);
    frame.SetCalcAllErrors(false);
    calc::TZestawVimoCalc* set = FZestawVimoCalc.get();
    if (set)
        set->SetTrwaTransfer(true);
    OtworzFormularze(*this, documents, true, flags, &linkedData);
    if (set && set == FZestawVimoCalc.get())
        set->SetTrwaTransfer(false);
    SetStructureChanged();
    frame.AddUndo(caption, 2);
    frame.MenuUpdate(false);
}

bool TForm_PITWindow::MayChangeTheSet(const TSettlementFlags& from, const TSettlementFlags& to,
                                      const TDocumentList& choice) {
    docwindow::TFrame_FormulWindow& frame = *FormulWindowFrame;
    std::u16string carried, lostDocuments, lostSpouse;
    for (formdoc::TFormulData* d : DocumentsLeavingTheSet(frame, choice)) {
        if (!HoldsData(frame, *d))
            continue;
        (ConversionCarries(frame, *d, from, to, choice) ? carried : lostDocuments) +=
            u"\n- " + d->GetShortCaption(true);
    }
    // A joint set made separate: what the joint return holds of the spouse goes into the
    // spouse's own return of the kind the conversion makes, and nowhere without it.
    const int32_t fromWay = SettlementWayOfFlags(from), toWay = SettlementWayOfFlags(to);
    if ((fromWay == 3 || fromWay == 6) && (toWay == 4 || toWay == 5)) {
        const TSpouseReturnOfSplit spouse = SpouseReturnOfSplit(*this);
        if (spouse.jointReturnHoldsData && choice.IndexOfAlias(spouse.alias) < 0) {
            const std::u16string form = spouse.form == u"PIT36_23" ? u"PIT-36" : u"PIT-37";
            lostSpouse = u"\n- dane małżonka ze wspólnego zeznania (nie wybrano zeznania " + form +
                         u" małżonka, które by je przejęło)";
        }
    }
    if (carried.empty() && lostSpouse.empty()) {
        if (lostDocuments.empty())
            return true;
        return AskYesNo(u"UWAGA!",
                        u"Po tej zmianie zestawu zostaną usunięte dokumenty, w których są wpisane "
                        u"dane:\n" +
                            lostDocuments +
                            u"\n\nDane tych dokumentów zostaną utracone. Czy usunąć te "
                            u"dokumenty z zestawu?",
                        UiServices::Answer::No, UiServices::Icon::Warning);
    }
    const std::u16string lost = lostDocuments + lostSpouse;
    std::u16string text = u"Po tej zmianie zestawu:";
    if (!carried.empty())
        text += u"\n\nDane tych dokumentów zostaną przeniesione do wspólnego zeznania (dane "
                u"małżonka do jego kolumny i do wspólnych załączników), a same dokumenty zostaną "
                u"usunięte z zestawu:\n" +
                carried;
    if (!lost.empty())
        text += u"\n\nTych danych nie przejmie żaden dokument zestawu i zostaną utracone:\n" +
                lost + u"\n\nCzy zmienić zestaw mimo utraty tych danych?";
    else
        text += u"\n\nŻadne dane nie zostaną utracone. Czy zmienić zestaw?";
    return AskYesNo(u"UWAGA!", text,
                    lost.empty() ? UiServices::Answer::Yes : UiServices::Answer::No,
                    UiServices::Icon::Warning);
}

void TForm_PITWindow::SetStructureChanged() {
    // The engine set went through the rebuild (its kind converted, forms let go and bound
    // again) and may hold what the documents do not: it is made again from them, as when the
    // set is opened, so that every figure and message is what the same data opened afresh
    // gives.
    StartVimoCalcAnew();
    docwindow::TFrame_FormulWindow& frame = *FormulWindowFrame;
    if (frame.FormulDataList.Count() > 0)
        frame.CalcAllBusy(nullptr, frame.CalcAllErrors(), false);
    frame.UpdateFieldsValue();
    if (frame.ErrPanel)
        frame.ErrPanel->UpdateErrors();
}

void TForm_PITWindow::CheckOnlyViewer() {
    calc::TFormulCalcManager& manager = FormulWindowFrame->CalcManager();
    for (int32_t i = 0; i < FormulDataList().Count(); ++i) {
        calc::TCustomFormulCalc* fc = manager.FormulCalcByData(FormulDataList().FormulData(i));
        if (!fc || !fc->IsEngineBacked()) {
            SetOnlyViewer(true);
            FormulWindowFrame->UpdateFieldsValue();
            return;
        }
    }
}

void TForm_PITWindow::LoadFormul(std::u16string_view fileName) {
    // A command of the event loop, which no exception may reach: memory running out where the
    // load itself does not tell it (reading a data text's lines, the window's own steps after
    // it) is told the same way, the set open in the window kept.
    try {
        loadFormul(fileName);
    } catch (const std::bad_alloc&) {
        uiServices().message(u"UWAGA!", docwindow::OutOfMemoryMessage(fileName),
                             UiServices::Icon::Error);
    }
}

void TForm_PITWindow::loadFormul(std::u16string_view fileName) {
    const std::u16string name = WithFullDataExtension(fileName);
    if (!DataFileExistsOrTell(name))
        return;
    const bool dataText = IsDataTextFile(utf16ToUtf8(name));
    // A file of another kind is only shown, in the single window.
    if (!dataText && !hasDataExtension(name)) {
        if (TForm_PITWindow* viewer = OpenInPITWindow(name))
            viewer->SetOnlyViewer(true);
        return;
    }
    // The loaded documents are editable; a refused file leaves the set as it was shown.
    const bool viewer = FOnlyViewer;
    SetOnlyViewer(false);
    // Through the frame, so the file joins the recent files and the undo steps start anew.
    if (dataText ? !openDataText(name)
                 : !FormulWindowFrame->OpenDoc(name, true, nullptr, true, true, false, false)) {
        if (viewer)
            SetOnlyViewer(true);
        return;
    }
    CheckOnlyViewer();
    UpdateControls();
    // The user keeps a window to work in.
    const bool editable = std::any_of(FormWindows().begin(), FormWindows().end(),
                                      [](const TForm_FormWindow* w) { return !w->ReadOnly(); });
    if (!editable)
        CreatePITWindow(nullptr, false);
    raise();
}

bool TForm_PITWindow::openDataText(const std::u16string& name) {
    std::vector<std::u16string> lines;
    std::vector<TDataTextDocument> documents;
    std::u16string problem;
    // A damaged text opens nothing: the documents open so far stay.
    if (!ReadCheckedDataText(utf16ToUtf8(name), name, lines, documents, problem)) {
        uiServices().message(u"UWAGA!", problem, UiServices::Icon::Error);
        return false;
    }
    docwindow::TFrame_FormulWindow& frame = *FormulWindowFrame;
    // A value its field cannot hold would be lost with the next save: the text is refused, and
    // the set open before stays (the window holds only the text's documents while this runs).
    // A text kept names the set from here on: the boxes of the load show over the window's
    // caption with it (a later refusal gives the set back its own caption).
    frame.OpenedCheck = [this, &documents, &name] {
        std::u16string refusal = FirstRefusedDataTextValue(FormulDataList(), documents);
        if (refusal.empty())
            FormulWindowFrame->FormulData1->Caption = name;
        return refusal;
    };
    // No file name: the set is new, and saving asks for one instead of writing a data file over
    // the text.
    if (!frame.OpenDoc(u"", true, &lines, false, true, false, true))
        return false;
    GetApliParams().AddHistory(name);
    frame.FormulData1->Caption = name;
    UpdateCaption();
    return true;
}

void TForm_PITWindow::OpenCommand() {
    const docwindow::TUnsavedKept unsaved(&FData);
    const QAction* open = FormulWindowFrame->Action(u"menu_Open");
    if ((open && (!open->isEnabled() || !open->isVisible())) || !FormulWindowFrame->StopEdit() ||
        !SaveQuery())
        return;
    std::u16string folder;
    // The current year's catalogue, with the year box offered.
    std::u16string file = ChooseSavedReturn(this, Files.DocumentsFolder, 0, &folder);
    if (!folder.empty())
        Files.DocumentsFolder = folder;
    // A set of another year chosen in the year box is not opened as this year's.
    if (!AnyFileChosen() && !file.empty() &&
        toUpperPl(FileExtensionOf(file)) != u"." + EditionNameOfYear(2016)) {
        uiServices().message(u"Uwaga!",
                             u"Wybrany plik zawiera zeznania za inny rok niż 2016 i nie można go "
                             u"otworzyć jako zeznań za 2016 rok.\nDane zeznań za 2015 rok można "
                             u"przenieść poleceniem importu \"Z Vimo2015\".");
        return;
    }
    if (AnyFileChosen()) {
        std::error_code ec;
        fs::create_directories(utf16ToUtf8(Files.DocumentsFolder), ec);
        FileDialogRequest request;
        // Any file: a set's data file, or a data text as the command line's "dtx=" names.
        request.filter =
            std::u16string(kDataFilter) + u"|Teksty danych|*.dtx;*.txt|Wszystkie pliki|*";
        request.defaultExt = u"VIMO2016NG";
        request.initialDir = Files.DocumentsFolder;
        const std::vector<std::u16string> chosen = uiServices().openFiles(request);
        file = chosen.empty() ? std::u16string() : chosen.front();
    }
    if (file.empty())
        return;
    FormulWindowFrame->SetCalcAllErrors(false);
    LoadFormul(file);
}

void TForm_PITWindow::DoGetInfoactURL(std::u16string& url) const {
    url = UpdateServerAddress();
}

bool TForm_PITWindow::DoOpenDocumentHelp(QWidget* parent, const std::u16string& helpFile,
                                         const std::u16string& helpIndex,
                                         std::u16string_view bookmark, bool noHelpDoc) {
    TForm_HTML* form = helpFile.empty() ? nullptr
                                        : ShowHTMLForm(parent, helpFile, helpIndex, u"", false,
                                                       false, noHelpDoc, bookmark);
    if (form && !form->HTML->Viewer1->document()->isEmpty())
        return true;
    // An archive or page that is not there leaves the window empty: no window then.
    delete form;
    uiServices().message(u"UWAGA !", kTextNotAvailable);
    return false;
}

void TForm_PITWindow::MailDataCommand() {
    if (!Files.MailWithData())
        uiServices().message(u"UWAGA!", u"Nie udało się przygotować poczty z plikiem danych.",
                             UiServices::Icon::Error);
}

namespace {

// The help and information windows the tax-return window's menus and links open.
void installWindowHooks() {
    TPITWindowHooks& hooks = PITWindowHooks();
    hooks.ShowHTMLForm = [](QWidget* owner, std::u16string_view archive, std::u16string_view page) {
        return ShowHTMLForm(owner, archive, page, u"", false, false, true, u"") != nullptr;
    };
    hooks.ShowAbout = [](QWidget*) { ShowAboutForm(); };
    hooks.ShowWelcome = [](QWidget*) { ShowOdAutora(); };
    hooks.ShowTips = [](QWidget*) { ShowTips(); };
    // The help of a form the wizard offers, through the first tax-return window's frame (which
    // itself tells when the help cannot be shown).
    hooks.OpenHelpToDoc = [](QWidget* owner, std::u16string_view projectFile) {
        // The form's symbol: a document of it that is open gives its own help.
        const std::u16string_view symbol = WithoutFileExtension(projectFile);
        for (TForm_FormWindow* w : FormWindows())
            if (auto* window = dynamic_cast<TForm_PITWindow*>(w)) {
                try {
                    window->FormulWindowFrame->OpenHelpToDoc(symbol, owner, u"");
                    return true;
                } catch (...) {
                    return false;
                }
            }
        return false;
    };
}

} // namespace

void InstallPITWindow() {
    InstallSaveSetDialog();
    InstallPITHTMLProc();
    installWindowHooks();
    InstallPITWindowEFiling();
    InstallPITWindowOPP();
    docwindow::InstallExportDialogVariants();
    SetFormWindowClass([]() -> IFormWindow* { return new TForm_PITWindow; });
}

} // namespace vimo::app
