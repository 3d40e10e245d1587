/*
 * Keeps a list of recently used entries at the end of a menu: a separator, numbered items and an
 * item that opens the full list. SetMenu creates the items hidden, and Update fills and shows them
 * from the history in FApliParams, so Update has to follow each change of menu or history. MiList
 * ties each action to its full entry, which a click passes to OnHistClick, while the menu shows
 * the shorter text from ShownText.
 */
#include "desktop/widgets/MenuHistory.h"

#include "base/settings/ApliParams.h"
#include "desktop/widgets/QtText.h"

#include <QAction>
#include <QInputDialog>
#include <QMenu>

#include <atomic>

namespace vimo::widgets {

namespace {

std::u16string upper(std::u16string_view text) {
    return FromQString(ToQString(text).toUpper());
}

// Both sides are upper-cased after cutting the text to the prefix's length, so case does not
// matter; an empty prefix always matches.
bool startsWithNoCase(std::u16string_view text, std::u16string_view prefix) {
    return prefix.size() <= text.size() && upper(text.substr(0, prefix.size())) == upper(prefix);
}

// Returns the index of the chosen line, or -1 when the dialog is cancelled. The list is not
// editable, so the result is one of the lines given.
int32_t defaultPick(const std::vector<std::u16string>& lines, std::u16string_view title) {
    QStringList items;
    for (const std::u16string& l : lines)
        items << ToQString(l);
    bool ok = false;
    const QString chosen =
        QInputDialog::getItem(nullptr, ToQString(title), QString(), items, 0, false, &ok);
    return ok ? static_cast<int32_t>(items.indexOf(chosen)) : -1;
}

} // namespace

int32_t TMiList::IndexOfMenuItem(const QAction* item) const {
    for (size_t i = 0; i < Items.size(); ++i)
        if (Items[i].MenuItem == item)
            return static_cast<int32_t>(i);
    return -1;
}

// Ignores case; if several items share the name, the last one is returned.
QAction* TMiList::GetMenuItemByName(std::u16string_view name) const {
    QAction* found = nullptr;
    for (const TRMiList& r : Items)
        if (r.MenuItem && upper(FromQString(r.MenuItem->objectName())) == upper(name))
            found = r.MenuItem;
    return found;
}

TMenuHistory::TMenuHistory(QObject* owner) : QObject(owner) {}

TMenuHistory::~TMenuHistory() {
    DeleteHistoryMenuItems();
}

// The base of the items' object names, fixed at first use: the object's own name, or a generated
// one such as "mh1_". Update finds the items again by it, so it must not change while they exist.
std::u16string TMenuHistory::stem() {
    if (FDefName.empty()) {
        if (!objectName().isEmpty()) {
            FDefName = FromQString(objectName());
        } else {
            // The counter is shared by all histories, so two unnamed ones do not get the same
            // stem.
            static std::atomic<int32_t> counter{0};
            FDefName = u"mh" + FromQString(QString::number(++counter)) + u"_";
        }
    }
    return FDefName;
}

void TMenuHistory::SetMenu(QMenu* menu) {
    // Otherwise the end of the old menu would later clear the items made for the new one.
    if (FParentMenu)
        disconnect(FMenuGone);
    DeleteHistoryMenuItems();
    FParentMenu = menu;
    // A freed menu is forgotten with the items it took with it.
    if (menu)
        FMenuGone = connect(menu, &QObject::destroyed, this, [this] {
            FParentMenu = nullptr;
            MiList.Items.clear();
            SeparateMi = nullptr;
            AllMi = nullptr;
        });
    CreateHistoryMenuItems();
}

// Deleting an action also takes it out of its menu. The list and both pointers are cleared with
// it, since they would dangle.
void TMenuHistory::DeleteHistoryMenuItems() {
    for (TRMiList& r : MiList.Items)
        delete r.MenuItem;
    MiList.Items.clear();
    SeparateMi = nullptr;
    AllMi = nullptr;
}

// With a stem of "mh1_" and two entries the names are "mh1_N", "mh1_1", "mh1_2" and "mh1_W". The
// menu is the parent of the actions and frees them if it goes first, which is why SetMenu watches
// for its end.
void TMenuHistory::CreateHistoryMenuItems() {
    if (!FParentMenu)
        return;
    DeleteHistoryMenuItems();
    const std::u16string name = stem();
    const auto add = [&](QAction* a, std::u16string_view suffix) {
        a->setObjectName(ToQString(name + std::u16string(suffix)));
        // Hidden until Update knows whether there is an entry to show.
        a->setVisible(false);
        FParentMenu->addAction(a);
        MiList.Items.push_back({a, {}});
        return a;
    };
    SeparateMi = new QAction(FParentMenu);
    SeparateMi->setSeparator(true);
    add(SeparateMi, u"N");
    for (int32_t i = 1; i <= FHistoryMaxMenu; ++i) {
        QAction* item = add(new QAction(FParentMenu), FromQString(QString::number(i)));
        connect(item, &QAction::triggered, this, [this, item] { itemClicked(item); });
    }
    AllMi = add(new QAction(QString::fromUtf8("Więcej ..."), FParentMenu), u"W");
    AllMi->setToolTip(QString::fromUtf8("Otwiera spis wszystkich zapamiętanych danych."));
    AllMi->setStatusTip(AllMi->toolTip());
    connect(AllMi, &QAction::triggered, this, [this] {
        if (OnAllHistClick)
            OnAllHistClick(this);
    });
}

// Passes on the full entry stored by Update, not the shortened text of the item.
void TMenuHistory::itemClicked(QAction* item) {
    const int32_t i = MiList.IndexOfMenuItem(item);
    if (i >= 0 && OnHistClick)
        OnHistClick(item, MiList.Items[static_cast<size_t>(i)].FileName);
}

// Shows what follows the first "=", or the whole entry without one, and then prefers the shortest
// text left after cutting a known folder. For "C:\Docs\a.txt" with the folders "C:\" and
// "C:\Docs\" the result is "a.txt". Folders are compared with the start of the whole entry, not
// with the part after "=".
std::u16string TMenuHistory::ShownText(const std::u16string& entry) const {
    const size_t eq = entry.find(u'=');
    std::u16string text = eq == std::u16string::npos ? entry : entry.substr(eq + 1);
    for (const std::u16string& folder : DPList) {
        const std::u16string candidate =
            startsWithNoCase(entry, folder) ? entry.substr(folder.size()) : text;
        if (candidate.size() < text.size())
            text = candidate;
    }
    return text;
}

// Refreshes texts and visibility without creating items; it does nothing without a menu or
// settings, or while inactive.
void TMenuHistory::Update() {
    if (!FParentMenu || !FApliParams || !FActive)
        return;
    const std::u16string name = stem();
    const size_t count = FApliParams->HistoryCount();
    for (int32_t i = 1; i <= FHistoryMaxMenu; ++i) {
        QAction* item = MiList.GetMenuItemByName(name + FromQString(QString::number(i)));
        const int32_t r = MiList.IndexOfMenuItem(item);
        if (!item || r < 0)
            continue;
        TRMiList& rec = MiList.Items[static_cast<size_t>(r)];
        // Items beyond the history are emptied as well as hidden, so no old entry stays behind.
        // With four items and two entries, items 3 and 4 end up here.
        if (count < static_cast<size_t>(i)) {
            item->setVisible(false);
            item->setText(QString());
            rec.FileName.clear();
            continue;
        }
        // Items count from 1, the history from 0.
        rec.FileName = FApliParams->GetHistoryItem(static_cast<size_t>(i) - 1);
        // With FFirstLpChar 0 the items are numbered 1, 2, 3; with the letter A the third one gets
        // A + 3 - 1, which is C.
        const QString number = FFirstLpChar == 0
                                   ? QString::number(i)
                                   : QString(QChar(static_cast<char16_t>(FFirstLpChar + i - 1)));
        item->setText(number + QStringLiteral(". ") + ToQString(ShownText(rec.FileName)));
        item->setVisible(true);
    }
    if (SeparateMi)
        SeparateMi->setVisible(count > 0);
    // Shown only when the history holds more than the menu can list; a negative maximum counts as
    // 0.
    if (AllMi)
        AllMi->setVisible(count > static_cast<size_t>(std::max(FHistoryMaxMenu, 0)));
}

// Lets the user pick from the whole history. On success the caption receives the full entry; when
// nothing is picked it is empty and the result is false.
bool TMenuHistory::OpenAllHistory(std::u16string& caption) {
    caption.clear();
    if (!FApliParams)
        return false;
    // Lines keep the order of the history, so the index picked below is also the index of the
    // entry.
    std::vector<std::u16string> lines;
    for (size_t i = 0; i < FApliParams->HistoryCount(); ++i)
        lines.push_back(ShownText(FApliParams->GetHistoryItem(i)));
    const int32_t chosen = PickFromList ? PickFromList(lines, u"Więcej plików...")
                                        : defaultPick(lines, u"Więcej plików...");
    if (chosen < 0 || static_cast<size_t>(chosen) >= lines.size())
        return false;
    caption = FApliParams->GetHistoryItem(static_cast<size_t>(chosen));
    return true;
}

// A folder is kept once, compared exactly, although ShownText later matches it without regard to
// case.
void TMenuHistory::AddDefaultPath(std::u16string_view folder) {
    for (const std::u16string& f : DPList)
        if (f == folder)
            return;
    DPList.emplace_back(folder);
}

std::u16string TMenuHistory::GetDefaultPath(int32_t index) const {
    if (index < 0 || index >= DefaultPathCount())
        return {};
    return DPList[static_cast<size_t>(index)];
}

// An index outside the list is ignored, so this replaces folders but never adds one.
void TMenuHistory::SetDefaultPath(int32_t index, std::u16string_view folder) {
    if (index >= 0 && index < DefaultPathCount())
        DPList[static_cast<size_t>(index)] = folder;
}

} // namespace vimo::widgets
