/*
 * Lets the user pick a client and then one of that client's forms, and turns the pick into folder
 * paths and form data. When a client row becomes current, that client's forms are loaded from the
 * disk, and both lists show only what their search edits let through. Rows carry an index into the
 * vectors behind the lists, so filtering and sorting do not lose the entry. ChooseGravetForm runs
 * the dialog and then reads the choice from it, while the last client's sub-folder is kept for the
 * next picker.
 */
#include "desktop/imports/office/GravetFormPicker.h"
#include "desktop/imports/office/GravetFiles.h"

#include "base/ini/IniFile.h"
#include "base/program/UiServices.h"
#include "desktop/imports/office/GravetFolders.h"
#include "desktop/widgets/QtText.h"
#include "platform/TextCodec.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace vimo::imports {

namespace {

// Holds the position in FClients or FForms; the row number cannot serve, since filtering skips
// entries and sorting moves them.
constexpr int kIndexRole = Qt::UserRole;

} // namespace

namespace {

// The edit is the parent, so the filter is destroyed with it. The list is held by a plain pointer
// and has to exist as long as the edit receives keys.
class TSearchKeys : public QObject {
public:
    TSearchKeys(QLineEdit* search, QListWidget* list, std::function<void()> onFocus)
        : QObject(search), FList(list), FOnFocus(std::move(onFocus)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Focus is only observed: the event still goes on to the edit, as it is not a key press.
        if (event->type() == QEvent::FocusIn && FOnFocus)
            FOnFocus();
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        static const int keys[] = {Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End,
                                   Qt::Key_Home,   Qt::Key_Up,       Qt::Key_Down};
        // A modifier leaves the key to the edit, so Shift+Home still selects text there.
        if (key->modifiers() != Qt::NoModifier ||
            std::find(std::begin(keys), std::end(keys), key->key()) == std::end(keys))
            return QObject::eventFilter(watched, event);
        // sendEvent delivers at once, so the copy may live on the stack; returning true keeps the
        // edit from acting on the same key.
        QKeyEvent copy(QEvent::KeyPress, key->key(), Qt::NoModifier);
        QApplication::sendEvent(FList, &copy);
        return true;
    }

private:
    QListWidget* FList;
    std::function<void()> FOnFocus;
};

} // namespace

void ForwardSearchKeys(QLineEdit* search, QListWidget* list, std::function<void()> onFocus) {
    search->installEventFilter(new TSearchKeys(search, list, std::move(onFocus)));
}

// One value for the whole run, empty until a choice is made. It is handed out by reference because
// the pickers assign to it.
std::u16string& LastTaxpayerId() {
    static std::u16string id;
    return id;
}

// Looks for DANEFORM.FRI in the folder "ROK" plus year inside the client's folder and reads one
// section per symbol. The year is put before each line because TakeGravetForm has only the line to
// take it from: for 2015 the line "12=Zeznanie" becomes "201512=Zeznanie". A missing file gives an
// empty list.
std::vector<TGravetFormLine> ReadGravetForms(const std::u16string& dataDir,
                                             const std::u16string& subFolder, int year,
                                             const std::vector<std::u16string>& symbols) {
    std::vector<TGravetFormLine> forms;
    const std::u16string yearText = utf8ToUtf16(std::to_string(year));
    const std::u16string file = FindFileNoCase(
        withSlash(FindFileNoCase(withSlash(FindFileNoCase(dataDir, subFolder)), u"ROK" + yearText)),
        u"DANEFORM.FRI");
    if (file.empty())
        return forms;
    zoq::TIniFile ini(file);
    for (const auto& symbol : symbols) {
        std::vector<std::u16string> lines;
        ini.ReadSectionValues(symbol, lines);
        for (const auto& l : lines)
            forms.push_back({yearText + l, symbol});
    }
    return forms;
}

// Splits the line that ReadGravetForms built: "201512=Zeznanie" gives the year folder ROK2015, the
// id "12" and the caption "Zeznanie". The first four characters are taken as the year, and a line
// without "=" gets an empty caption.
void TakeGravetForm(TResultWyborFormularzaGV& r, const std::u16string& dataDir,
                    const std::u16string& subFolder, const TGravetFormLine& form) {
    r.SubFolder = subFolder;
    const std::u16string folder = FindFileNoCase(dataDir, subFolder);
    // A folder not found on the disk still gets its expected path, so PodatPath is filled either
    // way.
    r.PodatPath = withSlash(folder.empty() ? dataDir + subFolder : folder);
    r.DataList.clear();
    const size_t eq = form.Line.find(u'=');
    const std::u16string name = form.Line.substr(0, eq);
    const std::u16string year = name.substr(0, 4);
    const std::u16string yearFolder = FindFileNoCase(r.PodatPath, u"ROK" + year);
    r.FormulPath = withSlash(yearFolder.empty() ? r.PodatPath + u"ROK" + year : yearFolder);
    // substr throws when its start lies past the end, so a name with nothing after the year gives
    // an empty id.
    r.IdFormul = name.size() > 4 ? name.substr(4) : std::u16string();
    r.SymbolFormul = form.Symbol;
    r.FormulCaption = eq == std::u16string::npos ? std::u16string() : form.Line.substr(eq + 1);
    LastTaxpayerId() = subFolder;
}

TForm_PodatFormulList::TForm_PodatFormulList(std::u16string dataDir, int year,
                                             std::vector<std::u16string> symbols, QWidget* owner)
    : QDialog(owner), FDataDir(std::move(dataDir)), FYear(year), FSymbols(std::move(symbols)) {
    setWindowTitle(QString::fromUtf8("Wybór formularza z Gravet"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8("Szukaj podatnika"), this));
    e_SzukajPodatnika = new QLineEdit(this);
    layout->addWidget(e_SzukajPodatnika);
    lb_Podatnicy = new QListWidget(this);
    layout->addWidget(lb_Podatnicy, 1);
    layout->addWidget(new QLabel(QString::fromUtf8("&Szukaj formularz"), this));
    e_SzukajFormularza = new QLineEdit(this);
    layout->addWidget(e_SzukajFormularza);
    lb_Formularze = new QListWidget(this);
    layout->addWidget(lb_Formularze, 1);
    auto* buttons = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    FClients = ReadGravetClients(FDataDir, true);
    ForwardSearchKeys(e_SzukajPodatnika, lb_Podatnicy);
    ForwardSearchKeys(e_SzukajFormularza, lb_Formularze);
    connect(e_SzukajPodatnika, &QLineEdit::textChanged, this, [this] { ShowClients(); });
    connect(e_SzukajFormularza, &QLineEdit::textChanged, this, [this] { ShowForms(); });
    // Runs for a change of the current client, also when ShowClients clears the list: then no item
    // is current and the old client's forms go too. FForms has to be replaced before ShowForms,
    // whose rows index it.
    connect(lb_Podatnicy, &QListWidget::currentRowChanged, this, [this](int) {
        QListWidgetItem* item = lb_Podatnicy->currentItem();
        FForms = item ? ReadGravetForms(
                            FDataDir,
                            FClients[static_cast<size_t>(item->data(kIndexRole).toInt())].SubFolder,
                            FYear, FSymbols)
                      : std::vector<TGravetFormLine>{};
        ShowForms();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    // The probe only tests whether the choice is complete, so that the dialog stays open after a
    // message; the caller's result is filled later by ChooseGravetForm.
    connect(ok, &QPushButton::clicked, this, [this] {
        TResultWyborFormularzaGV probe;
        if (Confirm(probe))
            accept();
    });
    // The signals are already connected, so selecting a row below also loads that client's forms.
    ShowClients();
    if (lb_Podatnicy->count() == 1)
        lb_Podatnicy->setCurrentRow(0);
    // A remembered client takes precedence over the lone one selected above.
    for (int i = 0; i < lb_Podatnicy->count(); ++i)
        if (FClients[static_cast<size_t>(lb_Podatnicy->item(i)->data(kIndexRole).toInt())]
                .SubFolder == LastTaxpayerId())
            lb_Podatnicy->setCurrentRow(i);
}

// Rebuilding the list drops the current client. The index is stored before sorting and moves with
// its item.
void TForm_PodatFormulList::ShowClients() {
    const std::u16string search = FromQString(e_SzukajPodatnika->text());
    lb_Podatnicy->clear();
    for (size_t i = 0; i < FClients.size(); ++i)
        if (MatchesSearch(search, FClients[i].Code(), FClients[i].Text)) {
            auto* item = new QListWidgetItem(ToQString(FClients[i].Display()), lb_Podatnicy);
            item->setData(kIndexRole, static_cast<int>(i));
        }
    lb_Podatnicy->sortItems();
}

void TForm_PodatFormulList::ShowForms() {
    const std::u16string search = FromQString(e_SzukajFormularza->text());
    lb_Formularze->clear();
    for (size_t i = 0; i < FForms.size(); ++i) {
        const std::u16string& line = FForms[i].Line;
        // Without "=", find returns npos and adding 1 wraps to 0, so the whole line is shown; with
        // "=" as the last character the caption is empty.
        const std::u16string caption = line.substr(std::min(line.size(), line.find(u'=') + 1));
        if (MatchesSearch(search, u"", caption)) {
            auto* item = new QListWidgetItem(ToQString(caption), lb_Formularze);
            item->setData(kIndexRole, static_cast<int>(i));
        }
    }
}

// Leaves the result untouched when it returns false. Success reaches beyond the result:
// TakeGravetForm also records the client for the next opening.
bool TForm_PodatFormulList::Confirm(TResultWyborFormularzaGV& result) {
    QListWidgetItem* client = lb_Podatnicy->currentItem();
    if (!client) {
        uiServices().message(u"Uwaga !", u"Nie wybrano podatnika.", UiServices::Icon::Error);
        return false;
    }
    QListWidgetItem* form = lb_Formularze->currentItem();
    if (!form) {
        uiServices().message(u"Uwaga !", u"Nie wybrano formularza.", UiServices::Icon::Error);
        return false;
    }
    TakeGravetForm(result, FDataDir,
                   FClients[static_cast<size_t>(client->data(kIndexRole).toInt())].SubFolder,
                   FForms[static_cast<size_t>(form->data(kIndexRole).toInt())]);
    // These are the rows as shown, after filtering and sorting, not positions in FClients or
    // FForms.
    result.Index1 = lb_Podatnicy->currentRow();
    result.Index2 = lb_Formularze->currentRow();
    return true;
}

// The picker object outlives exec, so its lists still hold the accepted rows when Confirm reads
// them a second time.
bool ChooseGravetForm(TResultWyborFormularzaGV& result, int year,
                      const std::vector<std::u16string>& symbols, QWidget* owner) {
    TForm_PodatFormulList picker(GravetLocation().GravetDataDir, year, symbols, owner);
    if (picker.exec() != QDialog::Accepted)
        return false;
    return picker.Confirm(result);
}

} // namespace vimo::imports
