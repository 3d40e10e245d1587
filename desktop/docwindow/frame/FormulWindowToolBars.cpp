// The tool bars of the document window on their area: their designed places, the boxes that
// take what their bars leave, the menu bar's reach and the area's height.

#include "desktop/docwindow/frame/FormulWindowFrame.h"
#include "desktop/lib/widgets/ControlBarManager.h"
#include "desktop/lib/widgets/ZOQToolBar.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLayout>
#include <QMenuBar>
#include <QToolBar>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace vimo::docwindow {

namespace {

// The narrowest a box gets, however narrow its tool bar is made.
constexpr int kMinBoxWidth = 20;

// Hands the events of the area, its menu bar and the boxes' tool bars to the frame.
class TToolBarWatch : public QObject {
public:
    explicit TToolBarWatch(std::function<void(QObject*, QEvent::Type)> onEvent)
        : FOnEvent(std::move(onEvent)) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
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
    int x = 0;
    for (QToolBar* bar : {static_cast<QToolBar*>(tb_GoToPage), static_cast<QToolBar*>(tb_GoToField),
                          static_cast<QToolBar*>(tb_Scale)})
        x = place(bar, x, 2 * row + 2, bar->sizeHint().width() + 2);
    widgets::TControlBarManager::ArrangeControlBar(ControlBar);

    FToolBarWatch = std::make_unique<TToolBarWatch>([this](QObject* watched, QEvent::Type type) {
        if (FDestroying)
            return;
        if (watched == tb_GoToPage && type == QEvent::Resize)
            tb_GoToPageResize();
        else if (watched == tb_GoToField && type == QEvent::Resize)
            tb_GoToFieldResize();
        else if (watched == tb_Scale && type == QEvent::Resize)
            tb_ScaleResize();
        else if (watched == ControlBar) {
            // A tool bar shown or hidden asks the area for a new layout: its height follows.
            if (type == QEvent::LayoutRequest)
                if (auto* bar = dynamic_cast<widgets::TControlBar*>(ControlBar))
                    bar->AdjustHeight();
            fitMenuBar();
        } else if (watched == MainMenu1 && type != QEvent::Resize)
            fitMenuBar();
    });
    for (QWidget* w :
         {ControlBar, static_cast<QWidget*>(MainMenu1), static_cast<QWidget*>(tb_GoToPage),
          static_cast<QWidget*>(tb_GoToField), static_cast<QWidget*>(tb_Scale)})
        w->installEventFilter(FToolBarWatch.get());
    tb_GoToPageResize();
    tb_GoToFieldResize();
    tb_ScaleResize();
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
