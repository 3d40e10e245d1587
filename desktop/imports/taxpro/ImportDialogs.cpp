/*
 * Lets the user choose where an import takes its data from and then runs the reader for that
 * source. The runner picks a window by the dialog's class, and the window leaves its picks in a
 * TGravetChoice stored under the dialog's address. ReadSource later takes that entry out and reads
 * from it, so for the Gravet and TaxPro/Puzzle dialogs ShowModal has to come first. Dialogs of
 * other classes go to the previous-year window and reader, which do not use the stored choice.
 */
#include "desktop/imports/taxpro/ImportDialogs.h"

#include "base/html/HtmlGenerator.h"
#include "base/ini/IniFile.h"
#include "base/program/UiServices.h"
#include "desktop/docwindow/edit/UniversalListBox.h"
#include "desktop/imports/office/GravetFolders.h"
#include "desktop/imports/office/GravetFormPicker.h"
#include "desktop/imports/office/GravetImport.h"
#include "desktop/imports/previous/Import2015Window.h"
#include "desktop/imports/taxpro/PuzzleImport.h"
#include "desktop/widgets/QtText.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <map>

namespace vimo::imports {

namespace {

using calc::modules::TForm_Import2015GV;
using calc::modules::TForm_ImportPIT5zGV;
using calc::modules::TForm_ImportPUZZLE;

const char16_t kCaption[] = u"UWAGA !";

// Typing is blocked so that the text changes only together with the choice behind it.
QLineEdit* readOnlyEdit(QWidget* parent) {
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    return e;
}

// Fills one income-book row. The record is replaced before the picker opens, so cancelling a
// second choice also drops the first one. After the call the edit and the record are either both
// filled or both empty, and b_ImpClick checks both.
bool chooseForm(QLineEdit* edit, std::unique_ptr<TResultWyborFormularzaGV>& rec, QWidget* owner) {
    rec = std::make_unique<TResultWyborFormularzaGV>();
    if (ChooseGravetForm(*rec, 2016, {u"PIT5_15", u"PIT5L_3"}, owner)) {
        edit->setText(ToQString(rec->FormulCaption));
        return true;
    }
    // A cancelled choice leaves nothing behind: the edit is emptied with it.
    rec.reset();
    edit->clear();
    return false;
}

} // namespace

// ---- TaxPro/Puzzle and the income book -----------------------------------------------------

TImportPuzzleWindow::TImportPuzzleWindow(TGravetChoice& choice, bool incomeBook, QWidget* owner)
    : QDialog(owner), FChoice(choice), FIncomeBook(incomeBook) {
    // One window serves two sources. For the income book each person has a December and a November
    // row filled from Gravet forms; otherwise each person has a single row filled from an export
    // file.
    setWindowTitle(QString::fromUtf8(incomeBook ? "PIT-36 / 36L na podstawie \"Księgi dochodów\""
                                                : "PIT-36/36L na podstawie TaxPro lub Puzzle"));
    auto* layout = new QVBoxLayout(this);
    // addChoice hands its label back through a reference. The November captions are not changed
    // later, so their labels are received here and dropped.
    QLabel* unused = nullptr;
    if (incomeBook) {
        e_FileName = addChoice(layout, Label1,
                               "PIT-5 podatnika wygenerowany z danymi za cały rok (PIT-5 za "
                               "grudzień)",
                               [this](QLineEdit* e) { chooseForm(e, FChoice.RecPIT5, this); });
        e_FileNameListopad =
            addChoice(layout, unused, "PIT-5 podatnika za listopad",
                      [this](QLineEdit* e) { chooseForm(e, FChoice.RecPIT5Listopad, this); });
    } else
        e_FileName = addChoice(layout, Label1, "Podatnik z TaxPro/Puzzle",
                               [this](QLineEdit* e) { ChooseExportFile(e); });
    c_CzyWspolne = new QCheckBox(QString::fromUtf8("Tworzenie wspólnych zeznań małżonków"), this);
    c_CzyWspolne->setToolTip(QString::fromUtf8("Utworzy wspólne zeznanie PIT-36"));
    c_CzyOsobne = new QCheckBox(QString::fromUtf8("Tworzenie osobnych zeznań małżonków"), this);
    c_CzyOsobne->setToolTip(QString::fromUtf8(
        "Utworzy osobne zeznania PIT-36, o ile wybrano plik danych dla małżonka."));
    c_CzySamotne = new QCheckBox(
        QString::fromUtf8("Tworzenie zeznania osoby samotnie wychowującej dzieci"), this);
    c_CzySamotne->setToolTip(QString::fromUtf8(
        "Utworzy PIT-36 dla osoby rozliczającej na zasadach dla osób samotnie wychowujących "
        "dzieci."));
    // The handler hangs on clicked, which setChecked does not emit. exclusive can therefore clear
    // the other boxes without being called again for each of them.
    for (QCheckBox* b : {c_CzyWspolne, c_CzyOsobne, c_CzySamotne}) {
        layout->addWidget(b);
        connect(b, &QCheckBox::clicked, this, [this, b] { exclusive(b); });
    }
    if (incomeBook) {
        e_FileName_mal =
            addChoice(layout, l_FileName_mal,
                      "PIT-5 małżonka wygenerowany z danymi za cały rok (PIT-5 za grudzień)",
                      [this](QLineEdit* e) { chooseForm(e, FChoice.RecPIT5_mal, this); });
        e_FileNameListopad_mal =
            addChoice(layout, unused, "PIT-5 małżonka za listopad",
                      [this](QLineEdit* e) { chooseForm(e, FChoice.RecPIT5Listopad_mal, this); });
    } else
        e_FileName_mal = addChoice(layout, l_FileName_mal, "Małżonek z TaxPro/Puzzle",
                                   [this](QLineEdit* e) { ChooseExportFile(e); });
    auto* buttons = new QHBoxLayout;
    b_Imp = new QPushButton(QStringLiteral("Importuj"), this);
    b_Imp->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    buttons->addStretch();
    buttons->addWidget(b_Imp);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // The window closes as accepted only when the check passes; after a refusal it stays open with
    // the choices kept.
    connect(b_Imp, &QPushButton::clicked, this, [this] {
        if (b_ImpClick())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Sets the first state of the spouse row. It touches both labels, the spouse edit and the
    // check boxes, so it must come after all of them are made.
    PersonCaption();
    // A zero timer fires once the event loop of exec runs, so the file list opens over a window
    // that is already up. If the user picks nothing there, or there is no export to pick, the
    // whole window closes as cancelled.
    if (!incomeBook)
        QTimer::singleShot(0, this, [this] {
            if (e_FileName->text().isEmpty() && !ChooseExportFile(e_FileName))
                reject();
        });
}

// Builds one row: a caption, a read-only edit and a button, with the button and F2 both running
// the same choice. The connections copy the function, since they are used long after this call has
// returned.
QLineEdit* TImportPuzzleWindow::addChoice(QLayout* layout, QLabel*& label, const char* caption,
                                          const std::function<void(QLineEdit*)>& choose) {
    label = new QLabel(QString::fromUtf8(caption), this);
    layout->addWidget(label);
    auto* row = new QHBoxLayout;
    QLineEdit* edit = readOnlyEdit(this);
    auto* button = new QPushButton(QStringLiteral("..."), this);
    button->setToolTip(QString::fromUtf8("Wybór [F2]"));
    row->addWidget(edit, 1);
    row->addWidget(button);
    // addLayout belongs to QBoxLayout and not to QLayout, so the layout passed in must be a box
    // layout. The constructor passes its QVBoxLayout.
    static_cast<QBoxLayout*>(layout)->addLayout(row);
    connect(button, &QPushButton::clicked, this, [choose, edit] { choose(edit); });
    // F2 in the edit opens the choice too.
    auto* f2 = new QAction(edit);
    f2->setShortcut(QKeySequence(Qt::Key_F2));
    // Every row has its own F2 action. Limited to the focused edit, the key opens that row's
    // choice; with a window-wide context the same key would be ambiguous between the rows.
    f2->setShortcutContext(Qt::WidgetShortcut);
    edit->addAction(f2);
    connect(f2, &QAction::triggered, this, [choose, edit] { choose(edit); });
    return edit;
}

// Keeps at most one of the three boxes ticked and copies them into the choice. With the joint
// return ticked, a click on separate returns clears the joint one, and the choice becomes false,
// true, false. Clicking a ticked box clears it and leaves none.
void TImportPuzzleWindow::exclusive(QCheckBox* clicked) {
    FChoice.c_CzyWspolne = c_CzyWspolne->isChecked();
    if (clicked->isChecked())
        for (QCheckBox* b : {c_CzyWspolne, c_CzyOsobne, c_CzySamotne})
            if (b != clicked)
                b->setChecked(false);
    // Read after the loop, which may just have cleared this box.
    FChoice.c_CzyWspolne = c_CzyWspolne->isChecked();
    FChoice.c_CzyOsobne = c_CzyOsobne->isChecked();
    FChoice.c_CzySamotne = c_CzySamotne->isChecked();
    PersonCaption();
}

// For exports the spouse row is open only for joint or separate returns, and the captions change
// to husband and wife for separate ones. The income book keeps its captions, and its spouse rows
// stay enabled.
void TImportPuzzleWindow::PersonCaption() {
    if (FIncomeBook)
        return;
    const bool spouse = c_CzyWspolne->isChecked() || c_CzyOsobne->isChecked();
    e_FileName_mal->setEnabled(spouse);
    l_FileName_mal->setEnabled(spouse);
    const bool separate = c_CzyOsobne->isChecked();
    Label1->setText(
        QString::fromUtf8(separate ? "Mąż z TaxPro/Puzzle" : "Podatnik z TaxPro/Puzzle"));
    l_FileName_mal->setText(
        QString::fromUtf8(separate ? "Żona z TaxPro/Puzzle" : "Małżonek z TaxPro/Puzzle"));
}

// Returns true only when a file was picked. Unlike chooseForm, a cancelled list leaves the earlier
// file and its text in place.
bool TImportPuzzleWindow::ChooseExportFile(QLineEdit* edit) {
    const auto list = UpdateDataList(GravetLocation().GravetDataDir);
    if (list.empty()) {
        uiServices().message(kCaption,
                             u"Nie znalazłem danych z programu TaxPro/Puzzle !\n\n"
                             u"Napierw z programu TaxPro/Puzzle eksportuj dane dla "
                             u"programu Gravet.",
                             UiServices::Icon::Error);
        return false;
    }
    // The person follows from the edit the choice was opened for. Person 1 uses FFileName[0] and
    // person 2 uses FFileName[1].
    const int person = edit == e_FileName_mal ? 2 : 1;
    QStringList items;
    int preselect = -1;
    for (size_t i = 0; i < list.size(); ++i) {
        // Keeps what follows the last slash. Without a slash find_last_of gives npos, and npos + 1
        // wraps to 0, so the whole name is kept.
        const std::u16string name =
            list[i].FileName.substr(list[i].FileName.find_last_of(u'/') + 1);
        items << ToQString(name + u" - " + list[i].Display);
        // Marks the file chosen earlier for this person; when it is no longer listed, preselect
        // stays -1.
        if (list[i].FileName == FChoice.FFileName[static_cast<size_t>(person - 1)])
            preselect = static_cast<int>(i);
    }
    QString text;
    const int chosen = docwindow::SelectStringFromListUnderControl(
        edit,
        QString::fromUtf8("Wybór danych dla ") +
            QString::fromUtf8(person == 1 ? "podatnika" : "małżonka") +
            QString::fromUtf8(" z programu TaxPro/Puzzle"),
        &items, preselect, text);
    if (chosen < 0)
        return false;
    // Captions were added one for each list entry in the same order, so the chosen index fits
    // both. The full name goes into the choice, while the edit shows only the short caption.
    FChoice.FFileName[static_cast<size_t>(person - 1)] = list[static_cast<size_t>(chosen)].FileName;
    edit->setText(items[chosen]);
    return true;
}

// Checks the choices in order and stops at the first that is wanting, with a message and the focus
// on its edit. It changes no choice itself.
bool TImportPuzzleWindow::b_ImpClick() {
    auto refuse = [](QLineEdit* edit, std::u16string_view text,
                     UiServices::Icon icon = UiServices::Icon::Information) {
        uiServices().message(kCaption, text, icon);
        // The spouse edit may be disabled, and a disabled widget cannot take the focus.
        if (edit && edit->isEnabled())
            edit->setFocus();
        return false;
    };
    if (FIncomeBook) {
        if (e_FileName->text().isEmpty() || !FChoice.RecPIT5)
            return refuse(e_FileName, u"Wybierz PIT-5 podatnika za grudzień.");
        if (e_FileNameListopad->text().isEmpty() || !FChoice.RecPIT5Listopad)
            return refuse(e_FileNameListopad, u"Wybierz PIT-5 podatnika za listopad.");
        // The spouse is optional. The November form is asked for only once a December form was
        // chosen, so leaving both empty passes.
        if (FChoice.RecPIT5_mal && !FChoice.RecPIT5Listopad_mal &&
            e_FileNameListopad_mal->isEnabled())
            return refuse(e_FileNameListopad_mal, u"Wybierz PIT-5 małżonka za listopad.");
        return true;
    }
    if (FChoice.FFileName[0].empty())
        return refuse(e_FileName, u"Wybierz dane do importowania.");
    // The taxpayer's file is known to be set here, so two empty names cannot count as the same
    // data. An empty spouse name passes.
    if (FChoice.FFileName[0] == FChoice.FFileName[1])
        return refuse(e_FileName_mal, u"Dla podatnika i małżonka wybrano te same dane !.",
                      UiServices::Icon::Error);
    return true;
}

// ---- the accounting-office return ----------------------------------------------------------

TImportGravetWindow::TImportGravetWindow(TForm_Import2015& dialog, TGravetChoice& choice,
                                         QWidget* owner)
    : QDialog(owner), FDialog(dialog), FChoice(choice) {
    setWindowTitle(QString::fromUtf8("Import danych z 2012 z programu Gravet"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8("Zeznanie za 2015r. z programu Gravet"), this));
    auto* row = new QHBoxLayout;
    e_FileName = readOnlyEdit(this);
    auto* button = new QPushButton(QStringLiteral("..."), this);
    row->addWidget(e_FileName, 1);
    row->addWidget(button);
    layout->addLayout(row);
    // Makes a check box from the dialog's own model, taking over its tick and whether it may be
    // used. The label is dimmed along with the box.
    auto box = [&](const char* label, const char* caption,
                   const calc::modules::TImportCheckBox& m) {
        auto* l = new QLabel(QString::fromUtf8(label), this);
        auto* c = new QCheckBox(QString::fromUtf8(caption), this);
        c->setEnabled(m.Enabled);
        l->setEnabled(m.Enabled);
        c->setChecked(m.Checked);
        layout->addWidget(l);
        layout->addWidget(c);
        return c;
    };
    c_DaneZony = box("Dane z importowanego rozliczenia podatnika lub osoby samotnej",
                     "przenieś jako dane małżonka / żony", dialog.c_DaneZony);
    c_ZamienDane = box("Dane z importowanego wspólnego rozliczenia małżonków",
                       "zamień miejscami - podatnika i małżonka", dialog.c_ZamienDane);
    c_ZDanychMal = box("Z importowanego wspólnego rozliczenia małżonków", "pobierz dane małżonka",
                       dialog.c_ZDanychMal);
    auto* buttons = new QHBoxLayout;
    auto* imp = new QPushButton(QStringLiteral("Importuj"), this);
    imp->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    buttons->addStretch();
    buttons->addWidget(imp);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(button, &QPushButton::clicked, this, [this] { ChooseGravetReturn(); });
    connect(imp, &QPushButton::clicked, this, [this] {
        if (b_ImpClick())
            accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Opens the choice of return as soon as the window runs; cancelling it closes the window too.
    QTimer::singleShot(0, this, [this] {
        if (e_FileName->text().isEmpty() && !ChooseGravetReturn())
            reject();
    });
}

// Offers the 2015 returns of the six listed kinds. The old record is replaced before the picker
// opens, so after a cancel both the record and the text are empty, even if a return had been
// chosen before.
bool TImportGravetWindow::ChooseGravetReturn() {
    FChoice.Rec = std::make_unique<TResultWyborFormularzaGV>();
    if (ChooseGravetForm(
            *FChoice.Rec, 2015,
            {u"PIT28_19", u"PIT36_22", u"PIT36L_11", u"PIT37_22", u"PIT38_11", u"PIT39_7"}, this)) {
        e_FileName->setText(ToQString(FChoice.Rec->FormulCaption));
        return true;
    }
    FChoice.Rec.reset();
    e_FileName->clear();
    return false;
}

bool TImportGravetWindow::b_ImpClick() {
    if (e_FileName->text().isEmpty() || !FChoice.Rec) {
        uiServices().message(kCaption, u"Wybierz zeznanie za 2015 rok.");
        e_FileName->setFocus();
        return false;
    }
    // The ticks go back to the dialog only once a return is chosen, so a cancelled window leaves
    // the dialog's options as they were.
    FDialog.c_DaneZony.Checked = c_DaneZony->isChecked();
    FDialog.c_ZamienDane.Checked = c_ZamienDane->isChecked();
    FDialog.c_ZDanychMal.Checked = c_ZDanychMal->isChecked();
    return true;
}

// ---- the runner ----------------------------------------------------------------------------

namespace {

// Carries the user's choice from ShowModal to ReadSource, which are separate calls with only the
// dialog in common.
class TImportDialogsRunner final : public calc::modules::IImportDialogRunner {
public:
    std::u16string PreviousYearFolder() override { return PreviousYearFolderOfRun(); }

    bool ShowModal(TForm_Import2015& dialog) override {
        // Null when no window of the program is active; the import window then opens without a
        // parent.
        QWidget* owner = QApplication::activeWindow();
        if (dynamic_cast<TForm_Import2015GV*>(&dialog)) {
            // The entry is made at the first showing and found again at a later one. The window
            // keeps a reference to it, which stays good because a std::map does not move its
            // entries when others are added.
            TImportGravetWindow window(dialog, choices_[&dialog], owner);
            return window.exec() == QDialog::Accepted;
        }
        if (dynamic_cast<TForm_ImportPUZZLE*>(&dialog)) {
            // This test is reached only inside the TaxPro/Puzzle branch, so the income-book dialog
            // has to be a TForm_ImportPUZZLE as well. A class outside that family would fall
            // through to the previous-year window.
            const bool incomeBook = dynamic_cast<TForm_ImportPIT5zGV*>(&dialog) != nullptr;
            TImportPuzzleWindow window(choices_[&dialog], incomeBook, owner);
            return window.exec() == QDialog::Accepted;
        }
        return ShowPreviousYearDialog(dialog);
    }

    // Uses up the stored choice: the entry is erased on the way, so a second call for the same
    // dialog returns false until it has been shown again. Previous-year dialogs have no entry and
    // are read directly.
    bool ReadSource(TForm_Import2015& dialog) override {
        const auto it = choices_.find(&dialog);
        if (dynamic_cast<TForm_Import2015GV*>(&dialog)) {
            if (it == choices_.end())
                return false;
            TPreviousYearReader reader(dialog);
            const bool read =
                ReadGravetReturn(reader, it->second.Rec.get(), GravetLocation().GravetDataDir);
            // Erased only after the reading, because the record handed to the reader is owned by
            // this entry.
            choices_.erase(it);
            return read;
        }
        if (dynamic_cast<TForm_ImportPUZZLE*>(&dialog)) {
            if (it == choices_.end())
                return false;
            const bool incomeBook = dynamic_cast<TForm_ImportPIT5zGV*>(&dialog) != nullptr;
            // Moved out before the entry is erased, since the choice owns its records. The local
            // copy then lives until readPuzzle returns, which the callback that refers to it
            // needs.
            TGravetChoice choice = std::move(it->second);
            choices_.erase(it);
            return readPuzzle(dialog, choice, incomeBook);
        }
        return ReadPreviousYearFile(dialog);
    }

private:
    static bool readPuzzle(TForm_Import2015& dialog, TGravetChoice& choice, bool incomeBook) {
        TPreviousYearReader reader(dialog);
        TPuzzleImport imp(dialog, reader);
        imp.GravetDataDir = GravetLocation().GravetDataDir;
        imp.c_CzyWspolne = choice.c_CzyWspolne;
        imp.c_CzyOsobne = choice.c_CzyOsobne;
        imp.c_CzySamotne = choice.c_CzySamotne;
        imp.FFileName = choice.FFileName;
        // Only the income book supplies its data through this callback, built from the chosen
        // forms. It holds the choice by reference and so must not be called after readPuzzle has
        // ended.
        if (incomeBook)
            imp.TworzIniFile = [&choice](int person) -> std::unique_ptr<zoq::TIniFile> {
                // Person 1 gets the taxpayer's December and November forms, any other number the
                // spouse's. A form that was not chosen is passed as null, and an empty result is
                // answered with no ini file at all.
                const TLines file =
                    person == 1
                        ? MakePIT5DataFile(choice.RecPIT5.get(), choice.RecPIT5Listopad.get())
                        : MakePIT5DataFile(choice.RecPIT5_mal.get(),
                                           choice.RecPIT5Listopad_mal.get());
                if (file.empty())
                    return nullptr;
                return zoq::TIniFile::CreateStrings(file);
            };
        imp.AskYesNo = [](std::u16string_view caption, std::u16string_view text) {
            return AskYesNo(caption, text);
        };
        imp.PickVariant = [](std::u16string_view caption,
                             const TLines& lines) -> std::optional<std::u16string> {
            QStringList items;
            for (const auto& l : lines)
                items << ToQString(l);
            const int chosen = docwindow::SelectFromListAtCursor(ToQString(caption), &items);
            // A closed list gives a negative index. It is answered with no value, which the
            // importer can tell apart from a chosen line that happens to be empty.
            if (chosen < 0)
                return std::nullopt;
            return lines[static_cast<size_t>(chosen)];
        };
        const bool read = imp.CzytajDane2015();
        // Called whether or not the reading succeeded, and before the importer's own lines are
        // added after those already in the report.
        reader.Finish();
        dialog.Raport.insert(dialog.Raport.end(), imp.Report.begin(), imp.Report.end());
        // Export files are archived only after a successful reading, so a failed import leaves
        // them where they were. The income book comes from chosen forms and has no export files to
        // archive.
        if (read && !incomeBook) {
            // Taken once before the loop, so the files of both persons carry the same stamp.
            const QDateTime now = QDateTime::currentDateTime();
            const QLocale locale;
            const std::u16string stamp =
                FromQString(locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                            locale.toString(now.time(), QLocale::LongFormat));
            for (const auto& name : imp.FilesRead) {
                std::u16string problem;
                // A file that cannot be archived does not undo the import: the loop goes on and
                // the result stays true. The problem goes into the report, escaped because the
                // report is HTML and a character such as & or < in the text would be read as
                // markup.
                if (!ArchiveExportFile(name, stamp, problem)) {
                    TZOQHTMLActualAttributes attributes;
                    dialog.Raport.push_back(THTMLEscapedText(problem).GetText(attributes));
                }
            }
        }
        return read;
    }

    // Keyed by the dialog's address, so ReadSource must be given the same object that was shown.
    std::map<TForm_Import2015*, TGravetChoice> choices_;
};

} // namespace

// The runner is registered by pointer, so it is static and outlives this call. Calling this again
// registers the same runner, with its stored choices intact.
void InstallImportDialogs() {
    static TImportDialogsRunner runner;
    calc::modules::SetImportDialogRunner(&runner);
    MigratePreviousDictionary();
}

} // namespace vimo::imports
