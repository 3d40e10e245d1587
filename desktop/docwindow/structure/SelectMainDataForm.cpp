/*
 * Runs the modal choice of a main document for an annex and of the place it takes there.
 * SelectMainData collects the documents that have an alias table, hands them to the form and, once
 * the form is accepted, reads back the document and the alias. Selecting a main row rebuilds the
 * place rows and AliasList together, since each row stores an index into that list. Every tick
 * goes through TickAlias, and FTicking mutes the change handler while code itself alters rows. The
 * form holds plain document pointers, so the documents must outlive it.
 */
#include "desktop/docwindow/structure/SelectMainDataForm.h"

#include "desktop/formdoc/model/DocumentList.h"
#include "desktop/widgets/QtText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vimo::docwindow {

using formdoc::TFormulData;

namespace {

constexpr int kPositionRole = Qt::UserRole + 1;

} // namespace

TForm_SelectMainData::TForm_SelectMainData(QWidget* owner) : widgets::TZOQForm(owner) {
    setObjectName(QStringLiteral("Form_SelectMainData"));
    setWindowTitle(QString::fromUtf8("Załącz do formularza"));
    auto* layout = new QVBoxLayout(this);
    Label2 = new QLabel(QString::fromUtf8("Wybierz formularz główny:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(Label2);
    MainDataListBox = new QListWidget(this);
    MainDataListBox->setObjectName(QStringLiteral("MainDataListBox"));
    layout->addWidget(MainDataListBox);
    PanelInfo1 =
        new QLabel(QString::fromUtf8("Brak formularzy, do których można dodać załącznik."), this);
    PanelInfo1->setObjectName(QStringLiteral("PanelInfo1"));
    PanelInfo1->setAlignment(Qt::AlignCenter);
    PanelInfo1->hide();
    layout->addWidget(PanelInfo1);
    AliasPanel = new QWidget(this);
    AliasPanel->setObjectName(QStringLiteral("AliasPanel"));
    auto* aliasLayout = new QVBoxLayout(AliasPanel);
    aliasLayout->setContentsMargins(0, 0, 0, 0);
    Label1 = new QLabel(QString::fromUtf8("Załącz jako:"), AliasPanel);
    Label1->setObjectName(QStringLiteral("Label1"));
    aliasLayout->addWidget(Label1);
    AliasListBox = new QListWidget(AliasPanel);
    AliasListBox->setObjectName(QStringLiteral("AliasListBox"));
    aliasLayout->addWidget(AliasListBox);
    layout->addWidget(AliasPanel, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtn1 = new QPushButton(QString::fromUtf8("Dołącz"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    BitBtn2 = new QPushButton(QString::fromUtf8("Nie dołączaj"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    layout->addLayout(buttons);
    resize(420, 360);

    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // Clicks, keys and setCurrentRow all arrive here, so the places follow the main row however it
    // was changed.
    connect(MainDataListBox, &QListWidget::currentRowChanged, this, [this](int) { fillAliases(); });
    // itemChanged fires for changes made by code as well as by the user. Without the FTicking
    // check, the check states set inside TickAlias would call it again.
    connect(AliasListBox, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!FTicking)
            TickAlias(AliasListBox->row(item), item->checkState() == Qt::Checked);
    });
}

void TForm_SelectMainData::SetMainDataList(const std::vector<TFormulData*>& list) {
    FMainDataList = list;
    fillMainList();
}

// The two setters may come in either order, as each refills the list. Until an annex is set the
// list stays empty.
void TForm_SelectMainData::SetSubData(TFormulData* subData) {
    FSubData = subData;
    fillMainList();
}

void TForm_SelectMainData::fillMainList() {
    MainDataListBox->clear();
    // The places belong to the row chosen before, so they are dropped along with the main list.
    AliasListBox->clear();
    AliasList.clear();
    if (FSubData)
        for (TFormulData* d : MainDataCandidates(FMainDataList, FSubData)) {
            // Passing the list widget to the constructor appends the item and makes the widget its
            // owner.
            auto* item = new QListWidgetItem(ToQString(d->GetCaption(true)), MainDataListBox);
            item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(d)));
        }
    PanelInfo1->setVisible(MainDataListBox->count() == 0);
    // A single candidate is selected at once, which also fills its places; with two or more, no
    // row is selected here.
    if (MainDataListBox->count() == 1)
        SelectMainRow(0);
}

TFormulData* TForm_SelectMainData::MainData() const {
    const QListWidgetItem* item = MainDataListBox->currentItem();
    return item ? static_cast<TFormulData*>(item->data(Qt::UserRole).value<void*>()) : nullptr;
}

// setCurrentRow sends no signal when the row is already current, so in that case the places are
// refilled directly.
void TForm_SelectMainData::SelectMainRow(int32_t row) {
    if (MainDataListBox->currentRow() == row)
        fillAliases();
    else
        MainDataListBox->setCurrentRow(row);
}

void TForm_SelectMainData::fillAliases() {
    // Building a row sets flags, data and check state, and each of these can raise itemChanged on
    // a half-filled list.
    FTicking = true;
    AliasListBox->clear();
    AliasList.clear();
    TFormulData* main = MainData();
    if (main && FSubData) {
        TAliasChoice choice = AliasChoice(*main, *FSubData);
        AliasList = std::move(choice.Aliases);
        for (size_t i = 0; i < choice.Rows.size(); ++i) {
            const TAliasRow& r = choice.Rows[i];
            auto* item = new QListWidgetItem(ToQString(r.Text), AliasListBox);
            Qt::ItemFlags flags = Qt::ItemIsUserCheckable;
            // A taken place gets neither the enabled nor the selectable flag, so the user can't
            // tick it, and TickAlias and Alias pass over it too.
            if (r.Enabled)
                flags |= Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            item->setFlags(flags);
            item->setData(kPositionRole, r.Position);
            item->setCheckState(static_cast<int32_t>(i) == choice.Ticked ? Qt::Checked
                                                                         : Qt::Unchecked);
        }
    }
    FTicking = false;
}

// Ignores a row that is out of range or taken. Unticking clears the whole list: with row 0 ticked,
// TickAlias(2, true) leaves only row 2, and TickAlias(2, false) then leaves none.
void TForm_SelectMainData::TickAlias(int32_t row, bool ticked) {
    QListWidgetItem* item = AliasListBox->item(row);
    if (!item || !(item->flags() & Qt::ItemIsEnabled))
        return;
    FTicking = true;
    for (int i = 0; i < AliasListBox->count(); ++i)
        AliasListBox->item(i)->setCheckState(i == row && ticked ? Qt::Checked : Qt::Unchecked);
    FTicking = false;
}

std::u16string TForm_SelectMainData::Alias() const {
    for (int i = 0; i < AliasListBox->count(); ++i) {
        const QListWidgetItem* item = AliasListBox->item(i);
        if (item->checkState() != Qt::Checked || !(item->flags() & Qt::ItemIsEnabled))
            continue;
        // Positions count from 1, so position 3 reads AliasList[2]; 0, the value of a taken row,
        // never passes the check.
        const int position = item->data(kPositionRole).toInt();
        if (position > 0 && static_cast<size_t>(position) <= AliasList.size())
            return AliasList[static_cast<size_t>(position) - 1];
    }
    return {};
}

void TForm_SelectMainData::showEvent(QShowEvent* e) {
    widgets::TZOQForm::showEvent(e);
    // The height at showing becomes the lower limit, so the window can grow but not shrink below
    // it.
    setMinimumHeight(height());
}

TFormulData* SelectMainData(QWidget* owner, const formdoc::TFormulDataList& documents,
                            const std::vector<TFormulData*>& list, std::u16string& alias,
                            const TSelectMainDataExec& exec) {
    // Cleared before any return, so a caller never keeps an old alias next to a null result.
    alias.clear();
    if (list.empty() || !list.front())
        return nullptr;
    std::vector<TFormulData*> candidates;
    for (int32_t i = 0; i < documents.Count(); ++i)
        if (TFormulData* d = documents.FormulData(i); d->IsAliases())
            candidates.push_back(d);
    TForm_SelectMainData form(owner);
    form.SetMainDataList(candidates);
    form.SetSubData(list.front());
    const int result = exec ? exec(form) : form.exec();
    if (result != QDialog::Accepted)
        return nullptr;
    // Accepting without a tick still returns the document, with an empty alias; the caller has to
    // handle that pair.
    TFormulData* main = form.MainData();
    if (main)
        alias = form.Alias();
    return main;
}

} // namespace vimo::docwindow
