// The thumbnails of the current document beside its pages: at any edge of the window or in a
// tool window of their own, with their place kept in the settings.

#include "base/settings/ApliParams.h"
#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/docwindow/frame/FrameParams.h"
#include "desktop/formdoc/view/FormulPanel.h"
#include "desktop/formdoc/view/FormulScrollBox.h"
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/UniversalForm.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace vimo::docwindow {

using formdoc::TFormulPanel;
using formdoc::TFormulScrollBox;

namespace {

// A value "KEY=number" of a comma list; 0 when missing.
int32_t listValue(const std::u16string& list, std::u16string_view key) {
    // The equals sign is part of the compared name, so a key matches only as a whole. With
    // "FL=10,FT=20,FW=300" and the key FW, the first two items are passed over and the third gives
    // 300.
    const std::u16string name = std::u16string(key) + u"=";
    size_t at = 0;
    while (at < list.size()) {
        // After the last comma find returns npos, which min cuts to the list's length. The last
        // item is thus read like the others, and at then lands past the end and stops the loop.
        const size_t end = std::min(list.find(u',', at), list.size());
        const std::u16string item = list.substr(at, end - at);
        if (item.starts_with(name)) {
            try {
                // An empty, non-numeric or too large value makes stoi throw and ends as 0, the
                // same answer as a missing key. Callers can't tell the two apart.
                return std::stoi(utf16ToUtf8(item.substr(name.size())));
            } catch (...) {
                return 0;
            }
        }
        at = end + 1;
    }
    return 0;
}

} // namespace

void TFrame_FormulWindow::buildThumbnails() {
    // The parent must be read before p_Pages moves into sp_Icon further down. sp_Icon takes the
    // place p_Pages has in that splitter, and p_Pages then becomes its second widget.
    auto* body = dynamic_cast<QSplitter*>(p_Pages->parentWidget());
    sp_Icon = new QSplitter(Qt::Horizontal, this);
    sp_Icon->setObjectName(QStringLiteral("sp_Icon"));
    sp_Icon->setChildrenCollapsible(false);
    if (body)
        body->insertWidget(body->indexOf(p_Pages), sp_Icon);
    p_Icon = new QWidget(sp_Icon);
    p_Icon->setObjectName(QStringLiteral("p_Icon"));
    p_Icon->resize(OrgIconWidth, OrgIconHeight);
    auto* layout = new QVBoxLayout(p_Icon);
    layout->setContentsMargins(0, 0, 0, 0);
    // The tree of documents stands in the same panel, above the thumbnails (at their left while
    // they run left to right), Splitter2 between them. It is shown once the window has a
    // document (UpdateTree).
    Splitter2 = new QSplitter(Qt::Vertical, p_Icon);
    Splitter2->setObjectName(QStringLiteral("Splitter2"));
    Splitter2->setChildrenCollapsible(false);
    p_tree = new QWidget(Splitter2);
    p_tree->setObjectName(QStringLiteral("p_tree"));
    auto* treeLayout = new QVBoxLayout(p_tree);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    p_tree->hide();
    IconWindow = new TFormulScrollBox(Splitter2);
    IconWindow->setObjectName(QStringLiteral("IconWindow"));
    IconWindow->SetAutoScroll(true);
    IconWindow->SetScale(-1);
    // A thumbnail is drawn whole and small: it is shown from its image until its page changes,
    // not drawn again by each scroll of the pages beside it.
    IconWindow->PanelsKeepImage = TFormulPanel::TKeptImage::WholePage;
    Splitter2->addWidget(p_tree);
    Splitter2->addWidget(IconWindow);
    // A taller or shorter panel gives or takes room from the thumbnails; the tree keeps its size.
    Splitter2->setStretchFactor(0, 0);
    Splitter2->setStretchFactor(1, 1);
    layout->addWidget(Splitter2);
    connect(Splitter2, &QSplitter::splitterMoved, this, [this](int, int) { Splitter2Moved(); });
    sp_Icon->addWidget(p_Icon);
    sp_Icon->addWidget(p_Pages);
    // Qt keeps the stretch factor in the widget's own size policy, so it stays with the pages when
    // SetIconsPos moves the panel to their other side.
    sp_Icon->setStretchFactor(1, 1);
    // The panel starts hidden. AfterShowForm shows it through SetIconsVisible, which acts only
    // when the wanted state differs from the present one.
    p_Icon->hide();
    if (body)
        body->setStretchFactor(body->indexOf(sp_Icon), 1);

    QMenu* view = findChild<QMenu*>(QStringLiteral("m_View"));
    QMenu* icons = view->addMenu(QStringLiteral("Miniaturki"));
    icons->setObjectName(QStringLiteral("m_IconsMenu"));
    // The object names given here are the ones the other methods pass to Action() to tick the
    // items, so a name changed here must be changed there too.
    const auto check = [this, icons](const char* name, const char* caption) {
        QAction* a = addAction(icons, name, caption);
        a->setCheckable(true);
        return a;
    };
    QAction* visible = check("m_Icons", "Widoczne");
    // The handlers listen to triggered, which setChecked does not emit. The ticks that
    // SetIconsVisible, SetIconsPos and SetIconsToWindow set themselves therefore neither come back
    // here nor write the settings.
    connect(visible, &QAction::triggered, this, [this](bool on) {
        SetIconsVisible(on);
        storeBool(u"IconsVisible", on);
    });
    const struct {
        const char* name;
        const char* caption;
        int32_t pos;
    } edges[] = {{"m_IconLeft", "Z lewej", 1},
                 {"m_IconTop", "U góry", 2},
                 {"m_IconRight", "Z prawej", 3},
                 {"m_IconBottom", "U dołu", 4}};
    for (const auto& e : edges) {
        // The position is copied for the lambda, which outlives the local table it comes from.
        const int32_t pos = e.pos;
        connect(check(e.name, e.caption), &QAction::triggered, this, [this, pos] {
            SetIconsPos(pos);
            storeInt(u"IconsPos", pos);
        });
    }
    connect(check("m_ToWindow", "W osobnym oknie"), &QAction::triggered, this, [this](bool on) {
        SetIconsToWindow(on);
        storeBool(u"IconsInForm", on);
    });
    QAction* button = addAction(nullptr, "b_Icons", "Wyświetla lub chowa widok miniaturek");
    button->setCheckable(true);
    tb_Buttons->addAction(button);
    // The click has already flipped the button's own tick, so that tick is ignored: the panel's
    // real state is reversed, and SetIconsVisible sets every tick to match. The state reached is
    // what gets stored.
    connect(button, &QAction::triggered, this, [this](bool) {
        SetIconsVisible(!IconsVisible());
        storeBool(u"IconsVisible", IconsVisible());
    });
    if (auto* tool = qobject_cast<QToolButton*>(tb_Buttons->widgetForAction(button)))
        tool->setPopupMode(QToolButton::MenuButtonPopup);

    // The pop-up menus: edges while the thumbnails sit in the window, orientation while they
    // sit in their own.
    PopupIconMenu = new QMenu(this);
    PopupIconMenu->setObjectName(QStringLiteral("PopupIconMenu"));
    PopupIconWindowMenu = new QMenu(this);
    PopupIconWindowMenu->setObjectName(QStringLiteral("PopupIconWindowMenu"));
    // Both menus store the same position codes. Pionowo is 1 and Poziomo is 2, so a panel set to
    // run across in its own window returns to the top edge of the frame when that window closes.
    const struct {
        QMenu* menu;
        const char* name;
        const char* caption;
        int32_t pos;
    } placeItems[] = {{PopupIconMenu, "pmIcon_Left", "Z lewej", 1},
                      {PopupIconMenu, "pmIcon_Top", "U góry", 2},
                      {PopupIconMenu, "pmIcon_Right", "Z prawej", 3},
                      {PopupIconMenu, "pmIcon_bottom", "U dołu", 4},
                      {PopupIconWindowMenu, "pm_Portrait", "Pionowo", 1},
                      {PopupIconWindowMenu, "pm_Landscape", "Poziomo", 2}};
    for (const auto& p : placeItems) {
        QAction* a = addAction(p.menu, p.name, p.caption);
        a->setCheckable(true);
        const int32_t pos = p.pos;
        connect(a, &QAction::triggered, this, [this, pos] {
            SetIconsPos(pos);
            storeInt(u"IconsPos", pos);
        });
    }
    PopupIconMenu->addSeparator();
    const auto place = [this](QMenu* menu, const char* name, const char* caption, bool toWindow) {
        connect(addAction(menu, name, caption), &QAction::triggered, this, [this, toWindow] {
            // The panel is made visible before it moves, because SetIconsToWindow gives the new
            // window the visibility that the panel has at that moment.
            SetIconsVisible(true);
            storeBool(u"IconsVisible", true);
            SetIconsToWindow(toWindow);
            storeBool(u"IconsInForm", toWindow);
        });
    };
    place(PopupIconMenu, "pm_ToWindow", "W osobnym oknie", true);
    PopupIconWindowMenu->addSeparator();
    place(PopupIconWindowMenu, "pm_IconsInFormul", "Razem z formularzem", false);
    for (const auto& [menu, name] : {std::pair{PopupIconMenu, "pm_IconsHide0"},
                                     std::pair{PopupIconWindowMenu, "pm_IconsHide1"}}) {
        QAction* hide = addAction(menu, name, "Ukryj");
        hide->setCheckable(true);
        // These items are ticked while the thumbnails are hidden, so their state is the reverse of
        // m_Icons and of the stored IconsVisible.
        connect(hide, &QAction::triggered, this, [this](bool checked) {
            Action(u"m_Icons")->setChecked(!checked);
            SetIconsVisible(!checked);
            storeBool(u"IconsVisible", !checked);
        });
    }
    switchIconMenus();
    IconWindow->OnMouseUp = [this](TFormulScrollBox* box, QMouseEvent* e) {
        if (e->button() == Qt::LeftButton && box->IsMouseClick)
            IconWindowMouseUp(e->globalPosition().toPoint());
    };
    // The timer stops itself at its first tick, so each click on a thumbnail hides the label once.
    FBalloonTimer.OnTimer = [this] {
        FBalloonTimer.Stop();
        if (TutajBalloon)
            TutajBalloon->hide();
    };

    QAction* twoColumns = addAction(view, "m_2Cols", "Dwie kolumny");
    twoColumns->setCheckable(true);
    connect(twoColumns, &QAction::triggered, this, [this] { m_2ColsClick(); });
    QAction* columns = addAction(nullptr, "b_ColCount", "Przełącza wyświetlanie 1 / 2 kolumny");
    columns->setCheckable(true);
    tb_Buttons->addAction(columns);
    // m_2ColsClick reads the choice from the menu item alone, so the button must pass its state to
    // that item before calling it.
    connect(columns, &QAction::triggered, this, [this](bool on) {
        Action(u"m_2Cols")->setChecked(on);
        m_2ColsClick();
    });
    SetColCount(FColCount);
    applyIconLimits();
    // A moved splitter keeps the thumbnails' new size for the next start.
    connect(sp_Icon, &QSplitter::splitterMoved, this, [this](int, int) {
        // In a window of its own the panel's size says nothing about its place in the splitter, so
        // it is not recorded. Only a dragged divider gets here: setSizes, used by IconWindowResize
        // and SetIconsVisible, does not emit splitterMoved.
        if (!IconsVisible() || FIconsToWindow)
            return;
        OrgIconWidth = p_Icon->width();
        OrgIconHeight = p_Icon->height();
        storeInt(u"IconsHeight", OrgIconHeight);
        storeInt(u"IconsWidth", OrgIconWidth);
        storeBool(u"IconsVisible", true);
    });
}

void TFrame_FormulWindow::m_2ColsClick() {
    const bool two = Action(u"m_2Cols")->isChecked();
    SetColCount(two ? 2 : 1);
    if (FormulWindow0) {
        FormulWindow0->ColCount = FColCount;
        // Only a scale of -1 is set again after the column count has changed; any other scale
        // stays as it was.
        if (FormulWindow0->Scale() == -1)
            FormulWindow0->SetScale(-1);
        FormulWindow0->UpdatePanelsPosition();
    }
    // Other columns bring other parts of the pages into view, so the marks on the thumbnails are
    // taken anew.
    SyncThumbnails();
    storeInt(u"ColCount", FColCount);
}

// Turns a click on a thumbnail into a scroll of the page view. The clicked place becomes a
// fraction of the thumbnail, the same fraction is found on the matching page, and a label marks it
// there for a while. Without a page view, thumbnails or a matching page nothing happens.
void TFrame_FormulWindow::IconWindowMouseUp(const QPoint& GlobalPos) {
    if (!FormulWindow0 || IconWindow->PanelList.Count() == 0)
        return;
    QWidget* area = IconWindow->PanelList.GetPanel(0)->parentWidget();
    const QPoint at = area->mapFromGlobal(GlobalPos);
    // A click in the gap between two thumbnails still counts for a neighbour: half the gap is
    // allowed, and only along the direction in which they run. With the 15 pixels used at the left
    // and right that is 7 pixels up or down.
    const int32_t tolerance = IconWindow->DistancePanels / 2;
    const bool vertical = FIconsPos == 1 || FIconsPos == 3;
    TFormulPanel* thumb =
        IconWindow->PanelByPoint(at, vertical ? 0 : tolerance, vertical ? tolerance : 0);
    if (!thumb || thumb->width() <= 0 || thumb->height() <= 0)
        return;
    TFormulPanel* page = FormulWindow0->PanelByPage(thumb->ActivePage());
    if (!page)
        return;
    // The place as a part of the sheet, then the same part of the page view's sheet; the target
    // is pushed out from the centre by a tenth so that the place does not sit at the edge.
    const double fx = std::clamp(double(at.x() - thumb->x()) / thumb->width(), 0.0, 1.0);
    const double fy = std::clamp(double(at.y() - thumb->y()) / thumb->height(), 0.0, 1.0);
    // A click at the middle keeps its place, while one at the edge goes a twentieth of the page
    // beyond it. On a page 800 wide the fractions 0, 0.5 and 1 give -40, 400 and 840.
    const QPoint target(static_cast<int>(std::lround((1.1 * fx - 0.05) * page->width())),
                        static_cast<int>(std::lround((1.1 * fy - 0.05) * page->height())));
    FormulWindow0->ShowPanelPos(page, target, 0);
    // The label stands at the clicked fraction itself, without the push outwards, and is kept on
    // the page: fraction 1 of 800 gives 799. The inner max keeps the upper bound from falling
    // below the lower one, which std::clamp does not allow.
    const QPoint mark(std::clamp(static_cast<int>(std::lround(fx * page->width())), 0,
                                 std::max(0, page->width() - 1)),
                      std::clamp(static_cast<int>(std::lround(fy * page->height())), 0,
                                 std::max(0, page->height() - 1)));
    if (!TutajBalloon) {
        TutajBalloon = new QLabel(QStringLiteral("Tutaj"));
        TutajBalloon->setObjectName(QStringLiteral("TutajBalloon"));
        TutajBalloon->setStyleSheet(QStringLiteral(
            "background:#ffffe1;border:1px solid #808080;border-radius:4px;padding:2px 6px;"));
    }
    // One label serves all pages and moves to the page just clicked. setParent hides a widget, so
    // show must come after it.
    TutajBalloon->setParent(page);
    TutajBalloon->adjustSize();
    TutajBalloon->move(mark);
    TutajBalloon->show();
    TutajBalloon->raise();
    // Stopping first gives a second click the full time again, even when the label of the previous
    // one is still up.
    FBalloonTimer.Stop();
    FBalloonTimer.Start();
}

// Takes away unused width beside the thumbnails; it can narrow the panel but never widen it. The
// flag for a moved tree divider is cleared as it is read, so it skips one resize and the next one
// is handled again.
void TFrame_FormulWindow::IconWindowResize() {
    // The divider gives the thumbnails another height, the column keeps its width.
    if (std::exchange(FTreeDividerMoved, false))
        return;
    if (!IconWindow || IconWindow->PanelList.Count() == 0 || p_Icon->isHidden())
        return;
    int32_t right = 0;
    int32_t bottom = 0;
    for (int32_t i = 0; i < IconWindow->PanelList.Count(); ++i) {
        const QRect r = IconWindow->PanelList.GetPanel(i)->geometry();
        // Adding the width to x gives the first pixel past the thumbnail; QRect::right() would be
        // one less.
        right = std::max(right, r.x() + r.width());
        bottom = std::max(bottom, r.y() + r.height());
    }
    const int32_t barWidth = IconWindow->verticalScrollBar()->sizeHint().width();
    // Nothing is fitted when no more than a scroll bar's width is free, or when the thumbnails
    // reach the bottom of the view. With a view of 200 and a bar of 17, they must end before 183.
    if (right <= 0 || right >= IconWindow->width() - barWidth ||
        bottom >= IconWindow->viewport()->height())
        return;
    // The panel narrows to its thumbnails (and the tree of documents when it stands beside
    // them): in its own window the window follows; at the left or right edge the splitter gives
    // the pages the rest. At the top or bottom the panel spans the window and keeps its width.
    // Never below the names of the tree above them.
    const int32_t thumbnails = p_Icon->width() - IconWindow->width() + right + 2;
    if (widgets::TForm_UniversalForm* form =
            FIconsToWindow && FIconForm ? FIconForm->Form() : nullptr) {
        const int32_t width = std::max(thumbnails, TreeNamesWidth());
        // The window keeps what it has beyond the panel: a window of 230 around a panel of 220
        // shrinks to 182 when the panel needs 172. The parent is checked because only a panel
        // standing directly in that window can be sized through it.
        if (p_Icon->parentWidget() == form && width < p_Icon->width())
            form->resize(width + form->width() - p_Icon->width(), form->height());
        return;
    }
    // Beside the pages only down to the width the person gave the column: thumbnails fitted
    // while a scroll bar stood beside them stay narrower than a view that lost it, and the
    // column would lose a bar's width at every change of height (about 70 pixels, "PI...",
    // after a few).
    const int32_t width = std::max({thumbnails, OrgIconWidth, TreeNamesWidth()});
    if (width >= p_Icon->width())
        return;
    const int index = sp_Icon->indexOf(p_Icon);
    QList<int> sizes = sp_Icon->sizes();
    if (sp_Icon->orientation() != Qt::Horizontal || index < 0 || sizes.size() != 2)
        return;
    const int total = sizes[0] + sizes[1];
    // The sum of both parts stays the same, so the pages receive exactly what the panel gives up:
    // 220 and 780 become 172 and 828.
    sizes[index] = width;
    sizes[1 - index] = std::max(0, total - width);
    sp_Icon->setSizes(sizes);
}

void TFrame_FormulWindow::applyIconLimits() {
    // A limit of 0 means no limit; QWIDGETSIZE_MAX is Qt's own value for lifting one.
    p_Icon->setMaximumWidth(IconMaxWidth > 0 ? IconMaxWidth : QWIDGETSIZE_MAX);
    p_Icon->setMaximumHeight(IconMaxHeight > 0 ? IconMaxHeight : QWIDGETSIZE_MAX);
}

void TFrame_FormulWindow::SetIconsPos(int32_t Value) {
    if (FDestroying)
        return;
    // Position 0, which AfterShowForm passes when no place is stored, means the left edge.
    FIconsPos = Value == 0 ? 1 : Value;
    widgets::TUniversalForm* form = FIconsToWindow ? FIconForm.get() : nullptr;
    if (FIconsPos > 4)
        return;
    const bool vertical = FIconsPos == 1 || FIconsPos == 3;
    if (!form) {
        // The panel is limited only across the direction of its thumbnails. Going from top to left
        // with a height limit of 200, the 200 becomes the width limit and the height is free; with
        // no limit set, both stay 0.
        if (vertical && IconMaxWidth == 0) {
            IconMaxWidth = IconMaxHeight;
            IconMaxHeight = 0;
        } else if (!vertical && IconMaxHeight == 0) {
            IconMaxHeight = IconMaxWidth;
            IconMaxWidth = 0;
        }
        applyIconLimits();
        sp_Icon->setOrientation(vertical ? Qt::Horizontal : Qt::Vertical);
        // insertWidget moves a panel already in the splitter and also takes back one that stood in
        // its own window. Left and top come before the pages, right and bottom after them.
        sp_Icon->insertWidget(FIconsPos <= 2 ? 0 : 1, p_Icon);
    }
    arrangeTree(vertical);
    IconWindow->DistancePanels = vertical ? 15 : 10;
    // Top to bottom at the left or right, left to right at the top or bottom.
    IconWindow->ColCount = 1;
    IconWindow->PagesArrange = vertical ? formdoc::pa_TopToDown : formdoc::pa_LeftToRight;
    Action(u"m_IconLeft")->setChecked(FIconsPos == 1);
    Action(u"m_IconTop")->setChecked(FIconsPos == 2);
    Action(u"m_IconRight")->setChecked(FIconsPos == 3);
    Action(u"m_IconBottom")->setChecked(FIconsPos == 4);
    Action(u"pmIcon_Left")->setChecked(FIconsPos == 1);
    Action(u"pmIcon_Top")->setChecked(FIconsPos == 2);
    Action(u"pmIcon_Right")->setChecked(FIconsPos == 3);
    Action(u"pmIcon_bottom")->setChecked(FIconsPos == 4);
    Action(u"pm_Portrait")->setChecked(vertical);
    Action(u"pm_Landscape")->setChecked(!vertical);
    IconWindow->SetScale(-1);
    // A new arrangement starts at the first page: a rescale while the panel was moved or
    // resized may have left the view scrolled into the middle.
    IconWindow->SetVPosition(0);
    IconWindow->SetHPosition(0);
    IconWindow->UpdatePanelsPosition();
    if (form && form->Form()) {
        QWidget* w = form->Form();
        // The panel's own window is turned only when its shape disagrees with the direction: 300
        // by 600 becomes 600 by 300 for thumbnails running across.
        if ((vertical && w->width() > w->height()) || (!vertical && w->height() > w->width()))
            w->resize(w->height(), w->width());
    }
}

bool TFrame_FormulWindow::IconsVisible() const {
    if (FIconsToWindow)
        return FIconForm && FIconForm->Form() && FIconForm->Visible();
    // isHidden tells only whether the panel itself was hidden, so the answer also holds before the
    // frame is on the screen.
    return !p_Icon->isHidden() && p_Icon->width() > 0 && p_Icon->height() > 0;
}

// The ticks are set even when the state does not change, because a click may have flipped one of
// them already.
void TFrame_FormulWindow::SetIconsVisible(bool Value) {
    Action(u"b_Icons")->setChecked(Value);
    Action(u"m_Icons")->setChecked(Value);
    Action(u"pm_IconsHide0")->setChecked(!Value);
    Action(u"pm_IconsHide1")->setChecked(!Value);
    const bool visible = IconsVisible();
    if (Value && !visible) {
        p_Icon->resize(OrgIconWidth, OrgIconHeight);
        p_Icon->show();
        SetIconsPos(FIconsPos);
        if (FIconsToWindow && FIconForm)
            FIconForm->SetVisible(true);
        else {
            const bool vertical = FIconsPos == 1 || FIconsPos == 3;
            // Read only after SetIconsPos, which may have put the panel on the other side of the
            // pages. With 1000 pixels in all and a kept width of 105, the pages get 895.
            QList<int> sizes = sp_Icon->sizes();
            const int index = sp_Icon->indexOf(p_Icon);
            if (index >= 0 && sizes.size() == 2) {
                const int total = sizes[0] + sizes[1];
                sizes[index] = vertical ? OrgIconWidth : OrgIconHeight;
                sizes[1 - index] = std::max(0, total - sizes[index]);
                sp_Icon->setSizes(sizes);
            }
        }
        SyncThumbnails();
    } else if (!Value && visible) {
        if (FIconsToWindow && FIconForm) {
            FIconForm->SetVisible(false);
        } else {
            // The size is noted before hiding so that the next showing can give it back.
            OrgIconWidth = p_Icon->width();
            OrgIconHeight = p_Icon->height();
            p_Icon->hide();
        }
        SyncThumbnails();
    }
}

void TFrame_FormulWindow::SetIconsToWindow(bool Value) {
    Action(u"m_ToWindow")->setChecked(Value);
    if (Value == FIconsToWindow)
        return;
    if (Value) {
        if (!FIconForm)
            FIconForm = std::make_unique<widgets::TUniversalForm>();
        // Limits meant for the splitter are put aside while the panel has its own window;
        // IconFormDestroy brings them back.
        OrgIconMaxWidth = IconMaxWidth;
        OrgIconMaxHeight = IconMaxHeight;
        IconMaxWidth = 0;
        IconMaxHeight = 0;
        applyIconLimits();
        const TParamValue place = GetApliParams().GetParam(u"IconsForm");
        const std::u16string list = place ? *place : std::u16string();
        const int32_t fw = listValue(list, u"FW");
        const int32_t fh = listValue(list, u"FH");
        // A missing or unreadable width or height reads as 0, and then the whole stored place is
        // left unused.
        if (fw != 0 && fh != 0) {
            FIconForm->SetUsePosition(true);
            FIconForm->SetFormLeft(listValue(list, u"FL"));
            FIconForm->SetFormTop(listValue(list, u"FT"));
            FIconForm->SetFormWidth(fw);
            FIconForm->SetFormHeight(fh);
        } else {
            FIconForm->SetUsePosition(false);
            FIconForm->SetShowByCursor(false);
        }
        // The window takes over the panel's visibility before the panel itself is shown. From here
        // on the window decides what is seen, so reversing the two lines would open it even for
        // hidden thumbnails.
        FIconForm->SetVisible(!p_Icon->isHidden());
        p_Icon->show();
        // In a window of its own the panel no longer inherits the window's font: it keeps it.
        p_Icon->setFont(font());
        FIconForm->SetChildControl(p_Icon);
        FIconForm->SetParent(window());
        FIconForm->OnDestroyForm = [this](widgets::TUniversalForm*) { IconFormDestroy(); };
        UpdateIconFormCaption();
        // Set before SetIconsPos, which would otherwise put the panel straight back into the
        // splitter.
        FIconsToWindow = true;
        FIconForm->SetActive(true);
        SetIconsPos(FIconsPos);
    } else if (FIconForm && FIconForm->Form()) {
        // Closing does not clear FIconsToWindow here; that and the panel's return to the frame are
        // left to IconFormDestroy, called through OnDestroyForm.
        FIconForm->Form()->close();
    } else {
        FIconsToWindow = false;
        if (FIconForm)
            FIconForm->SetActive(false);
    }
    if (!FDestroying)
        switchIconMenus();
}

void TFrame_FormulWindow::switchIconMenus() {
    QMenu* menu = FIconsToWindow ? PopupIconWindowMenu : PopupIconMenu;
    IconWindow->PopupMenu = menu;
    Action(u"b_Icons")->setMenu(menu);
}

void TFrame_FormulWindow::IconFormDestroy() {
    IconMaxWidth = OrgIconMaxWidth;
    IconMaxHeight = OrgIconMaxHeight;
    applyIconLimits();
    // Written in the form that listValue reads back in SetIconsToWindow, so the four keys must
    // stay the same in both places.
    const std::u16string place = u"FL=" + u16(std::to_string(FIconForm->FormLeft())) + u",FT=" +
                                 u16(std::to_string(FIconForm->FormTop())) + u",FW=" +
                                 u16(std::to_string(FIconForm->FormWidth())) + u",FH=" +
                                 u16(std::to_string(FIconForm->FormHeight()));
    GetApliParams().SetParam(u"IconsForm", place);
    // Cleared before SetIconsPos so that it takes the way for a panel in the frame and puts it
    // back into the splitter.
    FIconsToWindow = false;
    Action(u"m_ToWindow")->setChecked(false);
    // Back in the frame it follows the frame's font again.
    p_Icon->setFont(QFont());
    p_Icon->show();
    SetIconsPos(FIconsPos);
    // When the frame itself is going away the stored IconsInForm is left alone, so thumbnails that
    // stood in their own window open there again next time.
    if (!FDestroying) {
        storeBool(u"IconsInForm", false);
        switchIconMenus();
    }
}

void TFrame_FormulWindow::UpdateIconFormCaption() {
    QWidget* parent = parentWidget();
    SetIconFormCaption(parent && parent->isWindow() ? FromQString(parent->windowTitle())
                                                    : std::u16string());
}

void TFrame_FormulWindow::SetIconFormCaption(std::u16string_view Caption) {
    if (FIconForm)
        FIconForm->SetCaption(Caption.empty() ? std::u16string(u"Miniaturki")
                                              : u"Miniaturki - " + std::u16string(Caption));
}

// The order matters: the sizes come first because SetIconsVisible uses them, and visibility comes
// before the move to a window, which copies it from the panel.
void TFrame_FormulWindow::AfterShowForm() {
    OrgIconHeight = paramInt(u"IconsHeight", 421);
    OrgIconWidth = paramInt(u"IconsWidth", 105);
    OrgFormulTreeHeight = std::max(paramInt(u"TreeHeight", kTreeHeight), kTreeLeast);
    p_Icon->resize(OrgIconWidth, OrgIconHeight);
    if (!p_tree->isHidden())
        applyTreeSize();
    GetApliParams().SetDefault(u"IconsVisible", u"1");
    GetApliParams().SetDefault(u"FieldsHints", u"1");
    SetIconsVisible(paramBool(u"IconsVisible", true));
    SetIconsToWindow(paramBool(u"IconsInForm", false));
    SetIconsPos(paramInt(u"IconsPos", 0));
    SetFieldsHints(paramBool(u"FieldsHints", true));
}

void TFrame_FormulWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (FShownOnce)
        return;
    // The settings are applied at the first showing only; doing it again would undo what was
    // changed since.
    FShownOnce = true;
    AfterShowForm();
}

void TFrame_FormulWindow::ShowCurrentThumbnail() {
    if (!IconWindow || !FormulWindow0 || !IconsVisible())
        return;
    const TFormulPanel* thumb = IconWindow->PanelByPage(FormulWindow0->ActivePage());
    if (!thumb)
        return;
    const QRect r = thumb->geometry();
    const QSize room = IconWindow->viewport()->size();
    const bool across = IconWindow->PagesArrange == formdoc::pa_LeftToRight;
    const int from = across ? r.x() : r.y();
    const int to = from + (across ? r.width() : r.height());
    const int size = across ? room.width() : room.height();
    // A thumbnail wholly in sight leaves the scroll position untouched.
    if (from >= 0 && to <= size)
        return;
    const int gap = std::min(IconWindow->DistancePanels,
                             across ? IconWindow->LeftMarg() : IconWindow->TopMarg());
    // This also covers a thumbnail too large for the view with its gap. Otherwise the scroll is
    // just the missing part: one from 700 to 850 in a view of 800 with a gap of 10 moves it by 60.
    if (from < 0 || to - from + gap > size) {
        // Its top (its left side) where a fresh showing puts the first page's.
        IconWindow->SetActivePage(thumb->ActivePage());
        return;
    }
    // Below (beside) the view: scrolled just far enough, the pages above it kept in sight.
    if (across)
        IconWindow->SetHPosition(IconWindow->HPosition() + to - size + gap);
    else
        IconWindow->SetVPosition(IconWindow->VPosition() + to - size + gap);
}

void TFrame_FormulWindow::SyncThumbnails() {
    if (!IconWindow)
        return;
    const bool hidden = !IconsVisible();
    if (hidden) {
        // Hidden thumbnails let go of the document. At the next showing the data differ from
        // FormulData0 again, and the thumbnails are set up as for a new document.
        IconWindow->SetFormulData(nullptr);
        return;
    }
    const bool anew = IconWindow->FormulData() != FormulData0;
    if (anew) {
        IconWindow->SetPanelsCursor(Qt::PointingHandCursor);
        IconWindow->SetFormulData(FormulData0);
        if (FormulData0) {
            IconWindow->SetAliasLevel(2);
            IconWindow->SetScale(-1);
            SetIconsPos(FIconsPos);
        }
    }
    if (!FormulWindow0) {
        // Without a page view no part of a page is on show, so the marks are cleared.
        for (int32_t i = 0; i < IconWindow->PanelList.Count(); ++i)
            IconWindow->PanelList.GetPanel(i)->SetSelectedRect({});
        return;
    }
    for (int32_t i = 0; i < FormulWindow0->PanelList.Count(); ++i) {
        TFormulPanel* page = FormulWindow0->PanelList.GetPanel(i);
        // Pages and thumbnails are matched by page, not by their place in the lists, and a page
        // with no thumbnail is passed over.
        if (TFormulPanel* thumb = IconWindow->PanelByPage(page->ActivePage()))
            thumb->SetSelectedRect(FormulWindow0->GetVisibleRectLog(page));
    }
    // Thumbnails made for another document start at its first page: the page shown may be
    // another one.
    if (anew)
        ShowCurrentThumbnail();
}

} // namespace vimo::docwindow
