// The menu bar of the printer frame: every command of the dialog by name, for the keyboard.
#include "desktop/printlayout/dialog/window/PrinterFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>

namespace vimo::zerf2 {

namespace {

// A menu item that names a control moves the focus to it (and drops a list down).
void focusControl(QWidget* control) {
    // A disabled control is passed over entirely: the focus stays where it was and no list opens.
    if (!control->isEnabled())
        return;
    control->setFocus();
    if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isVisible())
        combo->showPopup();
}

} // namespace

// Builds the bar once; whatever changes later is refreshed in aboutToShow handlers, just before a
// menu opens. The check boxes, m_DeleteProfile and PrintMenu are read while building, so they must
// exist before this is called. Most items act through the frame's own controls, so a command and
// its control take the same path.
QMenuBar* TZerf2VCLCustomPrinterFrame::buildMainMenu() {
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // Keeps the bar inside the frame on platforms that would otherwise move it to a global menu
    // bar.
    bar->setNativeMenuBar(false);

    QMenu* window = bar->addMenu(QStringLiteral("&Okno"));
    QMenu* tabs = window->addMenu(QStringLiteral("Zakładka formularza"));
    connect(tabs, &QMenu::aboutToShow, this, [this, tabs] {
        // The tabs can change between two openings, so the list is made anew each time. clear()
        // deletes the old actions, and with them the tab indexes they captured.
        tabs->clear();
        for (int tab = 0; tab < tc_Document->count(); ++tab) {
            QAction* a = tabs->addAction(tc_Document->tabText(tab), this,
                                         [this, tab] { tc_Document->setCurrentIndex(tab); });
            a->setCheckable(true);
            a->setChecked(tab == tc_Document->currentIndex());
        }
    });
    window->addAction(QStringLiteral("Widoczna strona"), this,
                      [this] { focusControl(e_VisiblePage); });
    QAction* fullScreen = window->addAction(QStringLiteral("Na cały ekran"), this, [this] {
        QWidget* w = this->window();
        // The XOR flips the maximized bit and keeps the other window states: a normal window
        // becomes maximized, and the next call brings it back. A frame that is itself the
        // top-level window is not toggled.
        if (w != this)
            w->setWindowState(w->windowState() ^ Qt::WindowMaximized);
        UpdateFrame();
    });
    fullScreen->setCheckable(true);
    // The window can also be maximized from its title bar, so the mark is read from the window and
    // not remembered here.
    connect(window, &QMenu::aboutToShow, this,
            [this, fullScreen] { fullScreen->setChecked(this->window()->isMaximized()); });
    window->addAction(QStringLiteral("Zamknij"), this, [this] { closeParent(); });

    QMenu* profile = bar->addMenu(QStringLiteral("&Profil"));
    QAction* choose = profile->addAction(QStringLiteral("Wybierz profil drukowania"), this,
                                         [this] { focusControl(c_Printers); });
    choose->setToolTip(QStringLiteral("Wybór drukarki lub pliku PDF."));
    QAction* edit = profile->addAction(QStringLiteral("Edytuj wybrany profil"), this,
                                       [this] { CreateProfileEditor(false); });
    profile->addAction(QStringLiteral("Ustawienia drukarki wybranego profilu"), this,
                       [this] { PrinterSetupClick(); });
    // Adds the existing submenu itself, not a copy, so its items are the same ones wherever that
    // submenu is shown.
    profile->addAction(m_DeleteProfile->menuAction());
    // click() acts like the user's click: it emits clicked, which setChecked would not do, and
    // does nothing on a disabled button.
    QAction* portrait = profile->addAction(QStringLiteral("Orientacja wydruku - pionowa"), this,
                                           [this] { r_Portrait->click(); });
    QAction* landscape = profile->addAction(QStringLiteral("Orientacja wydruku - pozioma"), this,
                                            [this] { r_Landscape->click(); });
    portrait->setCheckable(true);
    landscape->setCheckable(true);
    // A checkable action flips its own mark when triggered, so choosing the current orientation
    // again would clear it. Copying the radio buttons' state at each opening puts the marks right.
    connect(profile, &QMenu::aboutToShow, this, [this, portrait, landscape, edit] {
        portrait->setChecked(r_Portrait->isChecked());
        portrait->setEnabled(r_Portrait->isEnabled());
        landscape->setChecked(r_Landscape->isChecked());
        landscape->setEnabled(r_Landscape->isEnabled());
        edit->setEnabled(FProfiles.CanEdit(FProfiles.ProfileIndex));
    });
    profile->addAction(QStringLiteral("Drukowane warstwy"), this,
                       [this] { focusControl(cb_Layers); });
    QMenu* order = profile->addMenu(QStringLiteral("Układ stron do drukowania"));
    order->addAction(QStringLiteral("Edycja stron do druku"), this,
                     [this] { focusControl(e_Pages); });
    const std::pair<const char*, QCheckBox*> boxes[] = {
        {"Dwie strony razem", c_DualModePage},
        {"Najpierw nieparzyste", c_OddFirst},
        {"Parzyste w odwrotnej kolejności", c_EvenInReverseOrder},
        {"Stop po każdej stronie", c_StopPages},
    };
    for (const auto& entry : boxes) {
        QCheckBox* box = entry.second;
        // The box is the context object, so the connection ends with the box. The pointer is
        // captured by value because the table it comes from is local.
        QAction* a = order->addAction(QString::fromUtf8(entry.first), box, [box] { box->click(); });
        a->setCheckable(true);
        connect(order, &QMenu::aboutToShow, a, [a, box] {
            // A partly checked box counts as not checked here.
            a->setChecked(box->checkState() == Qt::Checked);
            a->setEnabled(box->isEnabled());
        });
    }
    profile->addAction(QStringLiteral("Zapamiętaj ustawienia"), this, [this] { ApplySettings(); });

    QMenu* page = bar->addMenu(QStringLiteral("&Strona"));
    page->addAction(QStringLiteral("Widoczna strona"), this,
                    [this] { focusControl(e_VisiblePage); });
    QMenu* rotation = page->addMenu(QStringLiteral("Obrót rysunku strony"));
    for (int i = 0; i < 4; ++i)
        rotation->addAction(QStringLiteral("%1 st.").arg(i * 90), this, [this, i] {
            // Setting the index from code does not emit activated, which Qt keeps for the user's
            // choice, so the signal is sent by hand. The combo box must list the angles in the
            // menu's order: i = 1 is "90 st." and has to be item 1.
            cb_PageAngle->setCurrentIndex(i);
            emit cb_PageAngle->activated(i);
        });
    rotation->addAction(QStringLiteral("Zastosuj do wszystkich stron"), cb_AnglePageForAll,
                        [this] { cb_AnglePageForAll->click(); });
    QMenu* size = page->addMenu(QStringLiteral("Rozmiar rysunku"));
    size->addAction(QStringLiteral("Automatyczny"), this, [this] { rb_AutoAdjust->click(); });
    size->addAction(QStringLiteral("Oryginalny"), this, [this] { rb_OrginalSize->click(); });
    size->addAction(QStringLiteral("Według skali"), this, [this] {
        // The mode is chosen first because focusControl tests whether e_Scale is enabled at that
        // moment.
        rb_InScale->click();
        focusControl(e_Scale);
    });
    size->addAction(QStringLiteral("Dopasowany"), this, [this] {
        // setChecked emits no clicked signal, so both controls can be set before one applySize()
        // call takes them together.
        rb_fitToPages->setChecked(true);
        c_proportional->setChecked(false);
        applySize();
    });
    size->addAction(QStringLiteral("Dopasowany z zachowaniem proporcji"), this, [this] {
        rb_fitToPages->setChecked(true);
        c_proportional->setChecked(true);
        applySize();
    });
    size->addAction(QStringLiteral("Zastosuj do wszystkich stron"), this,
                    [this] { cb_SizePageForAll->click(); });
    QMenu* position = page->addMenu(QStringLiteral("Pozycja rysunku"));
    QAction* horz = position->addAction(QStringLiteral("W poziomie"), this,
                                        [this] { focusControl(e_MoveHorz); });
    QAction* vert =
        position->addAction(QStringLiteral("W pionie"), this, [this] { focusControl(e_MoveVert); });
    position->addAction(QStringLiteral("Zastosuj do wszystkich stron"), this,
                        [this] { cb_PositionPageForAll->click(); });
    // The second page of a sheet: its panel opens first when it is closed.
    const auto secondPage = [this](QSpinBox* edit) {
        // Tested again here, since the items' enabled state is brought up to date only when the
        // menu opens.
        if (!DualPageMode())
            return;
        // isVisibleTo tells whether the panel is open within the frame, even while the frame
        // itself is not on screen.
        if (!p_DuoPageParams->isVisibleTo(this))
            ShowDuoPagePanel(true);
        UpdateFrame();
        focusControl(edit);
    };
    // secondPage is copied into the handler, because the local variable is gone once the menu is
    // built.
    QAction* horzDuo = position->addAction(QStringLiteral("Drugiej strony w poziomie"), this,
                                           [secondPage, this] { secondPage(e_MoveHorzDuoPage); });
    QAction* vertDuo = position->addAction(QStringLiteral("Drugiej strony w pionie"), this,
                                           [secondPage, this] { secondPage(e_MoveVertDuoPage); });
    QAction* closeDuo =
        position->addAction(QStringLiteral("Zamknij ustawienia drugiej strony"), this, [this] {
            if (p_DuoPageParams->isVisibleTo(this))
                ShowDuoPagePanel(false);
            UpdateFrame();
        });
    connect(position, &QMenu::aboutToShow, this, [=, this] {
        horz->setEnabled(e_MoveHorz->isEnabled());
        vert->setEnabled(e_MoveVert->isEnabled());
        horzDuo->setEnabled(DualPageMode());
        vertDuo->setEnabled(DualPageMode());
        closeDuo->setEnabled(p_DuoPageParams->isVisibleTo(this));
    });
    QMenu* corrections = page->addMenu(QStringLiteral("Korekta pól"));
    connect(corrections, &QMenu::aboutToShow, this, [this, corrections] {
        MialBycWyborKorekty = false;
        // Deletes the item made at the last opening. The actions borrowed from
        // CorrectFieldListMenu survive, as they are still shown in that menu.
        corrections->clear();
        corrections
            ->addAction(QStringLiteral("Wybierz korektę pól formularza"), this,
                        [this] { focusControl(cb_CorrectFieldList); })
            ->setEnabled(!m_PointFormulAction->isVisible());
        corrections->addActions(CorrectFieldListMenu->actions());
    });
    page->addAction(QStringLiteral("Zapamiętaj ustawienia"), this, [this] { ApplySettings(); });

    QMenu* execute = bar->addMenu(QStringLiteral("&Wykonaj"));
    // Takes over the actions PrintMenu holds now; one added to it later would not appear in this
    // menu.
    execute->addActions(PrintMenu->actions());
    return bar;
}

} // namespace vimo::zerf2
