/*
 * Gives each tool bar found on an area, and the area itself, a TUniversalForm host and a check
 * action, and carries the layout between the widgets and the settings store. SetControlBar builds
 * the hosts and actions, SetParentMenu puts the actions in a menu, and LoadParams or
 * SetActive(true) then restores the stored layout. SaveParams writes the keys that LoadParams
 * reads; apart from the restore flag they are made from object names, so renaming a widget orphans
 * its stored values. RefreshChecks recomputes the check marks from the hosts and widgets after a
 * change.
 */
#include "desktop/widgets/ControlBarManager.h"

#include "base/program/UiServices.h"
#include "base/settings/ApliParams.h"
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/ZOQToolBar.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace vimo::widgets {

namespace {

constexpr char16_t kRestoreKey[] = u"RestoreSTD";
constexpr int kRestoreTag = 1;

std::u16string nameOf(const QObject* o) {
    return FromQString(o->objectName());
}

// Fills with zeros to four characters so that comparing strings orders them like numbers, for
// values from 0 to 9999: 27 becomes "0027" and sorts before "0140".
std::u16string padded(int32_t v) {
    std::u16string s = u16(std::to_string(v));
    while (s.size() < 4)
        s.insert(s.begin(), u'0');
    return s;
}

// The controls standing on the area, in the area's order.
std::vector<QWidget*> barControls(const QWidget* bar) {
    // Takes direct children only, hidden ones included; a child that is a window of its own is
    // left out.
    std::vector<QWidget*> list;
    for (QObject* o : bar->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow())
            list.push_back(w);
    return list;
}

bool sizesItself(const QWidget* control) {
    if (const auto* t = dynamic_cast<const TZOQToolBar*>(control))
        return t->AutoSize;
    return false;
}

} // namespace

TControlBarManager::TControlBarManager(QObject* owner) : QObject(owner) {}

TControlBarManager::~TControlBarManager() {
    clear();
}

// The actions have no parent, so they are deleted here. They go before the hosts because their
// handlers hold raw host pointers, and with the list already empty a RefreshChecks set off by a
// dying host finds nothing to touch.
void TControlBarManager::clear() {
    for (TRMenuItemList& r : MenuItemList)
        delete r.MenuItem;
    MenuItemList.clear();
    UFList.clear();
}

// ParentForm and Caption must be set before this call, because build() hands them to the hosts
// once. Tool bars added to the area later get no host or menu entry until another area is set and
// this one is set again.
void TControlBarManager::SetControlBar(QWidget* bar) {
    if (bar == FControlBar)
        return;
    clear();
    FControlBar = bar;
    if (bar)
        build();
}

void TControlBarManager::SetParentMenu(QMenu* menu) {
    if (FParentMenu)
        for (TRMenuItemList& r : MenuItemList)
            FParentMenu->removeAction(r.MenuItem);
    FParentMenu = menu;
    insertMenu();
}

void TControlBarManager::SetActive(bool v) {
    if (v == FActive)
        return;
    FActive = v;
    if (v)
        LoadParams();
}

TUniversalForm* TControlBarManager::ItemByChildControl(const QWidget* control) const {
    for (const auto& uf : UFList)
        if (uf->ChildControl() == control)
            return uf.get();
    return nullptr;
}

QAction* TControlBarManager::RestoreItem() const {
    for (const TRMenuItemList& r : MenuItemList)
        if (r.MenuItem->property("tag").toInt() == kRestoreTag)
            return r.MenuItem;
    return nullptr;
}

// Hosts are made for the QToolBar children first and for the area last. LoadParams walks the list
// backwards and so relies on the area's host being at the end.
void TControlBarManager::build() {
    QWidget* bar = FControlBar;
    for (QWidget* w : barControls(bar)) {
        auto* toolBar = qobject_cast<QToolBar*>(w);
        if (!toolBar)
            continue;
        auto uf = std::make_unique<TUniversalForm>();
        uf->SetChildControl(toolBar);
        // The prefix keeps a host's keys apart from those of its bar: for a bar named "main",
        // "main_W" is the bar's width and "uf_main_A" tells whether its host is active.
        uf->setObjectName(QStringLiteral("uf_") + toolBar->objectName());
        for (QObject* o : toolBar->children())
            if (auto* child = qobject_cast<QWidget*>(o)) {
                uf->FocusedControl = child;
                break;
            }
        uf->SetCaption(FromQString(toolBar->windowTitle()));
        UFList.push_back(std::move(uf));
    }
    auto own = std::make_unique<TUniversalForm>();
    own->SetChildControl(bar);
    own->SetUsePosition(true);
    own->setObjectName(QStringLiteral("uf_") + bar->objectName());
    own->SetCaption(Caption);
    UFList.push_back(std::move(own));

    for (const auto& uf : UFList) {
        uf->SetParent(ParentForm);
        // A BoundRectOrg whose Right and Bottom are both 0 counts as not remembered, and the
        // host's position setting is then left alone.
        uf->OnCreateForm = [](TUniversalForm* host) {
            if (host->BoundRectOrg.Right + host->BoundRectOrg.Bottom != 0)
                host->SetUsePosition(true);
        };
        uf->OnDestroyForm = [this](TUniversalForm*) { RefreshChecks(); };
    }

    // A caption of "-" makes a separator; every other entry is checkable. The list is the only
    // owner of the new action.
    const auto addItem = [this](const QString& caption, TUniversalForm* uf) {
        auto* a = new QAction(caption);
        if (caption == QStringLiteral("-"))
            a->setSeparator(true);
        else
            a->setCheckable(true);
        MenuItemList.push_back({a, uf});
        return a;
    };
    for (const auto& ufPtr : UFList) {
        TUniversalForm* uf = ufPtr.get();
        const bool own = uf->ChildControl() == bar;
        if (own) {
            addItem(QStringLiteral("-"), nullptr);
            QAction* a = addItem(QString::fromUtf8("W osobnym oknie"), uf);
            connect(a, &QAction::triggered, this, [this, uf](bool checked) {
                uf->SetActive(checked);
                RefreshChecks();
            });
        } else {
            QAction* a = addItem(ToQString(uf->Caption()), uf);
            connect(a, &QAction::triggered, this, [this, uf](bool checked) {
                // ChildVisibleOrg keeps the user's choice while the bar floats. Clearing the check
                // of a floating bar changes only this flag and leaves the bar in its window; a
                // docked bar is hidden at once.
                uf->ChildVisibleOrg = checked;
                if (checked)
                    uf->ChildControl()->show();
                else if (!uf->Active())
                    uf->ChildControl()->hide();
                RefreshChecks();
            });
        }
    }
    addItem(QStringLiteral("-"), nullptr);
    QAction* restore = addItem(QString::fromUtf8("Przywróć ustawienia standardowe"), nullptr);
    // The restore entry has no host, just like the separators, so this tag is what tells it from
    // them.
    restore->setProperty("tag", kRestoreTag);
    connect(restore, &QAction::triggered, this, [this, restore] { restoreClicked(restore); });
    insertMenu();
}

// Without a parent menu nothing is inserted, not even in the area's own menu. SetParentMenu comes
// back here later, so the menu and the area may be set in either order.
void TControlBarManager::insertMenu() {
    if (!FParentMenu)
        return;
    // The area's own right-click menu gets the same entries, so their checks are shared.
    auto* area = dynamic_cast<TControlBar*>(FControlBar.data());
    QMenu* popup = area ? area->PopupMenu.data() : nullptr;
    for (TRMenuItemList& r : MenuItemList) {
        FParentMenu->addAction(r.MenuItem);
        if (popup)
            popup->addAction(r.MenuItem);
    }
    RefreshChecks();
}

void TControlBarManager::RefreshChecks() {
    // setChecked() does not emit triggered(), so updating the marks here never runs the menu
    // handlers. A docked bar is checked when it is not hidden, a floating one when ChildVisibleOrg
    // is set, and the area's entry when its host is active.
    for (TRMenuItemList& r : MenuItemList) {
        if (r.UF) {
            const bool active = r.UF->Active();
            if (r.UF->ChildControl() == FControlBar)
                r.MenuItem->setChecked(active);
            else if (QWidget* child = r.UF->ChildControl())
                r.MenuItem->setChecked((r.UF->ChildVisibleOrg && active) ||
                                       (!child->isHidden() && !active));
        } else if (r.MenuItem->property("tag").toInt() == kRestoreTag && ApliParams) {
            r.MenuItem->setChecked(readBool(kRestoreKey, false));
        }
    }
}

// The action has already toggled when this runs, so isChecked() is the new choice. Only the flag
// is stored; the layout on the screen stays until LoadParams meets the flag, and clearing the
// check before then cancels the request.
void TControlBarManager::restoreClicked(QAction* item) {
    if (item->isChecked()) {
        uiServices().message(u"Informacja", u"Standardowe ustawienia paska narzędzi zostaną "
                                            u"przywrócone po ponownym uruchomieniu programu.");
        writeBool(kRestoreKey, true);
    } else {
        writeBool(kRestoreKey, false);
    }
    RefreshChecks();
}

bool TControlBarManager::stored(std::u16string_view key) const {
    return ApliParams && ApliParams->GetValues(SectionName, key).has_value();
}

int32_t TControlBarManager::readInt(std::u16string_view key, int32_t def) const {
    // A missing or empty value, one that does not start with a number and one too big for int all
    // give the default. Text after the digits is ignored, so "12px" reads as 12.
    const TParamValue v = ApliParams ? ApliParams->GetValues(SectionName, key) : std::nullopt;
    if (!v || v->empty())
        return def;
    try {
        return std::stoi(std::string(v->begin(), v->end()));
    } catch (...) {
        return def;
    }
}

bool TControlBarManager::readBool(std::u16string_view key, bool def) const {
    const TParamValue v = ApliParams ? ApliParams->GetValues(SectionName, key) : std::nullopt;
    if (!v || v->empty())
        return def;
    // The default covers only missing and empty values; any other text not listed here reads as
    // false.
    return *v == u"1" || *v == u"-1" || *v == u"True" || *v == u"true";
}

// Unlike writeBool this does not test ApliParams, so the caller must have done so, as SaveParams
// does on entry.
void TControlBarManager::writeInt(std::u16string_view key, int32_t v) {
    ApliParams->SetValues(SectionName, key, u16(std::to_string(v)));
}

void TControlBarManager::writeBool(std::u16string_view key, bool v) {
    if (ApliParams)
        ApliParams->SetValues(SectionName, key, v ? u"1" : u"0");
}

void TControlBarManager::SaveParams() {
    if (!ApliParams || SectionName.empty() || !FControlBar)
        return;
    QWidget* bar = FControlBar;
    const std::u16string barName = nameOf(bar);
    writeInt(barName + u"_W", bar->width());
    writeInt(barName + u"_H", bar->height());
    for (QWidget* w : barControls(bar)) {
        // A control without an object name is skipped, since all such controls would share the
        // keys "_L", "_T" and so on.
        const std::u16string n = nameOf(w);
        if (n.empty())
            continue;
        writeInt(n + u"_L", w->x());
        writeInt(n + u"_T", w->y());
        writeInt(n + u"_W", w->width());
        writeInt(n + u"_H", w->height());
        // isHidden() tells whether the bar itself was hidden; isVisible() would also be false for
        // every bar whose window is closed or not shown yet.
        writeBool(n + u"_V", !w->isHidden());
    }
    for (const auto& uf : UFList) {
        const std::u16string n = nameOf(uf.get());
        // The monitor is written only while a floating window exists; otherwise the number stored
        // earlier stays.
        if (uf->Form())
            writeInt(n + u"_M", uf->MonitorNum);
        writeBool(n + u"_A", uf->Active());
        writeBool(n + u"_CVO", uf->ChildVisibleOrg);
        writeInt(n + u"_FL", uf->FormLeft());
        writeInt(n + u"_FT", uf->FormTop());
        writeInt(n + u"_FW", uf->FormWidth());
        writeInt(n + u"_FH", uf->FormHeight());
        writeInt(n + u"_OL", uf->BoundRectOrg.Left);
        writeInt(n + u"_OT", uf->BoundRectOrg.Top);
        writeInt(n + u"_OW", uf->BoundRectOrg.Right);
        writeInt(n + u"_OH", uf->BoundRectOrg.Bottom);
    }
    if (OnSaveParams)
        OnSaveParams(this);
}

void TControlBarManager::LoadParams() {
    if (ParamLoaded || !ApliParams || SectionName.empty() || !FControlBar)
        return;
    // The flag works once: it is cleared here and this load is skipped. The stored layout is not
    // erased, and the next SaveParams overwrites it.
    if (readBool(kRestoreKey, false)) {
        writeBool(kRestoreKey, false);
        RefreshChecks();
        return;
    }
    QWidget* bar = FControlBar;
    auto* area = dynamic_cast<TControlBar*>(bar);
    // Hidden while it is rebuilt when it is on the screen; a bar not shown yet is left as it is
    // (showing it by hand would fix its children's sizes before their window is shown).
    const bool barShown = bar->isVisible();
    try {
        if (barShown)
            bar->hide();
        if (area)
            area->SetAutoSize(false);
        const std::u16string barName = nameOf(bar);
        // A width or height of 0 stands for "nothing stored" and leaves the present size.
        if (const int32_t w = readInt(barName + u"_W", 0); w != 0)
            bar->resize(w, bar->height());
        if (const int32_t h = readInt(barName + u"_H", 0); h != 0)
            bar->resize(bar->width(), h);

        // Ordered by stored top, then left; equal keys keep the reverse of the area's order.
        std::vector<std::pair<std::u16string, QWidget*>> order;
        for (QWidget* w : barControls(bar)) {
            const std::u16string n = nameOf(w);
            // The key is the top followed by the left, four digits each: top 2, left 300 gives
            // "00020300" and is placed before top 29, left 140, "00290140".
            std::u16string key =
                padded(readInt(n + u"_T", w->y())) + padded(readInt(n + u"_L", w->x()));
            const auto at = std::lower_bound(
                order.begin(), order.end(), key,
                [](const auto& item, const std::u16string& k) { return item.first < k; });
            order.insert(at, {std::move(key), w});
        }
        std::vector<QWidget*> placed;
        for (const auto& [key, w] : order) {
            const std::u16string n = nameOf(w);
            const int32_t W = readInt(n + u"_W", w->width());
            const int32_t H = readInt(n + u"_H", w->height());
            const int32_t L = readInt(n + u"_L", w->x());
            const int32_t T = readInt(n + u"_T", w->y());
            // A tool bar that sizes itself keeps its present size, and its stored position is
            // raised to at least 0; other controls take the stored rectangle as it is.
            QRect r = sizesItself(w)
                          ? QRect(std::max(L, 0), std::max(T, 0), w->width(), w->height())
                          : QRect(L, T, W, H);
            // A band never lies over one placed before it: it moves to that band's right.
            for (bool moved = true; moved;) {
                // One shift can run into another band, so the search repeats until a pass finds no
                // overlap. Each shift goes right, so it ends. A band at 0 with width 100 has
                // right() 99, and the new left is 100.
                moved = false;
                for (const QWidget* other : placed)
                    if (!other->isHidden() && other->geometry().intersects(r)) {
                        r.moveLeft(other->geometry().right() + 1);
                        moved = true;
                    }
            }
            // An area with a layout keeps the layout's places: only the visibility is restored.
            if (!bar->layout())
                w->setGeometry(r);
            if (const bool visible = readBool(n + u"_V", !w->isHidden()); visible == w->isHidden())
                w->setVisible(visible);
            placed.push_back(w);
        }

        // The area's own host is last in the list, so going backwards restores it before the hosts
        // of the bars on it.
        for (auto it = UFList.rbegin(); it != UFList.rend(); ++it) {
            TUniversalForm* uf = it->get();
            const std::u16string n = nameOf(uf);
            const bool byCursor = uf->ShowByCursor();
            uf->SetUsePosition(true);
            uf->MonitorNum = readInt(n + u"_M", 0);
            uf->SetFormLeft(readInt(n + u"_FL", 0));
            uf->SetFormTop(readInt(n + u"_FT", 0));
            uf->SetFormWidth(readInt(n + u"_FW", 0));
            uf->SetFormHeight(readInt(n + u"_FH", 0));
            // Set before SetActive because the OnCreateForm handler reads Right and Bottom to
            // decide about the position.
            uf->BoundRectOrg = {readInt(n + u"_OL", 0), readInt(n + u"_OT", 0),
                                readInt(n + u"_OW", 0), readInt(n + u"_OH", 0)};
            QWidget* focused = uf->FocusedControl;
            // The focus control is taken away while SetActive runs, so restoring a floating window
            // cannot use it, and is put back below.
            uf->FocusedControl = nullptr;
            uf->SetActive(readBool(n + u"_A", false));
            // Read after SetActive so that the stored value has the last word over anything
            // activation does to the flag.
            uf->ChildVisibleOrg = readBool(n + u"_CVO", false);
            uf->FocusedControl = focused;
            if (byCursor)
                uf->SetShowByCursor(true);
        }
    } catch (...) {
        // A damaged layout leaves the area as far as it got.
    }
    // Reached after an exception too, so the area is always packed, shown again if it was on the
    // screen, and given its automatic size back.
    ArrangeControlBar(bar);
    if (barShown)
        bar->show();
    if (area)
        area->SetAutoSize(true);
    RefreshChecks();
    if (OnLoadParams)
        OnLoadParams(this);
    // Set only after OnLoadParams, which therefore still sees false; from here on further calls
    // return at once.
    ParamLoaded = true;
}

void TControlBarManager::ArrangeControlBar(QWidget* bar) {
    // An area whose layout places its bars is not packed by hand.
    if (!bar || bar->layout())
        return;
    auto* area = dynamic_cast<TControlBar*>(bar);
    const bool snap = area ? area->RowSnap : false;
    // Snapping is off while the bars are moved by hand, and the earlier setting returns once the
    // new row size is in place.
    if (area)
        area->RowSnap = false;
    const int32_t rowSize = area ? area->RowSize : 25;
    int32_t h = 0;
    const std::vector<QWidget*> controls = barControls(bar);
    // The row height is the largest minimum height among the controls that are not hidden, with
    // menu bars giving their preferred height. If none gives a positive value, the old row size is
    // used.
    for (const QWidget* c : controls)
        if (!c->isHidden())
            h = std::max(h, qobject_cast<const QMenuBar*>(c) ? c->sizeHint().height()
                                                             : c->minimumSizeHint().height());
    if (h <= 0)
        h = rowSize;
    std::multimap<std::u16string, QWidget*> keyed;
    for (QWidget* c : controls) {
        // Turns the top into the nearest row number. With a row size of 25 the rows are 27 apart:
        // a top of 29 gives (29 - 2) / 27 = row 1, and 10 gives 0.3, row 0. Tops above the area
        // count as row 0.
        const auto row = static_cast<int32_t>(std::lround((c->y() - 2) / double(rowSize + 2)));
        keyed.emplace(padded(std::max(row, 0)) + u"/" + padded(c->x()), c);
    }
    const int32_t newRowSize = h + 4;
    for (const auto& [key, c] : keyed) {
        // The first four characters of the key are the row number. Rows keep their numbers, so an
        // empty row between two bars stays empty.
        const int32_t row = std::stoi(std::string(key.begin(), key.begin() + 4));
        // Controls other than TZOQToolBar are fixed to the common height; a TZOQToolBar may stay
        // taller.
        if (!dynamic_cast<TZOQToolBar*>(c)) {
            c->setMinimumHeight(h);
            c->setMaximumHeight(h);
        }
        // Only the top and height change. With h = 26 the new row size is 30, and row 1 starts at
        // 1 * 32 + 2 = 34.
        c->setGeometry(c->x(), row * (newRowSize + 2) + 2, c->width(), std::max(c->height(), h));
    }
    if (area) {
        // The row size must be the new one before AdjustHeight runs, and the next call divides by
        // it to find the same rows again.
        area->RowSize = newRowSize;
        area->RowSnap = snap;
        area->AdjustHeight();
    }
}

void TControlBarManager::OpenForm(QWidget* control) {
    if (TUniversalForm* uf = ItemByChildControl(control)) {
        uf->SetActive(true);
        uf->ActiveForm();
    }
}

// Docks the control: the host is made inactive first, then the control is shown in case it was
// left hidden. A control without a host is not touched.
void TControlBarManager::ConnectForForm(QWidget* control) {
    if (TUniversalForm* uf = ItemByChildControl(control)) {
        uf->SetActive(false);
        control->show();
    }
}

// The reverse order of ConnectForForm: the control is hidden in the area before its host becomes
// active.
void TControlBarManager::DisconnectFromForm(QWidget* control) {
    if (TUniversalForm* uf = ItemByChildControl(control)) {
        control->hide();
        uf->SetActive(true);
    }
}

// Null for a control without a host as well as for one that is docked.
QWidget* TControlBarManager::GetForm(QWidget* control) const {
    const TUniversalForm* uf = ItemByChildControl(control);
    return uf && uf->Active() ? uf->Form() : nullptr;
}

} // namespace vimo::widgets
