// The tool bars of the document window on their area: their designed places, the boxes that
// take what their bars leave, the menu bar's reach and the area's height.

#include "base/settings/ApliParams.h"
#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/widgets/ControlBarManager.h"
#include "desktop/widgets/QtText.h"
#include "desktop/widgets/ZOQToolBar.h"
#include "platform/TextCodec.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLayout>
#include <QMenuBar>
#include <QToolBar>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vimo::docwindow {

namespace {

// The narrowest a box gets, however narrow its tool bar is made.
constexpr int kMinBoxWidth = 20;
// The narrowest a tool bar is cut to at the area's right edge.
constexpr int kMinBarWidth = 40;
// The width a tool bar was given (designed, stored or dragged), which the area's right edge
// may cut for a while.
constexpr char kWantedWidth[] = "wantedWidth";
// The least width a box was made with, before its bar's width fixed it.
constexpr char kLeastBoxWidth[] = "leastBoxWidth";
// The gap between neighbouring bars of a row.
constexpr int kBarGap = 2;

// Hands the events of the area, its menu bar and the boxes' tool bars to the frame.
class TToolBarWatch : public QObject {
public:
    explicit TToolBarWatch(std::function<void(QObject*, QEvent::Type)> onEvent)
        : FOnEvent(std::move(onEvent)) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Show:
        case QEvent::Resize:
        case QEvent::LayoutRequest:
        case QEvent::ActionAdded:
        case QEvent::ActionRemoved:
            FOnEvent(watched, e->type());
            break;
        default:
            break;
        }
        return false;
    }

private:
    std::function<void(QObject*, QEvent::Type)> FOnEvent;
};

// A tool bar's box takes the bar's width less its other visible controls (with the gaps the
// bar puts between them) less 2.
void fitBox(QToolBar* bar, QComboBox* box) {
    if (!bar || !box)
        return;
    int others = 0;
    int count = 0;
    for (QAction* a : bar->actions()) {
        QWidget* w = bar->widgetForAction(a);
        if (!w || w == box || !a->isVisible())
            continue;
        others += w->sizeHint().width();
        ++count;
    }
    int room = bar->contentsRect().width();
    if (const QLayout* l = bar->layout()) {
        const QMargins m = l->contentsMargins();
        room -= m.left() + m.right() + l->spacing() * count;
    }
    box->setFixedWidth(std::max(room - others - 2, kMinBoxWidth));
}

} // namespace

void TFrame_FormulWindow::tb_GoToPageResize() {
    fitBox(tb_GoToPage, l_Pages);
}

void TFrame_FormulWindow::tb_GoToFieldResize() {
    fitBox(tb_GoToField, l_Fields);
}

void TFrame_FormulWindow::tb_ScaleResize() {
    fitBox(tb_Scale, l_Scale);
}

void TFrame_FormulWindow::placeToolBars() {
    auto* area = dynamic_cast<widgets::TControlBar*>(ControlBar);
    const int row = (area ? area->RowSize : 25) + 2;
    const auto place = [](QWidget* w, int x, int y, int width) {
        w->setGeometry(x, y, width, w->sizeHint().height());
        return x + width + 2;
    };
    place(MainMenu1, 0, 2, MainMenu1->sizeHint().width());
    place(tb_Buttons, 0, row + 2, tb_Buttons->sizeHint().width() + 2);
    placeBoxBars(0, 2 * row + 2);
    FBoxBarsDesigned = true;
    widgets::TControlBarManager::ArrangeControlBar(ControlBar);

    FToolBarWatch = std::make_unique<TToolBarWatch>([this](QObject* watched, QEvent::Type type) {
        if (FDestroying)
            return;
        if (auto* bar = qobject_cast<QToolBar*>(watched); bar && type == QEvent::Resize) {
            // A width the user gives by dragging the bar's right edge.
            if (auto* z = dynamic_cast<widgets::TZOQToolBar*>(bar);
                z && z->IsMouseDownRight && !FFittingBars && bar->parentWidget() == ControlBar) {
                bar->setProperty(kWantedWidth, bar->width());
                FBoxBarsDesigned = false;
            }
            if (bar == tb_GoToPage)
                tb_GoToPageResize();
            else if (bar == tb_GoToField)
                tb_GoToFieldResize();
            else if (bar == tb_Scale)
                tb_ScaleResize();
        } else if (watched == ControlBar) {
            // A tool bar shown or hidden asks the area for a new layout: its height follows.
            if (type == QEvent::LayoutRequest)
                if (auto* bar = dynamic_cast<widgets::TControlBar*>(ControlBar))
                    bar->AdjustHeight();
            fitMenuBar();
            fitToolBarsToArea();
        } else if (watched == MainMenu1 && type != QEvent::Resize && type != QEvent::Show)
            fitMenuBar();
    });
    for (QWidget* w : {ControlBar, static_cast<QWidget*>(MainMenu1),
                       static_cast<QWidget*>(tb_Buttons), static_cast<QWidget*>(tb_GoToPage),
                       static_cast<QWidget*>(tb_GoToField), static_cast<QWidget*>(tb_Scale)})
        w->installEventFilter(FToolBarWatch.get());
    // The stored layout keeps the widths the bars were given, not the ones the edge cut.
    ControlBarManager->OnSaveParams = [this](widgets::TControlBarManager* manager) {
        if (!manager->ApliParams)
            return;
        manager->ApliParams->SetValues(manager->SectionName, kBoxBarsDesignedKey,
                                       FBoxBarsDesigned ? u"1" : u"0");
        for (QObject* o : ControlBar->children())
            if (auto* bar = qobject_cast<QToolBar*>(o))
                if (const QVariant wanted = bar->property(kWantedWidth); wanted.isValid())
                    manager->ApliParams->SetValues(manager->SectionName,
                                                   FromQString(bar->objectName()) + u"_W",
                                                   u16(std::to_string(wanted.toInt())));
    };
    tb_GoToPageResize();
    tb_GoToFieldResize();
    tb_ScaleResize();
}

void TFrame_FormulWindow::placeBoxBars(int x, int y) {
    const std::pair<QToolBar*, QComboBox*> bars[] = {
        {tb_GoToPage, l_Pages}, {tb_GoToField, l_Fields}, {tb_Scale, l_Scale}};
    for (const auto& [bar, box] : bars) {
        // The box gives up the width its bar's last width fixed, so that the bar is measured
        // with the box's least width.
        if (!box->property(kLeastBoxWidth).isValid())
            box->setProperty(kLeastBoxWidth, box->minimumWidth());
        box->setMinimumWidth(box->property(kLeastBoxWidth).toInt());
        box->setMaximumWidth(QWIDGETSIZE_MAX);
        // A combo box forgets its size hint on a new font but keeps its least size hint, which
        // its bar's layout takes as well: a style change makes it forget both.
        QEvent restyled(QEvent::StyleChange);
        QCoreApplication::sendEvent(box, &restyled);
        if (QLayout* l = bar->layout())
            l->invalidate();
        const int width = bar->sizeHint().width() + 2;
        bar->setGeometry(x, y, width, bar->sizeHint().height());
        bar->setProperty(kWantedWidth, width);
        x += width + kBarGap;
    }
}

void TFrame_FormulWindow::fitBoxBarsToFont() {
    if (!FBoxBarsDesigned || !ControlBar || FDestroying)
        return;
    // Only while the bars stand in their row as they were placed.
    const QWidget* bars[] = {tb_GoToPage, tb_GoToField, tb_Scale};
    int x = bars[0]->x();
    for (const QWidget* bar : bars) {
        if (bar->parentWidget() != ControlBar || bar->isHidden() || bar->y() != bars[0]->y() ||
            bar->x() != x)
            return;
        x = bar->geometry().right() + 1 + kBarGap;
    }
    placeBoxBars(bars[0]->x(), bars[0]->y());
    widgets::TControlBarManager::ArrangeControlBar(ControlBar);
    fitMenuBar();
    fitToolBarsToArea();
    tb_GoToPageResize();
    tb_GoToFieldResize();
    tb_ScaleResize();
}

void TFrame_FormulWindow::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        fitBoxBarsToFont();
}

void TFrame_FormulWindow::forgetOldToolBarLayout() {
    TApliParams* params = ControlBarManager ? ControlBarManager->ApliParams : nullptr;
    if (!params)
        return;
    const std::u16string& section = ControlBarManager->SectionName;
    // Stored while the three boxes shared the bar "tb_View" in rows of their own height: those
    // places do not fit the rows of today's area, so the bars take their designed places and
    // keep only whether they were shown.
    if (!params->GetValues(section, u"tb_View_L") || params->GetValues(section, u"tb_GoToPage_L"))
        return;
    const std::pair<const char16_t*, std::vector<const char16_t*>> keys[] = {
        {u"ControlBar", {u"_W", u"_H"}},
        {u"tb_Menu", {u"_L", u"_T", u"_W", u"_H"}},
        {u"tb_Buttons", {u"_L", u"_T", u"_W", u"_H"}},
        {u"tb_View", {u"_L", u"_T", u"_W", u"_H", u"_V"}},
        {u"uf_tb_View",
         {u"_M", u"_A", u"_CVO", u"_FL", u"_FT", u"_FW", u"_FH", u"_OL", u"_OT", u"_OW", u"_OH"}},
    };
    for (const auto& [name, codes] : keys)
        for (const char16_t* code : codes)
            params->DeleteKey(section, std::u16string(name) + code);
}

void TFrame_FormulWindow::rememberToolBarWidths() {
    for (QObject* o : ControlBar->children())
        if (auto* bar = qobject_cast<QToolBar*>(o))
            bar->setProperty(kWantedWidth, bar->width());
}

void TFrame_FormulWindow::fitToolBarsToArea() {
    if (!ControlBar->isVisible())
        return;
    FFittingBars = true;
    for (QObject* o : ControlBar->children()) {
        auto* bar = qobject_cast<QToolBar*>(o);
        if (!bar || bar->isHidden())
            continue;
        const QVariant wanted = bar->property(kWantedWidth);
        const int want = wanted.isValid() ? wanted.toInt() : bar->width();
        const int width = std::max(std::min(want, ControlBar->width() - bar->x()), kMinBarWidth);
        if (width == bar->width())
            continue;
        // A bar sized by dragging its edge keeps a fixed size.
        if (bar->minimumWidth() == bar->maximumWidth())
            bar->setFixedWidth(width);
        else
            bar->resize(width, bar->height());
    }
    FFittingBars = false;
}

void TFrame_FormulWindow::fitMenuBar() {
    if (!MainMenu1 || MainMenu1->parentWidget() != ControlBar || MainMenu1->isHidden())
        return;
    const QRect menu = MainMenu1->geometry();
    int right = ControlBar->width();
    for (QObject* o : ControlBar->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w == MainMenu1 || w->isWindow() || w->isHidden())
            continue;
        const QRect r = w->geometry();
        if (r.left() > menu.left() && r.top() <= menu.bottom() && r.bottom() >= menu.top())
            right = std::min(right, r.left());
    }
    const int width = std::max(right - menu.left(), MainMenu1->minimumSizeHint().width());
    if (width != menu.width())
        MainMenu1->resize(width, menu.height());
}

} // namespace vimo::docwindow
