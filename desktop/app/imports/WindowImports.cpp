/*
 * Fills the Import menu of a tax-return window and runs the chosen import over that window. The
 * constructor ties each menu action to a lambda: the file imports go to Run, which hands the
 * dialog class to Command and then copies the command's lines to the operation report, while the
 * pre-filled return goes through OnImportPFR. On the importer path Command calls back into
 * RunImportSelection, which gives it one text to load. The lambdas keep a plain pointer to the
 * TWindowImports object, so it must stay at its address while the owner widget can still receive
 * triggers.
 */
#include "desktop/app/imports/WindowImports.h"

#include "base/program/UiServices.h"
#include "base/setdocs/PreviousYearFile.h"
#include "base/settings/ApliParams.h"
#include "base/settings/Folders.h"
#include "desktop/app/help/Raport.h"
#include "desktop/app/imports/PFRImport.h"
#include "desktop/app/settings/ApliParamsForm.h"
#include "desktop/app/settings/SettingsPages.h"
#include "desktop/calc/engine/EngineBinding.h"
#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/imports/office/GravetFolders.h"
#include "desktop/imports/prefilled/ImportPFR.h"
#include "desktop/imports/selection/ImportSelectionForm.h"
#include "desktop/imports/taxpro/ImportDialogs.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace vimo::app {

namespace {

// Why the selection window has nothing to hand over. A name that is no file (a folder, a name
// of none) was not read while it was typed; the file the importer read and refused has been
// said when it was read.
std::u16string nothingToHandOver(imports::TImportSelectionForm& form) {
    // A set is loaded, so the file itself was readable and only the selection of forms or data is
    // empty.
    if (form.ZestawPIT())
        return u16("Nie wybrano danych do przeniesienia: zaznacz formularze lub dane, które "
                   "mają być przeniesione.");
    const std::u16string name = form.FileName();
    // An empty name is not examined. The name test beside Missing keeps it from being reported as
    // a bad file name, so it reaches the general request for a file.
    const TPreviousYearFile examined =
        name.empty() ? TPreviousYearFile{} : ExaminePreviousYearFile(name);
    if (examined.Kind == TPreviousYearFileKind::Folder ||
        (examined.Kind == TPreviousYearFileKind::Missing && !name.empty()))
        return NotASetFileMessage(name, examined);
    return u16("Nie wczytano danych do przeniesienia: wskaż plik zeznań programu Vimo2015 "
               "(*.Vimo2015NG).");
}

} // namespace

TSelectionOutcome RunImportSelection(QWidget* owner, bool hasDocuments,
                                     const std::vector<std::string>& importerFolders) {
    imports::TImportSelectionForm form(owner, importerFolders);
    form.SetRokImportu(2015);
    // The box is only disabled here, not cleared: its checked state is still read below for the
    // conversion and for CreateNew.
    form.cCreateNewZestaw->setEnabled(hasDocuments);
    // One form object serves all rounds, so what the user typed and ticked is still there when the
    // window returns. The two texts and the refused flag start afresh each round.
    while (form.exec() == QDialog::Accepted) {
        std::u16string documents, extra;
        // A new set of another kind than chosen is converted when the engine allows it; when
        // not, the engine's reason is shown and the window comes again.
        bool refused = false;
        const auto convert = [&](dti::IDataTransferSet* set) -> ComPtr<dti::IDataTransferSet> {
            const uint8_t wanted = form.RodzajRozliczeniaNew();
            // The set passes through untouched when it goes into the open documents, when no kind
            // was chosen (0), or when it already has the wanted kind.
            if (!form.cCreateNewZestaw->isChecked() || wanted == 0 ||
                static_cast<uint8_t>(set->GetRodzajRozliczenia()) == wanted)
                return ComPtr<dti::IDataTransferSet>(set);
            const auto kind = static_cast<dti::TDataTransfer_RodzajRozliczenia>(wanted);
            std::u16string message;
            if (!calc::EngineCheckConvertRodzajRozliczenia(set, kind, message)) {
                uiServices().message(u"UWAGA!", message);
                refused = true;
                // The empty pointer tells HandOver that there is no set. The refused flag set
                // beside it keeps a second, misleading message from following the engine's reason.
                return {};
            }
            return calc::EngineTransformZestawToRodzajRozliczenia(set, kind);
        };
        if (!form.HandOver(calc::VimoUtilsGlobalRec().CreateDataTransferSet, documents, extra,
                           convert)) {
            if (!refused)
                uiServices().message(u"Import z poprzedniego roku", nothingToHandOver(form));
            // The window comes again for another choice or another file.
            continue;
        }
        TSelectionOutcome outcome;
        outcome.Made = true;
        outcome.CreateNew = form.cCreateNewZestaw->isChecked();
        // One string carries both parts: documents "A" and extra "1_a=1" become "A[EXTDATA]1_a=1".
        // The import command cuts it at the marker, which is left out when there is no extra data.
        outcome.Text = extra.empty() ? documents : documents + u"[EXTDATA]" + extra;
        return outcome;
    }
    // Reached when the user cancels; the outcome is left at its defaults, with Made never set
    // here.
    return {};
}

// Works in one pass over each line: tags are dropped, a line break tag becomes a newline, and four
// entities are decoded. Decoded characters are not scanned again, so escaped data that looks like
// a tag survives as text.
std::u16string ReportText(const TImportLines& lines) {
    std::u16string text;
    for (const auto& line : lines) {
        std::u16string plain;
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == u'<') {
                const size_t end = line.find(u'>', i);
                // A "<" with no closing ">" drops the rest of its line, but the text gathered
                // before it is kept.
                if (end == std::u16string::npos)
                    break;
                // The whole tag is compared, brackets included and case ignored: "<BR>" gives a
                // newline, while "<br/>" is dropped like other tags.
                if (toLowerPl(std::u16string_view(line).substr(i, end - i + 1)) == u"<br>")
                    plain += u'\n';
                i = end;
                continue;
            }
            if (line[i] == u'&') {
                static const std::pair<std::u16string_view, char16_t> entities[] = {
                    {u"&lt;", u'<'}, {u"&gt;", u'>'}, {u"&amp;", u'&'}, {u"&quot;", u'"'}};
                bool found = false;
                for (const auto& [name, c] : entities)
                    if (std::u16string_view(line).substr(i, name.size()) == name) {
                        plain += c;
                        // The loop's own increment adds the last step: for "&lt;" i moves 3 here
                        // and 1 there. "&amp;lt;" therefore comes out as "&lt;", not as "<".
                        i += name.size() - 1;
                        found = true;
                        break;
                    }
                if (found)
                    continue;
            }
            plain += line[i];
        }
        // Breaks at the end of a line go, because the join below adds its own newline; keeping
        // both would leave blank lines.
        while (!plain.empty() && plain.back() == u'\n')
            plain.pop_back();
        text += (text.empty() ? u"" : u"\n") + plain;
    }
    return text;
}

bool EnsureGravetFolderKnown(const std::function<void(QObject*)>& onApplied) {
    imports::TGravetLocation& location = imports::GravetLocation();
    for (;;) {
        // The search is repeated each round because the settings dialog may have changed the
        // folder. A folder that still does not lead to the program brings the question back.
        imports::FindGravetFolders(GetApliParams(), utf8ToUtf16(GetProgramDir()), location);
        if (location.GravetFound)
            return true;
        if (!AskYesNo(u"Brak programu...", u"Program nie odnalazł programu Gravet.\n\nCzy chcesz "
                                           u"samodzielnie wskazać folder z tym programem Gravet ?"))
            return false;
        // The program's settings, opened on the folders page.
        RegisterSettingsPages();
        if (!ShowApliParams("TFrame_FoldersParams", onApplied))
            return false;
    }
}

TWindowImports::TWindowImports(docwindow::TFrame_FormulWindow& frame,
                               docwindow::TFormulWindowData& data, QWidget* owner)
    : Target(frame, data),
      Command({},
              [this, owner](IImportTarget&, bool hasDocuments) {
                  // ImporterFolders is declared after Command and so is not yet built when this
                  // lambda is made. That is harmless because the member is read only when an
                  // import runs, which also lets later changes to it take effect.
                  return RunImportSelection(owner, hasDocuments, ImporterFolders);
              }),
      ImporterFolders(imports::TImportSelectionForm::DefaultModuleFolders()), FOwner(owner) {
    // The static makes the installation happen once per process, however many windows are opened.
    static const bool installed = (imports::InstallImportDialogs(), true);
    (void)installed;
    Command.OnMessage = [](std::u16string_view caption, std::u16string_view text) {
        uiServices().message(caption, text);
    };
    // Settings applied there reach the window's documents.
    EnsureGravetFolder = [target = QPointer<docwindow::TFrame_FormulWindow>(&frame)] {
        // The frame is held by a guarded pointer, so settings applied after it has been destroyed
        // are not passed on to it.
        return EnsureGravetFolderKnown([target](QObject*) {
            if (target)
                target->ApliParamsUseAll();
        });
    };
    QMenu* menu = frame.MainMenu1
                      ? frame.MainMenu1->findChild<QMenu*>(QStringLiteral("menu_Import"))
                      : nullptr;
    // Without an Import menu the action pointers stay null and OnImportPFR stays empty; the
    // message and folder callbacks above are already set.
    if (!menu)
        return;
    auto add = [&](const char* name, const char* caption) {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        // The object name is what findChild looks an action up by, so it must stay stable even
        // when the caption changes.
        a->setObjectName(QString::fromUtf8(name));
        return a;
    };
    menu_ImpFormulZOQ = frame.Action(u"menu_ImpFormulZOQ");
    if (menu_ImpFormulZOQ) {
        // Drops the handlers already tied to this action; otherwise one click would run them as
        // well as the import connected below.
        QObject::disconnect(menu_ImpFormulZOQ, &QAction::triggered, nullptr, nullptr);
        menu_ImpFormulZOQ->setText(QStringLiteral("Z Vimo2015"));
        menu_ImpFormulZOQ->setToolTip(QString::fromUtf8(
            "Importuje dane z programu Vimo 2015. Tworzy nowe formularze lub uzupełnia otwarte."));
        QObject::connect(menu_ImpFormulZOQ, &QAction::triggered, owner,
                         [this] { Run(TImportDialogClass::Import2015, false); });
    }
    menu_ImportNew = add("menu_ImportNew", "Z Vimo2015 - nowy import");
    QObject::connect(menu_ImportNew, &QAction::triggered, owner,
                     [this] { Run(TImportDialogClass::Import2015, true); });
    // Decided once, when the window is built: an importer library that appears later does not
    // bring the item up in this window.
    menu_ImportNew->setVisible(
        !imports::TImportSelectionForm::FindNewImportModulePath(ImporterFolders).empty());
    auto gravet = [this](TImportDialogClass cls) {
        // EnsureGravetFolder is read at each trigger, so it can be replaced after construction. An
        // empty function means no check at all.
        if (EnsureGravetFolder && !EnsureGravetFolder())
            return;
        Run(cls, false);
    };
    m_ImportVimoGV = add("m_ImportVimoGV", "Z programu Gravet - PIT-y za 2015 r.");
    QObject::connect(m_ImportVimoGV, &QAction::triggered, owner,
                     [gravet] { gravet(TImportDialogClass::Import2015GV); });
    m_ImportPuzzle = add("m_ImportPuzzle", "Dane eksportowane z programu TaxPro/Puzzle - "
                                           "tworzenie PIT-36, PIT-36L");
    QObject::connect(m_ImportPuzzle, &QAction::triggered, owner,
                     [gravet] { gravet(TImportDialogClass::ImportPUZZLE); });
    m_ImportPIT5zGV = add("m_ImportPIT5zGV", "Dane z \"Księgi Dochodów\" programu Gravet - "
                                             "tworzenie PIT-36, PIT-36L");
    QObject::connect(m_ImportPIT5zGV, &QAction::triggered, owner,
                     [gravet] { gravet(TImportDialogClass::ImportPIT5zGV); });
    menu_ImportPFR = menu->addMenu(
        QString::fromUtf8("Z PFR - wstępnie wypełnione zeznanie podatkowe (wersja testowa)"));
    menu_ImportPFR->setObjectName(QStringLiteral("menu_ImportPFR"));
    menu_ImportPFR_PIT37 = menu_ImportPFR->addAction(QStringLiteral("PIT-37"));
    menu_ImportPFR_PIT37->setObjectName(QStringLiteral("menu_ImportPFR_PIT37"));
    menu_ImportPFR_PIT38 = menu_ImportPFR->addAction(QStringLiteral("PIT-38"));
    menu_ImportPFR_PIT38->setObjectName(QStringLiteral("menu_ImportPFR_PIT38"));
    // This command goes past Command, so Run and its report step are not involved.
    OnImportPFR = [this](bool pit37) { RunPFRImport(Target, pit37, FOwner, ImporterFolders); };
    QObject::connect(menu_ImportPFR_PIT37, &QAction::triggered, owner, [this] {
        if (OnImportPFR)
            OnImportPFR(true);
    });
    QObject::connect(menu_ImportPFR_PIT38, &QAction::triggered, owner, [this] {
        if (OnImportPFR)
            OnImportPFR(false);
    });
    // A submenu is shown or hidden through its menu action. Like the new-import item, this is
    // settled only at construction.
    menu_ImportPFR->menuAction()->setVisible(imports::TImportPFR::Exists());
}

void TWindowImports::Run(TImportDialogClass cls, bool importerPath) {
    Command.RunImport(Target, cls, importerPath);
    showReport();
}

void TWindowImports::showReport() {
    const TImportLines& lines = Command.Report();
    // Leaving before StartRaport means an import with nothing to say does not start a new
    // operation report.
    if (lines.empty())
        return;
    // The lines (their data parts already escaped) go to the program's operation report.
    StartRaport();
    for (const std::u16string& line : lines)
        AddToRaport(line);
}

} // namespace vimo::app
