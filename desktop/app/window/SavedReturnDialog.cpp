/*
 * Lets the user pick a saved set by person and file. The widgets decide nothing: their signals
 * hand rows, filter texts and the year to TSavedReturnChoice, and ShowLists then refills both
 * lists from it. ChooseSavedReturn runs the dialog and leaves the taxpayer id and the any-file
 * flag in two static variables that outlive it. An empty result means either a cancelled dialog or
 * the wish for any file, and AnyFileChosen() tells which.
 */
#include "desktop/app/window/SavedReturnDialog.h"
#include "desktop/widgets/QtText.h"

#include "base/program/UiServices.h"
#include "base/settings/ApliParams.h"
#include "desktop/app/window/RebuildProgress.h"
#include "desktop/formdoc/model/FormulFolders.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vimo::app {
namespace {

// Moving keys typed in a filter edit move in the list below it.
class TListKeys : public QObject {
public:
    TListKeys(QObject* parent, QListWidget* list) : QObject(parent), FList(list) {}

protected:
    // True swallows the key, so the edit does not handle it as well: Down moves the row in the
    // list while the cursor stays in the edit. Keys with Shift, Ctrl or Alt pass through, so
    // Shift+Home still selects text.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            return false;
        switch (key->key()) {
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_End:
        case Qt::Key_Home:
        case Qt::Key_Up:
        case Qt::Key_Down: {
            // sendEvent delivers at once and does not take ownership, so the event may live on the
            // stack.
            QKeyEvent copy(QEvent::KeyPress, key->key(), Qt::NoModifier);
            QApplication::sendEvent(FList, &copy);
            return true;
        }
        default:
            return false;
        }
    }

private:
    QListWidget* FList;
};

} // namespace

std::u16string& LastTaxpayerId() {
    static std::u16string id;
    return id;
}

bool& AnyFileChosen() {
    static bool chosen = false;
    return chosen;
}

// The progress gets this dialog as owner of its window, which is possible here because the QDialog
// base is constructed before FChoice.
TForm_WyborFormularza::TForm_WyborFormularza(QWidget* owner, std::u16string mainDir, int32_t year)
    : QDialog(owner), FChoice(std::make_unique<TSavedReturnChoice>(std::move(mainDir), year,
                                                                   RebuildProgressOf(this))) {
    setObjectName(QStringLiteral("Form_WyborFormularza"));
    // Years 0 and 2016 share the general title; 2015, for example, is added to the second one.
    setWindowTitle(year == 0 || year == 2016
                       ? QString::fromUtf8("Wybór zapisanych zeznań podatkowych")
                       : QString::fromUtf8("Wybór zapisanych zeznań za rok: ") +
                             QString::number(year));
    setMinimumSize(570, 400);
    auto* layout = new QVBoxLayout(this);
    auto* dirLine = new QHBoxLayout;
    dirLine->addWidget(new QLabel(QString::fromUtf8("Lokalizacja:"), this));
    l_Dir = new QLabel(ToQString(FChoice->MainDir()), this);
    l_Dir->setObjectName(QStringLiteral("l_Dir"));
    l_Dir->setToolTip(QString::fromUtf8("To jest pełna ścieżka do folderu z plikami formularzy."));
    dirLine->addWidget(l_Dir, 1);
    auto* change = new QPushButton(QString::fromUtf8("Zmień &folder"), this);
    change->setObjectName(QStringLiteral("b_Zmien"));
    change->setToolTip(QString::fromUtf8("Można zmienić folder z plikami formularzy."));
    change->setAutoDefault(false);
    dirLine->addWidget(change);
    connect(change, &QPushButton::clicked, this, [this] { b_ZmienClick(); });
    layout->addLayout(dirLine);
    auto* searchLine = new QHBoxLayout;
    auto* personLabel = new QLabel(QString::fromUtf8("Szukaj podatnika:"), this);
    searchLine->addWidget(personLabel);
    searchLine->addStretch();
    l_Rok = new QLabel(QString::fromUtf8("Rok:"), this);
    l_Rok->setObjectName(QStringLiteral("l_Rok"));
    c_Rok = new QComboBox(this);
    c_Rok->setObjectName(QStringLiteral("c_Rok"));
    c_Rok->addItems({QStringLiteral("2016"), QStringLiteral("2015")});
    // The year comes from the model and is set before the signal is connected below, so filling
    // the box does not trigger c_RokChange.
    c_Rok->setCurrentText(QString::number(FChoice->Rok()));
    l_Rok->setBuddy(c_Rok);
    searchLine->addWidget(l_Rok);
    searchLine->addWidget(c_Rok);
    // A caller that names the year keeps it.
    l_Rok->setVisible(year == 0);
    c_Rok->setVisible(year == 0);
    layout->addLayout(searchLine);
    e_Szukaj = new QLineEdit(this);
    e_Szukaj->setObjectName(QStringLiteral("e_Szukaj"));
    e_Szukaj->setToolTip(QString::fromUtf8("Wpisz dowolną część nazwy szukanego podatnika"));
    personLabel->setBuddy(e_Szukaj);
    layout->addWidget(e_Szukaj);
    ListBox = new QListWidget(this);
    ListBox->setObjectName(QStringLiteral("ListBox"));
    layout->addWidget(ListBox, 2);
    auto* fileLabel = new QLabel(QString::fromUtf8("&Szukaj formularz:"), this);
    layout->addWidget(fileLabel);
    e_Szukaj2 = new QLineEdit(this);
    e_Szukaj2->setObjectName(QStringLiteral("e_Szukaj2"));
    e_Szukaj2->setToolTip(QString::fromUtf8("Wpisz dowolną część nazwy szukanych danych"));
    fileLabel->setBuddy(e_Szukaj2);
    layout->addWidget(e_Szukaj2);
    ListBox2 = new QListWidget(this);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    layout->addWidget(ListBox2, 1);
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromUtf8(name));
        buttons->addWidget(b);
        return b;
    };
    QPushButton* ok = button("b_OK2", "OK");
    ok->setDefault(true);
    QPushButton* close = button("BitBtn4", "Zamknij");
    QPushButton* remove = button("BitBtn1", "&Usuń");
    QPushButton* any = button("Button2", "&Dowolny plik");
    QPushButton* rebuild = button("Button1", "&Aktualizuj listę");
    layout->addLayout(buttons);
    remove->setToolTip(QString::fromUtf8("Nieodwracalnie usuwa plik formularzy z dysku i listy."));
    any->setToolTip(QString::fromUtf8("Otwiera okno wyboru pliku z dysku"));
    rebuild->setToolTip(QString::fromUtf8(
        "Aktualizuje listę podatników i formularzy, jeśli użytkownik poza tym programem "
        "przenosił, kasował lub kopiował pliki formularzy."));

    // Push buttons in a QDialog are auto-default, and a focused one would take Enter over; with
    // that off, OK remains the default button.
    for (QPushButton* b : {close, remove, any, rebuild})
        b->setAutoDefault(false);
    e_Szukaj->installEventFilter(new TListKeys(this, ListBox));
    e_Szukaj2->installEventFilter(new TListKeys(this, ListBox2));
    connect(ok, &QPushButton::clicked, this, [this] { b_OK2Click(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    connect(remove, &QPushButton::clicked, this, [this] {
        FChoice->Delete();
        ShowLists();
    });
    connect(any, &QPushButton::clicked, this, [this] {
        // The flag is set before the dialog closes because ChooseSavedReturn reads it after exec.
        // This way out skips FChoice->Accept(), since no file of the list is needed.
        DowolnyPlik = true;
        accept();
    });
    connect(rebuild, &QPushButton::clicked, this, [this] {
        FChoice->Rebuild();
        ShowLists();
    });
    connect(e_Szukaj, &QLineEdit::textChanged, this, [this](const QString& t) {
        FChoice->SetPersonFilter(t.toStdU16String());
        ShowLists();
    });
    connect(e_Szukaj2, &QLineEdit::textChanged, this, [this](const QString& t) {
        FChoice->SetFileFilter(t.toStdU16String());
        ShowLists();
    });
    connect(ListBox, &QListWidget::currentRowChanged, this, [this](int row) {
        // Only row changes made by the user count. Without the check, setCurrentRow in ShowLists
        // would report its row here, which would call ShowLists again, and so on without end.
        if (!FShowing) {
            FChoice->SelectPerson(row);
            ShowLists();
        }
    });
    connect(ListBox2, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!FShowing)
            FChoice->SelectFile(row);
    });
    connect(ListBox2, &QListWidget::itemDoubleClicked, this, [this] { b_OK2Click(); });
    connect(c_Rok, &QComboBox::currentIndexChanged, this, [this] { c_RokChange(); });
    // The person is selected in the model before the first ShowLists, which then draws the row as
    // selected.
    if (!LastTaxpayerId().empty())
        FChoice->SelectPodatByIdPodat(LastTaxpayerId());
    ShowLists();
}

// Rebuilds both lists from the model, which must therefore be changed before the call. FShowing is
// raised for the whole refill, so the row signals it causes do not reach the model.
void TForm_WyborFormularza::ShowLists() {
    FShowing = true;
    ListBox->clear();
    for (const std::u16string& p : FChoice->Persons())
        ListBox->addItem(ToQString(p));
    ListBox->setCurrentRow(FChoice->SelectedPersonRow());
    ListBox2->clear();
    for (const std::u16string& f : FChoice->Files())
        ListBox2->addItem(ToQString(f));
    // A single file is shown as selected; with none or several, no row is made current here.
    if (FChoice->Files().size() == 1)
        ListBox2->setCurrentRow(0);
    FShowing = false;
}

void TForm_WyborFormularza::c_RokChange() {
    bool number = false;
    const int year = c_Rok->currentText().toInt(&number);
    // A text that is not a number falls back to 2016.
    FChoice->SetRok(number ? year : 2016);
    ShowLists();
}

void TForm_WyborFormularza::b_ZmienClick() {
    const std::optional<std::u16string> folder =
        uiServices().selectFolder(u"Wybór foldera z plikami danych formularzy", FChoice->MainDir());
    if (!folder || folder->empty())
        return;
    TApliParams& params = GetApliParams();
    params.SetSectionType(u"UserFolders", TRegSectionType::st_CurrentUser);
    // An import writes the value that ImportFolder reads next time; otherwise the documents folder
    // changes. With CzyImport set, the documents folder setting is thus left alone.
    params.SetValues(u"UserFolders", CzyImport ? u"ImportPopDir" : u"DocumentsDir_def", *folder);
    // Cached folders are dropped after the write, so that later GetDocumentsDir calls see the new
    // setting.
    formdoc::ResetFolderCaches();
    FChoice->ChangeFolder(*folder);
    // The label shows the folder the model now works in, not the raw choice.
    l_Dir->setText(ToQString(FChoice->MainDir()));
    ShowLists();
}

void TForm_WyborFormularza::b_OK2Click() {
    // The model has the last word: when it refuses, the dialog stays open and the lists are drawn
    // again from its present state.
    if (FChoice->Accept())
        accept();
    else
        ShowLists();
}

std::u16string ImportFolder() {
    TApliParams& params = GetApliParams();
    params.SetSectionType(u"UserFolders", TRegSectionType::st_CurrentUser);
    // A missing value and an empty one are treated alike: both lead to the documents folder.
    const std::u16string folder = params.GetValues(u"UserFolders", u"ImportPopDir").value_or(u"");
    return folder.empty() ? formdoc::GetDocumentsDir(false) : folder;
}

std::u16string ChooseSavedReturn(QWidget* owner, int32_t year, bool czyImport) {
    // Cleared first, so that a cancelled dialog does not leave the answer of an earlier one.
    AnyFileChosen() = false;
    TForm_WyborFormularza dialog(
        owner, czyImport ? ImportFolder() : formdoc::GetDocumentsDir(false), year);
    // Setting this after construction is early enough, because only b_ZmienClick reads it, and
    // that runs within exec.
    dialog.CzyImport = czyImport;
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // The person is remembered for both accepted endings, a listed file and any file; cancelling
    // keeps the earlier one.
    LastTaxpayerId() = dialog.Choice().DajIDPodatnika();
    AnyFileChosen() = dialog.DowolnyPlik;
    return dialog.DowolnyPlik ? std::u16string() : dialog.Choice().FileName();
}

// CzyImport stays false here, so a folder change is stored as the documents folder even if mainDir
// was another folder.
std::u16string ChooseSavedReturn(QWidget* owner, std::u16string_view mainDir, int32_t year,
                                 std::u16string* shownDir) {
    AnyFileChosen() = false;
    TForm_WyborFormularza dialog(owner, std::u16string(mainDir), year);
    const int result = dialog.exec();
    // Reported before the result is tested, so the caller learns of a changed folder even when the
    // dialog was cancelled.
    if (shownDir)
        *shownDir = dialog.Choice().MainDir();
    if (result != QDialog::Accepted)
        return {};
    LastTaxpayerId() = dialog.Choice().DajIDPodatnika();
    AnyFileChosen() = dialog.DowolnyPlik;
    return dialog.DowolnyPlik ? std::u16string() : dialog.Choice().FileName();
}

} // namespace vimo::app
