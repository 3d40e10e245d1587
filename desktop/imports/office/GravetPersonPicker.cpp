/*
 * Lets the user link a taxpayer or one of the taxpayer's employees, and shows the links on a
 * wizard frame. TForm_PodatList writes the choice into the result it was given and only then
 * closes as accepted. The frame passes the shared taxpayer or spouse data as that result, then
 * calls ShowChoice to carry the choice to the label, the linked data and the clear buttons. The
 * client chosen last is shared with the form picker through LastTaxpayerId.
 */
#include "desktop/imports/office/GravetPersonPicker.h"
#include "desktop/imports/office/GravetFiles.h"

#include "base/program/UiServices.h"
#include "desktop/docwindow/edit/UniversalListBox.h"
#include "desktop/imports/office/GravetFolders.h"
#include "desktop/imports/office/GravetFormPicker.h"
#include "desktop/widgets/QtText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vimo::imports {

namespace {

// Position in FClients or FEmployees, kept on the item because the row number changes with the
// search and the sorting.
constexpr int kPersonIndexRole = Qt::UserRole;

} // namespace

// The result is written while the dialog runs, so it has to outlive the dialog.
TForm_PodatList::TForm_PodatList(TResultWyborPodatLubPrac& result, bool onlyTaxpayers,
                                 bool noVariants, std::u16string dataDir, QWidget* owner)
    : QDialog(owner), FResult(result), FOnlyTaxpayers(onlyTaxpayers), FNoVariants(noVariants),
      FDataDir(std::move(dataDir)) {
    setWindowTitle(QString::fromUtf8("Wybór podatnika lub pracownika"));
    auto* layout = new QVBoxLayout(this);
    e_SzukajPodatnika = new QLineEdit(this);
    layout->addWidget(e_SzukajPodatnika);
    lb_Podatnicy = new QListWidget(this);
    layout->addWidget(lb_Podatnicy, 1);
    b_WybierzPodatnika = new QPushButton(QString::fromUtf8("&Wybierz podatnika"), this);
    layout->addWidget(b_WybierzPodatnika);
    p_Pracownicy = new QWidget(this);
    auto* lower = new QVBoxLayout(p_Pracownicy);
    e_SzukajPracownika = new QLineEdit(p_Pracownicy);
    lb_Pracownicy = new QListWidget(p_Pracownicy);
    b_WybierzPracownika = new QPushButton(QString::fromUtf8("Wybierz p&racownika"), p_Pracownicy);
    lower->addWidget(e_SzukajPracownika);
    lower->addWidget(lb_Pracownicy, 1);
    lower->addWidget(b_WybierzPracownika);
    layout->addWidget(p_Pracownicy, 1);
    // Hiding the panel is not the only guard: with onlyTaxpayers set no employees are read and
    // ChooseEmployee refuses.
    p_Pracownicy->setVisible(!onlyTaxpayers);
    b_WybierzPodatnika->setDefault(true);
    FClients = ReadGravetClients(FDataDir, false);
    // Focus in a search makes its choice the default button.
    ForwardSearchKeys(e_SzukajPodatnika, lb_Podatnicy, [this] {
        // Clearing one button before setting the other leaves a single default, so Enter acts on
        // the list whose search has the focus.
        b_WybierzPracownika->setDefault(false);
        b_WybierzPodatnika->setDefault(true);
    });
    ForwardSearchKeys(e_SzukajPracownika, lb_Pracownicy, [this] {
        b_WybierzPodatnika->setDefault(false);
        b_WybierzPracownika->setDefault(true);
    });
    connect(e_SzukajPodatnika, &QLineEdit::textChanged, this, [this] { ShowClients(); });
    connect(e_SzukajPracownika, &QLineEdit::textChanged, this, [this] { ShowEmployees(); });
    // Employees belong to the current client, so they are read again when it changes. With no
    // current client, as after a new search text clears the list, they are emptied.
    connect(lb_Podatnicy, &QListWidget::currentRowChanged, this, [this](int) {
        const TGravetClient* c = client();
        FEmployees = c && !FOnlyTaxpayers ? ReadEmployees(FDataDir, c->SubFolder) : TLines{};
        ShowEmployees();
    });
    connect(b_WybierzPodatnika, &QPushButton::clicked, this, [this] {
        if (ChooseTaxpayer())
            accept();
    });
    connect(lb_Podatnicy, &QListWidget::itemDoubleClicked, this, [this] {
        if (ChooseTaxpayer())
            accept();
    });
    // Closes as cancelled when no employee can be taken, unlike the taxpayer choice, which then
    // keeps the dialog open.
    auto employee = [this] {
        if (ChooseEmployee())
            accept();
        else
            reject();
    };
    connect(b_WybierzPracownika, &QPushButton::clicked, this, employee);
    connect(lb_Pracownicy, &QListWidget::itemDoubleClicked, this, employee);
    // Comes after the connections, so that selecting the remembered client also loads its
    // employees.
    ShowClients();
    for (int i = 0; i < lb_Podatnicy->count(); ++i)
        if (FClients[static_cast<size_t>(lb_Podatnicy->item(i)->data(kPersonIndexRole).toInt())]
                .SubFolder == LastTaxpayerId()) {
            lb_Podatnicy->setCurrentRow(i);
            break;
        }
}

// Points into FClients, which the constructor fills before the first row is shown; refilling that
// vector would leave the pointer dangling. Null when no row is current.
const TGravetClient* TForm_PodatList::client() const {
    QListWidgetItem* item = lb_Podatnicy->currentItem();
    return item ? &FClients[static_cast<size_t>(item->data(kPersonIndexRole).toInt())] : nullptr;
}

// Items are made in the order of FClients and sorted afterwards; each takes its index along, so
// client() still finds the right entry.
void TForm_PodatList::ShowClients() {
    const std::u16string search = FromQString(e_SzukajPodatnika->text());
    lb_Podatnicy->clear();
    for (size_t i = 0; i < FClients.size(); ++i)
        if (MatchesSearch(search, FClients[i].Code(), FClients[i].Text)) {
            auto* item = new QListWidgetItem(ToQString(FClients[i].Display()), lb_Podatnicy);
            item->setData(kPersonIndexRole, static_cast<int>(i));
        }
    lb_Podatnicy->sortItems();
}

// The value of an employee line is searched and shown, while its key is left for ChooseEmployee to
// pass on. The lines keep their own order, without sorting.
void TForm_PodatList::ShowEmployees() {
    const std::u16string search = FromQString(e_SzukajPracownika->text());
    lb_Pracownicy->clear();
    for (size_t i = 0; i < FEmployees.size(); ++i)
        if (MatchesSearch(search, u"", valueOf(FEmployees[i]))) {
            auto* item = new QListWidgetItem(ToQString(valueOf(FEmployees[i])), lb_Pracownicy);
            item->setData(kPersonIndexRole, static_cast<int>(i));
        }
}

// False leaves the result as it was, since FResult is written only after both the client and the
// variant are settled.
bool TForm_PodatList::ChooseTaxpayer() {
    const TGravetClient* c = client();
    if (!c) {
        uiServices().message(u"Uwaga !", u"Nie wybrano podatnika.", UiServices::Icon::Warning);
        return false;
    }
    std::u16string id, name;
    // The user is asked only when there are at least two variants: with none or one the id is "1"
    // and the name stays empty. With FNoVariants set both stay empty and the variants are not
    // read.
    if (!FNoVariants) {
        const TLines variants = ReadVariants(FDataDir, c->SubFolder);
        if (variants.size() < 2)
            id = u"1";
        else {
            // The whole lines are offered in the order of variants, so the returned position
            // indexes that list too.
            QStringList items;
            for (const auto& v : variants)
                items << ToQString(v);
            const int chosen = docwindow::SelectFromListAtCursor(
                QString::fromUtf8("Wybierz \"wariant\" danych"), &items);
            // A negative position means that no variant was picked; the dialog then stays open.
            if (chosen < 0)
                return false;
            id = keyOf(variants[static_cast<size_t>(chosen)]);
            name = valueOf(variants[static_cast<size_t>(chosen)]);
        }
    }
    TakeTaxpayer(FResult, FDataDir, *c, FNoVariants, id, name);
    FResult.Index1 = lb_Podatnicy->currentRow();
    // -1 stands for no employee row, which tells this choice from one made by ChooseEmployee.
    FResult.Index2 = -1;
    // Taken from the result, so it has to follow TakeTaxpayer.
    LastTaxpayerId() = FResult.SubFolder;
    return true;
}

// Gives no message when the client or the employee is missing, and leaves the result untouched.
bool TForm_PodatList::ChooseEmployee() {
    const TGravetClient* c = client();
    QListWidgetItem* item = lb_Pracownicy->currentItem();
    if (FOnlyTaxpayers || !c || !item)
        return false;
    // A reference into FEmployees: changing the current client before its last use would replace
    // the lines under it.
    const std::u16string& line =
        FEmployees[static_cast<size_t>(item->data(kPersonIndexRole).toInt())];
    TakeEmployee(FResult, FDataDir, *c, keyOf(line), valueOf(line));
    FResult.Index1 = lb_Podatnicy->currentRow();
    FResult.Index2 = lb_Pracownicy->currentRow();
    LastTaxpayerId() = FResult.SubFolder;
    return true;
}

// Cancelling leaves the caller's result as it was, because the dialog writes to it only on a
// successful choice.
bool ChooseTaxpayerOrEmployee(TResultWyborPodatLubPrac& result, bool onlyTaxpayers, bool noVariants,
                              QWidget* owner) {
    TForm_PodatList picker(result, onlyTaxpayers, noVariants, GravetLocation().GravetDataDir,
                           owner);
    return picker.exec() == QDialog::Accepted;
}

// ---- the new-set wizard's frame ------------------------------------------------------------

TFrame_GVDataSelect::TFrame_GVDataSelect(QWidget* parent) : QFrame(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromUtf8(" Dane z programu GRAVET"), this));
    // The buttons and the label are passed as references to the frame's pointers, so a call sets
    // three members besides adding a line to the layout.
    auto row = [&](QPushButton*& choose, QPushButton*& clear, QLabel*& label, const char* caption,
                   const char* hint, const char* clearHint) {
        auto* line = new QHBoxLayout;
        choose = new QPushButton(QString::fromUtf8(caption), this);
        choose->setToolTip(QString::fromUtf8(hint));
        clear = new QPushButton(QStringLiteral("X"), this);
        clear->setToolTip(QString::fromUtf8(clearHint));
        label = new QLabel(QStringLiteral("-"), this);
        line->addWidget(choose);
        line->addWidget(label, 1);
        line->addWidget(clear);
        layout->addLayout(line);
    };
    row(b_dane1, b_Clear1, l_p, "podatnik >",
        "Wybór danych podatnika (lub męża w osobnym rozliczeniu małżeństwa)",
        "Usuwa powiązanie z danymi podatnika (męża)");
    row(b_dane2, b_Clear2, l_m, "małżonek >",
        "Wybór danych małżonka (lub żony w osobnym rozliczeniu małżeństwa)",
        "Usuwa powiązanie z danymi małżonka (żony)");
    connect(b_dane1, &QPushButton::clicked, this, [this] { b_dane1Click(); });
    connect(b_dane2, &QPushButton::clicked, this, [this] { b_dane2Click(); });
    connect(b_Clear1, &QPushButton::clicked, this, [this] { b_Clear1Click(); });
    connect(b_Clear2, &QPushButton::clicked, this, [this] { b_Clear2Click(); });
    // Both rows must exist by now, since ShowChoice sets the visibility of both clear buttons. The
    // choices are held outside the frame, so one made earlier shows again here.
    ShowChoice(u"1_", SelectedTaxpayerData());
    ShowChoice(u"2_", SelectedSpouseData());
}

// The prefix selects the label and goes along with the data list: "1_" for the taxpayer, "2_" for
// the spouse.
void TFrame_GVDataSelect::ShowChoice(std::u16string_view prefix,
                                     const TResultWyborPodatLubPrac& result) {
    (prefix == u"1_" ? l_p : l_m)->setText(ToQString(result.Caption));
    ApplyPersonChoice(LinkedDataList(), prefix, result.DataList);
    // A clear button shows only while its person has a folder path, that is, while there is a link
    // to remove.
    b_Clear1->setVisible(!SelectedTaxpayerData().PodatPath.empty());
    b_Clear2->setVisible(!SelectedSpouseData().PodatPath.empty());
}

// The dialog writes straight into the shared data; after a cancel that data is unchanged and the
// row needs no refresh.
void TFrame_GVDataSelect::b_dane1Click() {
    if (ChooseTaxpayerOrEmployee(SelectedTaxpayerData(), false, false, this))
        ShowChoice(u"1_", SelectedTaxpayerData());
}

void TFrame_GVDataSelect::b_dane2Click() {
    if (ChooseTaxpayerOrEmployee(SelectedSpouseData(), false, false, this))
        ShowChoice(u"2_", SelectedSpouseData());
}

// ShowChoice has to follow the clearing, or the label and the linked data would keep the old
// person.
void TFrame_GVDataSelect::b_Clear1Click() {
    SelectedTaxpayerData().Clear();
    ShowChoice(u"1_", SelectedTaxpayerData());
}

// Works in the same order as for the taxpayer, whose own data is left alone.
void TFrame_GVDataSelect::b_Clear2Click() {
    SelectedSpouseData().Clear();
    ShowChoice(u"2_", SelectedSpouseData());
}

} // namespace vimo::imports
